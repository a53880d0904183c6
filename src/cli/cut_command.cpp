#include "cut_command.h"

#include <QDir>
#include <QFileInfo>
#include <charconv>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

#include "core_application.h"
#include "cutting_job_file.h"
#include "cutting_run.h"
#include "database_files.h"
#include "main_dm.h"
#include "orders_table.h"
#include "storage_error.h"
#include "text_output.h"

namespace Kerfmate {

namespace {

constexpr const char* kUsage =
    "usage: kerfmate-cli cut DIR --order ORDER_ID [--answer 0|1|2] [--jobs-out JOBDIR]\n"
    "                        [-o RESULT.json]\n";

struct CutArgs {
    std::string folder;
    int order_id = -1;
    int answer = Vardel::lack_cut_with_stock;
    std::string jobs_out;
    std::string output = "-";
    bool help = false;
};

bool ParseInt(const std::string& text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseArgs(const std::vector<std::string>& args, CutArgs& parsed, std::ostream& err) {
    const auto fail = [&](const std::string& problem) {
        err << "kerfmate-cli cut: " << problem << "\n";
        return false;
    };
    bool have_order = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool takes_value =
            a == "--order" || a == "--answer" || a == "--jobs-out" || a == "-o";
        if (takes_value && i + 1 == args.size()) {
            return fail(a + " needs a value");
        }
        if (a == "-h" || a == "--help") {
            parsed.help = true;
        } else if (a == "--order") {
            if (!ParseInt(args[++i], parsed.order_id)) {
                return fail("--order must be a whole number");
            }
            have_order = true;
        } else if (a == "--answer") {
            if (!ParseInt(args[++i], parsed.answer) || parsed.answer < 0 || parsed.answer > 2) {
                return fail("--answer must be 0, 1 or 2");
            }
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
    const std::unique_ptr<QCoreApplication> app = EnsureCoreApplication();

    // The run only reads an existing pair of databases; it never makes one.
    const QString folder = QString::fromStdString(parsed.folder);
    for (const QString& path : {MainDatabasePath(folder), ReportingDatabasePath(folder)}) {
        if (!QFileInfo(path).isFile()) {
            err << "kerfmate-cli cut: no database " << QDir::toNativeSeparators(path).toStdString()
                << "\n";
            return 2;
        }
    }
    if (!parsed.jobs_out.empty() && !QDir().mkpath(QString::fromStdString(parsed.jobs_out))) {
        err << "kerfmate-cli cut: cannot make the folder " << parsed.jobs_out << "\n";
        return 2;
    }

    TMainDM dm;
    Vardel::ViewOptions view_options;
    Vardel::OptimOptions optim_options;
    Vardel::ColorOptions color_options;
    int32_t color_mode = 0;
    PreparedRun prepared;
    try {
        // The run only reads the data: it works beside a running program too.
        dm.Connect(folder, TMainDM::Access::ReadOnly);
        dm.LoadSettings(view_options, optim_options, color_options);
        if (!ReadOrder(dm.Main(), parsed.order_id)) {
            err << "kerfmate-cli cut: no order " << parsed.order_id << " in the database\n";
            return 2;
        }
        Vardel::CuttingList list;
        auto entry = std::make_unique<Vardel::DSOrder>();
        entry->order_id = parsed.order_id;
        entry->id = parsed.order_id;
        list.Append(std::move(entry));
        prepared = PrepareCuttingRun(dm.Main(), list, optim_options);
    } catch (const StorageError& e) {
        err << "kerfmate-cli cut: " << e.what() << "\n";
        return 2;
    }
    if (!prepared.refusal.isEmpty()) {
        err << prepared.refusal.toStdString();
        return 2;
    }
    if (!prepared.left_out.isEmpty()) {
        err << prepared.left_out.toStdString() << "\n";
    }

    const JobSettings settings{&view_options, &optim_options, &color_options, &color_mode};
    std::vector<Vardel::TKZCutter> jobs = BuildJobs(prepared.jobs, settings);
    std::vector<std::vector<std::string>> messages(jobs.size());
    std::size_t current = 0;
    RunQuestions questions(
        [&] { return parsed.answer; },
        [&](const std::string&, const std::string& text) { messages[current].push_back(text); });
    bool written = true;
    const std::vector<bool> solved = SolveJobs(jobs, questions, {}, [&](std::size_t i) {
        current = i;
        if (parsed.jobs_out.empty()) {
            return;
        }
        CuttingJob job = prepared.jobs[i];
        job.stock_decision = parsed.answer;
        const std::string path = parsed.jobs_out + "/" + std::to_string(i) + ".json";
        written = WriteText(JobFileJson(job), path, out, err) && written;
    });

    nlohmann::ordered_json results = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        results.push_back(
            nlohmann::ordered_json::parse(ResultJson(jobs[i], solved[i], messages[i])));
    }
    const nlohmann::ordered_json document{{"jobs", std::move(results)}};
    written = WriteText(document.dump(2) + "\n", parsed.output, out, err) && written;
    return written ? 0 : 1;
}

}  // namespace Kerfmate
