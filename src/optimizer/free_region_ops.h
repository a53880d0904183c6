#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "material_data.h"
#include "plane_region.h"

namespace Vardel {

// Cuts the material's edge trims off a free region: left, right, top, bottom
// in this order, each only when the region is larger than the trim.
void TrimRegion(plane_region& region, const SMaterialData& material);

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

// The piece of the region below the strip, when there is room for one.
std::optional<plane_region> RegionBelowStrip(const plane_region& region, const StripCut& cut,
                                             int32_t kerf);

// Replaces the region by the pieces beside and below the strip: the region is
// erased, the piece to the right goes to the front of the list, then the
// piece below goes in front of it.
void SplitFreeRegion(RegionList& free_regions, RegionList::iterator region, const StripCut& cut,
                     int32_t kerf, int32_t machine_length);

// The order kept after each strip: by cut group, unusable before usable
// within a group, then smaller area first; remaining ties keep their order.
// (Three stable sorts: by area, by usability, by cut group.)
void OrderFreeRegions(RegionList& free_regions);

// Keeps free_regions in the order of OrderFreeRegions, moving only the
// regions that are out of place. After a strip most of the list is still in
// order (only the new pieces, merged regions and regions whose usability
// changed are not), so this costs one pass over the list plus a binary
// search per moved region. Holds its working buffers between calls.
class FreeRegionOrderer {
public:
    void Reorder(RegionList& free_regions);

    struct Key {
        int32_t cut_group;
        bool usable;
        int32_t area;
        bool operator<(const Key& o) const {
            if (cut_group != o.cut_group) {
                return cut_group < o.cut_group;
            }
            if (usable != o.usable) {
                return usable < o.usable;
            }
            return area < o.area;
        }
    };

private:
    struct Entry {
        RegionList::iterator region;
        Key key;
        uint32_t index;  // position before reordering
    };
    bool Before(uint32_t a, uint32_t b) const;

    std::vector<Entry> entries_;
    std::vector<uint32_t> kept_;
    std::vector<uint32_t> moved_;
};

// At the end of a run: a free region that is neither waste nor an untouched
// whole sheet becomes waste, and unusable, when a side is below the minimum
// remainder size.
void ClassifyFinalRegions(RegionList& free_regions, int32_t min_remainder);

}  // namespace Vardel
