#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "deep_tuning.h"

namespace Vardel {

// The kinds of solver a cutting job can run.
enum class SolverKind : int32_t {
    built_in = 0,  // TKZSimpleSolver
    deep = 1,      // TKZDeepSolver
};

// The solvers a cutting job runs and how it takes one result.
enum class SolverRun : int32_t {
    built_in = 0,  // the built-in solver alone
    deep = 1,      // the second solver alone
    best = 2,      // both; the result with more pieces placed, then fewer
                   // sheets, then more remainder area; ties go to the built-in
    compare = 3,   // both; the person picks the result (SolverDialogs::ChooseSolver)
};

// The second solver's budget.
struct DeepSolverBudget {
    int64_t time_limit_ms = 2000;
    // Above 0: the search makes exactly this many steps whatever the time,
    // so that its result repeats exactly.
    int64_t iteration_limit = 0;
    // The deepest cutting stage beyond the edge trims.
    int32_t stage_limit = 4;
    // How the search spends the budget.
    deep::SearchTuning tuning;
};

struct SolverChoice {
    SolverRun run = SolverRun::built_in;
    DeepSolverBudget budget;
};

// The kinds of solver a run makes, in the order they run.
std::vector<SolverKind> SolverKinds(SolverRun run);

// The names of the job files: "simple", "deep", "best" (compare has none).
std::string SolverRunName(SolverRun run);
std::string SolverKindName(SolverKind kind);  // "simple" or "deep"
std::optional<SolverRun> SolverRunFromName(const std::string& name);

}  // namespace Vardel
