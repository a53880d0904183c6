#include "sql_exec.h"

#include <QSqlError>

#include "storage_error.h"

namespace Kerfmate {

namespace {

[[noreturn]] void Fail(const QSqlError& error, const QString& sql) {
    throw StorageError(QStringLiteral("Ошибка базы данных: %1\n%2").arg(error.text(), sql));
}

}  // namespace

QSqlQuery Prepare(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        Fail(query.lastError(), sql);
    }
    return query;
}

QSqlQuery RunSql(const QSqlDatabase& db, const QString& sql,
                 std::initializer_list<QVariant> values) {
    QSqlQuery query = Prepare(db, sql);
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    RunSql(query);
    return query;
}

void RunSql(QSqlQuery& query) {
    if (!query.exec()) {
        Fail(query.lastError(), query.lastQuery());
    }
}

Transaction::Transaction(const QSqlDatabase& db) : db_(db) {
    if (!db_.transaction()) {
        throw StorageError(
            QStringLiteral("Не удается начать транзакцию: %1").arg(db_.lastError().text()));
    }
    open_ = true;
}

Transaction::~Transaction() {
    if (open_) {
        db_.rollback();
    }
}

void Transaction::Commit() {
    if (!db_.commit()) {
        throw StorageError(
            QStringLiteral("Не удается завершить транзакцию: %1").arg(db_.lastError().text()));
    }
    open_ = false;
}

}  // namespace Kerfmate
