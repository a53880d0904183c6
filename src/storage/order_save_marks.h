#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <cstdint>

namespace Kerfmate {

// Every save of an order is numbered in a table of the program's own,
// order_save_marks, beside the orders table. A copy of the program notes the
// number when it opens an order; when the number has moved on by the time it
// saves, another copy saved the order in between and the save is refused
// instead of overwriting that copy's work.
struct SaveMark {
    int64_t number = 0;  // 0: no save noted (a new database, or an older one)
    QDateTime moment;    // local time of that save; invalid when number is 0
};

// The statement that makes the table; run on every database that can be
// written, since databases made before it lack the table.
QString SaveMarksTableStatement(bool temporary);

SaveMark ReadSaveMark(const QSqlDatabase& db, int32_t order_id);

// Notes a save of the order at `now` and returns its mark. Runs inside the
// caller's transaction.
SaveMark NoteOrderSaved(const QSqlDatabase& db, int32_t order_id,
                        const QDateTime& now = QDateTime::currentDateTime());

}  // namespace Kerfmate
