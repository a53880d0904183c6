/*
 * Wraps one SQLite connection under a name taken from a process-wide counter, opens it read-only
 * or read-write and switches foreign keys on. On failure or destruction it closes the connection
 * and drops it from Qt's registry.
 */
#include "connection.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

#include "storage_error.h"

namespace Kerfmate {

namespace {

QString NextConnectionName() {
    // The counter is atomic so connections made on several threads still get distinct names
    // (kerfmate_1, kerfmate_2, ...); addDatabase with a name already in use would replace that
    // connection.
    static std::atomic<int> counter{0};
    return QStringLiteral("kerfmate_%1").arg(++counter);
}

}  // namespace

Connection::Connection(const QString& path, Mode mode) : path_(path), name_(NextConnectionName()) {
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db_.setDatabaseName(path);
    if (mode == Mode::ReadOnly) {
        db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    }
    QString failure;
    if (!db_.open()) {
        failure = db_.lastError().text();
    } else {
        // Switching foreign keys on writes nothing, so read-only connections
        // get them too: their temporary work tables cascade as usual.
        QSqlQuery pragma(db_);
        if (!pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON"))) {
            failure = pragma.lastError().text();
        }
    }
    if (!failure.isEmpty()) {
        db_.close();
        // The handle is emptied before removeDatabase so this object holds no reference to the
        // connection being removed; the destructor keeps the same order.
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw StorageError(QStringLiteral("Не удается открыть базу данных \"%1\". Проверьте, "
                                          "доступна ли папка с данными.")
                               .arg(QDir::toNativeSeparators(path)),
                           path, failure);
    }
}

Connection::~Connection() {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

}  // namespace Kerfmate
