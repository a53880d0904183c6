/*
 * Turns the maps of an order's jobs into reservation rows: UsedSheets sorts each map's sheet into
 * stored pieces or whole sheets by looking it up in table planes, ReserveMaterials replaces the
 * order's earlier rows with those totals, and ReleaseReservationRows clears them inside the
 * caller's transaction.
 */
#include "reservations_store.h"

#include <QSqlQuery>

#include "sql_exec.h"

namespace Kerfmate {

namespace {

bool IsStoredSheet(const QSqlDatabase& db, const std::string& material,
                   const Vardel::plane& sheet) {
    QSqlQuery query =
        RunSql(db,
               "SELECT EXISTS (SELECT 1 FROM planes WHERE plane_key = ? "
               "AND material = ? AND width = ? AND height = ? AND is_crap = ?)",
               {sheet.plane_key, ToQ(material), sheet.width, sheet.height, sheet.is_crap});
    return query.next() && query.value(0).toBool();
}

}  // namespace

SheetUse UsedSheets(const QSqlDatabase& db, const std::vector<ProductionJob>& jobs) {
    SheetUse use;
    for (const ProductionJob& job : jobs) {
        for (const Vardel::TKZMap& map : job.maps) {
            if (IsStoredSheet(db, job.material, map.sheet)) {
                // Each map adds its repeat count: two maps of one stored sheet with repeat counts
                // 2 and 3 reserve 5 pieces of that plane_key.
                use.stored_sheets[map.sheet.plane_key] += map.repeat_count;
            } else {
                use.whole_sheets[job.material] += map.repeat_count;
            }
        }
    }
    return use;
}

void ReserveMaterials(const QSqlDatabase& db, int32_t order_id,
                      const std::vector<ProductionJob>& jobs) {
    // UsedSheets runs inside the transaction, so the lookups in planes and the rows written from
    // them belong to the same transaction.
    Transaction transaction(db, Transaction::Start::Immediate);
    const SheetUse use = UsedSheets(db, jobs);
    // Releasing clears the old rows and the flag; the flag is set again only after the inserts, so
    // an order with no maps ends with no rows yet marked reserved.
    ReleaseReservationRows(db, order_id);
    for (const auto& [material, sheets] : use.whole_sheets) {
        RunSql(db, "INSERT INTO materials_requests (order_id, material_name, cnt) VALUES (?, ?, ?)",
               {order_id, ToQ(material), sheets});
    }
    for (const auto& [plane_key, pieces] : use.stored_sheets) {
        RunSql(db, "INSERT INTO planes_requests (order_id, plane_id, cnt) VALUES (?, ?, ?)",
               {order_id, plane_key, pieces});
    }
    RunSql(db, "UPDATE orders SET materials_reserved = 1 WHERE order_id = ?", {order_id});
    transaction.Commit();
}

void ReleaseReservationRows(const QSqlDatabase& db, int32_t order_id) {
    RunSql(db, "DELETE FROM materials_requests WHERE order_id = ?", {order_id});
    RunSql(db, "DELETE FROM planes_requests WHERE order_id = ?", {order_id});
    RunSql(db, "UPDATE orders SET materials_reserved = 0 WHERE order_id = ?", {order_id});
}

}  // namespace Kerfmate
