#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <vector>

#include "band_layout.h"
#include "order_entries.h"
#include "report_dataset.h"

// What every report knows of the orders being cut.

namespace Kerfmate {

// The date of an order record (days since 30 December 1899); no date for 0.
QDate OrderDate(double days);

// "multiple_orders_header": one line per order, "Заказ: №%d  %s   Принят: %s"
// with number, name and acceptance date, joined by CR LF.
QString MultipleOrdersHeader(const std::vector<Vardel::DSOrder>& orders);

// The variables the maps reports and the labels read: multiple_orders_header
// and orders_count.
std::optional<QVariant> OrdersVariable(const std::vector<Vardel::DSOrder>& orders,
                                       const QString& name);

// The same as the variables callback of a report.
ReportVariables OrdersVariables(const std::vector<Vardel::DSOrder>& orders);

// The dataset "Orders": the row of the order (none when there is no such
// order), with its dates as dates.
std::shared_ptr<ReportDataset> OrdersDataset(const QSqlDatabase& main, int32_t order_id);

}  // namespace Kerfmate
