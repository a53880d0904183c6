/*
 * Keeps one numbered save mark per order in order_save_marks: ReadSaveMark returns the stored
 * number and moment, and NoteOrderSaved adds one to that number and writes the row back with the
 * new moment.
 */
#include "order_save_marks.h"

#include <QSqlQuery>

#include "sql_exec.h"

namespace Kerfmate {

QString SaveMarksTableStatement(bool temporary) {
    // A temporary table cannot refer to the file's orders table; it only
    // stands in while the data is open for viewing.
    return temporary ? QStringLiteral(
                           "CREATE TEMP TABLE IF NOT EXISTS order_save_marks ("
                           "order_id INTEGER PRIMARY KEY, "
                           "save_no INTEGER NOT NULL, "
                           "saved_at DATETIME NOT NULL)")
                     : QStringLiteral(
                           "CREATE TABLE IF NOT EXISTS order_save_marks ("
                           "order_id INTEGER PRIMARY KEY REFERENCES orders (order_id) "
                           "ON DELETE CASCADE ON UPDATE CASCADE, "
                           "save_no INTEGER NOT NULL, "
                           "saved_at DATETIME NOT NULL)");
}

SaveMark ReadSaveMark(const QSqlDatabase& db, int32_t order_id) {
    QSqlQuery row =
        RunSql(db, "SELECT save_no, saved_at FROM order_save_marks WHERE order_id = ?", {order_id});
    SaveMark mark;
    // With no row the number stays 0 and the moment stays invalid, which is the mark of an order
    // that was never saved.
    if (row.next()) {
        mark.number = row.value(0).toLongLong();
        mark.moment = QDateTime::fromString(row.value(1).toString(), Qt::ISODate);
    }
    return mark;
}

SaveMark NoteOrderSaved(const QSqlDatabase& db, int32_t order_id, const QDateTime& now) {
    SaveMark mark;
    // A first save gets 1. The read and the write rely on the caller's transaction, and SaveOrder
    // takes a write lock before doing either.
    mark.number = ReadSaveMark(db, order_id).number + 1;
    mark.moment = now;
    // INSERT OR REPLACE overwrites the row with the same order_id, so the table keeps one mark per
    // order.
    RunSql(db,
           "INSERT OR REPLACE INTO order_save_marks (order_id, save_no, saved_at) "
           "VALUES (?, ?, ?)",
           {order_id, QVariant::fromValue<qlonglong>(mark.number), now.toString(Qt::ISODate)});
    return mark;
}

}  // namespace Kerfmate
