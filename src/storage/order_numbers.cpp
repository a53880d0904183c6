/*
 * Derives order numbers that restart each month from the orders table: the month's highest
 * order_no plus one is the next number, and AdvanceMonthCounter stores that in the month's
 * order_counter row.
 */
#include "order_numbers.h"

#include <QSqlQuery>
#include <QVariant>

#include "sql_exec.h"

namespace Kerfmate {

namespace {

QString FirstOfMonth(const QDate& today) {
    return QDate(today.year(), today.month(), 1).toString(Qt::ISODate);
}

}  // namespace

int32_t HighestOrderNumberOfMonth(const QSqlDatabase& db, const QDate& today) {
    QSqlQuery q = RunSql(db,
                         "SELECT order_no FROM orders WHERE date(creation_date) >= ? "
                         "ORDER BY order_no DESC LIMIT 1",
                         {FirstOfMonth(today)});
    // When no order has been accepted since the month's first day the result is 0, so
    // NextOrderNumber then returns 1.
    return q.next() ? q.value(0).toInt() : 0;
}

int32_t NextOrderNumber(const QSqlDatabase& db, const QDate& today) {
    return HighestOrderNumberOfMonth(db, today) + 1;
}

void AdvanceMonthCounter(const QSqlDatabase& db, const QDate& today) {
    const int32_t highest = HighestOrderNumberOfMonth(db, today);
    // highest is 0 only when the month has no order, and the month's counter row is then added;
    // otherwise, e.g. highest 7, the row is updated to 8.
    if (highest != 0) {
        RunSql(db, "UPDATE order_counter SET cntNumber = ? WHERE date(cntMonth) = ?",
               {highest + 1, FirstOfMonth(today)});
    } else {
        RunSql(db, "INSERT INTO order_counter (cntMonth, cntNumber) VALUES (?, 1)",
               {FirstOfMonth(today)});
    }
}

}  // namespace Kerfmate
