/*
 * Maps a solver run to the solver kinds it makes, and runs and kinds to and from the names used
 * for job files.
 */
#include "solver_choice.h"

namespace Vardel {

// Both best and compare run the built-in solver first and the deep one second. A value outside the
// enum falls back to the built-in solver alone.
std::vector<SolverKind> SolverKinds(SolverRun run) {
    switch (run) {
        case SolverRun::built_in:
            return {SolverKind::built_in};
        case SolverRun::deep:
            return {SolverKind::deep};
        case SolverRun::best:
        case SolverRun::compare:
            return {SolverKind::built_in, SolverKind::deep};
    }
    return {SolverKind::built_in};
}

// Any kind other than deep, built_in included, is named "simple".
std::string SolverKindName(SolverKind kind) {
    return kind == SolverKind::deep ? "deep" : "simple";
}

std::string SolverRunName(SolverRun run) {
    switch (run) {
        case SolverRun::built_in:
            return "simple";
        case SolverRun::deep:
            return "deep";
        case SolverRun::best:
            return "best";
        case SolverRun::compare:
            return "compare";
    }
    return "simple";
}

std::optional<SolverRun> SolverRunFromName(const std::string& name) {
    // The loop leaves out compare, so the name "compare" gives nullopt, as does any unknown name.
    for (const SolverRun run : {SolverRun::built_in, SolverRun::deep, SolverRun::best}) {
        if (SolverRunName(run) == name) {
            return run;
        }
    }
    return std::nullopt;
}

}  // namespace Vardel
