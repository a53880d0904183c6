#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cutter.h"
#include "material_data.h"
#include "optim_options.h"
#include "order_entries.h"
#include "plane.h"
#include "solver_dialogs.h"
#include "view_options.h"

namespace Kerfmate {

// A cutting job file that cannot be used: unreadable, not JSON, or a field of
// the wrong type or value. The text names the file or the field.
class JobFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One material's cutting job as a job file gives it, with the shared records
// the job's maps point at (the file does not carry those).
struct CuttingJob {
    Vardel::SMaterialData material;
    Vardel::OptimOptions options;
    std::vector<Vardel::plane> sheets;  // in file order
    std::vector<Vardel::DSDetail> details;
    bool virtual_cut = false;
    int stock_decision = Vardel::lack_cut_with_stock;

    Vardel::ViewOptions view_options;
    Vardel::ColorOptions color_options;
    int32_t color_mode = 0;
};

// The options a new database stores; a job file's missing options take them.
Vardel::OptimOptions DefaultJobOptions();

// Reads a job from JSON text. Throws JobFileError.
CuttingJob ParseCuttingJob(std::string_view text);
// Reads a job file; "-" reads standard input. Throws JobFileError.
CuttingJob ReadCuttingJob(const std::string& path);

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

// Sets the cutter up from the job as a cutting run sets up one material: the
// sheet records sorted by area, the enabled sheets of the material taken as
// single sheets, every detail a detail region with its initial count and the
// turning rule of the options. The cutter points into the job, which must
// outlive it.
void SetUpCutter(CuttingJob& job, Vardel::TKZCutter& cutter);

// Sets the cutter up from the job, lets it ask and tell through the dialogs
// and solves it; returns what the solve returned.
bool SolveJob(CuttingJob& job, Vardel::TKZCutter& cutter, JobDialogs& dialogs);

// The result file of a solved job, as UTF-8 JSON text ending with a newline.
std::string ResultJson(const Vardel::TKZCutter& cutter, bool solved,
                       const std::vector<std::string>& messages);

}  // namespace Kerfmate
