#include "cutting_job.h"

#include <algorithm>

#include "detail_region.h"

namespace Kerfmate {

JobSettings OwnSettings(CuttingJob& job) {
    return {&job.view_options, &job.options, &job.color_options, &job.color_mode};
}

void SetUpCutter(const CuttingJob& job, const JobSettings& settings, Vardel::TKZCutter& cutter) {
    std::vector<Vardel::plane> sheets = job.sheets;
    std::stable_sort(sheets.begin(), sheets.end(),
                     [](const Vardel::plane& a, const Vardel::plane& b) {
                         return int64_t{a.width} * a.height < int64_t{b.width} * b.height;
                     });
    Vardel::RegionList regions;
    for (const Vardel::DSDetail& detail : job.details) {
        Vardel::plane_region region = Vardel::MakeDetailRegion(detail);
        region.initial_cnt = region.cnt;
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
}

void SetUpCutter(CuttingJob& job, Vardel::TKZCutter& cutter) {
    SetUpCutter(job, OwnSettings(job), cutter);
}

bool SolveJob(CuttingJob& job, Vardel::TKZCutter& cutter, JobDialogs& dialogs) {
    SetUpCutter(job, cutter);
    cutter.SetDialogs(&dialogs);
    return cutter.Solve();
}

}  // namespace Kerfmate
