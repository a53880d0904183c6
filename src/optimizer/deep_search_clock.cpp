/*
 * Throttles the search's progress reports by wall time, and keeps the last figures so that Tick
 * can report them again.
 */
#include "deep_search_clock.h"

#include <algorithm>
#include <utility>

namespace Vardel::deep {

namespace {

constexpr auto kReportEvery = std::chrono::milliseconds(100);

}  // namespace

SearchClock::SearchClock(const SearchBudget& budget, SearchProgress progress)
    : budget_(budget),
      progress_(std::move(progress)),
      start_cpu_(std::clock()),
      last_report_(Wall::now()) {}

// The figures are stored before the callback check so that Tick repeats them. The share stays 0
// under a time budget of 0 ms or less and is capped at 1.
void SearchClock::Report(int64_t steps, int32_t best_sheets, bool force) {
    steps_ = steps;
    best_sheets_ = best_sheets;
    if (!progress_) {
        return;
    }
    const Wall::time_point now = Wall::now();
    if (!force && now - last_report_ < kReportEvery) {
        return;
    }
    last_report_ = now;
    double done = 0;
    if (CountsSteps()) {
        done = static_cast<double>(steps) / static_cast<double>(budget_.iteration_limit);
    } else if (budget_.time_limit_ms > 0) {
        done = UsedMs() / LimitMs();
    }
    progress_(best_sheets, std::min(done, 1.0));
}

}  // namespace Vardel::deep
