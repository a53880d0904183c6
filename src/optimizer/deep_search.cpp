/*
 * Runs the second solver's search on a Searcher. The constructor sizes the start's effort to the
 * job and works out the lower bound. Run then builds a greedy start and repeats Ruin and Recreate
 * on a copy of the current solution, accepting each result against a ring of past costs. Solutions
 * share sheet layouts through shared_ptr, so every edit goes through Writable. Unplace,
 * RemoveSheet and RemoveNode keep unplaced, kind_used and sheet_area in step with the sheets.
 */
#include "deep_search.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "deep_searcher.h"
#include "deep_strip_fill.h"

namespace Vardel::deep {

Searcher::Searcher(const Instance& instance, uint64_t seed, const SearchBudget& budget,
                   const SearchTuning& tuning, const SearchProgress& progress)
    : in_(instance), random_(seed), clock_(budget, progress), tuning_(tuning) {
    // Jobs of many pieces spend less on each sheet of the start.
    int64_t pieces = 0;
    for (const PieceType& t : in_.types) {
        pieces += t.count;
    }
    // For example, with full_start_pieces 200 and 800 pieces, scale is 0.25 and start_trials 40
    // becomes 10; the floors of 3 and 20 hold on very large jobs, and max(pieces, 1) keeps a job
    // of no pieces from dividing by zero.
    const double scale = std::min(1.0, static_cast<double>(tuning_.full_start_pieces) /
                                           static_cast<double>(std::max<int64_t>(pieces, 1)));
    start_trials_ = std::max(3, static_cast<int32_t>(tuning_.start_trials * scale));
    sheet_steps_ = std::max(20, static_cast<int32_t>(tuning_.sheet_steps * scale));
    fill_sheets_ = pieces > tuning_.fill_sheets_from_pieces;
    lower_bound_ = SheetLowerBound(in_);
    // Strip fill runs only on small jobs that the lower bound puts on few sheets, and only when
    // the stage limit allows strip patterns.
    strip_fill_ = pieces <= tuning_.strip_fill_pieces &&
                  lower_bound_ <= tuning_.strip_fill_sheets &&
                  in_.rules.stage_limit >= kStripPatternStages;
    // Stays at the int64 maximum when no kind is in stock, and then AtLowerBound's area test
    // passes any sheet.
    min_sheet_area_ = std::numeric_limits<int64_t>::max();
    for (const SheetKind& k : in_.kinds) {
        if (k.available > 0) {
            min_sheet_area_ = std::min(min_sheet_area_, k.sheet_area);
        }
    }
}

// Copy on write: when another solution, such as best_ or a copy made in Run, still holds this
// layout, it gets a private copy first so that the other solution is left unchanged.
SheetLayout& Searcher::Writable(Solution& s, std::size_t sheet) {
    std::shared_ptr<SheetLayout>& p = s.sheets[sheet];
    if (p.use_count() > 1) {
        p = std::make_shared<SheetLayout>(*p);
    }
    return *p;
}

// A negative count places pieces: Apply passes -1 for the piece it puts down.
void Searcher::Unplace(Solution& s, int32_t type, int32_t pieces) {
    s.unplaced[type] += pieces;
    s.unplaced_count += pieces;
    s.unplaced_area += in_.types[type].Area() * pieces;
}

void Searcher::Apply(Solution& s, const Option& option, int32_t type) {
    SheetLayout& layout = Writable(s, option.sheet);
    Placement placement = option.placement;
    // The parent of the widened node grows by option.widen; with beside set, the widening makes
    // room next to a part or cut node, so the leftover to use is looked up again after Widen.
    if (option.widen > 0) {
        const int32_t widened = option.beside >= 0 ? option.beside : placement.leftover;
        layout.Widen(layout.Node(widened).parent, option.widen);
        if (option.beside >= 0) {
            // The node now ends in the leftover the part goes into.
            placement.leftover = layout.LastChild(option.beside);
        }
    }
    layout.Insert(placement, type, option.turned);
    Unplace(s, type, -1);
}

// Erasing moves every later sheet down by one, so sheet indexes taken before this call no longer
// hold.
void Searcher::RemoveSheet(Solution& s, std::size_t sheet) {
    const SheetLayout& layout = *s.sheets[sheet];
    for (const LayoutNode& n : layout.Nodes()) {
        if (n.kind == NodeKind::part) {
            Unplace(s, n.type, 1);
        }
    }
    --s.kind_used[layout.Kind()];
    s.sheet_area -= in_.kinds[layout.Kind()].sheet_area;
    s.sheets.erase(s.sheets.begin() + static_cast<std::ptrdiff_t>(sheet));
}

void Searcher::MeetGoal(Solution& s) {
    while (!s.sheets.empty() && !goal_.Allows(s.Count(), s.sheet_area)) {
        // The sheet holding the least goes; between equals, the larger sheet.
        std::size_t weakest = 0;
        for (std::size_t i = 1; i < s.sheets.size(); ++i) {
            const SheetLayout& a = *s.sheets[i];
            const SheetLayout& b = *s.sheets[weakest];
            if (a.PartArea() < b.PartArea() ||
                (a.PartArea() == b.PartArea() &&
                 in_.kinds[a.Kind()].sheet_area > in_.kinds[b.Kind()].sheet_area)) {
                weakest = i;
            }
        }
        RemoveSheet(s, weakest);
    }
}

// removed_ is a member buffer reused on each call; an emptied sheet is erased here without another
// Unplace, because its parts were already counted through removed_.
void Searcher::RemoveNode(Solution& s, std::size_t sheet, int32_t node) {
    removed_.clear();
    SheetLayout& layout = Writable(s, sheet);
    layout.Remove(node, removed_);
    for (const int32_t type : removed_) {
        Unplace(s, type, 1);
    }
    if (layout.Empty()) {
        --s.kind_used[layout.Kind()];
        s.sheet_area -= in_.kinds[layout.Kind()].sheet_area;
        s.sheets.erase(s.sheets.begin() + static_cast<std::ptrdiff_t>(sheet));
    }
}

Cost Searcher::CostOf(const Solution& s) const {
    Cost c;
    c.unplaced_area = s.unplaced_area;
    for (const auto& sheet : s.sheets) {
        c.leftover_value += sheet->LeftoverValue(tuning_.value_exponent);
    }
    return c;
}

// The goal takes this solution's sheet count and its area less one.
void Searcher::Record(const Solution& s) {
    best_ = s;
    have_best_ = true;
    goal_.sheets = s.Count();
    goal_.area = s.sheet_area - 1;
}

// Example: with a lower bound of 2, a solution on 2 sheets stops the search only when each of them
// is of the smallest kind in stock.
bool Searcher::AtLowerBound(const Solution& s) const {
    if (s.Count() > lower_bound_) {
        return false;
    }
    // Fewer sheets are impossible; less area only with smaller sheets.
    return std::all_of(s.sheets.begin(), s.sheets.end(), [&](const auto& sheet) {
        return in_.kinds[sheet->Kind()].sheet_area <= min_sheet_area_;
    });
}

SearchResult Searcher::Run() {
    Solution current = FreshStart();
    best_partial_ = current;
    int64_t iterations = 0;
    bool done = false;
    if (current.Complete()) {
        Record(current);
        done = AtLowerBound(current);
    }
    Cost current_cost;
    std::vector<Cost> history;
    std::size_t history_at = 0;
    // After the current solution is replaced outright: it is brought within
    // the goal, and the late acceptance starts again from it.
    const auto settle = [&] {
        MeetGoal(current);
        current_cost = CostOf(current);
        history.assign(static_cast<std::size_t>(tuning_.history_length), current_cost);
    };
    settle();
    int64_t last_gain = 0;  // the step that found the best complete solution
    Solution candidate;

    while (!done && !clock_.Spent(iterations)) {
        ++iterations;
        Report(iterations, false);
        // Resetting last_gain makes the next restart wait another stall_steps.
        if (have_best_ && iterations - last_gain > tuning_.stall_steps) {
            last_gain = iterations;
            current = FreshStart();
            if (current.Complete() && goal_.Allows(current.Count(), current.sheet_area)) {
                Record(current);
                if (AtLowerBound(current)) {
                    break;
                }
            }
            settle();
            continue;
        }
        candidate = current;  // reuses the candidate's room
        Ruin(candidate);
        Recreate(candidate);
        if (candidate.Complete()) {
            last_gain = iterations;
            Record(candidate);
            if (AtLowerBound(candidate)) {
                break;
            }
            // After the swap, settle takes sheets away, because the goal has just moved below this
            // solution.
            std::swap(current, candidate);
            settle();
            continue;
        }
        // Kept only while no complete solution exists: the least area left out first, then the
        // fewest sheets.
        if (!have_best_ && (candidate.unplaced_area < best_partial_.unplaced_area ||
                            (candidate.unplaced_area == best_partial_.unplaced_area &&
                             candidate.Count() < best_partial_.Count()))) {
            best_partial_ = candidate;
        }
        const Cost cost = CostOf(candidate);
        // Late acceptance: the ring slot advances only when a candidate is accepted. With 3 slots,
        // it goes 0, 1, 2, 0.
        if (cost.NoWorseThan(current_cost) || cost.NoWorseThan(history[history_at])) {
            std::swap(current, candidate);
            current_cost = cost;
            history[history_at] = cost;
            history_at = (history_at + 1) % history.size();
        }
    }
    Report(iterations, true);

    // The layouts are copied out of their shared pointers, so the result does not depend on the
    // Searcher.
    const Solution& chosen = have_best_ ? best_ : best_partial_;
    SearchResult result;
    result.complete = have_best_;
    result.iterations = iterations;
    result.lower_bound = lower_bound_;
    result.unplaced = chosen.unplaced;
    for (const auto& sheet : chosen.sheets) {
        result.sheets.push_back(*sheet);
    }
    return result;
}

SearchResult RunSearch(const Instance& instance, uint64_t seed, const SearchBudget& budget,
                       const SearchTuning& tuning, const SearchProgress& progress) {
    Searcher searcher(instance, seed, budget, tuning, progress);
    return searcher.Run();
}

}  // namespace Vardel::deep
