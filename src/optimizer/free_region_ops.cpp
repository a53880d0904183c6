/*
 * Cuts a strip of parts from the top-left of a free region and replaces the region by up to two
 * pieces, one right of the strip and one below it. Each piece takes its cut level, cut group, run
 * and technology flags from the region, changed as the strip's shape requires. Free regions lying
 * exactly one kerf apart, with edges within a kerf, are merged. The list is kept in its processing
 * order, and at the end of a run small remainders become waste. Sums are taken in 64 bits and
 * narrowed through Checked32.
 */
#include "free_region_ops.h"

#include <algorithm>
#include <cstdlib>

#include "int32_arith.h"

namespace Vardel {

namespace {

// Every new piece starts usable and not waste, on the parent's sheet, and from_row records whether
// the strip was a row.
void MarkNewPiece(plane_region& piece, const plane_region& r, const StripCut& cut) {
    piece.from_row = cut.as_row;
    piece.sheet_index = r.sheet_index;
    piece.is_full_sheet = false;
    piece.is_waste = false;
    piece.to_process = true;
}

}  // namespace

std::optional<plane_region> RegionRightOfStrip(const plane_region& r, const StripCut& cut,
                                               int32_t k, int32_t machine_length) {
    // There is no piece when the strip and one kerf use the whole width: width 1000, strip 996 and
    // kerf 4 give 1000 >= 1000, so nullopt.
    if (int64_t{k} + cut.strip_width >= r.width) {
        return std::nullopt;
    }
    plane_region a = r;
    // The piece starts after the strip and the kerf: region x 0, width 1000, strip 600 and kerf 4
    // give x 604 and width 396.
    a.x = Checked32(int64_t{r.x} + k + cut.strip_width);
    a.width = Checked32(int64_t{r.width} - k - cut.strip_width);
    // Beside a strip on a level-0 region, the piece opens the next cut group. An odd level moves
    // to the next even one, and an even level stays.
    if (r.cut_level == 0) {
        a.cut_group = r.cut_group + 1;
    }
    if (r.cut_level % 2 != 0) {
        a.cut_level = r.cut_level + 1;
    }
    const int64_t run = int64_t{r.run_x} + cut.strip_width + k;
    // Past the run limit, a level-0 piece restarts its run at zero and a deeper one carries the
    // run on. Below the limit, a row's piece is only as tall as the row and must end up one level
    // deeper than the region.
    if (RunPassesMachineLength(r, cut, k, machine_length)) {
        if (r.cut_level == 0) {
            a.run_x = 0;
            a.run_y = 0;
        } else {
            a.run_x = Checked32(run);
        }
    } else if (cut.as_row) {
        a.height = cut.strip_height;
        if (a.cut_level == r.cut_level) {
            ++a.cut_level;
        }
    }
    // Only a row of parts long along x keeps the x technology flag, and a column always drops the
    // y one.
    a.tech_ok_x = cut.long_x && cut.as_row;
    if (!cut.as_row) {
        a.tech_ok_y = false;
    }
    MarkNewPiece(a, r, cut);
    // The right piece refers to the part height, while the piece below refers to the part width.
    a.ref_size = cut.part_height;
    a.ref_is_width = false;
    return a;
}

bool RunPassesMachineLength(const plane_region& r, const StripCut& cut, int32_t k,
                            int32_t machine_length) {
    const int64_t run = int64_t{r.run_x} + cut.strip_width + k;
    // The test is strictly greater: with machine length 3000 the limit is 2850, so a run of
    // exactly 2850 does not pass.
    return static_cast<double>(run) > 0.95 * machine_length;
}

std::optional<plane_region> RegionBelowStrip(const plane_region& r, const StripCut& cut, int32_t k,
                                             int32_t machine_length) {
    if (int64_t{k} + cut.strip_height >= r.height) {
        return std::nullopt;
    }
    plane_region b = r;
    b.y = Checked32(int64_t{r.y} + k + cut.strip_height);
    b.height = Checked32(int64_t{r.height} - k - cut.strip_height);
    if (r.cut_level % 2 == 0) {
        b.cut_level = r.cut_level + 1;
    }
    if (!cut.as_row) {
        b.width = cut.strip_width;
        if (b.cut_level == r.cut_level) {
            ++b.cut_level;
        }
    } else if (int64_t{k} + cut.strip_width < r.width &&
               RunPassesMachineLength(r, cut, k, machine_length)) {
        // The piece to the right of the row takes the full height here, so
        // this one may not reach under it.
        b.width = cut.strip_width;
    }
    // The run along y grows by the kerf and the strip height, whatever the strip's shape.
    b.run_y = Checked32(int64_t{r.run_y} + k + cut.strip_height);
    b.tech_ok_y = cut.long_y && !cut.as_row;
    if (cut.as_row) {
        b.tech_ok_x = false;
    }
    MarkNewPiece(b, r, cut);
    b.ref_size = cut.part_width;
    b.ref_is_width = true;
    return b;
}

void SplitFreeRegion(RegionList& free_regions, RegionList::iterator region, const StripCut& cut,
                     int32_t kerf, int32_t machine_length) {
    // The region is copied before erasing, since the erased iterator can no longer be read.
    const plane_region r = *region;
    free_regions.erase(region);
    if (auto a = RegionRightOfStrip(r, cut, kerf, machine_length)) {
        free_regions.push_front(std::move(*a));
    }
    if (auto b = RegionBelowStrip(r, cut, kerf, machine_length)) {
        free_regions.push_front(std::move(*b));
    }
}

namespace {

bool Within(int32_t a, int32_t b, int32_t kerf) {
    return std::abs(int64_t{a} - b) <= kerf;
}

}  // namespace

bool JoinsRight(const plane_region& x, const plane_region& y, int32_t kerf) {
    return y.cut_group == x.cut_group && Within(y.y, x.y, kerf) &&
           Within(y.height, x.height, kerf) && int64_t{x.x} + x.width + kerf == y.x &&
           std::min(int64_t{x.y} + x.height, int64_t{y.y} + y.height) > std::max(x.y, y.y);
}

bool JoinRight(plane_region& x, const plane_region& y, int32_t kerf) {
    if (!JoinsRight(x, y, kerf)) {
        return false;
    }
    const int64_t top = std::max(x.y, y.y);
    const int64_t bottom = std::min(int64_t{x.y} + x.height, int64_t{y.y} + y.height);
    // With kerf 4, x at 0 with width 500, top 0 and height 300, and y at 504 with width 200, top 2
    // and height 300, give width 704, top 2 and height 298.
    x.width = Checked32(int64_t{y.x} + y.width - x.x);
    x.y = Checked32(top);
    x.height = Checked32(bottom - top);
    return true;
}

bool JoinsDown(const plane_region& x, const plane_region& y, int32_t kerf) {
    return Within(y.x, x.x, kerf) && Within(y.width, x.width, kerf) &&
           int64_t{x.y} + x.height + kerf == y.y &&
           std::min(int64_t{x.x} + x.width, int64_t{y.x} + y.width) > std::max(x.x, y.x);
}

bool JoinDown(plane_region& x, const plane_region& y, int32_t kerf) {
    if (!JoinsDown(x, y, kerf)) {
        return false;
    }
    const int64_t left = std::max(x.x, y.x);
    const int64_t right = std::min(int64_t{x.x} + x.width, int64_t{y.x} + y.width);
    x.height = Checked32(int64_t{y.y} + y.height - x.y);
    x.x = Checked32(left);
    x.width = Checked32(right - left);
    return true;
}

void OrderFreeRegions(RegionList& free_regions) {
    free_regions.sort(
        [](const plane_region& a, const plane_region& b) { return Area32(a) < Area32(b); });
    free_regions.sort(
        [](const plane_region& a, const plane_region& b) { return a.to_process < b.to_process; });
    free_regions.sort(
        [](const plane_region& a, const plane_region& b) { return a.cut_group < b.cut_group; });
}

void ClassifyFinalRegions(RegionList& free_regions, int32_t min_remainder) {
    for (auto& f : free_regions) {
        if (f.IsRemainder() && (f.width < min_remainder || f.height < min_remainder)) {
            f.is_waste = true;
            f.to_process = false;
        }
    }
}

}  // namespace Vardel
