// Grouping the placed parts into maps, one map per distinct sheet layout.

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "simple_solver.h"

namespace Vardel {

namespace {

// A rectangle's position and size, as map comparison sees a region.
struct Rect {
    int32_t x, y, width, height;
    bool operator==(const Rect&) const = default;
};

Rect RectOf(const plane_region& r) {
    return Rect{r.x, r.y, r.width, r.height};
}

struct RectHash {
    std::size_t operator()(const Rect& r) const {
        uint64_t h = static_cast<uint32_t>(r.x);
        h = h * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(r.y);
        h = h * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(r.width);
        h = h * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(r.height);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

using RectSet = std::unordered_set<Rect, RectHash>;

// TKZMap::SameLayout(map, layout) for a layout given as rectangle sets.
bool HasEveryRect(const TKZMap& map, const RectSet& details, const RectSet& free_areas) {
    for (const auto& r : map.details) {
        if (!details.count(RectOf(r))) {
            return false;
        }
    }
    for (const auto& r : map.free_areas) {
        if (!free_areas.count(RectOf(r))) {
            return false;
        }
    }
    return true;
}

// Notes what the parts of a sheet cut to the map are credited to: the
// pieces in the places of the map's parts, dealt out among the parts of
// their size (DealCredits). A part keeps no sheet credits while every sheet
// holds its own detail.
void CreditSheet(TKZMap& map, RegionList::const_iterator first, RegionList::const_iterator end) {
    std::unordered_map<Rect, const plane_region*, RectHash> part_at;
    for (auto p = first; p != end; ++p) {
        part_at.emplace(RectOf(*p), &*p);
    }
    const std::vector<plane_region> parts(map.details.begin(), map.details.end());
    std::vector<std::optional<PartCredit>> paid(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto found = part_at.find(RectOf(parts[i]));
        paid[i] = CreditOf(found != part_at.end() ? *found->second : parts[i]);
    }
    DealCredits(parts, paid);
    std::size_t i = 0;
    for (plane_region& part : map.details) {
        const PartCredit& credit = *paid[i++];
        if (part.sheet_credits.empty()) {
            if (SameDetail(credit, CreditOf(part))) {
                continue;
            }
            part.sheet_credits.assign(static_cast<std::size_t>(map.repeat_count - 1),
                                      CreditOf(part));
        }
        part.sheet_credits.push_back(credit);
    }
}

}  // namespace

void TKZSimpleSolver::AssembleMaps() {
    ReportMessage(kProcessingMapsMessage);
    maps.clear();
    identical_pairs.clear();
    const auto n = static_cast<int32_t>(placed.size());
    placed.sort(
        [](const plane_region& a, const plane_region& b) { return a.sheet_index < b.sheet_index; });

    // A map can only equal a layout that holds the rectangle of the map's
    // first detail, so the maps are looked up by that rectangle.
    std::unordered_map<Rect, std::vector<std::size_t>, RectHash> maps_by_first_detail;
    RectSet detail_rects;
    RectSet free_rects;
    std::vector<std::size_t> candidates;

    int32_t i = 0;
    for (auto it = placed.begin(); it != placed.end(); ++it, ++i) {
        const int32_t sheet = it->sheet_index;
        if (it == placed.begin() || sheet != std::prev(it)->sheet_index) {
            // Sheets come in increasing order, so no earlier map was made for
            // this sheet and no identical pair names it yet.
            const auto end = std::find_if(it, placed.end(), [sheet](const plane_region& p) {
                return p.sheet_index != sheet;
            });
            const std::vector<RegionList::iterator>& areas = index_.SheetRegions(sheet);
            detail_rects.clear();
            free_rects.clear();
            candidates.clear();
            for (auto p = it; p != end; ++p) {
                if (detail_rects.insert(RectOf(*p)).second) {
                    const auto found = maps_by_first_detail.find(RectOf(*p));
                    if (found != maps_by_first_detail.end()) {
                        candidates.insert(candidates.end(), found->second.begin(),
                                          found->second.end());
                    }
                }
            }
            for (const RegionList::iterator f : areas) {
                free_rects.insert(RectOf(*f));
            }
            std::sort(candidates.begin(), candidates.end());
            // Sheets of another size never share a map: the one-way
            // comparison would take a larger sheet whose layout holds every
            // rectangle of a smaller one for a copy of it.
            const plane& sheet_record = sheets.at(sheet);
            bool matched = false;
            for (const std::size_t m : candidates) {
                TKZMap& map = maps[m];
                if (map.sheet.width == sheet_record.width &&
                    map.sheet.height == sheet_record.height &&
                    HasEveryRect(map, detail_rects, free_rects)) {
                    ++map.repeat_count;
                    CreditSheet(map, it, end);
                    identical_pairs.emplace_back(map.sheet_index, sheet);
                    matched = true;
                    break;
                }
            }
            if (!matched) {
                TKZMap map;
                map.details.assign(it, end);
                for (const RegionList::iterator f : areas) {
                    map.free_areas.push_back(*f);
                }
                map.SetColors(color_options, color_mode);
                map.SetOptimOptions(optim_options);
                map.SetViewOptions(view_options);
                map.SetDrawRect(draw_rect.left, draw_rect.top, draw_rect.right, draw_rect.bottom);
                map.SetSheet(sheet_record);
                map.sheet_index = sheet;
                map.repeat_count = 1;
                maps_by_first_detail[RectOf(*it)].push_back(maps.size());
                maps.push_back(std::move(map));
            }
        }
        if (progress_callback) {
            SolverFeedback feedback;
            feedback.progress = static_cast<float>(static_cast<double>(i) / n);
            feedback.message = kAssemblyProgressMessage;
            ReportProgress(feedback);
        }
    }
    map_count = static_cast<int32_t>(maps.size());
    for (int32_t number = 0; number < map_count; ++number) {
        maps[number].SetMapNumber(number);
    }
}

}  // namespace Vardel
