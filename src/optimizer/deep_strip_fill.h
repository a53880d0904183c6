#pragma once

#include <cstdint>
#include <vector>

#include "deep_instance.h"
#include "deep_layout.h"
#include "deep_search_clock.h"
#include "deep_tuning.h"

// A second way to fill one sheet of the second solver: a beam search over
// strip patterns.
//
// The sheet is cut into strips by its first cuts, a strip into rows, a row
// into columns, and a column into parts of the column's width stacked one on
// another. A partial pattern is extended by one part at a time: stacked on
// the current column, as a new column of the current row (the row growing
// taller and the strip wider if need be), as a new row of the current strip
// or as a new strip. With three stages only, a column is one part of the
// row's very height. Of all the patterns one part longer, the beam keeps the
// few that waste the least of the room they have closed behind them, equal
// patterns once and no more than a few grown from any one. The beam widens
// round after round in both directions of the first cuts. Then, from a
// narrow beam again, it drops one or two strips of the best pattern and
// fills their room anew, widening while time is left. The pattern that holds
// the most part area wins.
//
// On jobs of few sheets, where one sheet must hold nearly all the pieces,
// this finds fills that placing the pieces one by one where they lose the
// least does not.

namespace Vardel::deep {

// The stages the strip patterns need.
constexpr int32_t kStripPatternStages = 3;

struct StripFillBudget {
    int32_t max_width = 64;  // the widest beam tried
    // Under a time budget, the clock of the search the fill is part of, with
    // the processor times (SearchClock::UsedMs) at which the fill turns from
    // the beam over the whole sheet to filling again the room of strips
    // dropped from the best pattern, and at which it ends with what it has;
    // the progress goes on meanwhile. Without a clock, the fill turns at the
    // widest beam and ends when it is done.
    SearchClock* clock = nullptr;
    double refill_ms = 0;
    double end_ms = 0;
    StripBeamTuning beam;
};

// Fills a sheet of the kind with pieces of `available` (per type). Returns
// false when no pattern found keeps the cutting rules or holds any part, or
// when the stage limit is below kStripPatternStages.
bool StripFill(const Instance& instance, int32_t kind, const std::vector<int32_t>& available,
               const StripFillBudget& budget, SheetLayout& out);

}  // namespace Vardel::deep
