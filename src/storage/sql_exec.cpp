/*
 * Runs SQL through Qt on SQLite connections and turns every failure into a StorageError whose
 * message is chosen by SQLite's result code. Prepare makes a forward-only query, and RunSql
 * prepares, binds positional values and executes. Both pass failures to Fail, which builds the
 * error through DatabaseFailure with the connection's file name. Transaction begins on
 * construction, commits only through an explicit COMMIT statement, and rolls back in its
 * destructor when Commit was not reached.
 */
#include "sql_exec.h"

#include <QFileInfo>
#include <QSqlError>

#include "storage_error.h"

namespace Kerfmate {

namespace {

// The file name of the connection's database, for messages.
QString ShownName(const QSqlDatabase* db) {
    // Keeps only the file name, not the folder. A null connection, as RunSql on a bare query
    // passes, gives an empty name, so the message speaks of the database without naming it.
    return db == nullptr ? QString() : QFileInfo(db->databaseName()).fileName();
}

// Never returns, so callers need nothing after it.
[[noreturn]] void Fail(const QSqlError& error, const QString& sql, const QSqlDatabase* db) {
    throw DatabaseFailure(error, sql, ShownName(db));
}

// Runs a prepared and bound query; the connection names the file in messages.
void RunPrepared(QSqlQuery& query, const QSqlDatabase* db) {
    if (!query.exec()) {
        Fail(query.lastError(), query.lastQuery(), db);
    }
}

}  // namespace

StorageError DatabaseFailure(const QSqlError& error, const QString& sql, const QString& file) {
    const QString base = file.isEmpty() ? QStringLiteral("база данных")
                                        : QStringLiteral("база данных \"%1\"").arg(file);
    // The details hold the driver's text and, when known, the statement after a blank line.
    const QString details =
        sql.isEmpty() ? error.text() : error.text() + QStringLiteral("\n\n") + sql;
    // SQLite's result code; extended codes carry the primary one in the low byte.
    switch (error.nativeErrorCode().toInt() & 0xFF) {
        // Only the read-only, busy and damaged cases set a Kind; disk full, I/O and all other
        // codes keep StorageError's default kind.
        case 8:  // SQLITE_READONLY
            return StorageError(
                QStringLiteral("Изменения не сохранены: %1 открыта только для чтения. Если "
                               "программа запущена только для просмотра, сохранить изменения "
                               "нельзя; иначе попросите администратора дать право на запись в "
                               "папку с данными и запустите программу снова.")
                    .arg(base),
                file, details, StorageError::Kind::ReadOnly);
        // An extended code keeps its primary code in the low byte: 517 is 2*256+5, so it lands
        // here like a plain 5.
        case 5:  // SQLITE_BUSY
        case 6:  // SQLITE_LOCKED
            return StorageError(QStringLiteral("Действие не выполнено: %1 занята другой программой "
                                               "или другой копией этой программы. Повторите "
                                               "действие через несколько секунд.")
                                    .arg(base),
                                file, details, StorageError::Kind::Busy);
        case 11:  // SQLITE_CORRUPT
        case 26:  // SQLITE_NOTADB
            return StorageError(QStringLiteral("Действие не выполнено: %1 повреждена. Закройте "
                                               "программу и восстановите файл из резервной копии.")
                                    .arg(base),
                                file, details, StorageError::Kind::Damaged);
        case 13:  // SQLITE_FULL
            return StorageError(QStringLiteral("Действие не выполнено: на диске не хватает места "
                                               "(%1). Освободите место на диске и повторите "
                                               "действие.")
                                    .arg(base),
                                file, details);
        case 10:  // SQLITE_IOERR
        case 14:  // SQLITE_CANTOPEN
            return StorageError(QStringLiteral("Действие не выполнено: не удается прочитать или "
                                               "записать файл (%1). Проверьте, доступна ли папка с "
                                               "данными (например, подключен ли сетевой диск), и "
                                               "повторите действие.")
                                    .arg(base),
                                file, details);
        // Any other code, including 0 from an empty native code, names the file only when one is
        // known.
        default:
            return StorageError(
                QStringLiteral("Действие не выполнено: ошибка при работе с базой "
                               "данных%1. Повторите его; если ошибка повторится, "
                               "сообщите о ней, приложив текст из раздела "
                               "\"Подробнее\".")
                    .arg(file.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(file)),
                file, details);
    }
}

// Forward-only is set before execution, so results are read once in order with next() without
// being buffered for scrolling back.
QSqlQuery Prepare(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The given text goes into the message, because the statement never got prepared.
    if (!query.prepare(sql)) {
        Fail(query.lastError(), sql, &db);
    }
    return query;
}

QSqlQuery RunSql(const QSqlDatabase& db, const QString& sql,
                 std::initializer_list<QVariant> values) {
    QSqlQuery query = Prepare(db, sql);
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    RunPrepared(query, &db);
    return query;
}

// No connection is at hand, so the error carries no file name.
void RunSql(QSqlQuery& query) {
    RunPrepared(query, nullptr);
}

// db_ is a copy of the QSqlDatabase handle, which refers to the same connection as db.
Transaction::Transaction(const QSqlDatabase& db, Start start) : db_(db) {
    if (start == Start::Immediate) {
        // Qt's transaction() begins a deferred transaction; this one takes the
        // write lock at once.
        QSqlQuery begin(db_);
        if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            Fail(begin.lastError(), QStringLiteral("BEGIN IMMEDIATE"), &db_);
        }
    } else if (!db_.transaction()) {
        Fail(db_.lastError(), QStringLiteral("BEGIN"), &db_);
    }
    // Set only after a successful begin. If the constructor throws, no destructor runs, so nothing
    // is rolled back.
    open_ = true;
}

// Any rollback error is ignored, because this runs during unwinding and must not throw.
Transaction::~Transaction() {
    if (open_) {
        db_.rollback();
    }
}

void Transaction::Commit() {
    // Through a query rather than Qt's commit(), whose error loses SQLite's
    // result code: a commit that finds the disk full must say so.
    QSqlQuery commit(db_);
    if (!commit.exec(QStringLiteral("COMMIT"))) {
        Fail(commit.lastError(), QStringLiteral("COMMIT"), &db_);
    }
    // Cleared only after success, so a failed COMMIT leaves open_ set and the destructor rolls
    // back.
    open_ = false;
}

}  // namespace Kerfmate
