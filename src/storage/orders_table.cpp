/*
 * Reads and writes rows of the orders table as OrderRow and converts them into the order list's
 * entry. kOrderColumns fixes the column order that RowFromQuery reads by position. Dates go in as
 * ISO text through IsoDateValue and come back as day counts through DaysFromIsoValue. It also
 * numbers orders per month from MAX(order_no) and releases reservations in a transaction of its
 * own.
 */
#include "orders_table.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "date_text.h"
#include "reservations_store.h"
#include "sql_exec.h"

namespace Kerfmate {

namespace {

// Every SELECT built from this list must keep its order, since RowFromQuery reads the values by
// index 0 to 9.
constexpr const char* kOrderColumns =
    "order_id, order_no, name, creation_date, completion_date, customer, status, comment, "
    "sample_flag, materials_reserved";

OrderRow RowFromQuery(const QSqlQuery& query) {
    OrderRow row;
    row.order_id = query.value(0).toInt();
    row.order_no = query.value(1).toInt();
    row.name = ToStd(query.value(2));
    row.creation_date = DaysFromIsoValue(query.value(3));
    row.completion_date = DaysFromIsoValue(query.value(4));
    row.customer = ToStd(query.value(5));
    row.status = ToStd(query.value(6));
    row.comment = ToStd(query.value(7));
    row.sample_flag = query.value(8).toBool();
    row.materials_reserved = query.value(9).toBool();
    return row;
}

QString FirstOfMonth(const QDate& today) {
    return QDate(today.year(), today.month(), 1).toString(Qt::ISODate);
}

// MAX over no rows still yields one row holding NULL, so next() succeeds and toInt turns the NULL
// into 0. The comparison is on ISO text, which sorts like dates, so a stored value with a time
// part on the month's first day still counts.
int32_t HighestNumberSince(const QSqlDatabase& db, const QString& first_of_month) {
    QSqlQuery query =
        RunSql(db, "SELECT MAX(order_no) FROM orders WHERE creation_date >= ?", {first_of_month});
    return query.next() ? query.value(0).toInt() : 0;
}

}  // namespace

Vardel::DSOrder ToOrderEntry(const OrderRow& row) {
    Vardel::DSOrder order;
    order.id = row.order_id;
    order.order_id = row.order_id;
    order.order_no = row.order_no;
    order.creation_date = row.creation_date;
    order.completion_date = row.completion_date;
    order.status = row.status;
    order.name = row.name;
    order.customer = row.customer;
    order.comment = row.comment;
    order.materials_reserved = row.materials_reserved;
    // in_production is not stored; it is true only when the status text equals
    // kStatusInProduction.
    order.in_production = row.status == kStatusInProduction;
    return order;
}

std::vector<OrderRow> ReadOrders(const QSqlDatabase& db) {
    // Rows are sorted by acceptance date, and order_id settles ties.
    QSqlQuery query =
        RunSql(db, QStringLiteral("SELECT %1 FROM orders ORDER BY creation_date, order_id")
                       .arg(QString::fromLatin1(kOrderColumns)));
    std::vector<OrderRow> rows;
    while (query.next()) {
        rows.push_back(RowFromQuery(query));
    }
    return rows;
}

std::optional<OrderRow> ReadOrder(const QSqlDatabase& db, int32_t order_id) {
    QSqlQuery query = RunSql(db,
                             QStringLiteral("SELECT %1 FROM orders WHERE order_id = ?")
                                 .arg(QString::fromLatin1(kOrderColumns)),
                             {order_id});
    if (!query.next()) {
        return std::nullopt;
    }
    return RowFromQuery(query);
}

std::optional<int32_t> FindOrder(const QSqlDatabase& db, int32_t order_no, double creation_date) {
    // date() on both sides compares days only, so the time of day is ignored; among orders sharing
    // a number and a day, the lowest order_id wins.
    QSqlQuery query = RunSql(db,
                             "SELECT order_id FROM orders WHERE order_no = ? "
                             "AND date(creation_date) = date(?) ORDER BY order_id LIMIT 1",
                             {order_no, IsoDateValue(creation_date)});
    if (!query.next()) {
        return std::nullopt;
    }
    return query.value(0).toInt();
}

int32_t InsertOrder(const QSqlDatabase& db, const OrderRow& row) {
    QSqlQuery query = RunSql(
        db,
        "INSERT INTO orders (order_no, name, creation_date, completion_date, customer, status, "
        "comment, sample_flag, materials_reserved) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {row.order_no, ToQ(row.name), IsoDateValue(row.creation_date),
         IsoDateValue(row.completion_date), ToQ(row.customer), ToQ(row.status), ToQ(row.comment),
         row.sample_flag, row.materials_reserved});
    // order_id is left to the database, and lastInsertId returns the id it assigned.
    return query.lastInsertId().toInt();
}

void UpdateOrder(const QSqlDatabase& db, const OrderRow& row) {
    // sample_flag and materials_reserved are not written, so an update keeps the row's reservation
    // flag as it was.
    RunSql(db,
           "UPDATE orders SET order_no = ?, creation_date = ?, completion_date = ?, customer = ?, "
           "status = ?, name = ?, comment = ? WHERE order_id = ?",
           {row.order_no, IsoDateValue(row.creation_date), IsoDateValue(row.completion_date),
            ToQ(row.customer), ToQ(row.status), ToQ(row.name), ToQ(row.comment), row.order_id});
}

void UpdateOrderTexts(const QSqlDatabase& db, int32_t order_id, const std::string& name,
                      const std::string& customer, const std::string& comment) {
    RunSql(db, "UPDATE orders SET name = ?, customer = ?, comment = ? WHERE order_id = ?",
           {ToQ(name), ToQ(customer), ToQ(comment), order_id});
}

void DeleteOrder(const QSqlDatabase& db, int32_t order_id) {
    // Only the orders row is deleted here; DeleteOrderGoods removes the goods by order_id.
    RunSql(db, "DELETE FROM orders WHERE order_id = ?", {order_id});
}

void DeleteOrderGoods(const QSqlDatabase& db, int32_t order_id) {
    RunSql(db, "DELETE FROM goods WHERE order_id = ?", {order_id});
}

int32_t NextOrderNumber(const QSqlDatabase& db, const QDate& today) {
    return HighestNumberSince(db, FirstOfMonth(today)) + 1;
}

void AdvanceMonthCounter(const QSqlDatabase& db, const QDate& today) {
    const QString month = FirstOfMonth(today);
    const int32_t highest = HighestNumberSince(db, month);
    // highest is 0 when the month has no order, and the counter row is then added with 1.
    // Otherwise the row whose cntMonth text equals the month's first day gets highest + 1.
    if (highest != 0) {
        RunSql(db, "UPDATE order_counter SET cntNumber = ? WHERE cntMonth = ?",
               {highest + 1, month});
    } else {
        RunSql(db, "INSERT INTO order_counter (cntMonth, cntNumber) VALUES (?, 1)", {month});
    }
}

void RemoveReservation(const QSqlDatabase& db, int32_t order_id) {
    Transaction transaction(db);
    ReleaseReservationRows(db, order_id);
    transaction.Commit();
}

}  // namespace Kerfmate
