/*
 * Builds the work table details_to_process from the cutting list and reads it back per material.
 * FillWorkTable empties and refills the table in one transaction, choosing an insert helper by
 * each included entry's kind. The readers then return material names, missing materials and rows
 * in rowid order, which is the order the fill wrote them. The table must be filled before it is
 * read, since nothing here refreshes it.
 */
#include "cutting_work_table.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "detail_record.h"
#include "sql_exec.h"

namespace Kerfmate {

namespace {

void InsertOrderDetails(const QSqlDatabase& db, int32_t order_id) {
    // The order id is bound twice: once as the value stored in order_id, once to pick the goods. A
    // detail with cnt 2 in a good with cnt 3 gives a row with cnt 6; rows come grouped by good,
    // and within a good in detail_key order.
    RunSql(db,
           "INSERT INTO details_to_process (detail_id, good_id, good_no, order_id, material, "
           "width, height, cnt, is_rotatable, name, comment, good_name, to_process) "
           "SELECT detail_id, details.good_id, good_no, ?, material, width, height, "
           "details.cnt * goods.cnt, is_rotatable, details.name, details.comment, goods.name, "
           "to_process FROM details, goods "
           "WHERE details.good_id = goods.good_key AND goods.order_id = ? "
           "ORDER BY goods.good_key, details.detail_key",
           {order_id, order_id});
}

void InsertGoodDetails(const QSqlDatabase& db, int32_t good_id) {
    // good_no and order_id are written as 0 because these rows come from a temporary good, not an
    // order; ordering by rowid keeps the temporary details in their insert order.
    RunSql(db,
           "INSERT INTO details_to_process (detail_id, good_id, good_no, order_id, material, "
           "width, height, cnt, is_rotatable, name, comment, good_name, to_process) "
           "SELECT detail_id, temporary_details.good_id, 0, 0, material, width, height, "
           "temporary_details.cnt * temporary_goods.cnt, is_rotatable, temporary_details.name, "
           "temporary_details.comment, temporary_goods.name, to_process "
           "FROM temporary_details, temporary_goods "
           "WHERE temporary_details.good_id = temporary_goods.good_id "
           "AND temporary_goods.good_id = ? ORDER BY temporary_details.rowid",
           {good_id});
}

void InsertSingleDetail(const QSqlDatabase& db, const Vardel::DSDetail& d) {
    // good_id and order_id are 0, and the columns not named here take their defaults.
    RunSql(db,
           "INSERT INTO details_to_process (detail_id, good_id, order_id, material, width, "
           "height, cnt, is_rotatable, name) VALUES (?, 0, 0, ?, ?, ?, ?, ?, ?)",
           {d.detail_id, ToQ(d.material), d.width, d.height, d.cnt, d.is_rotatable, ToQ(d.name)});
}

std::vector<WorkTableDetail> ReadWorkTableRows(QSqlQuery& query) {
    std::vector<WorkTableDetail> rows;
    while (query.next()) {
        const QSqlRecord record = query.record();
        WorkTableDetail row;
        row.detail = DetailFromRecord(record);
        row.width = record.value(QStringLiteral("width")).toLongLong();
        row.height = record.value(QStringLiteral("height")).toLongLong();
        row.cnt = record.value(QStringLiteral("cnt")).toLongLong();
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

void FillWorkTable(const QSqlDatabase& db, const Vardel::CuttingList& list) {
    Transaction transaction(db);
    RunSql(db, "DELETE FROM details_to_process");
    for (const Vardel::DSRoot& entry : list.Entries()) {
        if (!entry.include) {
            continue;
        }
        if (entry.kind == Vardel::kKindOrder) {
            InsertOrderDetails(db, entry.id);
        } else if (entry.kind == Vardel::kKindGood) {
            InsertGoodDetails(db, entry.id);
        } else if (entry.kind == Vardel::kKindDetail) {
            // The cast relies on entries of kind kKindDetail being DSDetail objects; entries of
            // any other kind are skipped.
            InsertSingleDetail(db, static_cast<const Vardel::DSDetail&>(entry));
        }
    }
    transaction.Commit();
}

void DeleteTemporaryGood(const QSqlDatabase& db, int32_t good_id) {
    RunSql(db, "DELETE FROM temporary_goods WHERE good_id = ?", {good_id});
}

QStringList MissingMaterials(const QSqlDatabase& db) {
    // GROUP BY lists each missing name once, and ORDER BY MIN(rowid) puts the names in order of
    // first appearance. A NULL material makes NOT IN unknown, so such rows are not listed here;
    // WorkTableDetailsWithoutMaterial reports them.
    QSqlQuery query = RunSql(db,
                             "SELECT material FROM details_to_process "
                             "WHERE material NOT IN (SELECT name FROM materials) "
                             "GROUP BY material ORDER BY MIN(rowid)");
    QStringList names;
    while (query.next()) {
        names.push_back(query.value(0).toString());
    }
    return names;
}

std::vector<std::string> WorkTableMaterials(const QSqlDatabase& db) {
    QSqlQuery query = RunSql(db,
                             "SELECT DISTINCT materials.material_id, materials.name "
                             "FROM materials, details_to_process "
                             "WHERE details_to_process.material = materials.name "
                             "ORDER BY materials.material_id");
    std::vector<std::string> names;
    while (query.next()) {
        names.push_back(ToStd(query.value(1)));
    }
    return names;
}

std::vector<WorkTableDetail> WorkTableDetails(const QSqlDatabase& db, const std::string& material) {
    // SELECT * gives the record every column that DetailFromRecord reads.
    QSqlQuery query = RunSql(
        db, "SELECT * FROM details_to_process WHERE material = ? ORDER BY rowid", {ToQ(material)});
    return ReadWorkTableRows(query);
}

std::vector<WorkTableDetail> WorkTableDetailsWithoutMaterial(const QSqlDatabase& db) {
    QSqlQuery query =
        RunSql(db, "SELECT * FROM details_to_process WHERE material IS NULL ORDER BY rowid");
    return ReadWorkTableRows(query);
}

}  // namespace Kerfmate
