/*
 * Draws a cutting map into a new image by pointing its draw rectangle at the whole image for the
 * duration of the draw.
 */
#include "map_render.h"

#include "qt_canvas.h"

namespace Kerfmate {

QImage RenderMap(Vardel::TKZMap& map, int32_t width, int32_t height) {
    ImageCanvas canvas(width, height);
    const Vardel::DrawRect placed = map.draw_rect;
    map.SetDrawRect(0, 0, width, height);
    try {
        map.Draw(canvas);
    } catch (...) {
        // The draw rectangle is put back before the exception is re-thrown, so both paths leave it
        // as it was.
        map.draw_rect = placed;
        throw;
    }
    map.draw_rect = placed;
    return canvas.TakeImage();
}

}  // namespace Kerfmate
