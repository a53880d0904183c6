#pragma once

#include <cstdint>
#include <optional>

#include "material_data.h"
#include "plane_region.h"

namespace Vardel {

// A strip of equal parts cut into the top-left corner of a free region.
struct StripCut {
    int32_t strip_width = 0;  // extent of the whole strip
    int32_t strip_height = 0;
    int32_t part_width = 0;  // one part, as placed
    int32_t part_height = 0;
    bool as_row = false;  // parts side by side along x; else stacked along y
    bool long_x = false;  // the part, before turning, is at least the technological size along x
    bool long_y = false;
};

// The piece of the region to the right of the strip, when there is room for
// one (kerf + strip width < region width). It may stay on the region's cut
// level and start the next cut group (beside a column on a whole sheet), or
// go one level deeper.
std::optional<plane_region> RegionRightOfStrip(const plane_region& region, const StripCut& cut,
                                               int32_t kerf, int32_t machine_length);

// Whether the run along x after the strip passes 0.95 of the machine
// length. The piece to the right of a row then keeps the region's full height.
bool RunPassesMachineLength(const plane_region& region, const StripCut& cut, int32_t kerf,
                            int32_t machine_length);

// The piece of the region below the strip, when there is room for one. Below
// a row it spans the region's width, except when the piece to the right of
// the row keeps the full height: then it spans the row's width only, as below
// a column, so that the two pieces do not overlap.
std::optional<plane_region> RegionBelowStrip(const plane_region& region, const StripCut& cut,
                                             int32_t kerf, int32_t machine_length);

// Replaces the region by the pieces beside and below the strip: the region is
// erased, the piece to the right goes to the front of the list, then the
// piece below goes in front of it.
void SplitFreeRegion(RegionList& free_regions, RegionList::iterator region, const StripCut& cut,
                     int32_t kerf, int32_t machine_length);

// Merges free region y into x when y lies one kerf to the right of x, in the
// same cut group, with tops and heights within a kerf of each other. The
// merged region reaches to y's right edge and spans only the height both
// share (from the lower top to the higher bottom), so that it never reaches
// into the kerf beside the shorter one; regions that share no height are not
// merged. x keeps its other fields. True when merged.
bool JoinRight(plane_region& x, const plane_region& y, int32_t kerf);
bool JoinsRight(const plane_region& x, const plane_region& y, int32_t kerf);

// Merges free region y into x when y lies one kerf below x, with lefts and
// widths within a kerf of each other, whatever their cut groups. The merged
// region reaches to y's bottom edge and spans only the width both share.
bool JoinDown(plane_region& x, const plane_region& y, int32_t kerf);
bool JoinsDown(const plane_region& x, const plane_region& y, int32_t kerf);

// The order kept after each strip: by cut group, unusable before usable
// within a group, then smaller area first; remaining ties keep their order.
// (Three stable sorts: by area, by usability, by cut group.)
void OrderFreeRegions(RegionList& free_regions);

// At the end of a run: a free region that is neither waste nor an untouched
// whole sheet becomes waste, and unusable, when a side is below the minimum
// remainder size.
void ClassifyFinalRegions(RegionList& free_regions, int32_t min_remainder);

}  // namespace Vardel
