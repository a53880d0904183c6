#pragma once

#include <cstdint>

#include "cutting_map.h"

namespace Vardel {

// The map designer's holding area (the bin): a map on an imaginary sheet
// 4000 long and 7000 wide that holds details only and never makes free
// areas. Its details are laid out in columns from the top-left corner, again
// after every addition and removal, and it is never drawn turned.
class TKZTrashCan : public TKZMap {
public:
    static constexpr int32_t kLength = 4000;
    static constexpr int32_t kWidth = 7000;
    // Gap between details, in pixels of the drawing.
    static constexpr int32_t kGap = 10;

    TKZTrashCan();

    // Draws the tray and the details at their places; an empty bin is an
    // empty tray.
    void Draw(Canvas& canvas) override;
    // Takes the detail out and lays the rest out again.
    plane_region RemoveRegion(RegionList::iterator position) override;
    // Adds the region at the pointer and lays the bin out again.
    bool PlaceRegion(const plane_region& region, int32_t px, int32_t py) override;
    // The scale of the bin's own sheet, never turned.
    void GetScale(double& sx, double& sy) override;
    // min(1, width / sheet length) and min(1, height / sheet width), both
    // the smaller of the two: the bin is never drawn enlarged.
    void ComputeScale(int32_t sheet_width, int32_t sheet_height, double& sx, double& sy) override;

    // Columns from (10, 10) down the bin, 10 pixels apart at the current
    // scale; a detail that passes 7000 stays where it was put and the next
    // one starts a new column to the right of the widest detail so far.
    void Layout();
    // Empties the bin.
    void Clear();
    // Empties the bin and takes every detail of the other, laid out anew.
    void TakeDetailsOf(const TKZTrashCan& other);
};

}  // namespace Vardel
