#include "map_point_text.h"

#include "string_format.h"

namespace Vardel {

std::string MapPointText(TKZMap& map, int32_t x, int32_t y) {
    int32_t sx = 0;
    int32_t sy = 0;
    map.PointToSheet(x - map.draw_rect.left, y - map.draw_rect.top, sx, sy);
    const plane_region* hit = nullptr;
    if (auto d = map.DetailAt(sx, sy); d != map.details.end()) {
        hit = &*d;
    } else if (auto f = map.FreeAreaAt(sx, sy); f != map.free_areas.end()) {
        hit = &*f;
    }
    if (hit == nullptr) {
        return {};
    }
    std::string text;
    if (hit->kind == region_detail) {
        text =
            "Деталь: " + Format(" %d-%d \"%s\" ", hit->good_no, hit->detail_id, hit->name.c_str());
    } else if (hit->kind == region_free) {
        text = hit->is_waste ? "Отход: " : "Остаток: ";
    } else {
        text = "Неизвестно: ";
    }
    return text + Format("  %d x %d", hit->width, hit->height);
}

}  // namespace Vardel
