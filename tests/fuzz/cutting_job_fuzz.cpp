// Cutting job files: any bytes are read without a crash; a job that reads
// writes back to the same job, and is solved, with a small search budget,
// by the solvers the file names and also by "deep" and "best". Every result
// must be a sound cutting: parts inside the trims and a kerf apart, every
// piece placed or left, no message of a failed repetition, and a result of
// the second solver cut by guillotine within its stage limit and the
// machine's length.
//
// The second solver gets a few milliseconds of processor time rather than a
// number of steps: under an iteration budget its start alone (the beam over
// strip patterns, of a fixed width then) takes seconds on a kitchen order
// when built with the sanitizers. Jobs of more than a few thousand pieces or
// sheets, or a few hundred details, are read but not solved: their time is
// the benchmark's subject, and under the sanitizers they take seconds each.
//
// KERFMATE_FUZZ_SOLVER=simple|deep|best solves with that choice alone.

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cutter.h"
#include "cutting_check.h"
#include "cutting_job.h"
#include "cutting_job_file.h"
#include "fuzz_target.h"
#include "layout_checks.h"

using namespace Kerfmate;
using Kerfmate::fuzz::FuzzFault;

namespace {

// The second solver's search, in milliseconds of processor time.
constexpr int64_t kSearchMs = 20;
// The most pieces ordered and sheets given, and the most details, of a job
// that is solved.
constexpr int64_t kMostPiecesSolved = 2000;
constexpr std::size_t kMostDetailsSolved = 200;

std::optional<Vardel::SolverRun>& ForcedRun() {
    static std::optional<Vardel::SolverRun> run;
    return run;
}

std::vector<Vardel::SolverRun> RunsFor(const CuttingJob& job) {
    if (ForcedRun()) {
        return {*ForcedRun()};
    }
    std::vector<Vardel::SolverRun> runs{job.solver.run};
    for (const Vardel::SolverRun more : {Vardel::SolverRun::deep, Vardel::SolverRun::best}) {
        if (more != job.solver.run) {
            runs.push_back(more);
        }
    }
    return runs;
}

// Whether details are told apart by their ids, as the full cutting check
// needs to find the detail of each part.
bool DistinctDetailIds(const Vardel::RegionList& details) {
    std::set<std::pair<int32_t, int32_t>> ids;
    for (const auto& d : details) {
        if (!ids.insert({d.detail_id, d.good_id}).second) {
            return false;
        }
    }
    return true;
}

void SolveAndCheck(const CuttingJob& read, Vardel::SolverRun run) {
    CuttingJob job = read;
    job.solver.run = run;
    job.solver.budget.time_limit_ms = kSearchMs;
    job.solver.budget.iteration_limit = 0;
    const std::string name = Vardel::SolverRunName(run);

    JobDialogs dialogs(job.stock_decision);
    Vardel::TKZCutter cutter;
    SetUpCutter(job, cutter);
    const Vardel::RegionList ordered = cutter.details;
    cutter.SetDialogs(&dialogs);
    cutter.Solve();

    for (const std::string& message : dialogs.messages) {
        FuzzFault(name + ": the solve showed \"" + message + "\"");
    }
    const int32_t kerf = Vardel::JobKerf(job.options, job.material);
    if (const std::string problem = Vardel::testing::LayoutProblem(cutter.maps, job.material, kerf);
        !problem.empty()) {
        FuzzFault(name + ": " + problem);
    }
    if (const std::string problem =
            Vardel::testing::AccountingProblem(cutter.maps, cutter.details, ordered);
        !problem.empty()) {
        FuzzFault(name + ": " + problem);
    }
    if (cutter.TakenSolver() == Vardel::SolverKind::deep && DistinctDetailIds(ordered)) {
        const Vardel::CuttingRules rules{kerf, job.options.max_machine_length,
                                         job.solver.budget.stage_limit};
        if (const std::string problem =
                Vardel::CuttingProblem(cutter.maps, job.material, rules, ordered, cutter.details);
            !problem.empty()) {
            FuzzFault(name + ": " + problem);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* forced = std::getenv("KERFMATE_FUZZ_SOLVER"); forced && *forced) {
        ForcedRun() = Vardel::SolverRunFromName(forced);
        if (!ForcedRun()) {
            FuzzFault(std::string("KERFMATE_FUZZ_SOLVER must be simple, deep or best, not ") +
                      forced);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CuttingJob job;
    try {
        job = ParseCuttingJob(text);
    } catch (const JobFileError& e) {
        if (std::string_view(e.what()).empty()) {
            FuzzFault("a job refused without a reason");
        }
        return 0;
    }

    // What is written of a job reads back as the same job.
    const std::string written = JobFileJson(job);
    try {
        if (JobFileJson(ParseCuttingJob(written)) != written) {
            FuzzFault("a job written and read back is another job:\n" + written);
        }
    } catch (const JobFileError& e) {
        FuzzFault(std::string("a job written does not read back: ") + e.what() + "\n" + written);
    }

    int64_t pieces = 0;
    int64_t sheets = 0;
    for (const auto& d : job.details) {
        pieces += d.cnt;
    }
    for (const auto& p : job.sheets) {
        sheets += p.cnt;
    }
    if (pieces > kMostPiecesSolved || sheets > kMostPiecesSolved ||
        job.details.size() > kMostDetailsSolved) {
        return 0;
    }
    for (const Vardel::SolverRun run : RunsFor(job)) {
        SolveAndCheck(job, run);
    }
    return 0;
}
