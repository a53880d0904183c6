/*
 * Releases an order's reserved stock by deleting its request rows and clearing its
 * materials_reserved flag, either inside a caller's transaction or in one of its own.
 */
#include "order_reservation.h"

#include "sql_exec.h"

namespace Kerfmate {

void RemoveReservationRows(const QSqlDatabase& db, int32_t order_id) {
    RunSql(db, "DELETE FROM materials_requests WHERE order_id = ?", {order_id});
    RunSql(db, "DELETE FROM planes_requests WHERE order_id = ?", {order_id});
    RunSql(db, "UPDATE orders SET materials_reserved = 0 WHERE order_id = ?", {order_id});
}

void RemoveReservation(const QSqlDatabase& db, int32_t order_id) {
    Transaction transaction(db);
    RemoveReservationRows(db, order_id);
    transaction.Commit();
}

}  // namespace Kerfmate
