/*
 * Looks up stored remainders, which are rows of the planes table with is_crap = 1, through RunSql
 * with bound parameters. Each function reads only the first result row and returns an empty
 * optional when the query yields none.
 */
#include "stored_remainders.h"

#include <QSqlQuery>
#include <QVariant>

#include "sql_exec.h"

namespace Kerfmate {

std::optional<StoredRemainder> FindRemainder(const QSqlDatabase& db, int32_t plane_key) {
    QSqlQuery query = RunSql(db,
                             "SELECT plane_key, material, width, height, cnt FROM planes "
                             "WHERE plane_key = ? AND is_crap = 1",
                             {plane_key});
    if (!query.next()) {
        return std::nullopt;
    }
    // Columns arrive in SELECT order: key, material, width and height, then cnt read as a double.
    return StoredRemainder{query.value(0).toInt(), query.value(1).toString().toStdString(),
                           query.value(2).toInt(), query.value(3).toInt(),
                           query.value(4).toDouble()};
}

std::optional<int32_t> FindRemainderKey(const QSqlDatabase& db, const std::string& material,
                                        int32_t width, int32_t height) {
    // The size matches either way round. Width 600 and height 400 bind as 600, 400, 400, 600, so a
    // row stored as 400 by 600 also matches, and the lowest key wins.
    QSqlQuery query = RunSql(db,
                             "SELECT plane_key FROM planes WHERE material = ? AND is_crap = 1 "
                             "AND ((width = ? AND height = ?) OR (width = ? AND height = ?)) "
                             "ORDER BY plane_key LIMIT 1",
                             {QString::fromStdString(material), width, height, height, width});
    if (!query.next()) {
        return std::nullopt;
    }
    return query.value(0).toInt();
}

}  // namespace Kerfmate
