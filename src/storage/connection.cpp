#include "connection.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

#include "storage_error.h"

namespace Kerfmate {

namespace {

QString NextConnectionName() {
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
    } else if (mode == Mode::ReadWrite) {
        QSqlQuery pragma(db_);
        if (!pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON"))) {
            failure = pragma.lastError().text();
        }
    }
    if (!failure.isEmpty()) {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw StorageError(QStringLiteral("Не удается открыть базу данных \"%1\": %2")
                               .arg(QDir::toNativeSeparators(path), failure),
                           path);
    }
}

Connection::~Connection() {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

}  // namespace Kerfmate
