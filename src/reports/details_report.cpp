/*
 * Builds the details-in-order report by preparing one template once per order. Before each
 * Prepare, that order's detail rows are read from the main database and bound as the
 * DetailsPerOrder dataset, so the pages of all orders form one report.
 */
#include "details_report.h"

#include "orders_header.h"
#include "report_catalog.h"
#include "report_rows.h"

namespace Kerfmate {

std::optional<PreparedReport> MakeDetailsReport(const ReportInputs& inputs) {
    if (inputs.orders.empty()) {
        return std::nullopt;
    }
    Report report = LoadReport(ReportKind::DetailsInOrder, inputs.template_folder);
    report.SetVariables(OrdersVariables(inputs.orders));
    const std::vector<Vardel::DSOrder>& orders = inputs.orders;
    for (std::size_t i = 0; i < orders.size(); ++i) {
        // Each pass replaces the dataset with this order's rows; the earlier orders' pages are
        // already laid out by then.
        QueryRows rows = ReadDetailsPerOrder(inputs.main, orders[i].order_id);
        report.SetDataset(
            Datasets::kDetailsPerOrder,
            std::make_shared<TableDataset>(std::move(rows.columns), std::move(rows.rows)));
        // The first order starts the pages; every further one appends its own.
        report.Prepare(i > 0);
    }
    return report.TakePrepared();
}

}  // namespace Kerfmate
