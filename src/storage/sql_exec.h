#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <string>

#include "storage_error.h"

class QSqlError;

namespace Kerfmate {

// The error to throw for a failed statement: a plain message chosen by
// SQLite's result code (read-only, busy, damaged, disk full, ...) that says
// what to do, with the driver's text and the statement as details. file is
// the database file's name for the message (may be empty).
StorageError DatabaseFailure(const QSqlError& error, const QString& sql, const QString& file);

// Prepares a statement on the connection; throws StorageError (see
// DatabaseFailure) when the text is refused.
QSqlQuery Prepare(const QSqlDatabase& db, const QString& sql);

// Prepares a statement, binds the values to its ? placeholders in order and
// runs it; throws StorageError (see DatabaseFailure) on failure.
QSqlQuery RunSql(const QSqlDatabase& db, const QString& sql,
                 std::initializer_list<QVariant> values = {});

// Runs an already prepared and bound query; throws StorageError on failure.
void RunSql(QSqlQuery& query);

// UTF-8 text of the core records to and from Qt strings and values.
inline QString ToQ(const std::string& text) {
    return QString::fromStdString(text);
}
inline std::string ToStd(const QVariant& value) {
    return value.toString().toStdString();
}

// One transaction on a connection: committed by Commit(), rolled back when
// the object goes away uncommitted (an exception left the block).
class Transaction {
public:
    // Deferred takes the write lock at the first write; Immediate at once, so
    // that what the transaction reads cannot change before it writes.
    enum class Start { Deferred, Immediate };

    explicit Transaction(const QSqlDatabase& db, Start start = Start::Deferred);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    QSqlDatabase db_;
    bool open_ = false;
};

}  // namespace Kerfmate
