#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <cstdint>
#include <optional>

#include "order_save_marks.h"
#include "orders_table.h"

namespace Kerfmate {

// One detail of a good as the order page saves and loads it.
struct StoredDetail {
    int32_t detail_id = 0;  // position within the good, 1-based
    QString name;
    int32_t width = 0;   // "Длина", mm
    int32_t height = 0;  // "Ширина", mm
    int32_t cnt = 0;
    QString material;
    bool is_rotatable = true;
    bool to_process = true;
};

// One good of an order (or a temporary good of the cutting list).
struct StoredGood {
    int32_t good_no = 0;  // saving: position within the order; loading: column good_id
    QString name;
    int32_t cnt = 1;
    QString comment;
    QList<StoredDetail> details;
};

// The good_key of every good of an order, in the order they were saved.
QList<int32_t> OrderGoodKeys(const QSqlDatabase& db, int32_t order_id);

// A good of a saved order with its details; a good without details comes
// with its own name, count and comment. nullopt when there is no such good.
std::optional<StoredGood> LoadOrderGood(const QSqlDatabase& db, int32_t order_id, int32_t good_key);

// A temporary good of the cutting list with its details (a good without
// details comes with its own name, count and comment); nullopt as above.
std::optional<StoredGood> LoadTemporaryGood(const QSqlDatabase& db, int32_t good_id);

// Empties temporary_goods and temporary_details.
void ClearTemporaryGoods(const QSqlDatabase& db);

// What saving the open order does in the database.
struct OrderSave {
    int32_t current_id = -1;          // -1: a new order, a row is appended
    OrderRow header;                  // order_no .. comment are written
    QList<StoredGood> goods;          // replace the goods of the order
    bool remove_reservation = false;  // release the order's reservation first
    bool advance_counter = false;     // the first save of a new number
    QDate today;
    int64_t opened_mark = 0;  // the order's save mark when it was opened or last saved
};

struct OrderSaveResult {
    bool found = true;      // false: the opened order's row is gone, nothing was written
    int32_t order_id = -1;  // the order's id after saving
    // True when another copy of the program saved the order after opened_mark:
    // nothing was written, `changed` tells when that save happened.
    bool changed_elsewhere = false;
    SaveMark changed;
    SaveMark mark;  // the order's save mark after this save
};

// Saves the open order in one transaction: a new order appends its row; an
// opened one is found again by number and acceptance date (its own row first
// when two orders share both), its goods are replaced and its row updated.
// When that row is not found, or the order was saved by another copy of the
// program since opened_mark, nothing is written at all. Every save notes a new
// save mark. Throws StorageError on a database failure, after rolling back.
OrderSaveResult SaveOrder(const QSqlDatabase& db, const OrderSave& save);

// Saves a copy of an order as a new row with its goods (and its first save
// mark), in one transaction; returns the new order_id.
int32_t SaveOrderCopy(const QSqlDatabase& db, const OrderRow& header,
                      const QList<StoredGood>& goods, bool advance_counter, const QDate& today);

// Replaces a temporary good of the cutting list (the good edited on the order
// page) with the given one, in one transaction.
void SaveTemporaryGood(const QSqlDatabase& db, int32_t good_id, const StoredGood& good);

}  // namespace Kerfmate
