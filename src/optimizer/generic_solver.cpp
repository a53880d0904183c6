/*
 * Holds the caller's option pointers, material and callbacks, and turns the input sheet records
 * into numbered single sheets, each with one whole-sheet free region. It answers map queries and
 * area statistics. MergeFreeRegions joins free regions pair by pair through JoinRight and
 * JoinDown. After each region it visits, it reclassifies every region's waste and usable flags,
 * repeating whole passes until one makes no join.
 */
#include "generic_solver.h"

#include <algorithm>

#include "free_region_ops.h"
#include "map_point_text.h"

namespace Vardel {

TKZGenericSolver::~TKZGenericSolver() = default;

// Only the pointer is stored, so later changes to the options are seen by JobKerfWidth and
// MinRemainder.
void TKZGenericSolver::SetOptimOptions(OptimOptions* options) {
    if (options != nullptr) {
        optim_options = options;
    }
}

void TKZGenericSolver::SetViewOptions(ViewOptions* options) {
    if (options != nullptr) {
        view_options = options;
    }
}

void TKZGenericSolver::SetColors(ColorOptions* colors, int32_t* mode) {
    if (colors != nullptr) {
        color_options = colors;
    }
    if (mode != nullptr) {
        color_mode = mode;
    }
}

void TKZGenericSolver::SetDrawRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                   int32_t index) {
    if (index < 0) {
        draw_rect = DrawRect{left, top, right, bottom};
        for (auto& map : maps) {
            map.SetDrawRect(left, top, right, bottom);
        }
    } else if (static_cast<std::size_t>(index) < maps.size()) {
        maps[index].SetDrawRect(left, top, right, bottom);
    }
}

void TKZGenericSolver::SetMaterial(const SMaterialData& source) {
    material = source;
}

void TKZGenericSolver::SetProgress(ProgressCallback callback) {
    progress_callback = std::move(callback);
}

void TKZGenericSolver::SetDialogs(SolverDialogs* solver_dialogs) {
    dialogs = solver_dialogs;
}

void TKZGenericSolver::SetDetails(const RegionList& list) {
    placed.clear();
    details.clear();
    input_details = list;
}

void TKZGenericSolver::SetSheets(const std::vector<plane>& list) {
    input_sheets.clear();
    input_sheet_regions.clear();
    free_regions.clear();
    sheets.clear();
    int32_t index = 0;
    for (const plane& source : list) {
        // Disabled records give no sheets, and each enabled record gives cnt single sheets with
        // consecutive indices: records with cnt 3 and 2 become sheets 0 to 4, and sheet_total
        // becomes 5.
        if (!source.enabled) {
            continue;
        }
        for (int32_t i = 0; i < source.cnt; ++i, ++index) {
            plane single = source;
            single.cnt = 1;
            single.sheet_index = index;
            input_sheets.push_back(single);

            plane_region region(0, source.width, source.height, 1);
            region.kind = region_free;
            region.sheet_index = index;
            region.is_rotatable = !source.has_texture;
            input_sheet_regions.push_back(region);
        }
    }
    sheet_total = index;
}

int32_t TKZGenericSolver::MapCount() const {
    return static_cast<int32_t>(maps.size());
}

int32_t TKZGenericSolver::SheetCount() const {
    int32_t total = 0;
    for (const auto& map : maps) {
        total += map.repeat_count;
    }
    return total;
}

std::string TKZGenericSolver::MapText(int32_t map_index) const {
    return maps.at(map_index).StatisticsText();
}

std::string TKZGenericSolver::RegionHint(int32_t map_index, int32_t x, int32_t y) {
    if (maps.empty()) {
        return {};
    }
    return MapPointText(maps.at(map_index), x, y);
}

TKZMapStatistics TKZGenericSolver::MapSummary(int32_t map_index) {
    if (maps.empty()) {
        return {};
    }
    return maps.at(map_index).Statistics();
}

