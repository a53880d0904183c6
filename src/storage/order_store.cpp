/*
 * Saves and loads orders with their goods and details, and the temporary goods of the cutting
 * list. SaveOrder and SaveOrderCopy write the header, then the goods through InsertGoods, then a
 * new save mark, all in one transaction; SaveOrder first checks the opened order's mark under an
 * immediate write lock. The loaders read a good and its details from one joined query through
 * ReadJoinedGood, and use a second query for a good without details.
 */
#include "order_store.h"

#include <QSqlQuery>
#include <QVariant>

#include "date_text.h"
#include "reservations_store.h"
#include "sql_exec.h"

namespace Kerfmate {

namespace {

void InsertGoods(const QSqlDatabase& db, int32_t order_id, const QList<StoredGood>& goods) {
    for (const StoredGood& good : goods) {
        QSqlQuery insert = RunSql(db,
                                  "INSERT INTO goods (good_id, order_id, name, comment, cnt) "
                                  "VALUES (?, ?, ?, ?, ?)",
                                  {order_id, order_id, good.name, good.comment, good.cnt});
        // lastInsertId is the key of the goods row just written. The details store it as their
        // good_id, which LoadOrderGood joins to goods.good_key.
        const QVariant good_key = insert.lastInsertId();
        for (const StoredDetail& d : good.details) {
            // is_processed and processed_count are written as 0 for every detail, so each save
            // starts the details' processing counts afresh.
            RunSql(
                db,
                "INSERT INTO details (detail_id, good_id, good_no, material, width, height, cnt, "
                "is_rotatable, name, to_process, is_processed, processed_count) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)",
                {d.detail_id, good_key, good.good_no, d.material, d.width, d.height, d.cnt,
                 d.is_rotatable, d.name, d.to_process});
        }
    }
}

// Reads a good and its details from a joined query whose columns are: good
// number, good name, good count, good comment, then detail_id, detail name,
// width, height, detail count, material, is_rotatable, to_process. Without
// details the query has the good's four columns only.
std::optional<StoredGood> ReadJoinedGood(QSqlQuery& query, bool with_details = true) {
    // The result stays nullopt when the query gives no row.
    std::optional<StoredGood> good;
    // Each joined row repeats the good's columns, so only the first row fills the good, and every
    // row adds one detail. A good with three details gives three rows, and the result is one good
    // holding three details in query order.
    while (query.next()) {
        if (!good) {
            good.emplace();
            good->good_no = query.value(0).toInt();
            good->name = query.value(1).toString();
            good->cnt = query.value(2).toInt();
            good->comment = query.value(3).toString();
        }
        // A query without details has only four columns, so the loop stops before reading column
        // 4.
        if (!with_details) {
            break;
        }
        StoredDetail d;
        d.detail_id = query.value(4).toInt();
        d.name = query.value(5).toString();
        d.width = query.value(6).toInt();
        d.height = query.value(7).toInt();
        d.cnt = query.value(8).toInt();
        d.material = query.value(9).toString();
        d.is_rotatable = query.value(10).toBool();
        d.to_process = query.value(11).toBool();
        good->details.push_back(d);
    }
    return good;
}

}  // namespace

QList<int32_t> OrderGoodKeys(const QSqlDatabase& db, int32_t order_id) {
    QSqlQuery q =
        RunSql(db, "SELECT good_key, order_id FROM goods WHERE order_id = ? ORDER BY good_key",
               {order_id});
    QList<int32_t> keys;
    while (q.next()) {
        keys.push_back(q.value(0).toInt());
    }
    return keys;
}

std::optional<StoredGood> LoadOrderGood(const QSqlDatabase& db, int32_t order_id,
                                        int32_t good_key) {
    // This is an inner join, so it returns rows only when the good belongs to order_id and has at
    // least one detail. The details come in detail_key order.
    QSqlQuery q = RunSql(db,
                         "SELECT goods.good_id, goods.name, goods.cnt, goods.comment, "
                         "details.detail_id, details.name, details.width, details.height, "
                         "details.cnt, details.material, details.is_rotatable, details.to_process "
                         "FROM goods, details WHERE goods.order_id = ? AND goods.good_key = ? "
                         "AND details.good_id = goods.good_key ORDER BY details.detail_key",
                         {order_id, good_key});
    std::optional<StoredGood> good = ReadJoinedGood(q);
    if (!good) {
        // A good without details: its own row still gives its name and count.
        QSqlQuery row = RunSql(db,
                               "SELECT good_id, name, cnt, comment FROM goods "
                               "WHERE order_id = ? AND good_key = ?",
                               {order_id, good_key});
        good = ReadJoinedGood(row, false);
    }
    return good;
}

std::optional<StoredGood> LoadTemporaryGood(const QSqlDatabase& db, int32_t good_id) {
    // Temporary details refer to their good by good_id itself rather than by a row key, and
    // ordering by rowid keeps them in insertion order.
    QSqlQuery q =
        RunSql(db,
               "SELECT temporary_goods.good_id, temporary_goods.name, temporary_goods.cnt, "
               "temporary_goods.comment, temporary_details.detail_id, "
               "temporary_details.name, temporary_details.width, temporary_details.height, "
               "temporary_details.cnt, temporary_details.material, "
               "temporary_details.is_rotatable, temporary_details.to_process "
               "FROM temporary_goods, temporary_details "
               "WHERE temporary_goods.good_id = ? "
               "AND temporary_details.good_id = temporary_goods.good_id "
               "ORDER BY temporary_details.rowid",
               {good_id});
    std::optional<StoredGood> good = ReadJoinedGood(q);
    if (!good) {
        // A good without details: its own row still gives its name and count.
        QSqlQuery row =
            RunSql(db, "SELECT good_id, name, cnt, comment FROM temporary_goods WHERE good_id = ?",
                   {good_id});
        good = ReadJoinedGood(row, false);
    }
    return good;
}

void ClearTemporaryGoods(const QSqlDatabase& db) {
    Transaction transaction(db);
    RunSql(db, "DELETE FROM temporary_details");
    RunSql(db, "DELETE FROM temporary_goods");
    transaction.Commit();
}

OrderSaveResult SaveOrder(const QSqlDatabase& db, const OrderSave& save) {
    // The save mark is read and written under one write lock, so two copies
    // saving at the same moment cannot both pass the check.
    Transaction transaction(db, Transaction::Start::Immediate);
    OrderSaveResult result;
    // The reservation is released inside the transaction, so the early returns below, which roll
    // back, also restore it.
    if (save.remove_reservation && save.current_id >= 0) {
        ReleaseReservationRows(db, save.current_id);
    }
    OrderRow h = save.header;
    // A current_id below 0 means the order was never saved: its row is appended and there is no
    // mark to check.
    if (save.current_id < 0) {
        result.order_id = InsertOrder(db, h);
    } else {
        // The opened order is found again by its number and acceptance date;
        // when two orders share both, its own row comes first.
        QSqlQuery find = RunSql(
            db,
            "SELECT order_id FROM orders WHERE order_no = ? "
            "AND date(creation_date) = ? "
            "ORDER BY (order_id = ?) DESC, order_id LIMIT 1",
            {h.order_no, IsoDateValue(h.creation_date).toString().left(10), save.current_id});
        // (order_id = ?) is 1 only for the opened row, so sorting it in descending order puts that
        // row first. For example, rows 5 and 9 sharing a number and a day with current_id 9 give
        // 9; when no row has the opened id, the lowest id wins. left(10) keeps the yyyy-MM-dd part
        // of the text, which is compared with date(creation_date).
        if (!find.next()) {
            result.found = false;
            return result;  // rolled back: nothing of this save stays
        }
        result.order_id = find.value(0).toInt();
        // The mark check runs only when the row found is the opened order itself; another order
        // matching the number and the day is updated without it.
        if (result.order_id == save.current_id) {
            const SaveMark stored = ReadSaveMark(db, result.order_id);
            // For example, opened_mark 3 against a stored 4 means one save by another copy
            // happened in between, and `changed` carries that save's mark back to the caller.
            if (stored.number != save.opened_mark) {
                result.changed_elsewhere = true;
                result.changed = stored;
                return result;  // rolled back: the other copy's save stays
            }
        }
        // The goods are replaced whole: the old rows go here, and InsertGoods writes the list
        // again below with new keys.
        RunSql(db, "DELETE FROM goods WHERE goods.order_id = ?", {result.order_id});
        // UpdateOrder finds the row by h.order_id, so h.order_id must hold the id that was found,
        // which can differ from current_id.
        h.order_id = result.order_id;
        UpdateOrder(db, h);
    }
    // This runs after the row is written, so the month's highest number already includes this
    // order; e.g. a new order numbered 12 sets the counter to 13.
    if (save.advance_counter) {
        AdvanceMonthCounter(db, save.today);
    }
    InsertGoods(db, result.order_id, save.goods);
    result.mark = NoteOrderSaved(db, result.order_id);
    transaction.Commit();
    return result;
}

// A copy is always a new row, so no mark is compared and no immediate lock is taken.
// NoteOrderSaved gives it the number after any mark stored for the new id, which is 1 when there
// is none.
int32_t SaveOrderCopy(const QSqlDatabase& db, const OrderRow& header,
                      const QList<StoredGood>& goods, bool advance_counter, const QDate& today) {
    Transaction transaction(db);
    const int32_t order_id = InsertOrder(db, header);
    if (advance_counter) {
        AdvanceMonthCounter(db, today);
    }
    InsertGoods(db, order_id, goods);
    NoteOrderSaved(db, order_id);
    transaction.Commit();
    return order_id;
}

// The good's row is removed and written again under the same good_id, which also fills its
// order_id column. The details refer to that good_id directly, matching the join in
// LoadTemporaryGood.
void SaveTemporaryGood(const QSqlDatabase& db, int32_t good_id, const StoredGood& good) {
    Transaction transaction(db);
    RunSql(db, "DELETE FROM temporary_goods WHERE good_id = ?", {good_id});
    RunSql(db,
           "INSERT INTO temporary_goods (good_id, order_id, name, comment, cnt) "
           "VALUES (?, ?, ?, ?, ?)",
           {good_id, good_id, good.name, good.comment, good.cnt});
    for (const StoredDetail& d : good.details) {
        RunSql(
            db,
            "INSERT INTO temporary_details (detail_id, good_id, good_no, material, width, height, "
            "cnt, is_rotatable, name, to_process, is_processed, processed_count) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)",
            {d.detail_id, good_id, good.good_no, d.material, d.width, d.height, d.cnt,
             d.is_rotatable, d.name, d.to_process});
    }
    transaction.Commit();
}

}  // namespace Kerfmate
