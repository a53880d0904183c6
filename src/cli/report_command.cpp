/*
 * Runs the report subcommand. ParseArgs checks the arguments into a ReportArgs, and then
 * ReportCommand takes one of two paths. The warehouse stock state report opens the folder's
 * databases and builds the report with no order. Every other report needs the stored order cut by
 * CutStoredOrder, and the cut's databases, jobs and options are fed into MakeReport. Both paths
 * end in WriteReport, which writes the PDF and prints its page count. The exit status is 2 for
 * unusable arguments or input, 1 for an unwritable PDF and 0 when written.
 */
#include "report_command.h"

#include <ostream>

#include "command_args.h"
#include "label_format.h"
#include "main_dm.h"
#include "make_report.h"
#include "offscreen_gui.h"
#include "order_cut.h"
#include "program_files.h"
#include "report_error.h"
#include "report_render.h"
#include "stock_reports.h"
#include "stock_state_report.h"
#include "storage_error.h"

namespace Kerfmate {

namespace {

constexpr const char* kUsage =
    "usage: kerfmate-cli report DIR --order ORDER_ID --template NAME -o OUT.pdf\n"
    "                           [--answer 0|1|2] [--templates TEMPLATEDIR]\n"
    "                           [--labels a4|58x40|100x70|WIDTHxHEIGHT] [--qr]\n"
    "       kerfmate-cli report DIR --template \"Отчет по состоянию склада\" -o OUT.pdf\n";

// The warehouse report made without an order: the stock of every material.
bool IsStockState(const std::string& name) {
    // The argument is decoded as UTF-8 and compared exactly with the constant name, case included.
    return QString::fromStdString(name) == kStockStateReportName;
}

// order_id stays -1 when no --order is given, which only the stock state report accepts; help
// makes ParseArgs skip every required-argument check.
struct ReportArgs {
    std::string folder;
    int order_id = -1;
    int answer = 0;
    std::string report;
    std::string output;
    std::string templates;
    LabelFormat labels;  // how the label reports are printed
    bool help = false;
};

// Lists each report from AllReports on its own line, indented by two spaces, then the stock state
// report marked as taking no order. Both the help text and the unknown-template error use it.
std::string KnownNames() {
    std::string names;
    for (const ReportInfo& info : AllReports()) {
        names += "  " + info.name.toStdString() + "\n";
    }
    names += "  " + kStockStateReportName.toStdString() + " (without --order)\n";
    return names;
}

// Makes a single pass over the arguments, and each option that takes a value consumes the next
// argument through ++i. A repeated option overwrites the earlier one. On a problem it writes one
// line to err and returns false, and the caller then adds the usage.
bool ParseArgs(const std::vector<std::string>& args, ReportArgs& parsed, std::ostream& err) {
    const auto fail = [&](const std::string& problem) {
        err << "kerfmate-cli report: " << problem << "\n";
        return false;
    };
    bool have_order = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool takes_value = a == "--order" || a == "--answer" || a == "--template" ||
                                 a == "--templates" || a == "-o" || a == "--labels";
        // This check runs before dispatch, so the args[++i] reads below never pass the end; for
        // example, "--order" as the last argument fails here.
        if (takes_value && i + 1 == args.size()) {
            return fail(a + " needs a value");
        }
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
        } else if (a == "--template") {
            parsed.report = args[++i];
        } else if (a == "--templates") {
            parsed.templates = args[++i];
        } else if (a == "-o") {
            parsed.output = args[++i];
        } else if (a == "--labels") {
            // The QR flag is saved and put back because assigning the named format replaces the
            // whole LabelFormat. This way "--qr --labels 58x40" and "--labels 58x40 --qr" both
            // keep QR on.
            const bool qr = parsed.labels.qr;
            const std::optional<LabelFormat> format =
                LabelFormatNamed(QString::fromStdString(args[++i]));
            if (!format) {
                return fail(
                    "--labels must be a4, 58x40, 100x70 or WIDTHxHEIGHT in mm, from 20 "
                    "to 300");
            }
            parsed.labels = *format;
            parsed.labels.qr = qr;
        } else if (a == "--qr") {
            parsed.labels.qr = true;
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
    if (parsed.report.empty()) {
        return fail("no --template NAME");
    }
    // The order check comes before the name lookup, so a misspelt name given without --order fails
    // with "no --order" rather than with the list of reports.
    if (!have_order && !IsStockState(parsed.report)) {
        return fail("no --order");
    }
    if (!IsStockState(parsed.report) && !ReportNamed(QString::fromStdString(parsed.report))) {
        return fail("no report \"" + parsed.report + "\"; the reports are:\n" + KnownNames());
    }
    if (parsed.output.empty()) {
        return fail("no PDF file (-o OUT.pdf)");
    }
    return true;
}

// Only ReportError from WritePdf is caught and turned into status 1. On success it prints, for
// example, "out.pdf: 1 page" or "out.pdf: 3 pages".
int WriteReport(const PreparedReport& report, const ReportArgs& parsed, const QString& name,
                std::ostream& out, std::ostream& err) {
    try {
        WritePdf(report, QString::fromStdString(parsed.output), name);
    } catch (const ReportError& e) {
        err << "kerfmate-cli report: " << e.what() << "\n";
        return 1;
    }
    out << parsed.output << ": " << report.PageCount()
        << (report.PageCount() == 1 ? " page" : " pages") << "\n";
    return 0;
}

// The stock state report of every material, free remainders shown, from
// the databases of the folder as they are.
std::optional<PreparedReport> StockStateReport(const ReportArgs& parsed, std::ostream& err) {
    try {
        TMainDM dm;
        OpenStoredData(dm, QString::fromStdString(parsed.folder));
        return MakeStockStateReport(dm.Main(), AllMaterialNames(dm.Main()), true);
    } catch (const std::runtime_error& e) {  // ReportError, StorageError
        err << "kerfmate-cli report: " << e.what() << "\n";
        // The caller turns this empty result into exit status 2.
        return std::nullopt;
    }
}

}  // namespace

// A parse failure prints the usage after the problem line and returns 2. --help prints the usage
// and the report list to out and returns 0, even when other arguments are missing.
int ReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ReportArgs parsed;
    if (!ParseArgs(args, parsed, err)) {
        err << kUsage;
        return 2;
    }
    if (parsed.help) {
        out << kUsage << "reports:\n" << KnownNames();
        return 0;
    }
    // Maps are drawn and texts measured: the report needs fonts.
    const OffscreenGui gui;
    const QString name = QString::fromStdString(parsed.report);
    // This path reads only the folder and the output name; --order, --answer, --labels and
    // --templates are ignored if given.
    if (IsStockState(parsed.report)) {
        const std::optional<PreparedReport> report = StockStateReport(parsed, err);
        if (!report) {
            return 2;
        }
        return WriteReport(*report, parsed, name, out, err);
    }
    const std::unique_ptr<OrderCut> cut = CutStoredOrder(
        "report", QString::fromStdString(parsed.folder), parsed.order_id, parsed.answer, err);
    // A null cut returns 2 with no further message written here.
    if (!cut) {
        return 2;
    }
    ReportInputs inputs;
    inputs.main = cut->dm.Main();
    inputs.reporting = cut->dm.Reporting();
    // inputs.jobs points into cut, which lives until the function returns, so it outlives
    // MakeReport and WriteReport.
    inputs.jobs = &cut->jobs;
    inputs.orders = CuttingListOrders(cut->list);
    inputs.current_order_id = parsed.order_id;
    inputs.edge_trims = cut->view_options.report_edge_trims != 0;
    inputs.label_format = parsed.labels;
    // An empty --templates falls back to the shared folder of the running program.
    inputs.template_folder = parsed.templates.empty() ? RunningProgramFiles().shared_folder
                                                      : QString::fromStdString(parsed.templates);
    std::optional<PreparedReport> report;
    try {
        // ParseArgs has already checked that ReportNamed finds every name except the stock state
        // one, so the dereference here has a value.
        report = MakeReport(*ReportNamed(name), inputs);
    } catch (const std::runtime_error& e) {  // ReportError, StorageError
        err << "kerfmate-cli report: " << e.what() << "\n";
        return 2;
    }
    // An empty result means the order produced nothing for this report. Like an exception from
    // MakeReport, it gives status 2.
    if (!report) {
        err << "kerfmate-cli report: the order gave nothing to print in \"" << parsed.report
            << "\"\n";
        return 2;
    }
    return WriteReport(*report, parsed, name, out, err);
}

}  // namespace Kerfmate
