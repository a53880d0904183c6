#pragma once

#include <cstdint>
#include <vector>

#include "deep_instance.h"
#include "deep_layout.h"
#include "deep_search_clock.h"
#include "deep_tuning.h"

// The second solver's search: goal-driven ruin and recreate with late
// acceptance over guillotine trees.
//
// A greedy start puts every piece where it loses the least leftover value;
// on jobs of few sheets, a beam search over strip patterns fills the sheets
// of the first start when it finds fuller ones (deep_strip_fill.h).
// Then a goal is set just below the best complete result (fewer sheets, or
// as many sheets of less area), sheets are taken away until the current
// solution meets it, and the search repeats: remove a few random parts or
// cut nodes (ruin), put the pieces left out back where they fit best, the
// most constrained piece first (recreate), and keep the new solution when it
// leaves out no more area than the current one or the one kept some steps
// earlier (late acceptance). Between equal areas left out, the one whose free
// space lies in fewer, larger leftovers wins. A solution that leaves nothing
// out is a new best, and the goal moves below it. Ruins fall more often on
// sheets that hold little. When no new best comes for a long while, the
// search starts over from a new greedy start with the same goal. The search
// ends at the time or iteration budget, or when the sheets reach the lower
// bound.

namespace Vardel::deep {

struct SearchResult {
    std::vector<SheetLayout> sheets;  // the sheets used, none empty
    std::vector<int32_t> unplaced;    // pieces of each type left out
    bool complete = false;            // every piece was placed
    int64_t iterations = 0;
    int32_t lower_bound = 0;
};

// Lays out the instance's pieces on its sheets; the same instance, seed,
// iteration limit and tuning give the same result.
SearchResult RunSearch(const Instance& instance, uint64_t seed, const SearchBudget& budget,
                       const SearchTuning& tuning = {}, const SearchProgress& progress = {});

}  // namespace Vardel::deep
