#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>

// The budget of the second solver's search and the clock it is spent by.

namespace Vardel::deep {

struct SearchBudget {
    int64_t time_limit_ms = 2000;
    // When above 0, the search makes exactly this many steps and ignores the
    // time, so that a result repeats exactly.
    int64_t iteration_limit = 0;
};

// Called now and then while the search runs: the sheets of the best complete
// solution so far (0 while there is none) and the share of the budget used.
using SearchProgress = std::function<void(int32_t best_sheets, double done)>;

// How a search spends its budget. A step budget is counted in steps alone
// and the time is never looked at. A time budget counts the processor time
// the search has used, so that a busy computer does not cut it short. The
// progress is reported at most every 100 ms of wall time.
class SearchClock {
public:
    SearchClock(const SearchBudget& budget, SearchProgress progress);

    bool CountsSteps() const { return budget_.iteration_limit > 0; }
    // The time budget, in ms.
    double LimitMs() const { return static_cast<double>(budget_.time_limit_ms); }
    // The processor time the search has used, in ms.
    double UsedMs() const {
        return static_cast<double>(std::clock() - start_cpu_) * 1000.0 / CLOCKS_PER_SEC;
    }
    // Whether the budget is spent after the given steps.
    bool Spent(int64_t steps) const {
        return CountsSteps() ? steps >= budget_.iteration_limit : UsedMs() >= LimitMs();
    }
    // Whether the given share of a time budget is used; never under a step
    // budget.
    bool PastShare(double share) const { return !CountsSteps() && UsedMs() >= share * LimitMs(); }
    // Whether the processor time used has reached `ms`, a time the search
    // set itself from UsedMs under a time budget.
    bool Past(double ms) const { return UsedMs() >= ms; }

    // Reports the progress after the given steps with the sheets of the best
    // complete solution (0 while there is none): at once when forced, else
    // once the last report is old enough.
    void Report(int64_t steps, int32_t best_sheets, bool force);
    // Reports the figures of the last Report again when a report is due:
    // for long work between steps.
    void Tick() { Report(steps_, best_sheets_, false); }

private:
    using Wall = std::chrono::steady_clock;

    SearchBudget budget_;
    SearchProgress progress_;
    std::clock_t start_cpu_;
    Wall::time_point last_report_;
    int64_t steps_ = 0;
    int32_t best_sheets_ = 0;
};

}  // namespace Vardel::deep
