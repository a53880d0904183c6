#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cutting_map.h"
#include "material_data.h"
#include "optim_options.h"
#include "plane.h"
#include "plane_region.h"
#include "solver_dialogs.h"
#include "solver_feedback.h"

namespace Vardel {

// Areas of a solver's result in m², each map counted once.
struct SolverAreas {
    float sheet_area = 0;
    float detail_area = 0;
    float remainder_area = 0;
};

// The contract of a solver: it takes one material's details and single
// sheets, lays the details out and leaves the maps, the detail list with the
// pieces not placed, and whether sheets not in stock were used.
class TKZGenericSolver {
public:
    std::vector<TKZMap> maps;
    ProgressCallback progress_callback;
    int32_t sheet_total = 0;  // single sheets known, including those added while solving
    int32_t map_count = 0;
    DrawRect draw_rect;
    int32_t* color_mode = nullptr;
    ViewOptions* view_options = nullptr;
    OptimOptions* optim_options = nullptr;
    ColorOptions* color_options = nullptr;
    SMaterialData material;
    bool virtual_cut = false;
    int32_t detail_total = -1;  // pieces to place, computed on first use
    std::vector<plane> sheets;  // working single sheets, indexed by sheet_index
    RegionList details;         // working detail list; cnt = pieces still to place
    RegionList placed;          // placed parts of all sheets
    RegionList free_regions;    // free regions of all sheets

    TKZGenericSolver() = default;
    TKZGenericSolver(const TKZGenericSolver&) = delete;
    TKZGenericSolver& operator=(const TKZGenericSolver&) = delete;
    virtual ~TKZGenericSolver();

    // Setters; a null pointer keeps the previous one.
    void SetOptimOptions(OptimOptions* options);
    void SetViewOptions(ViewOptions* options);
    void SetColors(ColorOptions* colors, int32_t* mode);
    // index < 0: store as draw_rect and give it to every map; else to map index only.
    void SetDrawRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t index);
    void SetMaterial(const SMaterialData& source);
    void SetProgress(ProgressCallback callback);
    // Where questions and messages go; without one, the material-lack question
    // is answered "cut with stock" and messages are dropped.
    void SetDialogs(SolverDialogs* dialogs);

    // Virtual operations in their fixed order. The first two have base
    // versions that concrete solvers call: they store the input lists.
    virtual void SetDetails(const RegionList& list) = 0;
    virtual void SetSheets(const std::vector<plane>& list) = 0;
    virtual bool SolveRegionwise() = 0;
    virtual bool Solve() = 0;
    virtual int32_t MapCount() const;
    virtual int32_t SheetCount() const;
    virtual std::string MapText(int32_t map_index) const;
    virtual std::string RegionHint(int32_t map_index, int32_t x, int32_t y);
    virtual TKZMapStatistics MapSummary(int32_t map_index);
    virtual SolverAreas Statistics() const;
    virtual bool MergeFreeRegions(int32_t sheet);

protected:
    // The kerf of the job (from the material or from the options).
    int32_t JobKerfWidth() const;
    int32_t MinRemainder() const;
    // The record of a sheet not in stock, the material's whole size: a copy
    // of `model` when there is one, otherwise described from the material.
    plane VirtualSheetRecord(const plane* model) const;
    // Sends a report to the progress callback, when there is one.
    void ReportProgress(const SolverFeedback& feedback) const;
    // Every free region's waste and usable flags, after a merge.
    void ReclassifyFreeRegions();
    // Whether a detail fits a free region, turned when it may be.
    static bool DetailFits(const plane_region& detail, const plane_region& area);

    SolverDialogs* dialogs = nullptr;
    RegionList input_details;         // the list given to SetDetails
    std::vector<plane> input_sheets;  // one record per single sheet
    RegionList input_sheet_regions;   // one free region per single sheet
};

}  // namespace Vardel
