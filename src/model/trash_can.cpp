/*
 * Holding-area map that keeps its details in columns: each placement or removal goes through the
 * base map and then Layout, which rescans the whole list and gives every detail a new x and y.
 * Layout reads the scale from GetScale, so the gap between details, in sheet units, grows or
 * shrinks with the drawing area, while the scale itself is capped at 1.
 */
#include "trash_can.h"

#include <algorithm>

#include "canvas.h"

namespace Vardel {

TKZTrashCan::TKZTrashCan() : TKZMap(0, true) {
    sheet.width = kLength;
    sheet.height = kWidth;
    sheet.cnt = 1;
    draw_rect = DrawRect{0, 0, 300, 1500};
}

void TKZTrashCan::Draw(Canvas& canvas) {
    if (details.empty()) {
        // An empty bin fills its whole draw_rect with pen and brush colour 0xFFFFFF instead of
        // drawing through the base map.
        canvas.pen = CanvasPen{0xFFFFFF, 1, PenStyle::solid};
        canvas.brush = CanvasBrush{0xFFFFFF, BrushStyle::solid};
        canvas.Rectangle(draw_rect.left, draw_rect.top, draw_rect.right, draw_rect.bottom);
        return;
    }
    TKZMap::Draw(canvas);
}

plane_region TKZTrashCan::RemoveRegion(RegionList::iterator position) {
    plane_region removed = TKZMap::RemoveRegion(position);
    Layout();
    return removed;
}

bool TKZTrashCan::PlaceRegion(const plane_region& region, int32_t px, int32_t py) {
    const bool placed = TKZMap::PlaceRegion(region, px, py);
    // The base map puts the region at px, py, but Layout then reassigns x and y of every detail in
    // the list, so that position does not last.
    Layout();
    return placed;
}

void TKZTrashCan::GetScale(double& sx, double& sy) {
    transposed = false;
    ComputeScale(sheet.width, sheet.height, sx, sy);
}

void TKZTrashCan::ComputeScale(int32_t sheet_width, int32_t sheet_height, double& sx, double& sy) {
    sx = 1;
    sy = 1;
    if (sheet_width > 0) {
        sx = std::min(1.0, static_cast<double>(draw_rect.Width()) / sheet_width);
    }
    if (sheet_height > 0) {
        sy = std::min(1.0, static_cast<double>(draw_rect.Height()) / sheet_height);
    }
    // A 300 by 1500 area against the 4000 by 7000 sheet gives 0.075 and about 0.214, and both
    // become 0.075.
    sx = sy = std::min(sx, sy);
}

void TKZTrashCan::Layout() {
    double sx = 1;
    double sy = 1;
    GetScale(sx, sy);
    if (sy <= 0) {
        // A bin without a drawing area yet lays out as if drawn full size.
        sy = 1;
    }
    // The gap is in sheet units: at scale 0.075 it is about 133, so details stay 10 pixels apart
    // on screen.
    const double gap = kGap / sy;
    int32_t x = 10;
    int32_t y = 10;
    int32_t column_start = 0;
    int32_t column_length = 0;
    for (plane_region& d : details) {
        column_length = std::max(column_length, d.width);
        d.x = x;
        d.y = y;
        y = static_cast<int32_t>(d.height + gap + y);
        // Details 3000 high end up at y 10, 3060 and 6110 with a gap of 50. After the third, y is
        // 9160, so the next detail starts a new column, while this one keeps its place.
        if (y > kWidth) {
            y = 10;
            column_start = static_cast<int32_t>(column_length + gap + column_start);
            x = static_cast<int32_t>(column_start + gap);
            column_length = 0;
        }
    }
}

void TKZTrashCan::Clear() {
    details.clear();
    selected.reset();
}

void TKZTrashCan::TakeDetailsOf(const TKZTrashCan& other) {
    details = other.details;
    selected.reset();
    Layout();
}

}  // namespace Vardel
