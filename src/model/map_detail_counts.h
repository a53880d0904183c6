#pragma once

#include <cstdint>
#include <vector>

#include "cutting_map.h"
#include "part_credit.h"

namespace Vardel {

// The pieces of one detail a map holds, lying one way round, on some of the
// sheets cut to it.
struct MapDetailCount {
    PartCredit credit;
    int32_t length = 0;  // the detail's length and width as ordered
    int32_t width = 0;
    int32_t per_sheet = 0;        // pieces on each of these sheets
    bool all_sheets = true;       // every sheet of the map holds them
    std::vector<int32_t> sheets;  // else the sheets (0 is the first), in increasing order
};

// The details of a map counted by detail, not by size: parts of different
// details are never counted together, however alike they are. Where every
// sheet holds the same details each detail has one count for all of them;
// otherwise a detail has a count for each group of sheets that hold equally
// many of its pieces. In order of the detail's first part on the map, then
// of the sheets.
std::vector<MapDetailCount> CountDetailsBySheet(const TKZMap& map);

}  // namespace Vardel
