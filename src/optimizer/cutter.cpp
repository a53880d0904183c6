#include "cutter.h"

#include <stdexcept>

#include "map_point_text.h"
#include "simple_solver.h"

namespace Vardel {

namespace {

std::unique_ptr<TKZGenericSolver> MakeBuiltInSolver() {
    return std::make_unique<TKZSimpleSolver>();
}

// The caption of the window that shows the results of several solvers: the
// material is named when the first solver made a map.
std::string SelectorCaption(TKZGenericSolver& first) {
    std::string caption = "Предварительный просмотр результатов раскроя.";
    if (first.MapCount() > 0) {
        if (const plane* sheet = first.MapSummary(0).sheet; sheet != nullptr) {
            caption += "  Материал: " + sheet->material;
        }
    }
    return caption;
}

}  // namespace

TKZCutter::TKZCutter(SolverFactory factory)
    : solver_factory(factory ? std::move(factory) : SolverFactory(MakeBuiltInSolver)) {}

void TKZCutter::SetViewOptions(ViewOptions* options) {
    if (options != nullptr) {
        view_options = options;
    }
}

void TKZCutter::SetOptimOptions(OptimOptions* options) {
    if (options != nullptr) {
        optim_options = options;
    }
}

void TKZCutter::SetColors(ColorOptions* colors, int32_t* mode) {
    if (colors != nullptr) {
        color_options = colors;
    }
    if (mode != nullptr) {
        color_mode = mode;
    }
}

void TKZCutter::TakeSheets(const std::vector<plane>& all_sheets, int32_t material_id) {
    sheets.clear();
    int32_t index = 0;
    for (const plane& record : all_sheets) {
        if (record.material_id != material_id || !record.enabled) {
            continue;
        }
        for (int32_t i = 0; i < record.cnt; ++i) {
            plane single = record;
            single.cnt = 1;
            single.sheet_index = index++;
            sheets.push_back(single);
        }
    }
    sheet_count = index;
}

void TKZCutter::SetDrawRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                            int32_t index) {
    if (index < 0) {
        draw_rect = DrawRect{left, top, right, bottom};
        for (auto& map : maps) {
            map.SetDrawRect(left, top, right, bottom);
        }
    } else if (index < MapCount()) {
        maps[index].SetDrawRect(left, top, right, bottom);
    }
}

bool TKZCutter::Solve() {
    if (locked) {
        throw std::runtime_error("Нельзя раскроить заказ.");
    }
    solvers.list.clear();
    // Only the built-in kind exists today, so the job runs one solver. With
    // several, the person picks the result to take.
    solvers.list.push_back(solver_factory());
    std::vector<bool> solved;
    for (auto& owned : solvers.list) {
        TKZGenericSolver& solver = *owned;
        solver.SetOptimOptions(optim_options);
        solver.SetViewOptions(view_options);
        solver.SetColors(color_options, color_mode);
        solver.SetDrawRect(draw_rect.left, draw_rect.top, draw_rect.right, draw_rect.bottom, -1);
        solver.SetMaterial(material);
        solver.SetDialogs(dialogs);
        solver.SetDetails(details);
        solver.SetSheets(sheets);
        solver.SetProgress(progress_callback);
        solver.SetDrawRect(draw_rect.left, draw_rect.top, draw_rect.right, draw_rect.bottom, -1);
        solved.push_back(solver.Solve());
    }

    std::size_t chosen = 0;
    if (solvers.list.size() > 1 && dialogs != nullptr) {
        std::vector<TKZGenericSolver*> results;
        for (auto& owned : solvers.list) {
            results.push_back(owned.get());
        }
        const int answer = dialogs->ChooseSolver(SelectorCaption(*results.front()), results);
        if (answer > 0 && static_cast<std::size_t>(answer) < results.size()) {
            chosen = static_cast<std::size_t>(answer);
        }
    }
    TKZGenericSolver& solver = *solvers.list[chosen];

    virtual_cut = solver.virtual_cut;
    if (solver.MapCount() == 0) {
        return solved[chosen];
    }
    maps = solver.maps;
    details = solver.details;
    map_count = solver.MapCount();
    sheet_count = solver.SheetCount();
    return solved[chosen];
}

TKZMapStatistics TKZCutter::MapStatistics(int32_t map_index) {
    if (maps.empty()) {
        return {};
    }
    return maps.at(map_index).Statistics();
}

int32_t TKZCutter::SheetsUsed() const {
    int32_t total = 0;
    for (const auto& map : maps) {
        total += map.repeat_count;
    }
    return total;
}

TKZCutter::AreasMm2 TKZCutter::AreasInMm2() const {
    AreasMm2 a;
    for (const auto& map : maps) {
        a.sheet += int64_t{map.sheet.width} * map.sheet.height * map.repeat_count;
        for (const auto& r : map.details) {
            a.detail += int64_t{r.width} * r.height * map.repeat_count;
        }
        for (const auto& r : map.free_areas) {
            if (r.IsRemainder()) {
                a.remainder += int64_t{r.width} * r.height * map.repeat_count;
            }
        }
    }
    return a;
}

JobAreas TKZCutter::Areas() const {
    // Summed in whole square millimetres, so the totals carry no rounding of their own.
    const AreasMm2 a = AreasInMm2();
    return JobAreas{a.sheet / 1e6, a.detail / 1e6, a.remainder / 1e6};
}

std::string TKZCutter::MapTitle(int32_t map_index) const {
    return maps.at(map_index).Title();
}

int32_t TKZCutter::HitTest(int32_t x, int32_t y) const {
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const TKZMap& map = maps[i];
        const DrawRect& r = map.draw_rect;
        if (map.drawn && r.left < x && x < r.right && r.top < y && y < r.bottom) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

std::string TKZCutter::DescribePoint(int32_t map_index, int32_t x, int32_t y) {
    if (maps.empty()) {
        return {};
    }
    return MapPointText(maps.at(map_index), x, y);
}

void TKZCutter::ClearDrawn() {
    for (auto& map : maps) {
        map.drawn = false;
    }
}

}  // namespace Vardel
