/*
 * Loads a stored order from a folder's databases and solves it the way the program's cutting run
 * does. OpenStoredData opens the databases read-only. CutStoredOrder then loads the stored
 * settings, reads the order, prepares its jobs and applies command-line solver overrides. It
 * builds one TKZCutter per job and solves them in turn. The jobs hold pointers into the returned
 * OrderCut, so it must stay alive and in place while they are used.
 */
#include "order_cut.h"

#include <QDir>
#include <QFileInfo>
#include <ostream>

#include "database_files.h"
#include "orders_table.h"
#include "storage_error.h"
#include "stored_settings.h"

namespace Kerfmate {

void OpenStoredData(TMainDM& dm, const QString& folder) {
    try {
        dm.Connect(folder, TMainDM::Access::ReadOnly);
    } catch (const StorageError& e) {
        // When both files exist the problem is not a missing file, so the error is passed on
        // unchanged. Otherwise the same error is rebuilt with a sentence naming init-db and the
        // folder.
        if (QFileInfo(MainDatabasePath(folder)).isFile() &&
            QFileInfo(ReportingDatabasePath(folder)).isFile()) {
            throw;
        }
        throw StorageError(e.message() + QStringLiteral(" Недостающие файлы создает команда "
                                                        "kerfmate-cli init-db \"%1\".")
                                             .arg(QDir::toNativeSeparators(folder)),
                           e.file(), e.detailText(), e.kind());
    }
}

std::unique_ptr<OrderCut> CutStoredOrder(
    const std::string& command, const QString& folder, int order_id, int answer, std::ostream& err,
    const std::function<void(std::size_t, OrderCut&)>& before_solve, const SolverOverride& solver) {
    const std::string prefix = "kerfmate-cli " + command + ": ";
    // Allocated on the heap because the JobSettings below hold pointers to its option fields and
    // the callbacks hold a reference to it. A unique_ptr keeps those addresses valid after return.
    auto cut = std::make_unique<OrderCut>();
    try {
        OpenStoredData(cut->dm, folder);
        cut->dm.LoadSettings(cut->view_options, cut->optim_options, cut->color_options);
        LoadSolverSettings(cut->dm.Main(), cut->solver_settings);
        const std::optional<OrderRow> order = ReadOrder(cut->dm.Main(), order_id);
        // An unknown order id is reported on `err` and gives null, like a storage error.
        if (!order) {
            err << prefix << "no order " << order_id << " in the database\n";
            return nullptr;
        }
        cut->list.Append(std::make_unique<Vardel::DSOrder>(ToOrderEntry(*order)));
        cut->prepared = PrepareCuttingRun(cut->dm.Main(), cut->list, cut->optim_options);
    } catch (const StorageError& e) {
        err << prefix << e.what() << "\n";
        return nullptr;
    }
    // A refused run prints the refusal text as it is and stops. Left-out items only print a
    // warning, and cutting goes on.
    if (!cut->prepared.refusal.isEmpty()) {
        err << cut->prepared.refusal.toStdString();
        return nullptr;
    }
    if (!cut->prepared.left_out.isEmpty()) {
        err << cut->prepared.left_out.toStdString() << "\n";
    }

    Vardel::SolverChoice choice = RunSolverChoice(cut->solver_settings, false);
    // Only the parts the command line set replace the stored choice; an unset override keeps the
    // stored value.
    choice.run = solver.run.value_or(choice.run);
    choice.budget.time_limit_ms = solver.time_limit_ms.value_or(choice.budget.time_limit_ms);
    // Every prepared job gets the same solver choice.
    for (CuttingJob& job : cut->prepared.jobs) {
        job.solver = choice;
    }
    const JobSettings settings{&cut->view_options, &cut->optim_options, &cut->color_options,
                               &cut->color_mode};
    cut->jobs = BuildJobs(cut->prepared.jobs, settings);
    // One message list per job, indexed like cut->jobs.
    cut->messages.resize(cut->jobs.size());
    // The before-solve callback sets `current`, so each message is filed under the job being
    // solved.
    std::size_t current = 0;
    OrderCut& run = *cut;
    // Every question is answered with the same `answer`. Each shown message drops its title and
    // keeps its text.
    RunQuestions questions([answer] { return answer; },
                           [&](const std::string&, const std::string& text) {
                               run.messages[current].push_back(text);
                           });
    // The result is returned even when some jobs are unsolved; `solved` records each job's
    // outcome.
    cut->solved = SolveJobs(cut->jobs, questions, {}, [&](std::size_t i) {
        current = i;
        if (before_solve) {
            before_solve(i, run);
        }
    });
    return cut;
}

}  // namespace Kerfmate
