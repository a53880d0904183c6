#pragma once

#include <QSqlDatabase>
#include <QString>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "cutter.h"
#include "cutting_job.h"
#include "cutting_list.h"
#include "optim_options.h"
#include "solver_choice.h"
#include "solver_dialogs.h"
#include "solver_feedback.h"
#include "solver_settings.h"

// The cutting run "В раскрой" without its windows: the work table, the
// material check, the sheet list, one job per material and the solving of
// the jobs. The main window and the command-line tool both run it.

namespace Kerfmate {

// What a run prepares from the cutting list before solving: one job input
// per material, in the order of the jobs and of the maps page's material
// selector.
struct PreparedRun {
    // Not empty: the run stops with this message and has no jobs.
    QString refusal;
    // Details and sheets left out because their sizes or counts are beyond
    // what a cutting job accepts, named in one message; empty when none.
    QString left_out;
    std::vector<std::string> materials;
    std::vector<CuttingJob> jobs;
};

// Fills the work table from the included entries, checks that every material
// is in the catalog, loads the sheet list and reads each material's details
// and sheets. The jobs cut with `options`. `pump` is called once per material
// so that the windows stay responsive.
PreparedRun PrepareCuttingRun(const QSqlDatabase& db, const Vardel::CuttingList& list,
                              const Vardel::OptimOptions& options,
                              const std::function<void()>& pump = {});

// The solvers a run uses from the operator's settings. "Сравнить" asks the
// person to pick; without a person to ask (`person_chooses` false) it takes
// the better result as "Лучший" does.
Vardel::SolverChoice RunSolverChoice(const Vardel::SolverSettings& settings, bool person_chooses);

// The cutting jobs of the prepared inputs, set up with the shared settings.
std::vector<Vardel::TKZCutter> BuildJobs(const std::vector<CuttingJob>& inputs,
                                         const JobSettings& settings);

// The questions and messages of one run. The material-lack question is asked
// at most once; its answer is remembered for the later jobs.
class RunQuestions : public Vardel::SolverDialogs {
public:
    static constexpr int kNotAsked = 3;
    using AskFn = std::function<int()>;
    using ShowFn = std::function<void(const std::string& caption, const std::string& text)>;
    using ChooseFn = std::function<int(const std::string& caption,
                                       const std::vector<Vardel::TKZGenericSolver*>& solvers)>;

    // Without `choose`, a job that ran several solvers takes the first result.
    RunQuestions(AskFn ask, ShowFn show, ChooseFn choose = {})
        : ask_(std::move(ask)), show_(std::move(show)), choose_(std::move(choose)) {}

    int AskMaterialLack() override;
    void ShowMessage(const std::string& text) override { show_({}, text); }
    void ShowWarning(const std::string& caption, const std::string& text) override {
        show_(caption, text);
    }
    int ChooseSolver(const std::string& caption,
                     const std::vector<Vardel::TKZGenericSolver*>& solvers) override {
        return choose_ ? choose_(caption, solvers) : 0;
    }
    // kNotAsked, or the answer given.
    int Decision() const { return decision_; }

private:
    AskFn ask_;
    ShowFn show_;
    ChooseFn choose_;
    int decision_ = kNotAsked;
};

// Solves every job in list order with the run's questions and progress
// reports; `before_solve(i)` is called just before job i is solved. Returns
// what each solve returned.
std::vector<bool> SolveJobs(std::vector<Vardel::TKZCutter>& jobs, RunQuestions& questions,
                            const Vardel::ProgressCallback& progress,
                            const std::function<void(std::size_t)>& before_solve = {});

}  // namespace Kerfmate
