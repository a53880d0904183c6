#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "order_entries.h"

namespace Kerfmate {

// The status texts the program itself writes.
inline constexpr const char* kStatusInDevelopment = "В разработке";
inline constexpr const char* kStatusInProduction = "В производстве";

// One row of table orders. Dates are days as in the order records.
struct OrderRow {
    int32_t order_id = -1;
    int32_t order_no = 0;
    std::string name;
    double creation_date = 0;
    double completion_date = 0;  // 0: none
    std::string customer;
    std::string status;
    std::string comment;
    bool sample_flag = false;
    bool materials_reserved = false;
};

// The order as an entry of the order model; it is in production exactly
// when its status says so.
Vardel::DSOrder ToOrderEntry(const OrderRow& row);

// Every order, oldest first (by creation date).
std::vector<OrderRow> ReadOrders(const QSqlDatabase& db);

std::optional<OrderRow> ReadOrder(const QSqlDatabase& db, int32_t order_id);

// The first order with that number accepted on that day (the time of day is
// not compared).
std::optional<int32_t> FindOrder(const QSqlDatabase& db, int32_t order_no, double creation_date);

// Appends a row with every field but order_id and returns the new order_id.
int32_t InsertOrder(const QSqlDatabase& db, const OrderRow& row);

// Writes number, dates, customer, status, name and comment of the row with
// row.order_id; the flags are left alone.
void UpdateOrder(const QSqlDatabase& db, const OrderRow& row);

// The texts the orders list lets the user correct in place.
void UpdateOrderTexts(const QSqlDatabase& db, int32_t order_id, const std::string& name,
                      const std::string& customer, const std::string& comment);

// Deletes the order; its goods, details, reservations and production maps go
// with it.
void DeleteOrder(const QSqlDatabase& db, int32_t order_id);

// Deletes the goods of an order (and their details) before they are saved anew.
void DeleteOrderGoods(const QSqlDatabase& db, int32_t order_id);

// Order numbers start again at 1 every month: the next number is one more
// than the highest number of the orders accepted since the first of today's
// month.
int32_t NextOrderNumber(const QSqlDatabase& db, const QDate& today);

// Records the next free number of today's month in order_counter: updates the
// month's row when the month has orders, else adds a row with 1.
void AdvanceMonthCounter(const QSqlDatabase& db, const QDate& today);

// Releases the stock reserved for the order and clears its flag, in one
// transaction.
void RemoveReservation(const QSqlDatabase& db, int32_t order_id);

}  // namespace Kerfmate
