/*
 * Turns a point on a drawn map into a line of text about what lies under it. The point is moved
 * into sheet coordinates, a placed part is looked up before a free area, and the size is appended
 * last. A part's text names the detail it is cut for or, when its sheet credits differ across the
 * map's sheets, each distinct detail with the sheets it is on.
 */
#include "map_point_text.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "string_format.h"

namespace Vardel {

namespace {

std::string CreditText(const PartCredit& c) {
    return Format(" %d-%d \"%s\" ", c.good_no, c.detail_id, c.name.c_str());
}

// The detail a part is cut for; when the sheets cut to its map hold
// different details in its place, each with the sheets it is on.
std::string DetailText(const plane_region& part, int32_t sheets) {
    if (part.sheet_credits.empty()) {
        return CreditText(CreditOf(part));
    }
    // Distinct details in the order of their first sheet, each with the sheets it is on: sheets 0,
    // 1, 2 credited A, B, A give A with sheets 0 and 2, then B with sheet 1.
    std::vector<std::pair<PartCredit, std::vector<int32_t>>> details;
    for (int32_t sheet = 0; sheet < sheets; ++sheet) {
        const PartCredit credit = CreditOnSheet(part, sheet);
        auto same = std::find_if(details.begin(), details.end(),
                                 [&](const auto& d) { return SameDetail(d.first, credit); });
        if (same == details.end()) {
            details.push_back({credit, {}});
            same = std::prev(details.end());
        }
        same->second.push_back(sheet);
    }
    std::string text;
    for (const auto& [credit, on_sheets] : details) {
        text += (text.empty() ? "" : ",") + CreditText(credit) + "(" + SheetsText(on_sheets) + ")";
    }
    return text + " ";
}

}  // namespace

std::string MapPointText(TKZMap& map, int32_t x, int32_t y) {
    int32_t sx = 0;
    int32_t sy = 0;
    // Surface pixels are taken relative to the map's drawing origin before they are converted to
    // sheet coordinates.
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
        text = "Деталь: " + DetailText(*hit, map.repeat_count);
    } else if (hit->kind == region_free) {
        text = hit->is_waste ? "Отход: " : "Остаток: ";
    } else {
        text = "Неизвестно: ";
    }
    return text + Format("  %d x %d", hit->width, hit->height);
}

}  // namespace Vardel
