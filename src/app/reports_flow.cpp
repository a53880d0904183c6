/*
 * Carries out the report commands of the main window by driving the order, cutting-list and
 * reports pages held in the shared Workspace, with the Navigator for page changes. Every report
 * goes through CurrentReportInputs, which gathers the database, the jobs of the last run, the
 * cutting-list orders and a view option. It then goes through a library call that may return no
 * report, and then nothing is previewed. Entering the reports page either turns into a cutting
 * run, when the user agrees to recalculate a modified order, or fills the list. ReportButtonClick
 * first makes sure the open order is saved and heads the cutting list.
 */
#include "reports_flow.h"

#include <QAction>
#include <QDesktopServices>

#include "cutting_list_flow.h"
#include "cutting_list_page.h"
#include "details_per_map.h"
#include "guarded_call.h"
#include "main_dm.h"
#include "main_form.h"
#include "make_report.h"
#include "order_page.h"
#include "report_design.h"
#include "report_preview.h"
#include "reports_page.h"
#include "user_dialogs.h"
#include "wait_cursor.h"

namespace Kerfmate {

void ReportsFlow::ReportsPanelClick() {
    // The order page is shown and entered first; the reports page is then only shown, and
    // EnterReportsPage does its entering.
    nav_.ShowOrders();
    nav_.ShowPageOnly(TMainForm::kReportsPage);
    EnterReportsPage();
}

void ReportsFlow::EnterReportsPage() {
    // Only an unmodified order, or a Cancel, reaches the list filling; Ok switches to the cutting
    // panel and starts a run instead, leaving the list as it was.
    if (ws_.order_page->IsModified() &&
        ws_.dialogs.Ask(ws_.window, Caption::kAttention,
                        QStringLiteral("Параметры заказа изменились, отчеты более не отражают "
                                       "реальной картины. Пересчитать карты?"),
                        DialogButtons::OkCancel) == DialogAnswer::Ok) {
        nav_.HighlightPanel(TMainForm::kCuttingPanel);
        nav_.ShowCutting();
        cutting_.RunCutting();
        return;
    }
    FillReportsList();
}

void ReportsFlow::FillReportsList() {
    const bool in_production = ws_.order_page->Order().in_production;
    ws_.reports_page->FillList(ws_.template_folder, in_production);
    // The same flag drives both menu actions, so while the order is in production the express
    // report and the labels can neither be listed nor launched from the menu.
    for (const char* name : {"expressReportAction", "labelsReportAction"}) {
        ws_.window->findChild<QAction*>(QString::fromLatin1(name))->setVisible(!in_production);
    }
}

ReportInputs ReportsFlow::CurrentReportInputs() {
    ReportInputs inputs;
    inputs.main = ws_.Main();
    inputs.reporting = ws_.dm->Reporting();
    inputs.jobs = &ws_.jobs;
    inputs.orders = CuttingListOrders(ws_.cutting_list);
    // Before the cutting list is first shown, the saved open order is the
    // order it would begin with.
    if (ws_.cutting_list.empty() && ws_.order_page->CurrentId() >= 0) {
        inputs.orders.push_back(ws_.order_page->Order());
    }
    // Passed as is, so an unsaved order gives a negative id here.
    inputs.current_order_id = ws_.order_page->CurrentId();
    // Any non-zero setting turns the edge trims on.
    inputs.edge_trims = ws_.view_options.report_edge_trims != 0;
    inputs.template_folder = ws_.template_folder;
    return inputs;
}

void ReportsFlow::RunReport(ReportKind kind) {
    std::optional<PreparedReport> report;
    {
        // The wait cursor lives only inside this scope, so it is restored before the preview opens
        // rather than staying through it.
        WaitCursor wait;
        report = MakeReport(kind, CurrentReportInputs());
    }
    if (report) {
        ShowReportPreview(*report, ReportName(kind), ws_.dialogs, ws_.window);
    }
}

void ReportsFlow::ShowListedReport(const QString& entry) {
    // Entries without a report of the program's own (another template the
    // folder holds) do nothing.
    if (const std::optional<ReportKind> kind = ReportNamed(entry)) {
        RunReport(*kind);
    }
}

void ReportsFlow::ReportButtonClick() {
    // Saving is offered only for an order with no id yet; declining, or a save that still leaves
    // the id negative, ends the command at the next check.
    if (ws_.order_page->CurrentId() < 0 &&
        ws_.dialogs.Ask(ws_.window, Caption::kAttention,
                        QStringLiteral("Чтобы использовать отчеты, заказ должен быть сперва "
                                       "сохранен. Сохранить?"),
                        DialogButtons::OkCancel) == DialogAnswer::Ok) {
        ws_.order_page->SaveOrder();
    }
    if (ws_.order_page->CurrentId() < 0) {
        return;
    }
    // The order just saved heads the cutting list, as after a run.
    ws_.cutting_list.PutOpenOrderFirst(ws_.order_page->MutableOrder());
    // The cutting page learns which entry is the open order and is redrawn before the report is
    // made, so the list on screen matches the orders the report uses.
    ws_.cutting_page->SetOpenOrderId(ws_.order_page->CurrentId());
    ws_.cutting_page->ShowList();
    RunReport(ReportKind::DetailsInOrder);
}

void ReportsFlow::DesignReport(const QString& file, const QString& missing_name) {
    // The opener lambda lets DesignTemplate hand the template's URL to the desktop's default
    // application; a non-empty result is a text for the user, and an empty one means nothing to
    // tell.
    const QString message =
        DesignTemplate(ws_.template_folder, file, missing_name,
                       [](const QUrl& url) { return QDesktopServices::openUrl(url); });
    if (!message.isEmpty()) {
        ws_.dialogs.Message(ws_.window, Caption::kProgram, message);
    }
}

void ReportsFlow::TableReportClick() {
    if (std::optional<PreparedReport> report = MakeTableReport(CurrentReportInputs())) {
        ShowReportPreview(*report, QStringLiteral("Отчет по таблицам"), ws_.dialogs, ws_.window);
    }
}

void ReportsFlow::DetailsPerMapClick() {
    // Works directly on the main database and the jobs of the last run, without
    // CurrentReportInputs or a preview.
    FillDetailsPerMap(ws_.Main(), ws_.jobs);
}

}  // namespace Kerfmate
