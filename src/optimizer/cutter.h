#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cutting_map.h"
#include "generic_solver.h"
#include "material_data.h"
#include "optim_options.h"
#include "plane.h"
#include "plane_region.h"
#include "region_row_sink.h"
#include "solver_choice.h"
#include "solver_dialogs.h"
#include "solver_feedback.h"

namespace Vardel {

class MapDesigner;

// The areas of a job's result in m², each map counted repeat_count times.
struct JobAreas {
    double sheet_area = 0;
    double detail_area = 0;
    double remainder_area = 0;
};

// Makes the solver a job runs; tests put in a fake one.
using SolverFactory = std::function<std::unique_ptr<TKZGenericSolver>()>;
// Makes the second solver with its budget; tests put in a fake one.
using DeepSolverFactory =
    std::function<std::unique_ptr<TKZGenericSolver>(const DeepSolverBudget& budget)>;

// The solvers a job owns. A copied job starts without solvers and an assigned
// one drops its own, so every solver has exactly one owner.
class OwnedSolvers {
public:
    OwnedSolvers() = default;
    OwnedSolvers(const OwnedSolvers&) {}
    OwnedSolvers& operator=(const OwnedSolvers&) {
        list.clear();
        return *this;
    }
    OwnedSolvers(OwnedSolvers&&) noexcept = default;
    OwnedSolvers& operator=(OwnedSolvers&&) noexcept = default;

    std::vector<std::unique_ptr<TKZGenericSolver>> list;
};

// The cutting job of one material: its parameters, the single sheets
// available for it, the details to cut, the solver that lays them out and
// the resulting maps, with the texts and totals the pages and reports show.
class TKZCutter {
public:
    bool locked = false;  // the order is in production: no solving or editing
    RegionList details;   // before solving: to cut; after: cnt = pieces not placed
    std::vector<TKZMap> maps;
    OwnedSolvers solvers;
    int32_t sheet_count = 0;  // single sheets taken; after solving: sheets used
    int32_t map_count = 0;
    ProgressCallback progress_callback;
    int32_t* color_mode = nullptr;
    DrawRect draw_rect;
    ViewOptions* view_options = nullptr;
    OptimOptions* optim_options = nullptr;
    ColorOptions* color_options = nullptr;
    SMaterialData material;
    std::vector<plane> sheets;  // one entry per single sheet
    bool virtual_cut = false;   // cut on sheets that are not in stock
    SolverDialogs* dialogs = nullptr;

    // The solvers are made by their own kinds unless factories are given.
    explicit TKZCutter(SolverFactory factory = {}, DeepSolverFactory deep_factory = {});

    // Setup, in the order a cutting run calls it.
    void SetVirtualCut(bool value) { virtual_cut = value; }
    void SetViewOptions(ViewOptions* options);  // null is ignored
    void SetMaterial(const SMaterialData& source) { material = source; }
    void SetOptimOptions(OptimOptions* options);          // null is ignored
    void SetColors(ColorOptions* colors, int32_t* mode);  // each null is ignored
    // Takes every enabled sheet record of the material as cnt single sheets
    // numbered from 0 in list order.
    void TakeSheets(const std::vector<plane>& all_sheets, int32_t material_id);
    // index < 0: stores the rectangle and gives it to every map; an index of a
    // map gives it to that map only; a larger index does nothing.
    void SetDrawRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t index);
    void SetDetails(const RegionList& list) { details = list; }
    void SetProgress(ProgressCallback callback) { progress_callback = std::move(callback); }
    void SetLocked(bool value) { locked = value; }
    // Where the solvers ask the material-lack question and show messages.
    void SetDialogs(SolverDialogs* solver_dialogs) { dialogs = solver_dialogs; }
    // Which solvers the job runs (the built-in one alone unless set) and the
    // second solver's budget.
    void SetSolverChoice(const SolverChoice& choice) { solver_choice = choice; }
    const SolverChoice& Choice() const { return solver_choice; }

    // Runs fresh solvers on the job, in the order of SolverKinds, and takes
    // one result when it made maps; otherwise the previous result stays.
    // With several solvers the result taken is the person's choice through
    // the dialogs for SolverRun::compare, and otherwise the one that placed
    // the most pieces, then used the fewest sheets, then left the most
    // remainder area; ties go to the earlier solver. Returns what the solver
    // taken returned. Throws std::runtime_error "Нельзя раскроить заказ." for
    // a locked job.
    bool Solve();
    // The kind of solver whose result the last solve took.
    SolverKind TakenSolver() const { return taken_solver; }

    // Opens the map designer on map i with copies of the maps and the
    // unplaced pieces in its holding area; the pieces left there come back
    // grouped, and accepted maps that hold a detail replace the job's maps.
    // Throws std::runtime_error "Заказ уже в производстве. В доступе
    // отказано." for a locked job (cutter_designer.cpp).
    void OpenDesigner(int32_t map_index, MapDesigner& designer);

    // Queries.
    int32_t MapCount() const { return static_cast<int32_t>(maps.size()); }
    // All zeros and no sheet when the job has no maps.
    TKZMapStatistics MapStatistics(int32_t map_index);
    int32_t SheetsUsed() const;
    JobAreas Areas() const;
    std::string MapTitle(int32_t map_index) const;
    // The first drawn map whose rectangle strictly contains the point, or -1.
    int32_t HitTest(int32_t x, int32_t y) const;
    // What lies under a surface point of map i; empty when nothing does.
    std::string DescribePoint(int32_t map_index, int32_t x, int32_t y);
    void ClearDrawn();

    // Drawing (cutter_drawing.cpp); both do nothing without such a map.
    // Map i draws itself on the canvas.
    void DrawMap(int32_t map_index, Canvas& canvas);
    // Map i is drawn into an off-screen picture reaching to the right and
    // bottom of its draw_rect, and that rectangle of it is copied to the
    // same place on the canvas.
    void DrawMapBuffered(int32_t map_index, Canvas& canvas);

    // Appends the summary lines of the express report; nothing when the job
    // has no sheets. Returns the one-line text of the totals.
    std::string SummaryLines(std::vector<std::string>& lines) const;
    // One row per placed detail and then per remainder of every map; nothing
    // when the job has no details.
    void WriteRegionRows(RegionRowSink& sink) const;

private:
    // The area triple in whole square millimetres.
    struct AreasMm2 {
        int64_t sheet = 0;
        int64_t detail = 0;
        int64_t remainder = 0;
    };
    AreasMm2 AreasInMm2() const;
    std::string TotalsBlock(std::vector<std::string>& lines) const;

    std::unique_ptr<TKZGenericSolver> MakeSolver(SolverKind kind) const;

    SolverFactory solver_factory;
    DeepSolverFactory deep_solver_factory;
    SolverChoice solver_choice;
    SolverKind taken_solver = SolverKind::built_in;
};

}  // namespace Vardel
