/*
 * Turns executed SQL queries into column names plus rows of values for the report engine, from the
 * reporting database's map tables and the main database's report_map table and order details.
 * Every reader runs its statement with RunSql and passes the executed query to ReadQueryRows, the
 * one path that builds the result. Only the details-per-order rows are changed after reading,
 * their two date columns turned into QDate values.
 */
#include "report_rows.h"

#include <QDate>
#include <QSqlRecord>

#include "sql_exec.h"

namespace Kerfmate {

namespace {

// The columns of the details-in-order rows: the shared ones named with their
// table, as one "SELECT *" over the three tables names them.
constexpr const char* kDetailsPerOrderColumns =
    "orders.order_id AS \"orders.order_id\", order_no, orders.name AS \"orders.name\", "
    "creation_date, completion_date, customer, status, orders.comment AS \"orders.comment\", "
    "sample_flag, materials_reserved, "
    "good_key, goods.good_id AS \"goods.good_id\", goods.order_id AS \"goods.order_id\", "
    "goods.name AS \"goods.name\", goods.comment AS \"goods.comment\", "
    "goods.cnt AS \"goods.cnt\", "
    "detail_key, detail_id, details.good_id AS \"details.good_id\", good_no, material, width, "
    "height, details.cnt AS \"details.cnt\", is_rotatable, details.name AS \"details.name\", "
    "details.comment AS \"details.comment\", to_process, is_processed, processed_count, "
    "material_id";

// An ISO 8601 date text as a date; NULL or unreadable text stays empty.
QVariant DateValue(const QVariant& stored) {
    // Only the first ten characters, the date part, are parsed, so a text with a time after the
    // date still reads as its date; a shorter or malformed text gives an invalid date and so an
    // empty QVariant.
    const QDate date = QDate::fromString(stored.toString().left(10), Qt::ISODate);
    return date.isValid() ? QVariant(date) : QVariant();
}

}  // namespace

QueryRows ReadQueryRows(QSqlQuery& query) {
    QueryRows result;
    // The record is taken once before stepping and its field count fixes the width of every row; a
    // query with no rows still yields its column names with no rows.
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) {
        result.columns << record.fieldName(i);
    }
    while (query.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i) {
            row << query.value(i);
        }
        result.rows.push_back(std::move(row));
    }
    return result;
}

QueryRows ReadReportMaps(const QSqlDatabase& reporting) {
    QSqlQuery query = RunSql(reporting, "SELECT * FROM tblMaps ORDER BY map_id");
    return ReadQueryRows(query);
}

QueryRows ReadReportDetailKinds(const QSqlDatabase& reporting) {
    QSqlQuery query = RunSql(reporting, "SELECT * FROM tblDetPerMap ORDER BY map_id, rowid");
    return ReadQueryRows(query);
}

// The three tables are joined in the WHERE clause, so a good without details or an order without
// goods adds no row, and an unknown order_id gives only the column names.
QueryRows ReadDetailsPerOrder(const QSqlDatabase& main, int32_t order_id) {
    QSqlQuery query = RunSql(main,
                             QStringLiteral("SELECT %1 FROM orders, goods, details "
                                            "WHERE orders.order_id = ? "
                                            "AND goods.order_id = orders.order_id "
                                            "AND details.good_id = goods.good_key "
                                            "ORDER BY good_key, details.material, "
                                            "details.detail_id")
                                 .arg(QLatin1String(kDetailsPerOrderColumns)),
                             {order_id});
    QueryRows rows = ReadQueryRows(query);
    // The date columns are found by their names in the aliased column list and rewritten in place
    // in every row.
    for (const char* name : {"creation_date", "completion_date"}) {
        const int column = static_cast<int>(rows.columns.indexOf(QLatin1String(name)));
        for (QVariantList& row : rows.rows) {
            row[column] = DateValue(row[column]);
        }
    }
    return rows;
}

QueryRows ReadReportMapTable(const QSqlDatabase& main) {
    QSqlQuery query = RunSql(main, "SELECT * FROM report_map");
    return ReadQueryRows(query);
}

std::optional<OrderedDetail> FindOrderedDetail(const QSqlDatabase& main, int32_t good_key,
                                               int32_t detail_id) {
    QSqlQuery query = RunSql(main,
                             "SELECT goods.order_id, details.width, details.height "
                             "FROM details JOIN goods ON goods.good_key = details.good_id "
                             "WHERE goods.good_key = ? AND details.detail_id = ?",
                             {good_key, detail_id});
    // Only the first row is read; since the detail is matched through good_key, a detail_id is
    // looked for only within that one good.
    if (!query.next()) {
        return std::nullopt;
    }
    return OrderedDetail{query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt()};
}

}  // namespace Kerfmate
