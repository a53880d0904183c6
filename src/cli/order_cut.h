#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cutter.h"
#include "cutting_list.h"
#include "cutting_run.h"
#include "main_dm.h"
#include "optim_options.h"
#include "solver_choice.h"
#include "solver_settings.h"
#include "view_options.h"

namespace Kerfmate {

// A stored order cut as the program's cutting run cuts it, with everything
// the jobs point at. The `cut` and `report` commands both start with it.
struct OrderCut {
    TMainDM dm;
    Vardel::ViewOptions view_options;
    Vardel::OptimOptions optim_options;
    Vardel::ColorOptions color_options;
    int32_t color_mode = 0;
    Vardel::SolverSettings solver_settings;
    // The order, the only entry of the cutting list.
    Vardel::CuttingList list;
    PreparedRun prepared;
    std::vector<Vardel::TKZCutter> jobs;
    std::vector<bool> solved;
    // The messages each job's solver showed.
    std::vector<std::vector<std::string>> messages;
};

// Solver choices of a command line that go over the stored settings.
struct SolverOverride {
    std::optional<Vardel::SolverRun> run;
    std::optional<int64_t> time_limit_ms;
};

// Opens both databases of the folder as the program opens them for viewing:
// nothing in the folder is written, so the commands also work beside a
// running program. A missing file is refused (the program's message, and
// that init-db makes it): StorageError.
void OpenStoredData(TMainDM& dm, const QString& folder);

// Opens the databases of the folder (see OpenStoredData), loads the stored
// settings and cuts the order with the answer to the material-lack question,
// with the solvers of the stored settings as `solver` changes them (nobody is
// asked to pick a result: "Сравнить" takes the better one).
// `before_solve(i)` is called just before job i is solved. On an unusable
// folder or order, or a refused run, tells why on `err` (prefixed with
// "kerfmate-cli COMMAND: ") and returns null. Needs an application object
// (see EnsureCoreApplication).
std::unique_ptr<OrderCut> CutStoredOrder(
    const std::string& command, const QString& folder, int order_id, int answer, std::ostream& err,
    const std::function<void(std::size_t, OrderCut&)>& before_solve = {},
    const SolverOverride& solver = {});

}  // namespace Kerfmate
