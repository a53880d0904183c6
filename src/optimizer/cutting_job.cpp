/*
 * Checks a cutting job against fixed limits and loads it into a cutter. JobLimitProblem checks the
 * material and option values, then each sheet and each detail, and returns the first problem as
 * "field: problem". SetUpCutter copies the sheets sorted by area, turns the details into regions
 * and passes settings, material, sheets and details to the cutter. SolveJob runs that setup,
 * attaches the dialogs and solves.
 */
#include "cutting_job.h"

#include <algorithm>

#include "detail_region.h"
#include "job_limits.h"

namespace Kerfmate {

namespace {

// Builds field names such as details[3].width for problem texts.
std::string Indexed(const char* list, std::size_t index, const char* field) {
    return std::string(list) + "[" + std::to_string(index) + "]." + field;
}

// The problem with one value, or empty.
std::string NotNegative(const std::string& field, int32_t value) {
    return value < 0 ? field + ": must be 0 or more" : std::string();
}

// Both bounds are inclusive: kMinSideMm and kMaxSideMm themselves pass.
std::string Side(const std::string& field, int32_t value) {
    if (value < Vardel::kMinSideMm) {
        return field + ": must be above 0";
    }
    if (value > Vardel::kMaxSideMm) {
        return field + ": must be at most " + std::to_string(Vardel::kMaxSideMm);
    }
    return {};
}

// Counts are checked against 0 and kMaxPieceCount, both inclusive.
std::string Count(const std::string& field, int32_t value) {
    if (value < 0) {
        return field + ": must be 0 or more";
    }
    if (value > Vardel::kMaxPieceCount) {
        return field + ": must be at most " + std::to_string(Vardel::kMaxPieceCount);
    }
    return {};
}

// The material size has only an upper bound, so zero and negative values pass here.
std::string AtMostSide(const std::string& field, int32_t value) {
    return value > Vardel::kMaxSideMm
               ? field + ": must be at most " + std::to_string(Vardel::kMaxSideMm)
               : std::string();
}

}  // namespace

std::string JobLimitProblem(const CuttingJob& job) {
    const Vardel::SMaterialData& m = job.material;
    const Vardel::OptimOptions& o = job.options;
    // All checks are built first; the first non-empty one in this order is returned.
    const std::string checks[] = {
        AtMostSide("material.width", m.width),
        AtMostSide("material.height", m.height),
        NotNegative("material.saw_width", m.saw_width),
        NotNegative("material.cut_left", m.cut_left),
        NotNegative("material.cut_right", m.cut_right),
        NotNegative("material.cut_up", m.cut_up),
        NotNegative("material.cut_down", m.cut_down),
        NotNegative("options.max_machine_length", o.max_machine_length),
        NotNegative("options.kerf", o.kerf),
        NotNegative("options.min_remainder", o.min_remainder),
        NotNegative("options.tech_size", o.tech_size),
    };
    for (const std::string& problem : checks) {
        if (!problem.empty()) {
            return problem;
        }
    }
    // The sum is kept in 64 bits, so many sheet records of up to kMaxPieceCount each cannot
    // overflow before the comparison.
    int64_t sheets_taken = 0;
    for (std::size_t i = 0; i < job.sheets.size(); ++i) {
        const Vardel::plane& s = job.sheets[i];
        for (const std::string& problem : {Side(Indexed("sheets", i, "width"), s.width),
                                           Side(Indexed("sheets", i, "height"), s.height),
                                           Count(Indexed("sheets", i, "cnt"), s.cnt)}) {
            if (!problem.empty()) {
                return problem;
            }
        }
        // Only enabled sheets of the job's material count toward the total. Every sheet record is
        // still range-checked above.
        if (s.enabled && s.material_id == m.material_id) {
            sheets_taken += s.cnt;
        }
    }
    if (sheets_taken > Vardel::kMaxPieceCount) {
        return "sheets: more than " + std::to_string(Vardel::kMaxPieceCount) +
               " sheets of the material in all";
    }
    int64_t pieces = 0;
    for (std::size_t i = 0; i < job.details.size(); ++i) {
        const Vardel::DSDetail& d = job.details[i];
        for (const std::string& problem : {Side(Indexed("details", i, "width"), d.width),
                                           Side(Indexed("details", i, "height"), d.height),
                                           Count(Indexed("details", i, "cnt"), d.cnt)}) {
            if (!problem.empty()) {
                return problem;
            }
        }
        // Every detail adds its count, with no enabled or material filter.
        pieces += d.cnt;
    }
    if (pieces > Vardel::kMaxPieceCount) {
        return "details: more than " + std::to_string(Vardel::kMaxPieceCount) + " pieces in all";
    }
    return {};
}

JobSettings OwnSettings(CuttingJob& job) {
    return {&job.view_options, &job.options, &job.color_options, &job.color_mode};
}

void SetUpCutter(const CuttingJob& job, const JobSettings& settings, Vardel::TKZCutter& cutter) {
    // A copy is sorted, leaving the job's own order as given. stable_sort keeps equal-area records
    // in their given order, e.g. 1000x2000 stays before 2000x1000.
    std::vector<Vardel::plane> sheets = job.sheets;
    std::stable_sort(sheets.begin(), sheets.end(),
                     [](const Vardel::plane& a, const Vardel::plane& b) {
                         // Areas are compared in 64 bits; two sides of up to kMaxSideMm may not
                         // fit a 32-bit product.
                         return int64_t{a.width} * a.height < int64_t{b.width} * b.height;
                     });
    Vardel::RegionList regions;
    for (const Vardel::DSDetail& detail : job.details) {
        Vardel::plane_region region = Vardel::MakeDetailRegion(detail);
        // initial_cnt keeps the count the region was made with, separate from cnt.
        region.initial_cnt = region.cnt;
        // Whether a detail may turn is decided from both the job options and the detail's own
        // flag.
        region.is_rotatable = Vardel::JobDetailRotatable(job.options, detail.is_rotatable);
        regions.push_back(region);
    }

    cutter.SetVirtualCut(job.virtual_cut);
    cutter.SetViewOptions(settings.view_options);
    cutter.SetMaterial(job.material);
    cutter.SetOptimOptions(settings.optim_options);
    cutter.SetColors(settings.color_options, settings.color_mode);
    cutter.TakeSheets(sheets, job.material.material_id);
    cutter.SetDrawRect(0, 0, 0, 0, -1);
    cutter.SetDetails(regions);
    cutter.SetSolverChoice(job.solver);
}

void SetUpCutter(CuttingJob& job, Vardel::TKZCutter& cutter) {
    // The job's own records serve as the settings, so the cutter points into the job.
    SetUpCutter(job, OwnSettings(job), cutter);
}

bool SolveJob(CuttingJob& job, Vardel::TKZCutter& cutter, JobDialogs& dialogs) {
    // Setup runs before the dialogs are attached, and Solve's result is returned unchanged.
    SetUpCutter(job, cutter);
    cutter.SetDialogs(&dialogs);
    return cutter.Solve();
}

}  // namespace Kerfmate
