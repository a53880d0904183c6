/*
 * Keeps one sheet's layout as two region lists, placed details and free areas, and edits it the
 * way a guillotine saw would. Placing takes the free area under the pointer, puts the detail in
 * its corner and splits what is left after the kerf into a right and a bottom piece; removing
 * turns a detail back into free area; cutting through splits free areas along a line; joining
 * merges neighbours a kerf apart. GetScale sets the shared transposed flag, which PointToSheet and
 * Statistics then read. The statistics and text functions only read the lists.
 */
#include "cutting_map.h"

#include <algorithm>
#include <cstdlib>

#include "canvas.h"
#include "string_format.h"

namespace Vardel {

namespace {

// Where the designer's marker rests while unused.
constexpr int32_t kMarkerRest = -1000;

// Half-open on the right and bottom, so a point on the edge shared by two abutting areas finds
// only the lower-right one.
bool Contains(const plane_region& r, int32_t x, int32_t y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

// Whether two rectangles share any area (edges that only touch do not, and
// a rectangle without area shares none).
bool Overlap(const plane_region& a, const plane_region& b) {
    if (a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0) {
        return false;
    }
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool HasSameRect(const RegionList& list, const plane_region& r) {
    return std::any_of(list.begin(), list.end(),
                       [&](const plane_region& o) { return o.SameRect(r); });
}

}  // namespace

// The marker starts at negative coordinates on both axes.
TKZMap::TKZMap() {
    marker.x = kMarkerRest;
    marker.y = kMarkerRest;
}

TKZMap::TKZMap(int32_t sheet_index_, bool is_holding_area_)
    : sheet_index(sheet_index_), is_holding_area(is_holding_area_) {}

TKZMap::TKZMap(const TKZMap& other) {
    CopyFrom(other);
}

TKZMap& TKZMap::operator=(const TKZMap& other) {
    if (this != &other) {
        CopyFrom(other);
    }
    return *this;
}

TKZMap::~TKZMap() = default;

// Option pointers are copied, so both maps share the same option objects. Visibility and the
// cur_detail, cur_free and selected handles are emptied, so a copy starts with no label record and
// no selection.
void TKZMap::CopyFrom(const TKZMap& other) {
    details = other.details;
    free_areas = other.free_areas;
    repeat_count = other.repeat_count;
    drawn = other.drawn;
    sheet_index = other.sheet_index;
    is_holding_area = other.is_holding_area;
    sheet = other.sheet;
    marker = other.marker;
    color_mode = other.color_mode;
    view_options = other.view_options;
    color_options = other.color_options;
    optim_options = other.optim_options;
    draw_rect = other.draw_rect;
    transposed = other.transposed;
    visibility.clear();
    cur_detail.reset();
    cur_free.reset();
    selected.reset();
}

// In the holding area the detail simply leaves. On a sheet, its rectangle becomes a free area
// marked to_process, with waste, full-sheet, edge mark and name reset; it is not joined with its
// neighbours here.
plane_region TKZMap::RemoveRegion(RegionList::iterator position) {
    plane_region removed = *position;
    details.erase(position);
    selected.reset();
    if (is_holding_area) {
        return removed;
    }
    plane_region area = removed;
    area.kind = region_free;
    area.to_process = true;
    area.is_waste = false;
    area.is_full_sheet = false;
    area.edge_mark = 0;
    area.name.clear();
    free_areas.push_back(area);
    if (details.empty()) {
        // A map without details is one whole free sheet again.
        plane_region whole(0, sheet.width, sheet.height, 1);
        whole.sheet_index = sheet_index;
        whole.is_rotatable = !sheet.has_texture;
        // Clearing also drops the area just pushed, so the emptied sheet is exactly one free area
        // at cut level 0 and group 0.
        free_areas.clear();
        free_areas.push_back(whole);
        free_areas.front().cut_level = 0;
        free_areas.front().cut_group = 0;
    }
    return removed;
}

// The holding area accepts a detail anywhere at the pointer. On a sheet, the free area under the
// pointer must be at least as large as the detail, or nothing changes.
bool TKZMap::PlaceRegion(const plane_region& region, int32_t px, int32_t py) {
    if (region.width < 0 || region.height < 0) {
        return false;
    }
    int32_t x = 0;
    int32_t y = 0;
    PointToSheet(px, py, x, y);
    if (is_holding_area) {
        plane_region placed = region;
        placed.x = x;
        placed.y = y;
        details.push_back(placed);
        return true;
    }
    const auto target = FreeAreaAt(x, y);
    if (target == free_areas.end() || target->width < region.width ||
        target->height < region.height) {
        return false;
    }
    // The area is copied before it is erased, since target is not usable afterwards.
    const plane_region f = *target;
    free_areas.erase(target);
    selected.reset();

    // The detail goes to the area's top-left corner, wherever the pointer is.
    plane_region placed = region;
    placed.x = f.x;
    placed.y = f.y;
    placed.cut_group = f.cut_group;
    placed.sheet_index = sheet_index;

    const int32_t s = Kerf();
    const int32_t l = region.width;
    const int32_t w = region.height;
    const int32_t level = f.cut_level;
    // A piece exists only if it can hold the kerf. For example, with an area 1000x800 at (0,0), a
    // detail 600x400 and a kerf of 4, right starts at x=604 and is 396 wide, and bottom starts at
    // y=404 and is 396 high. A leftover strip no wider than the kerf is not kept.
    const bool right_fits = f.width >= l + s;
    const bool bottom_fits = f.height >= w + s;
    // The pieces are cut off the area, so neither is an untouched sheet.
    plane_region piece = f;
    piece.is_full_sheet = false;
    if (right_fits) {
        plane_region right = piece;
        right.region_id = f.region_id + 1;
        right.x = f.x + l + s;
        right.width = f.width - l - s;
        // At level 0, right keeps the full height (800) and opens the next cut group, while bottom
        // is narrowed to the detail (600) at level 1. Deeper down, right is cut to the detail's
        // height and bottom keeps the full width, so the two never overlap.
        if (level == 0) {
            right.cut_group = f.cut_group + 1;
        } else {
            right.height = w;
            right.cut_level = level % 2 == 0 ? level + 1 : level;
        }
        free_areas.push_back(right);
    }
    if (bottom_fits) {
        plane_region bottom = piece;
        bottom.region_id = f.region_id + 2;
        bottom.y = f.y + w + s;
        bottom.height = f.height - w - s;
        if (level == 0) {
            bottom.width = l;
            bottom.cut_level = 1;
        } else {
            // At an even level with no right piece, bottom stays at that level; otherwise it goes
            // one level deeper.
            const bool stays = level % 2 == 0 && !right_fits;
            bottom.cut_level = stays ? level : level + 1;
        }
        free_areas.push_back(bottom);
    }
    details.push_back(placed);
    return true;
}

// This runs the same size test as PlaceRegion without changing anything, but it has no
// holding-area case and no check for negative sizes.
bool TKZMap::CanPlace(const plane_region& region, int32_t px, int32_t py) {
    int32_t x = 0;
    int32_t y = 0;
    PointToSheet(px, py, x, y);
    const auto target = FreeAreaAt(x, y);
    return target != free_areas.end() && target->width >= region.width &&
           target->height >= region.height;
}

// The line is horizontal at line_y, so areas are split in y; only areas whose x is at or beyond
// start_x are touched.
int32_t TKZMap::CutThroughHorizontal(bool kerf_before, int32_t start_x, int32_t line_y,
                                     int32_t cut_group) {
    return CutThrough(kerf_before, start_x, line_y, cut_group, kAlongY, kAlongX);
}

int32_t TKZMap::CutThroughVertical(bool kerf_before, int32_t start_y, int32_t line_x,
                                   int32_t cut_group) {
    return CutThrough(kerf_before, start_y, line_x, cut_group, kAlongX, kAlongY);
}

int32_t TKZMap::CutThrough(bool kerf_before, int32_t start, int32_t line, int32_t cut_group,
                           Axis across, Axis along) {
    const int32_t s = Kerf();
    int32_t split = 0;
    // Parts appended here start at or after the line, so the loop never
    // splits them again.
    for (auto r = free_areas.begin(); r != free_areas.end(); ++r) {
        const int32_t from = (*r).*across.pos;
        const int32_t to = from + (*r).*across.size;
        if (r->cut_group != cut_group || (*r).*along.pos < start || !(from < line) ||
            !(line < to)) {
            continue;
        }
        const int32_t first_end = kerf_before ? line - s : line;
        const int32_t second_start = kerf_before ? line : line + s;
        plane_region second = *r;
        second.*across.pos = second_start;
        second.*across.size = to - second_start;
        // This happens when the line lies less than a kerf past the area's start, so only the
        // second part survives.
        if (first_end - from < 0) {
            // The kerf takes the whole first part.
            *r = second;
        } else {
            (*r).*across.size = first_end - from;
            // The second part is dropped when the kerf runs past the area's end. For example, with
            // an end at 602, a line at 600 and a kerf of 4, it would start at 604 with a size of
            // -2.
            if (second.*across.size >= 0) {
                free_areas.push_back(second);
            }
        }
        ++split;
    }
    return split;
}

void TKZMap::DrawGhost(const CanvasRect& rect, Canvas& canvas) const {
    constexpr int32_t kPen = 3;
    const int32_t left = draw_rect.left + rect.left;
    const int32_t top = draw_rect.top + rect.top;
    const int32_t right = draw_rect.left + rect.right;
    const int32_t bottom = draw_rect.top + rect.bottom;
    // An outline too small to leave a hollow inside is inverted as one solid block.
    if (right - left <= 2 * kPen || bottom - top <= 2 * kPen) {
        canvas.InvertRect(left, top, right, bottom);
        return;
    }
    // Four strips that do not overlap, so that every pixel is inverted once.
    canvas.InvertRect(left, top, right, top + kPen);
    canvas.InvertRect(left, bottom - kPen, right, bottom);
    canvas.InvertRect(left, top + kPen, left + kPen, bottom - kPen);
    canvas.InvertRect(right - kPen, top + kPen, right, bottom - kPen);
}

// Drawing turns the sheet only when both the sheet and the drawing area are taller than wide. The
// result is stored in transposed as a side effect.
void TKZMap::GetScale(double& sx, double& sy) {
    int32_t w = sheet.width;
    int32_t h = sheet.height;
    transposed = !is_holding_area && w < h && draw_rect.Width() < draw_rect.Height();
    if (transposed) {
        std::swap(w, h);
    }
    ComputeScale(w, h, sx, sy);
}

// The scale only ever shrinks and is the same on both axes. For example, a 700x400 area and a
// 2800x2070 sheet give 0.25 and about 0.193, and both become 0.193.
void TKZMap::ComputeScale(int32_t sheet_width, int32_t sheet_height, double& sx, double& sy) {
    sx = 1;
    sy = 1;
    const int32_t rect_width = draw_rect.Width();
    const int32_t rect_height = draw_rect.Height();
    if (rect_width < sheet_width) {
        sx = static_cast<double>(rect_width) / sheet_width;
    }
    if (rect_height < sheet_height) {
        sy = static_cast<double>(rect_height) / sheet_height;
    }
    sx = sy = std::min(sx, sy);
}

void TKZMap::SetColors(ColorOptions* colors, int32_t* mode) {
    color_options = colors;
    color_mode = mode;
}

void TKZMap::SetOptimOptions(OptimOptions* options) {
    optim_options = options;
}

void TKZMap::SetViewOptions(ViewOptions* options) {
    view_options = options;
}

void TKZMap::SetDrawRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    draw_rect = DrawRect{left, top, right, bottom};
}

// A sheet count of 0 is taken as one sheet.
void TKZMap::SetSheet(const plane& source) {
    sheet = source;
    if (sheet.cnt == 0) {
        sheet.cnt = 1;
    }
}

// Every region is renumbered too, so the regions' sheet_index always matches the map's.
void TKZMap::SetMapNumber(int32_t number) {
    sheet_index = number;
    for (auto& r : details) {
        r.sheet_index = number;
    }
    for (auto& r : free_areas) {
        r.sheet_index = number;
    }
}

bool TKZMap::SheetsDiffer() const {
    return std::any_of(details.begin(), details.end(),
                       [](const plane_region& r) { return !r.sheet_credits.empty(); });
}

// This map keeps the first sheet, with its repeat count set to 1 and every credit cleared; the
// copy takes the remaining sheets. The walk pairs each detail with the copy's detail at the same
// position, which relies on the copy having the same order. For example, with a repeat count of 3
// and credits [a,b,c], the copy gets repeat count 2 and [b,c], and its credit goes to b.
TKZMap TKZMap::SplitOffLaterSheets() {
    TKZMap others(*this);
    others.repeat_count = repeat_count - 1;
    auto later = others.details.begin();
    for (plane_region& r : details) {
        if (r.sheet_credits.size() > 1) {
            later->sheet_credits.assign(r.sheet_credits.begin() + 1, r.sheet_credits.end());
            GiveCredit(*later, later->sheet_credits.front());
            TrimSheetCredits(*later);
        }
        r.sheet_credits.clear();
        ++later;
    }
    repeat_count = 1;
    return others;
}

// Only this map's regions are looked up in other; regions that only other has, and the sizes of
// the lists, are not compared.
bool TKZMap::SameLayout(const TKZMap& other) const {
    return std::all_of(details.begin(), details.end(),
                       [&](const plane_region& r) { return HasSameRect(other.details, r); }) &&
           std::all_of(free_areas.begin(), free_areas.end(),
                       [&](const plane_region& r) { return HasSameRect(other.free_areas, r); });
}

// Each mm² product is converted to m² in double and then summed into a float.
float TKZMap::DetailArea() const {
    float area = 0;
    for (const auto& r : details) {
        area += static_cast<double>(r.width) * r.height * 1e-6;
    }
    return area;
}

float TKZMap::RemainderArea() const {
    float area = 0;
    for (const auto& r : free_areas) {
        if (r.IsRemainder()) {
            area += static_cast<double>(r.width) * r.height * 1e-6;
        }
    }
    return area;
}

int32_t TKZMap::RemainderCount() const {
    return static_cast<int32_t>(
        std::count_if(free_areas.begin(), free_areas.end(),
                      [](const plane_region& r) { return r.IsRemainder(); }));
}

// Every edge between regions is counted twice, and so is the border, once by a region and once by
// the sheet outline; halving therefore gives the length of every line, border included. For
// example, a 1000x500 sheet split into two 500x500 details gives (2000+2000+3000)/2 mm, which is
// 3.5 m.
float TKZMap::CutLength() const {
    int64_t perimeters = 0;
    for (const auto* list : {&details, &free_areas}) {
        for (const auto& r : *list) {
            perimeters += 2 * (static_cast<int64_t>(r.width) + r.height);
        }
    }
    perimeters += 2 * (static_cast<int64_t>(sheet.width) + sheet.height);
    return static_cast<float>(perimeters * 0.001 * 0.5);
}

// For example, a 2800x2070 sheet (5.796 m²) with 4 m² of details and 1 m² of remainders gives
// about 13.7% waste. The call to GetScale updates transposed, and s.sheet points into this map.
TKZMapStatistics TKZMap::Statistics() {
    TKZMapStatistics s;
    s.sheet_width = static_cast<float>(sheet.width);
    s.sheet_height = static_cast<float>(sheet.height);
    s.detail_area = DetailArea();
    s.remainder_area = RemainderArea();
    const double sheet_area = static_cast<double>(s.sheet_width) * s.sheet_height * 1e-6;
    s.waste_percent =
        sheet_area > 0
            ? static_cast<float>((1 - (s.detail_area + s.remainder_area) / sheet_area) * 100)
            : 0.0f;
    double sx = 0;
    double sy = 0;
    GetScale(sx, sy);
    s.scale_x = static_cast<float>(sx);
    s.scale_y = static_cast<float>(sy);
    s.repeat_count = repeat_count;
    s.transposed = transposed;
    s.sheet = &sheet;
    return s;
}

// The result is empty unless the map has both details and free areas. Usage counts only the
// details' area, not the remainders.
std::string TKZMap::StatisticsText(std::vector<std::string>* lines) const {
    if (details.empty() || free_areas.empty()) {
        return {};
    }
    const float detail_area = DetailArea();
    const float remainder_area = RemainderArea();
    const float cut_length = CutLength();
    const double sheet_area = static_cast<double>(sheet.width) * sheet.height * 1e-6;
    const double usage = sheet_area > 0 ? detail_area / sheet_area * 100 : 0.0;
    if (lines != nullptr) {
        lines->push_back(Format("Общее количество деталей: %d  Общая площадь деталей: %2.3f кв.м.",
                                static_cast<int>(details.size()), detail_area));
        lines->push_back(
            Format("Общее количество остатков: %d  Общая площадь остатков: %2.3f кв.м.",
                   RemainderCount(), remainder_area));
        lines->push_back(Format("Длина пропила: %2.3f м.", cut_length));
        lines->push_back(Format("Процент использования: %0.3f%%", usage));
        lines->push_back("");
        lines->push_back("//-------------------------------------------------------------------");
    }
    return Format("площадь деталей: %2.3f кв.м., ", detail_area) +
           Format("площадь остатков: %2.3f кв.м., ", remainder_area) +
           Format("длина пропила: %2.3f м, ", cut_length) +
           Format("процент использования: %0.2f%%", usage);
}

std::string TKZMap::Title() const {
    return Format("Кол-во: %d шт. Материал: [%dx%d] \"%s\",  %s", repeat_count, sheet.width,
                  sheet.height, sheet.material.c_str(), StatisticsText().c_str());
}

// A pair that was never recorded is labelled in full.
bool TKZMap::LabelInFull(int32_t good_id, int32_t detail_id) const {
    for (const auto& v : visibility) {
        if (v.good_id == good_id && v.detail_id == detail_id) {
            return v.label_again;
        }
    }
    return true;
}

// Keeps at most one record per good and detail pair, overwriting an existing one.
void TKZMap::RecordVisibility(int32_t good_id, int32_t detail_id, bool label_again) {
    for (auto& v : visibility) {
        if (v.good_id == good_id && v.detail_id == detail_id) {
            v.label_again = label_again;
            return;
        }
    }
    visibility.push_back(TKZVisibilityInfo{good_id, detail_id, label_again});
}

void TKZMap::ClearVisibility() {
    visibility.clear();
}

// An area is waste when either of its sides falls short of the minimum remainder, however large
// the other side is.
void TKZMap::ClassifyWaste() {
    const int32_t min_size = MinRemainder();
    for (auto& r : free_areas) {
        r.is_waste = r.width < min_size || r.height < min_size;
    }
}

// The merged area must lie inside the sheet and overlap no detail and no free area other than the
// two being merged.
bool TKZMap::JoinedAreaFits(const plane_region& joined, RegionList::const_iterator a,
                            RegionList::const_iterator b) const {
    if (joined.x < 0 || joined.y < 0 || joined.x + joined.width > sheet.width ||
        joined.y + joined.height > sheet.height) {
        return false;
    }
    const auto overlaps = [&](const plane_region& r) { return Overlap(joined, r); };
    if (std::any_of(details.begin(), details.end(), overlaps)) {
        return false;
    }
    for (auto f = free_areas.begin(); f != free_areas.end(); ++f) {
        if (f != a && f != b && Overlap(joined, *f)) {
            return false;
        }
    }
    return true;
}

bool TKZMap::JoinRight(RegionList::iterator area) {
    return Join(area, kAlongX, kAlongY);
}

bool TKZMap::JoinDown(RegionList::iterator area) {
    return Join(area, kAlongY, kAlongX);
}

// Looks for a free area that starts exactly one kerf past this one's end along gap and lines up
// with it within a kerf across. For example, an area at x=0 that is 300 wide and a partner at
// x=304 that is 200 wide become one area 504 wide. Because the cross size takes the larger of the
// two, the result is checked before it is kept. Only the first partner that fits is merged.
bool TKZMap::Join(RegionList::iterator area, Axis gap, Axis cross) {
    const int32_t k = Kerf();
    for (auto f = free_areas.begin(); f != free_areas.end(); ++f) {
        if (f == area) {
            continue;
        }
        if (std::abs((*f).*cross.pos - (*area).*cross.pos) <= k &&
            std::abs((*f).*cross.size - (*area).*cross.size) <= k &&
            (*area).*gap.pos + (*area).*gap.size + k == (*f).*gap.pos) {
            plane_region joined = *area;
            joined.*gap.size = (*area).*gap.size + (*f).*gap.size + k;
            joined.*cross.size = std::max((*area).*cross.size, (*f).*cross.size);
            if (!JoinedAreaFits(joined, area, f)) {
                continue;
            }
            *area = joined;
            free_areas.erase(f);
            return true;
        }
    }
    return false;
}

// Full passes are repeated until a pass merges nothing, and waste is reclassified after each area.
void TKZMap::Normalize() {
    bool joined = true;
    while (joined) {
        joined = false;
        for (auto it = free_areas.begin(); it != free_areas.end(); ++it) {
            joined |= JoinRight(it);
            joined |= JoinDown(it);
            ClassifyWaste();
        }
    }
}

// For example, at a scale of 0.25 the pointer position (100,50) becomes (400,200) on the sheet,
// and the two coordinates are swapped when the drawing is transposed.
void TKZMap::PointToSheet(int32_t px, int32_t py, int32_t& x, int32_t& y) {
    double sx = 1;
    double sy = 1;
    GetScale(sx, sy);
    x = static_cast<int32_t>(px / sx);
    y = static_cast<int32_t>(py / sy);
    if (transposed && !is_holding_area) {
        std::swap(x, y);
    }
}

// This returns the first detail containing the point, or end when there is none.
RegionList::iterator TKZMap::DetailAt(int32_t x, int32_t y) {
    return std::find_if(details.begin(), details.end(),
                        [&](const plane_region& r) { return Contains(r, x, y); });
}

RegionList::iterator TKZMap::FreeAreaAt(int32_t x, int32_t y) {
    return std::find_if(free_areas.begin(), free_areas.end(),
                        [&](const plane_region& r) { return Contains(r, x, y); });
}

}  // namespace Vardel
