/*
 * Implements the cut subcommand. ParseArgs turns the argument list into CutArgs; CutCommand
 * prepares the optional job folder and a Qt application; CutStoredOrder then runs the stored order
 * through the cutting run. A callback given to that run writes each material's job file just
 * before it is solved. Afterwards the per-job results and the run's statistics are gathered into
 * one JSON document, and the exit code tells bad input or a failed run (2) from a result that
 * could not be written (1).
 */
#include "cut_command.h"

#include <QDir>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "command_args.h"
#include "core_application.h"
#include "cut_statistics.h"
#include "cutting_job_file.h"
#include "order_cut.h"
#include "text_output.h"

namespace Kerfmate {

namespace {

constexpr const char* kUsage =
    "usage: kerfmate-cli cut DIR --order ORDER_ID [--answer 0|1|2] [--jobs-out JOBDIR]\n"
    "                        [--solver simple|deep|best] [--time-limit MS] [-o RESULT.json]\n";

struct CutArgs {
    std::string folder;
    int order_id = -1;
    // Defaults to the lack_cut_with_stock constant; --answer replaces it with 0, 1 or 2.
    int answer = Vardel::lack_cut_with_stock;
    std::string jobs_out;
    std::string output = "-";
    // What is not given here the stored settings choose.
    SolverOverride solver;
    bool help = false;
};

// One pass over the arguments, where each value-taking option consumes the next element. A
// repeated option overwrites the earlier value, but a second positional argument is an error.
bool ParseArgs(const std::vector<std::string>& args, CutArgs& parsed, std::ostream& err) {
    const auto fail = [&](const std::string& problem) {
        err << "kerfmate-cli cut: " << problem << "\n";
        return false;
    };
    bool have_order = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool takes_value = a == "--order" || a == "--answer" || a == "--jobs-out" ||
                                 a == "-o" || a == "--solver" || a == "--time-limit";
        // Checked before the option is handled, so args[++i] below never reads past the end; e.g.
        // arguments ending in "--order" fail here.
        if (takes_value && i + 1 == args.size()) {
            return fail(a + " needs a value");
        }
        // Help does not stop the scan, so a bad option after -h still fails; only the folder and
        // order checks at the end are skipped for it.
        if (a == "-h" || a == "--help") {
            parsed.help = true;
        } else if (a == "--order") {
            if (!ParseWholeNumber(args[++i], parsed.order_id)) {
                return fail("--order must be a whole number");
            }
            have_order = true;
        } else if (a == "--answer") {
            if (!ParseWholeNumber(args[++i], parsed.answer) || parsed.answer < 0 ||
                parsed.answer > 2) {
                return fail("--answer must be 0, 1 or 2");
            }
        } else if (a == "--solver") {
            parsed.solver.run = Vardel::SolverRunFromName(args[++i]);
            if (!parsed.solver.run) {
                return fail("--solver must be simple, deep or best");
            }
        } else if (a == "--time-limit") {
            int ms = 0;
            if (!ParseWholeNumber(args[++i], ms) || ms <= 0) {
                return fail("--time-limit must be a whole number of milliseconds above 0");
            }
            parsed.solver.time_limit_ms = ms;
        } else if (a == "--jobs-out") {
            parsed.jobs_out = args[++i];
        } else if (a == "-o") {
            parsed.output = args[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            return fail("unknown option " + a);
        } else if (!parsed.folder.empty()) {
            return fail("more than one database folder");
        } else {
            parsed.folder = a;
        }
    }
    if (parsed.help) {
        return true;
    }
    if (parsed.folder.empty()) {
        return fail("no database folder");
    }
    if (!have_order) {
        return fail("no --order");
    }
    return true;
}

}  // namespace

int CutCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CutArgs parsed;
    if (!ParseArgs(args, parsed, err)) {
        err << kUsage;
        return 2;
    }
    if (parsed.help) {
        out << kUsage;
        return 0;
    }
    // The job folder is made before any database work, so an unusable path fails with code 2
    // before anything is opened.
    if (!parsed.jobs_out.empty() && !QDir().mkpath(QString::fromStdString(parsed.jobs_out))) {
        err << "kerfmate-cli cut: cannot make the folder " << parsed.jobs_out << "\n";
        return 2;
    }
    // Held to the end of the function so the database driver stays loaded for the whole run; null
    // when the caller already has an application.
    const std::unique_ptr<QCoreApplication> app = EnsureCoreApplication();
    // Set to false by any failed write, whether of a job file or of the result; the run carries on
    // regardless.
    bool written = true;
    const std::unique_ptr<OrderCut> cut = CutStoredOrder(
        "cut", QString::fromStdString(parsed.folder), parsed.order_id, parsed.answer, err,
        [&](std::size_t i, OrderCut& run) {
            if (parsed.jobs_out.empty()) {
                return;
            }
            CuttingJob job = run.prepared.jobs[i];
            job.stock_decision = parsed.answer;
            const std::string path = parsed.jobs_out + "/" + std::to_string(i) + ".json";
            // The && keeps an earlier failure: once false, written stays false.
            written = WriteText(JobFileJson(job), path, out, err) && written;
        },
        parsed.solver);
    // err was handed to CutStoredOrder, so a null result only sets the exit code here.
    if (!cut) {
        return 2;
    }
    const std::vector<Vardel::TKZCutter>& jobs = cut->jobs;

    // ResultJson returns text, so each result is parsed back into ordered JSON to nest it in the
    // document with its key order kept.
    nlohmann::ordered_json results = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        results.push_back(
            nlohmann::ordered_json::parse(ResultJson(jobs[i], cut->solved[i], cut->messages[i])));
    }
    const nlohmann::ordered_json document{
        {"jobs", std::move(results)},
        {"cut_statistics", CutStatisticsJson(Vardel::RunCutStatistics(jobs))}};
    written = WriteText(document.dump(2) + "\n", parsed.output, out, err) && written;
    // Code 1 only when the run finished but some job file or the result could not be written.
    return written ? 0 : 1;
}

}  // namespace Kerfmate
