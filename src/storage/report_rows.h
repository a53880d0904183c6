#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <vector>

// What the reports read from the databases: rows of queries with their
// column names, for the report engine's database datasets.

namespace Kerfmate {

struct QueryRows {
    QStringList columns;
    std::vector<QVariantList> rows;
};

// Every row of an executed query.
QueryRows ReadQueryRows(QSqlQuery& query);

// The rows of table tblMaps of the reporting database, in map_id order.
QueryRows ReadReportMaps(const QSqlDatabase& reporting);
// The rows of table tblDetPerMap, by map_id in the order they were written.
QueryRows ReadReportDetailKinds(const QSqlDatabase& reporting);

// The details of an order with their goods and the order itself, one row per
// detail, by good, material and detail number. Columns that two of the
// tables share are named with their table ("details.name", "goods.cnt");
// the others by themselves ("good_key", "width"). The order's dates are
// dates.
QueryRows ReadDetailsPerOrder(const QSqlDatabase& main, int32_t order_id);

// The rows of table report_map of the main database (the hidden table report).
QueryRows ReadReportMapTable(const QSqlDatabase& main);

// A detail of a saved order as the order gives it.
struct OrderedDetail {
    int32_t order_id = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// The detail with that number of the good with that key (goods.good_key);
// none when the order holds no such detail.
std::optional<OrderedDetail> FindOrderedDetail(const QSqlDatabase& main, int32_t good_key,
                                               int32_t detail_id);

}  // namespace Kerfmate
