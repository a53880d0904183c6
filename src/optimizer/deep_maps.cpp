// Turning the second solver's sheet trees into maps.

#include <algorithm>
#include <map>
#include <numeric>

#include "deep_solver.h"
#include "free_region_ops.h"
#include "int32_arith.h"

namespace Vardel {

namespace {

// The regions of one sheet, with what decides whether two sheets are equal.
struct SheetRegions {
    int32_t kind = 0;
    RegionList parts;
    RegionList free_areas;
    std::vector<int32_t> signature;  // sizes, positions and pieces of the layout
};

// Walks a sheet's tree in cutting order. A region's cut level is the stage
// of the cut that freed it less one (the parts and leftovers of the first
// stage are on level 0, as the built-in solver's strips of a whole sheet),
// and its cut group is the number of the first-stage strip it lies in.
class TreeWalk {
public:
    TreeWalk(const deep::SheetLayout& layout, const plane_region& usable, int32_t kerf,
             int32_t min_remainder, const std::vector<RegionList::iterator>& type_details,
             bool textured)
        : layout_(layout),
          usable_(usable),
          kerf_(kerf),
          min_remainder_(min_remainder),
          type_details_(type_details),
          textured_(textured) {}

    void Walk(int32_t node, int32_t group, SheetRegions& out) {
        const deep::LayoutNode& n = layout_.Node(node);
        const int32_t level = std::max(0, n.depth - 1);
        const int32_t x = Checked32(int64_t{usable_.x} + n.x);
        const int32_t y = Checked32(int64_t{usable_.y} + n.y);
        const int32_t width = n.width - kerf_;
        const int32_t height = n.height - kerf_;
        switch (n.kind) {
            case deep::NodeKind::part: {
                plane_region p = *type_details_[n.type];
                p.x = x;
                p.y = y;
                p.width = width;
                p.height = height;
                p.kind = region_detail;
                p.cnt = 1;
                p.cut_level = level;
                p.cut_group = group;
                out.parts.push_back(p);
                out.signature.insert(out.signature.end(), {1, x, y, width, height, n.type});
                break;
            }
            case deep::NodeKind::leftover: {
                if (width <= 0 || height <= 0) {
                    break;  // all of it goes into the saw cut
                }
                plane_region f(0, width, height, 1);
                f.x = x;
                f.y = y;
                f.kind = region_free;
                f.is_full_sheet = false;
                f.is_waste = width < min_remainder_ || height < min_remainder_;
                f.to_process = !f.is_waste;
                f.is_rotatable = !textured_;
                f.cut_level = level;
                f.cut_group = group;
                out.free_areas.push_back(f);
                out.signature.insert(out.signature.end(), {0, x, y, width, height});
                break;
            }
            case deep::NodeKind::cut: {
                int32_t number = 0;
                for (int32_t child = n.first; child >= 0; child = layout_.Node(child).next) {
                    Walk(child, n.depth == 0 ? number++ : group, out);
                }
                break;
            }
            case deep::NodeKind::unused:
                break;
        }
    }

private:
    const deep::SheetLayout& layout_;
    plane_region usable_;
    int32_t kerf_;
    int32_t min_remainder_;
    const std::vector<RegionList::iterator>& type_details_;
    bool textured_;
};

}  // namespace

void TKZDeepSolver::AssembleMaps(const deep::SearchResult& result,
                                 const std::vector<KindSheets>& kinds) {
    maps.clear();
    placed.clear();
    free_regions.clear();

    // Pieces placed come off their details.
    std::vector<int32_t> placed_count(type_details_.size(), 0);
    for (const deep::SheetLayout& layout : result.sheets) {
        for (const deep::LayoutNode& n : layout.Nodes()) {
            if (n.kind == deep::NodeKind::part) {
                ++placed_count[n.type];
            }
        }
    }
    for (std::size_t t = 0; t < type_details_.size(); ++t) {
        type_details_[t]->cnt -= placed_count[t];
    }

    // Each kind's sheets in job order, the fullest first.
    std::vector<std::size_t> order(result.sheets.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const deep::SheetLayout& la = result.sheets[a];
        const deep::SheetLayout& lb = result.sheets[b];
        if (la.Kind() != lb.Kind()) {
            return la.Kind() < lb.Kind();
        }
        return la.PartArea() > lb.PartArea();
    });

    // The tree's sizes are grown by the kerf the search took; a wider kerf
    // of the job leaves the same parts and no more free area.
    const int32_t kerf = search_kerf_;
    const int32_t min_remainder = MinRemainder();
    std::vector<std::size_t> next_of_kind(kinds.size(), 0);
    std::map<std::pair<int32_t, std::vector<int32_t>>, std::size_t> map_of_layout;
    for (const std::size_t i : order) {
        const deep::SheetLayout& layout = result.sheets[i];
        const KindSheets& kind = kinds[layout.Kind()];
        int32_t index = 0;
        if (kind.indexes.empty()) {
            // A sheet not in stock: the next one is made.
            index = static_cast<int32_t>(sheets.size());
            plane record = kind.record;
            record.sheet_index = index;
            sheets.push_back(record);
            sheet_total = static_cast<int32_t>(sheets.size());
        } else {
            index = kind.indexes[next_of_kind[layout.Kind()]++];
        }
        const plane& record = sheets.at(index);
        plane_region usable(0, record.width, record.height, 1);
        TrimRegion(usable, material);

        SheetRegions regions;
        regions.kind = layout.Kind();
        TreeWalk walk(layout, usable, kerf, min_remainder, type_details_, record.has_texture);
        walk.Walk(0, 0, regions);
        for (plane_region& r : regions.parts) {
            r.sheet_index = index;
        }
        for (plane_region& r : regions.free_areas) {
            r.sheet_index = index;
        }
        placed.insert(placed.end(), regions.parts.begin(), regions.parts.end());
        free_regions.insert(free_regions.end(), regions.free_areas.begin(),
                            regions.free_areas.end());

        // Equal layouts of the same kind of sheet share a map.
        const auto key = std::make_pair(regions.kind, std::move(regions.signature));
        const auto found = map_of_layout.find(key);
        if (found != map_of_layout.end()) {
            ++maps[found->second].repeat_count;
            continue;
        }
        TKZMap map;
        map.details = std::move(regions.parts);
        map.free_areas = std::move(regions.free_areas);
        map.SetColors(color_options, color_mode);
        map.SetOptimOptions(optim_options);
        map.SetViewOptions(view_options);
        map.SetDrawRect(draw_rect.left, draw_rect.top, draw_rect.right, draw_rect.bottom);
        map.SetSheet(record);
        map.sheet_index = index;
        map.repeat_count = 1;
        map_of_layout.emplace(key, maps.size());
        maps.push_back(std::move(map));
    }
    std::stable_sort(maps.begin(), maps.end(), [](const TKZMap& a, const TKZMap& b) {
        return a.sheet_index < b.sheet_index;
    });
    map_count = static_cast<int32_t>(maps.size());
    for (int32_t number = 0; number < map_count; ++number) {
        maps[number].SetMapNumber(number);
    }
}

}  // namespace Vardel
