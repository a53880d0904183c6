/*
 * Overlays numbered saw cuts on a map drawn in its draw_rect. The scale comes from GetScale. Each
 * cut is drawn as a filled red rectangle in a bold red Arial font setting, with its number in a
 * white box at its middle. The caller's pen, brush and font are restored at the end; an empty list
 * leaves the canvas untouched.
 */
#include "cut_drawing.h"

#include <algorithm>
#include <string>
#include <utility>

#include "canvas.h"

namespace Vardel {

namespace {

constexpr int32_t kCutRed = 0x0000E0;
constexpr int32_t kWhite = 0xFFFFFF;

}  // namespace

void DrawNumberedCuts(TKZMap& map, const std::vector<SawCut>& cuts, Canvas& canvas) {
    if (cuts.empty()) {
        return;
    }
    double sx = 1;
    double sy = 1;
    map.GetScale(sx, sy);  // decides whether the map is drawn turned, as Draw does
    const DrawRect& rect = map.draw_rect;
    const CanvasPen pen = canvas.pen;
    const CanvasBrush brush = canvas.brush;
    const CanvasFont font = canvas.font;
    canvas.font.name = "Arial";
    canvas.font.height = -12;
    canvas.font.style = font_bold;
    canvas.font.color = kCutRed;
    for (const SawCut& cut : cuts) {
        int64_t x = cut.x;
        int64_t y = cut.y;
        // A cut across the length is a kerf of `width` along x running `length` along y; the other
        // direction swaps them.
        int64_t w = cut.across_length ? cut.width : cut.length;
        int64_t h = cut.across_length ? cut.length : cut.width;
        if (map.transposed) {
            std::swap(x, y);
            std::swap(w, h);
        }
        const bool upright = h >= w;  // the line runs down the picture
        int32_t left = rect.left + static_cast<int32_t>(x * sx);
        int32_t top = rect.top + static_cast<int32_t>(y * sy);
        int32_t right = rect.left + static_cast<int32_t>((x + w) * sx);
        int32_t bottom = rect.top + static_cast<int32_t>((y + h) * sy);
        // Only the thin side is widened, to two pixels, so a kerf narrower than a pixel at this
        // scale still shows.
        if (upright) {
            right = std::max(right, left + 2);
        } else {
            bottom = std::max(bottom, top + 2);
        }
        // A clear pen leaves the kerf filled without an outline.
        canvas.pen = CanvasPen{kCutRed, 1, PenStyle::clear};
        canvas.brush = CanvasBrush{kCutRed, BrushStyle::solid};
        canvas.Rectangle(left, top, right, bottom);

        const std::string number = std::to_string(cut.number);
        const TextSize size = canvas.TextExtent(number);
        const int32_t cx = (left + right) / 2;
        const int32_t cy = (top + bottom) / 2;
        canvas.pen = CanvasPen{kCutRed, 1, PenStyle::solid};
        canvas.brush = CanvasBrush{kWhite, BrushStyle::solid};
        // The box has 2 pixels of margin left and right and 1 above and below the text.
        const int32_t box_left = cx - size.width / 2 - 2;
        const int32_t box_top = cy - size.height / 2 - 1;
        canvas.Rectangle(box_left, box_top, box_left + size.width + 4, box_top + size.height + 2);
        canvas.TextOut(box_left + 2, box_top + 1, number);
    }
    canvas.pen = pen;
    canvas.brush = brush;
    canvas.font = font;
}

}  // namespace Vardel
