#pragma once

#include <QSqlDatabase>
#include <cstdint>

namespace Kerfmate {

// Releases the stock reserved for an order: its rows of materials_requests
// and planes_requests go, and the order's materials_reserved is cleared (when
// its row exists). No transaction of its own, so a caller can make it part of
// a larger write.
void RemoveReservationRows(const QSqlDatabase& db, int32_t order_id);

// The same in a transaction of its own.
void RemoveReservation(const QSqlDatabase& db, int32_t order_id);

}  // namespace Kerfmate
