#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <cstdint>

namespace Kerfmate {

// Order numbers start again at 1 every calendar month.

// The highest order_no among the orders accepted on or after the first day of
// the month of `today` (0 when there is none).
int32_t HighestOrderNumberOfMonth(const QSqlDatabase& db, const QDate& today);

// The next order number of the month of `today`.
int32_t NextOrderNumber(const QSqlDatabase& db, const QDate& today);

// Records the month's next free number in order_counter after the first save
// of a new order: the month's row gets the highest number + 1; when the month
// has no order at all a row with 1 is added. The caller runs it inside the
// save's transaction.
void AdvanceMonthCounter(const QSqlDatabase& db, const QDate& today);

}  // namespace Kerfmate
