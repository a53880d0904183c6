/*
 * Copies a good and its details into the catalog tables goods_base and details_base. It also
 * answers what comes before that: how many goods the catalog holds, which number a new good gets,
 * and which good already has a name. Only ExportGoodToCatalog groups its writes in one
 * Transaction, committed after the last detail.
 */
#include "catalog_export.h"

#include <QSqlQuery>
#include <QVariant>

#include "sql_exec.h"

namespace Kerfmate {

int32_t CatalogGoodCount(const QSqlDatabase& db) {
    QSqlQuery q = RunSql(db, "SELECT COUNT(*) FROM goods_base");
    return q.next() ? q.value(0).toInt() : 0;
}

int32_t NextCatalogGoodId(const QSqlDatabase& db) {
    // COUNT(*) and the highest good_id are compared as plain values: ids 1, 2, 3, 4, 6 give MAX(5,
    // 6) + 1 = 7, and an empty table gives MAX(0, 0) + 1 = 1.
    QSqlQuery q = RunSql(db, "SELECT MAX(COUNT(*), IFNULL(MAX(good_id), 0)) + 1 FROM goods_base");
    return q.next() ? q.value(0).toInt() : 1;
}

std::optional<int32_t> FindCatalogGoodByName(const QSqlDatabase& db, const QString& name) {
    QSqlQuery q = RunSql(db, "SELECT good_id FROM goods_base WHERE name = ? LIMIT 1", {name});
    if (!q.next()) {
        return std::nullopt;
    }
    return q.value(0).toInt();
}

void ExportGoodToCatalog(const QSqlDatabase& db, std::optional<int32_t> replace, int32_t new_id,
                         const QString& name, const QString& comment,
                         const QList<StoredDetail>& details) {
    Transaction transaction(db);
    if (replace) {
        // The old details are deleted by the old number before the row is renumbered, so none are
        // left behind under it.
        RunSql(db, "DELETE FROM details_base WHERE good_id = ?", {*replace});
        RunSql(db, "UPDATE goods_base SET good_id = ?, name = ?, comment = ? WHERE good_id = ?",
               {new_id, name, comment, *replace});
    } else {
        RunSql(db, "INSERT INTO goods_base (good_id, name, comment) VALUES (?, ?, ?)",
               {new_id, name, comment});
    }
    int32_t number = 0;
    for (const StoredDetail& d : details) {
        RunSql(db,
               "INSERT INTO details_base (good_id, detail_id, name, width, height, cnt, material, "
               "is_rotatable) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               {new_id, ++number, d.name, d.width, d.height, d.cnt, d.material, d.is_rotatable});
    }
    transaction.Commit();
}

}  // namespace Kerfmate
