// Grouping the placed parts into maps, one map per distinct sheet layout.

#include <algorithm>
#include <vector>

#include "simple_solver.h"

namespace Vardel {

namespace {

bool IsPair(const std::vector<std::pair<int32_t, int32_t>>& pairs, int32_t a, int32_t b) {
    return std::find(pairs.begin(), pairs.end(), std::make_pair(a, b)) != pairs.end();
}

}  // namespace

void TKZSimpleSolver::AssembleMaps() {
    ReportMessage(kProcessingMapsMessage);
    maps.clear();
    identical_pairs.clear();
    const auto n = static_cast<int32_t>(placed.size());
    placed.sort(
        [](const plane_region& a, const plane_region& b) { return a.sheet_index < b.sheet_index; });

    int32_t i = 0;
    for (auto it = placed.begin(); it != placed.end(); ++it, ++i) {
        const int32_t sheet = it->sheet_index;
        if (it == placed.begin() || sheet != std::prev(it)->sheet_index) {
            TKZMap layout;
            for (auto p = it; p != placed.end() && p->sheet_index == sheet; ++p) {
                layout.details.push_back(*p);
            }
            for (const auto& f : free_regions) {
                if (f.sheet_index == sheet) {
                    layout.free_areas.push_back(f);
                }
            }
            bool done = false;
            for (auto& map : maps) {
                if (map.sheet_index == sheet || IsPair(identical_pairs, map.sheet_index, sheet) ||
                    IsPair(identical_pairs, sheet, map.sheet_index)) {
                    done = true;
                    break;
                }
                // Sheets of another size never share a map: the one-way
                // comparison would take a larger sheet whose layout holds
                // every rectangle of a smaller one for a copy of it.
                const plane& sheet_record = sheets.at(sheet);
                if (map.sheet.width == sheet_record.width &&
                    map.sheet.height == sheet_record.height && map.SameLayout(layout)) {
                    ++map.repeat_count;
                    identical_pairs.emplace_back(map.sheet_index, sheet);
                    done = true;
                    break;
                }
            }
            if (!done) {
                TKZMap map;
                map.details = std::move(layout.details);
                map.free_areas = std::move(layout.free_areas);
                map.SetColors(color_options, color_mode);
                map.SetOptimOptions(optim_options);
                map.SetViewOptions(view_options);
                map.SetDrawRect(draw_rect.left, draw_rect.top, draw_rect.right, draw_rect.bottom);
                map.SetSheet(sheets.at(sheet));
                map.sheet_index = sheet;
                map.repeat_count = 1;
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
