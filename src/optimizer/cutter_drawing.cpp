/*
 * Draws one cutting map onto a canvas, either directly or through an offscreen picture sized to
 * the map's draw rectangle. An index outside the map list draws nothing.
 */
#include <algorithm>
#include <memory>

#include "canvas.h"
#include "cutter.h"

namespace Vardel {

void TKZCutter::DrawMap(int32_t map_index, Canvas& canvas) {
    if (map_index < 0 || map_index >= MapCount()) {
        return;
    }
    maps[map_index].Draw(canvas);
}

void TKZCutter::DrawMapBuffered(int32_t map_index, Canvas& canvas) {
    if (map_index < 0 || map_index >= MapCount()) {
        return;
    }
    TKZMap& map = maps[map_index];
    const DrawRect r = map.draw_rect;
    // Negative right or bottom edges are clamped, giving a zero-size picture.
    std::unique_ptr<Canvas> buffer = canvas.NewPicture(std::max(r.right, 0), std::max(r.bottom, 0));
    map.Draw(*buffer);
    canvas.CopyPicture(*buffer, CanvasRect{r.left, r.top, r.right, r.bottom}, r.left, r.top);
}

}  // namespace Vardel
