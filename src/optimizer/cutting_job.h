#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cutter.h"
#include "material_data.h"
#include "optim_options.h"
#include "order_entries.h"
#include "plane.h"
#include "solver_choice.h"
#include "solver_dialogs.h"
#include "view_options.h"

// One material's cutting job, set up as a cutting run sets it up. The command
// line tool reads it from a job file; the program's cutting run builds it from
// the database. Both solve it through the same calls below.

namespace Kerfmate {

// One material's cutting job with the shared records the job's maps point at.
struct CuttingJob {
    Vardel::SMaterialData material;
    Vardel::OptimOptions options;
    std::vector<Vardel::plane> sheets;  // in the order given
    std::vector<Vardel::DSDetail> details;
    bool virtual_cut = false;
    int stock_decision = Vardel::lack_cut_with_stock;
    Vardel::SolverChoice solver;  // which solvers run, and the second one's budget

    Vardel::ViewOptions view_options;
    Vardel::ColorOptions color_options;
    int32_t color_mode = 0;
};

// The shared settings records a job and its maps point at: the job's own
// copies for a job file, the main window's records in the program.
struct JobSettings {
    Vardel::ViewOptions* view_options = nullptr;
    Vardel::OptimOptions* optim_options = nullptr;
    Vardel::ColorOptions* color_options = nullptr;
    int32_t* color_mode = nullptr;
};

// The job's own records as its settings.
JobSettings OwnSettings(CuttingJob& job);

// Answers the material-lack question with the job's stock decision and keeps
// the text of every message box.
class JobDialogs : public Vardel::SolverDialogs {
public:
    explicit JobDialogs(int stock_decision) : stock_decision_(stock_decision) {}
    int AskMaterialLack() override { return stock_decision_; }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }

    std::vector<std::string> messages;

private:
    int stock_decision_;
};

// The first value of the job that a cutting job does not accept, as
// "field: problem" with the field named as in a job file ("options.kerf",
// "details[3].width"); empty when the job keeps every limit. A job that keeps
// them has sizes whose areas fit 32-bit integers and counts that keep one run
// small: kerf, trims and the option lengths are 0 or more; every sheet and
// detail is 1..kMaxSideMm by 1..kMaxSideMm with a count of 0..kMaxPieceCount;
// the material's size is at most kMaxSideMm; and neither the sheets the job
// takes nor the pieces ordered are more than kMaxPieceCount in all.
std::string JobLimitProblem(const CuttingJob& job);

// Sets the cutter up from the job as a cutting run sets up one material: the
// sheet records sorted by area, the enabled sheets of the material taken as
// single sheets, every detail a detail region with its initial count and the
// turning rule of the options, and the job's choice of solvers. The cutter
// points at the settings records, which must outlive it; it keeps nothing
// else of the job.
void SetUpCutter(const CuttingJob& job, const JobSettings& settings, Vardel::TKZCutter& cutter);
// The same with the job's own records: the job must outlive the cutter.
void SetUpCutter(CuttingJob& job, Vardel::TKZCutter& cutter);

// Sets the cutter up from the job, lets it ask and tell through the dialogs
// and solves it; returns what the solve returned.
bool SolveJob(CuttingJob& job, Vardel::TKZCutter& cutter, JobDialogs& dialogs);

}  // namespace Kerfmate
