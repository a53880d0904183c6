/*
 * Runs the cutting of one material's job and answers queries on its result. Setup stores shared
 * option pointers, the single sheets and the details. Solve builds fresh solvers from the
 * factories, hands each the same setup, picks one result by a dialog or by ResultRank, and copies
 * its maps and details into the job. The queries then read the maps, counting every map
 * repeat_count times in pieces, sheets and areas.
 */
#include "cutter.h"

#include <stdexcept>

#include "deep_solver.h"
#include "map_point_text.h"
#include "simple_solver.h"

namespace Vardel {

namespace {

std::unique_ptr<TKZGenericSolver> MakeBuiltInSolver() {
    return std::make_unique<TKZSimpleSolver>();
}

std::unique_ptr<TKZGenericSolver> MakeDeepSolver(const DeepSolverBudget& budget) {
    return std::make_unique<TKZDeepSolver>(budget);
}

// What decides between the results of several solvers, best first: the
// pieces placed, the sheets used, the remainder area (every map counted as
// often as it is cut).
struct ResultRank {
    int64_t pieces = 0;
    int64_t sheets = 0;
    int64_t remainder_mm2 = 0;

    // Sums over all of a solver's maps: a map cut 4 times with 10 details adds 40 pieces and 4
    // sheets.
    explicit ResultRank(const TKZGenericSolver& solver) {
        for (const TKZMap& map : solver.maps) {
            pieces += static_cast<int64_t>(map.details.size()) * map.repeat_count;
            sheets += map.repeat_count;
            for (const plane_region& r : map.free_areas) {
                if (r.IsRemainder()) {
                    remainder_mm2 += int64_t{r.width} * r.height * map.repeat_count;
                }
            }
        }
    }

    // The comparisons are strict, so equal ranks return false and Solve keeps the earlier solver.
    // With 40 pieces each, 4 sheets beats 5.
    bool BetterThan(const ResultRank& other) const {
        if (pieces != other.pieces) {
            return pieces > other.pieces;
        }
        if (sheets != other.sheets) {
            return sheets < other.sheets;
        }
        return remainder_mm2 > other.remainder_mm2;
    }
};

// The caption of the window that shows the results of several solvers: the
// material is named when the first solver made a map.
std::string SelectorCaption(TKZGenericSolver& first) {
    std::string caption = "Предварительный просмотр результатов раскроя.";
    if (first.MapCount() > 0) {
        // When the first map's summary has no sheet, the caption leaves out the material.
        if (const plane* sheet = first.MapSummary(0).sheet; sheet != nullptr) {
            caption += "  Материал: " + sheet->material;
        }
    }
    return caption;
}

}  // namespace

// An empty std::function counts as not given and is replaced by the default maker.
TKZCutter::TKZCutter(SolverFactory factory, DeepSolverFactory deep_factory)
    : solver_factory(factory ? std::move(factory) : SolverFactory(MakeBuiltInSolver)),
      deep_solver_factory(deep_factory ? std::move(deep_factory)
                                       : DeepSolverFactory(MakeDeepSolver)) {}

std::unique_ptr<TKZGenericSolver> TKZCutter::MakeSolver(SolverKind kind) const {
    if (kind == SolverKind::deep) {
        // The deep solver gets the budget of the current solver choice, read at each call.
        return deep_solver_factory(solver_choice.budget);
    }
    return solver_factory();
}

void TKZCutter::SetViewOptions(ViewOptions* options) {
    if (options != nullptr) {
        // Only the pointer is kept, and the job never frees it. A null argument keeps the previous
        // pointer.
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

// A record of cnt 3 and another of cnt 2 give five entries numbered 0 to 4, and sheet_count
// becomes 5. Records of other materials, disabled records and those with cnt 0 or less add
// nothing.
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
    // The stored rectangle is the one Solve hands to every solver.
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
    // The lock is checked before anything is cleared, so a locked job keeps its solvers and its
    // result.
    if (locked) {
        throw std::runtime_error("Нельзя раскроить заказ.");
    }
    // Clearing the list destroys the previous run's solvers, since the list owns them.
    solvers.list.clear();
    const std::vector<SolverKind> kinds = SolverKinds(solver_choice.run);
    for (const SolverKind kind : kinds) {
        solvers.list.push_back(MakeSolver(kind));
    }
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
        // solved, solvers.list and kinds share indices, so chosen selects from all three.
        solved.push_back(solver.Solve());
    }

    std::size_t chosen = 0;
    if (solvers.list.size() > 1 && solver_choice.run == SolverRun::compare && dialogs != nullptr) {
        std::vector<TKZGenericSolver*> results;
        for (auto& owned : solvers.list) {
            results.push_back(owned.get());
        }
        const int answer = dialogs->ChooseSolver(SelectorCaption(*results.front()), results);
        // An answer of 0, a negative one, or one not below the list size keeps the first solver.
        if (answer > 0 && static_cast<std::size_t>(answer) < results.size()) {
            chosen = static_cast<std::size_t>(answer);
        }
    } else {
        for (std::size_t i = 1; i < solvers.list.size(); ++i) {
            if (ResultRank(*solvers.list[i]).BetterThan(ResultRank(*solvers.list[chosen]))) {
                chosen = i;
            }
        }
    }
    taken_solver = kinds[chosen];
    TKZGenericSolver& solver = *solvers.list[chosen];

    virtual_cut = solver.virtual_cut;
    // virtual_cut and taken_solver are already taken from the chosen solver. With no maps, the
    // previous maps, details and counts stay.
    if (solver.MapCount() == 0) {
        return solved[chosen];
    }
    // The job holds copies of the maps, and the chosen solver stays alive in solvers.list until
    // the next Solve.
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
    // at throws std::out_of_range for an index outside the maps.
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
    // 5796000 mm² becomes 5.796 m².
    return JobAreas{a.sheet / 1e6, a.detail / 1e6, a.remainder / 1e6};
}

std::string TKZCutter::MapTitle(int32_t map_index) const {
    return maps.at(map_index).Title();
}

int32_t TKZCutter::HitTest(int32_t x, int32_t y) const {
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const TKZMap& map = maps[i];
        const DrawRect& r = map.draw_rect;
        // The bounds are strict, so a point on a rectangle's edge hits no map. Where rectangles
        // overlap, the earlier map wins.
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
        // With every flag cleared, HitTest returns -1 until some map's drawn flag is set again.
        map.drawn = false;
    }
}

}  // namespace Vardel
