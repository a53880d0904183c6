// The main window's part of the reports: the reports page, the report
// commands of the menu and of the cutting-list and maps pages, and the hidden
// commands. What a report prints is made in the reports library; the window
// only gathers its state and shows the preview.

#include <QAction>
#include <QDesktopServices>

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

void TMainForm::ReportsPanelClick() {
    OrdersPanelClick();
    ShowPage(kReportsPage);
    EnterReportsPage();
}

void TMainForm::EnterReportsPage() {
    if (order_page_->IsModified() &&
        dialogs_.Ask(this, Caption::kAttention,
                     QStringLiteral("Параметры заказа изменились, отчеты более не отражают "
                                    "реальной картины. Пересчитать карты?"),
                     DialogButtons::OkCancel) == DialogAnswer::Ok) {
        HighlightPanel(kCuttingPanel);
        CuttingPanelClick();
        RunCutting();
        return;
    }
    FillReportsList();
}

void TMainForm::FillReportsList() {
    const bool in_production = order_page_->Order().in_production;
    reports_page_->FillList(template_folder_, in_production);
    for (const char* name : {"expressReportAction", "labelsReportAction"}) {
        findChild<QAction*>(QString::fromLatin1(name))->setVisible(!in_production);
    }
}

ReportInputs TMainForm::CurrentReportInputs() {
    ReportInputs inputs;
    inputs.main = dm_->Main();
    inputs.reporting = dm_->Reporting();
    inputs.jobs = &jobs_;
    inputs.orders = CuttingListOrders(cutting_list_);
    // Before the cutting list is first shown, the saved open order is the
    // order it would begin with.
    if (cutting_list_.empty() && order_page_->CurrentId() >= 0) {
        inputs.orders.push_back(order_page_->Order());
    }
    inputs.current_order_id = order_page_->CurrentId();
    inputs.edge_trims = view_options_.report_edge_trims != 0;
    inputs.template_folder = template_folder_;
    return inputs;
}

void TMainForm::RunReport(ReportKind kind) {
    std::optional<PreparedReport> report;
    {
        WaitCursor wait;
        report = MakeReport(kind, CurrentReportInputs());
    }
    if (report) {
        ShowReportPreview(*report, ReportName(kind), dialogs_, this);
    }
}

void TMainForm::ShowListedReport(const QString& entry) {
    // Entries without a report of the program's own (another template the
    // folder holds) do nothing.
    if (const std::optional<ReportKind> kind = ReportNamed(entry)) {
        RunReport(*kind);
    }
}

void TMainForm::ReportButtonClick() {
    if (order_page_->CurrentId() < 0 &&
        dialogs_.Ask(this, Caption::kAttention,
                     QStringLiteral("Чтобы использовать отчеты, заказ должен быть сперва "
                                    "сохранен. Сохранить?"),
                     DialogButtons::OkCancel) == DialogAnswer::Ok) {
        order_page_->SaveOrder();
    }
    if (order_page_->CurrentId() < 0) {
        return;
    }
    // The order just saved heads the cutting list, as after a run.
    cutting_list_.PutOpenOrderFirst(order_page_->MutableOrder());
    cutting_page_->SetOpenOrderId(order_page_->CurrentId());
    cutting_page_->ShowList();
    RunReport(ReportKind::DetailsInOrder);
}

void TMainForm::DesignReport(const QString& file, const QString& missing_name) {
    const QString message =
        DesignTemplate(template_folder_, file, missing_name,
                       [](const QUrl& url) { return QDesktopServices::openUrl(url); });
    if (!message.isEmpty()) {
        dialogs_.Message(this, Caption::kProgram, message);
    }
}

void TMainForm::TableReportClick() {
    if (std::optional<PreparedReport> report = MakeTableReport(CurrentReportInputs())) {
        ShowReportPreview(*report, QStringLiteral("Отчет по таблицам"), dialogs_, this);
    }
}

void TMainForm::DetailsPerMapClick() {
    FillDetailsPerMap(dm_->Main(), jobs_);
}

}  // namespace Kerfmate