SolverAreas TKZGenericSolver::Statistics() const {
    SolverAreas areas;
    for (const auto& map : maps) {
        // The products are formed as doubles, and 1e-6 scales them to the m² stated for
        // SolverAreas: a 2800 by 2070 sheet adds 5.796.
        areas.sheet_area += static_cast<double>(map.sheet.width) * map.sheet.height * 1e-6;
        for (const auto& r : map.details) {
            areas.detail_area += static_cast<double>(r.width) * r.height * 1e-6;
        }
        for (const auto& r : map.free_areas) {
            if (r.IsRemainder()) {
                areas.remainder_area += static_cast<double>(r.width) * r.height * 1e-6;
            }
        }
    }
    return areas;
}

plane TKZGenericSolver::VirtualSheetRecord(const plane* model) const {
    plane record;
    if (model != nullptr) {
        record = *model;
    } else {
        record.material_id = material.material_id;
        record.has_texture = material.has_texture;
        record.enabled = true;
        record.cnt = 1;
    }
    // Even a copied model takes the material's size and name and loses is_crap, so the record
    // always describes a full sheet of this material.
    record.width = material.width;
    record.height = material.height;
    record.is_crap = false;
    record.material = material.name;
    return record;
}

// Without options the kerf is 0, so regions then join only when their edges touch. The minimum
// remainder is also 0, so no region of non-negative size is waste.
int32_t TKZGenericSolver::JobKerfWidth() const {
    return optim_options ? JobKerf(*optim_options, material) : 0;
}

int32_t TKZGenericSolver::MinRemainder() const {
    return optim_options ? optim_options->min_remainder : 0;
}

void TKZGenericSolver::ReportProgress(const SolverFeedback& feedback) const {
    if (progress_callback) {
        progress_callback(feedback);
    }
}

bool TKZGenericSolver::DetailFits(const plane_region& d, const plane_region& f) {
    // The second test is the turned placement: a rotatable 600 by 400 detail fits a 450 by 700
    // region only that way.
    return (f.width >= d.width && f.height >= d.height) ||
           (d.is_rotatable && f.height >= d.width && f.width >= d.height);
}

void TKZGenericSolver::ReclassifyFreeRegions() {
    const int32_t min_size = MinRemainder();
    // When no detail has pieces left, every region is marked usable.
    bool any_pieces = false;
    for (const auto& d : details) {
        if (d.cnt > 0) {
            any_pieces = true;
            break;
        }
    }
    for (auto& f : free_regions) {
        f.is_waste = f.width < min_size || f.height < min_size;
        bool fits = !any_pieces;
        // The loop stops at the first detail with pieces that fits, and details with cnt 0 never
        // make a region usable. Every detail is checked for every region.
        for (const auto& d : details) {
            if (fits) {
                break;
            }
            fits = d.cnt > 0 && DetailFits(d, f);
        }
        f.to_process = fits;
    }
}

bool TKZGenericSolver::MergeFreeRegions(int32_t sheet) {
    const int32_t k = JobKerfWidth();
    bool merged_any = false;
    bool merged_in_pass = true;
    // Passes repeat until one makes no join, since a merged region may now line up with one
    // visited earlier.
    while (merged_in_pass) {
        merged_in_pass = false;
        // Each visit takes at most one region to the right and one below, the first in list order
        // that joins. The erased region is never x, so x stays in place.
        for (auto x = free_regions.begin(); x != free_regions.end(); ++x) {
            if (x->sheet_index != sheet) {
                continue;
            }
            for (auto y = free_regions.begin(); y != free_regions.end(); ++y) {
                if (y != x && y->sheet_index == x->sheet_index && JoinRight(*x, *y, k)) {
                    free_regions.erase(y);
                    merged_in_pass = true;
                    break;
                }
            }
            for (auto y = free_regions.begin(); y != free_regions.end(); ++y) {
                if (y != x && y->sheet_index == x->sheet_index && JoinDown(*x, *y, k)) {
                    free_regions.erase(y);
                    merged_in_pass = true;
                    break;
                }
            }
            // Reclassification runs after every visited region, joined or not, so a pass over n
            // regions of the sheet reclassifies n times.
            ReclassifyFreeRegions();
        }
        merged_any |= merged_in_pass;
    }
    return merged_any;
}

}  // namespace Vardel
