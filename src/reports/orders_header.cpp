/*
 * Supplies reports with what they know about the orders: the orders of a cutting list, order dates
 * from day counts, the variables multiple_orders_header and orders_count, and the one-row dataset
 * of an order read by ReadOrder. OrderDate serves both the header text and the dataset, where
 * DateOrEmpty turns its invalid date into a null QVariant.
 */
#include "orders_header.h"

#include <QStringList>
#include <cmath>

#include "orders_table.h"
#include "report_inputs.h"

namespace Kerfmate {

namespace {

// A missing date becomes a null QVariant rather than an invalid QDate.
QVariant DateOrEmpty(double days) {
    const QDate date = OrderDate(days);
    return date.isValid() ? QVariant(date) : QVariant();
}

}  // namespace

std::vector<Vardel::DSOrder> CuttingListOrders(const Vardel::CuttingList& list) {
    std::vector<Vardel::DSOrder> orders;
    for (const Vardel::DSRoot& entry : list.Entries()) {
        if (entry.kind == Vardel::kKindOrder) {
            // The cast relies on the kind tag: only entries tagged kKindOrder are taken as DSOrder
            // and copied.
            orders.push_back(static_cast<const Vardel::DSOrder&>(entry));
        }
    }
    return orders;
}

QDate OrderDate(double days) {
    // The fraction is dropped: 1.75 gives 1, i.e. 31.12.1899. Zero and non-finite values give an
    // invalid date. Negative values give dates before the base.
    const double whole = std::floor(days);
    if (whole == 0 || !std::isfinite(whole)) {
        return {};
    }
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(whole));
}

QString MultipleOrdersHeader(const std::vector<Vardel::DSOrder>& orders) {
    QStringList lines;
    for (const Vardel::DSOrder& order : orders) {
        // An order without a date shows "Принят: " with nothing after it, since an invalid QDate
        // formats as an empty string.
        lines << QStringLiteral("Заказ: №%1  %2   Принят: %3")
                     .arg(order.order_no)
                     .arg(QString::fromStdString(order.name),
                          OrderDate(order.creation_date).toString(QStringLiteral("dd.MM.yyyy")));
    }
    // No CR LF follows the last line; no orders give an empty string.
    return lines.join(QStringLiteral("\r\n"));
}

std::optional<QVariant> OrdersVariable(const std::vector<Vardel::DSOrder>& orders,
                                       const QString& name) {
    // Names are compared exactly, case included.
    if (name == QLatin1String("multiple_orders_header")) {
        return MultipleOrdersHeader(orders);
    }
    if (name == QLatin1String("orders_count")) {
        return static_cast<int>(orders.size());
    }
    return std::nullopt;
}

ReportVariables OrdersVariables(const std::vector<Vardel::DSOrder>& orders) {
    // The orders are captured by reference, so the vector must outlive the returned callback.
    return [&orders](const QString& name, const ReportCursor&) {
        return OrdersVariable(orders, name);
    };
}

std::shared_ptr<ReportDataset> OrdersDataset(const QSqlDatabase& main, int32_t order_id) {
    QStringList fields = {"order_id",        "order_no", "name",   "creation_date",
                          "completion_date", "customer", "status", "comment"};
    std::vector<QVariantList> rows;
    // When ReadOrder finds nothing, the dataset keeps its fields and has no rows.
    if (const std::optional<OrderRow> order = ReadOrder(main, order_id)) {
        rows.push_back({order->order_id, order->order_no, QString::fromStdString(order->name),
                        DateOrEmpty(order->creation_date), DateOrEmpty(order->completion_date),
                        QString::fromStdString(order->customer),
                        QString::fromStdString(order->status),
                        QString::fromStdString(order->comment)});
    }
    return std::make_shared<TableDataset>(std::move(fields), std::move(rows));
}

}  // namespace Kerfmate
