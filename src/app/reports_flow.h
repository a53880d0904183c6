#pragma once

#include <QString>
#include <optional>

#include "report_catalog.h"
#include "report_inputs.h"
#include "workspace.h"

namespace Kerfmate {

class CuttingListFlow;

// The reports: the reports page, the report commands of the menu and of the
// cutting-list and maps pages, and the hidden commands. What a report prints
// is made in the reports library; the flow only gathers the state and shows
// the preview.
class ReportsFlow {
public:
    ReportsFlow(Workspace& ws, Navigator& nav, CuttingListFlow& cutting)
        : ws_(ws), nav_(nav), cutting_(cutting) {}

    // "Отчеты": as "Заказы", then the reports page shown and entered.
    void ReportsPanelClick();
    // Entering the reports page: a modified order is offered for
    // recalculation, otherwise the list of reports is filled.
    void EnterReportsPage();
    // Lists the report templates; while the order is in production the
    // express report and the labels are left out of the list and the menu.
    void FillReportsList();
    // Prepares a report from the current state and shows its preview; a
    // report with nothing to show shows nothing.
    void RunReport(ReportKind kind);
    // "Показать отчет" on an entry of the reports page.
    void ShowListedReport(const QString& entry);
    // "Отчет" of the cutting list: a new order is saved first when the user
    // agrees; then the details of the orders of the list.
    void ReportButtonClick();
    // The hidden commands: a template opened for editing, the table report
    // and the details per map.
    void DesignReport(const QString& file, const QString& missing_name);
    void TableReportClick();
    void DetailsPerMapClick();
    // What the reports are made from now.
    ReportInputs CurrentReportInputs();

private:
    Workspace& ws_;
    Navigator& nav_;
    CuttingListFlow& cutting_;
};

}  // namespace Kerfmate
