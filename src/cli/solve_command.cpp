/*
 * Reads one cutting job file, solves it with a TKZCutter and passes the text to WriteText. The
 * text is either the result JSON or the cutter's summary lines. Argument problems print a line and
 * the usage to err and give status 2. An unreadable job file also gives 2, and a failed write
 * gives 1.
 */
#include "solve_command.h"

#include <iostream>

#include "cutter.h"
#include "cutting_job_file.h"
#include "text_output.h"

namespace Kerfmate {

namespace {

constexpr const char* kUsage = "usage: kerfmate-cli solve JOB.json [-o OUT.json] [--summary]\n";

// output defaults to "-", so without -o the text goes to out.
struct SolveArgs {
    std::string job;
    std::string output = "-";
    bool summary = false;
    bool help = false;
};

// Returns false on arguments that do not make a command.
bool ParseArgs(const std::vector<std::string>& args, SolveArgs& parsed, std::ostream& err) {
    // have_job marks that the single positional argument was taken, so a second one is refused. A
    // lone "-" is taken as the job name rather than as an option.
    bool have_job = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-h" || a == "--help") {
            parsed.help = true;
        } else if (a == "--summary") {
            parsed.summary = true;
        } else if (a == "-o") {
            if (i + 1 == args.size()) {
                err << "kerfmate-cli solve: -o needs a file name\n";
                return false;
            }
            parsed.output = args[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            err << "kerfmate-cli solve: unknown option " << a << "\n";
            return false;
        } else if (have_job) {
            err << "kerfmate-cli solve: more than one job file\n";
            return false;
        } else {
            parsed.job = a;
            have_job = true;
        }
    }
    // --help alone is enough; without it a job file is required.
    if (!have_job && !parsed.help) {
        err << "kerfmate-cli solve: no job file\n";
        return false;
    }
    return true;
}

}  // namespace

int SolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    SolveArgs parsed;
    if (!ParseArgs(args, parsed, err)) {
        err << kUsage;
        return 2;
    }
    if (parsed.help) {
        out << kUsage;
        return 0;
    }

    CuttingJob job;
    try {
        job = ReadCuttingJob(parsed.job);
    } catch (const JobFileError& e) {
        err << "kerfmate-cli: " << e.what() << "\n";
        return 2;
    }
    // The dialogs start from the job's stock decision and collect messages. The JSON result
    // includes those messages, while the summary output leaves them out.
    JobDialogs dialogs(job.stock_decision);
    Vardel::TKZCutter cutter;
    // An unsolved job still writes its result; the status depends only on whether writing
    // succeeded.
    const bool solved = SolveJob(job, cutter, dialogs);

    std::string text;
    if (parsed.summary) {
        std::vector<std::string> lines;
        cutter.SummaryLines(lines);
        for (const auto& line : lines) {
            text += line + "\n";
        }
    } else {
        text = ResultJson(cutter, solved, dialogs.messages);
    }
    return WriteText(text, parsed.output, out, err) ? 0 : 1;
}

}  // namespace Kerfmate
