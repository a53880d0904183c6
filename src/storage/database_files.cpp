#include "database_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <functional>

#include "connection.h"
#include "demo_content.h"
#include "reference_rows.h"
#include "schema.h"
#include "sql_exec.h"
#include "storage_error.h"
#include "stored_settings.h"

namespace Kerfmate {

namespace {

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QSet<QString> SchemaObjectsIn(const QString& path) {
    Connection connection(path, Connection::Mode::ReadOnly);
    QSqlQuery query(connection.db());
    if (!query.exec(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view')"))) {
        throw StorageError(QStringLiteral("Файл \"%1\" не удается прочитать как базу данных: %2. "
                                          "Файл оставлен без изменений.")
                               .arg(Shown(path), query.lastError().text()),
                           path);
    }
    QSet<QString> names;
    while (query.next()) {
        names.insert(query.value(0).toString().toLower());
    }
    return names;
}

void RemoveDatabaseFile(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// Makes the file at path, refusing an existing one, and fills it through
// fill() inside one transaction. Anything that fails removes the file again:
// it is ours, made a moment ago.
void CreateDatabase(const QString& path, const std::function<void(const QSqlDatabase&)>& fill) {
    QFile claim(path);
    if (!claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        const QString reason =
            QFileInfo::exists(path) ? QStringLiteral("файл уже существует") : claim.errorString();
        throw StorageError(
            QStringLiteral("Не удается создать базу данных \"%1\": %2.").arg(Shown(path), reason),
            path);
    }
    claim.close();
    try {
        Connection connection(path, Connection::Mode::ReadWrite);
        Transaction transaction(connection.db());
        fill(connection.db());
        transaction.Commit();
    } catch (const StorageError& e) {
        RemoveDatabaseFile(path);
        throw StorageError(QStringLiteral("Не удается создать базу данных \"%1\": %2")
                               .arg(Shown(path), e.message()),
                           path);
    } catch (...) {
        RemoveDatabaseFile(path);
        throw;
    }
}

void RunAll(const QSqlDatabase& db, const QStringList& statements) {
    for (const QString& sql : statements) {
        RunSql(db, sql);
    }
}

}  // namespace

QString MainDatabasePath(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(kMainDatabaseFile));
}

QString ReportingDatabasePath(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(kReportingDatabaseFile));
}

QString DefaultDatabaseFolder() {
    const QString program_folder = QCoreApplication::applicationDirPath();
    if (QFileInfo(program_folder).isWritable()) {
        return program_folder;
    }
    const QString data_folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data_folder);
    return data_folder;
}

void CheckExistingDatabase(const QString& path, const QStringList& required_objects) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw StorageError(QStringLiteral("Не удается прочитать файл базы данных \"%1\": %2.")
                               .arg(Shown(path), file.errorString()),
                           path);
    }
    static const QByteArray kSqliteHeader("SQLite format 3\0", 16);
    if (file.read(kSqliteHeader.size()) != kSqliteHeader) {
        throw StorageError(QStringLiteral("Файл \"%1\" не является базой данных SQLite или "
                                          "поврежден. Файл оставлен без изменений.")
                               .arg(Shown(path)),
                           path);
    }
    file.close();

    const QSet<QString> present = SchemaObjectsIn(path);
    QStringList missing;
    for (const QString& name : required_objects) {
        if (!present.contains(name.toLower())) {
            missing.append(name);
        }
    }
    if (missing.size() == required_objects.size()) {
        throw StorageError(QStringLiteral("Файл \"%1\" не является базой данных программы. "
                                          "Файл оставлен без изменений.")
                               .arg(Shown(path)),
                           path);
    }
    if (!missing.isEmpty()) {
        throw StorageError(QStringLiteral("В базе данных \"%1\" нет таблиц: %2. "
                                          "Файл оставлен без изменений.")
                               .arg(Shown(path), missing.join(QStringLiteral(", "))),
                           path);
    }
}

void CreateMainDatabase(const QString& path) {
    CreateDatabase(path, [](const QSqlDatabase& db) {
        RunAll(db, MainSchemaStatements());
        InsertReferenceRows(db);
        InsertFirstStartSettings(db);
        InsertDemoContent(db);
    });
}

void CreateReportingDatabase(const QString& path) {
    CreateDatabase(path, [](const QSqlDatabase& db) { RunAll(db, ReportingSchemaStatements()); });
}

void CreateDatabaseFiles(const QString& folder) {
    const QString main_path = MainDatabasePath(folder);
    const QString reporting_path = ReportingDatabasePath(folder);
    for (const QString& path : {main_path, reporting_path}) {
        if (QFileInfo::exists(path)) {
            throw StorageError(QStringLiteral("Файл \"%1\" уже существует; он оставлен без "
                                              "изменений, базы данных не созданы.")
                                   .arg(Shown(path)),
                               path);
        }
    }
    if (!QDir().mkpath(folder)) {
        throw StorageError(QStringLiteral("Не удается создать папку \"%1\".").arg(Shown(folder)),
                           folder);
    }
    CreateMainDatabase(main_path);
    try {
        CreateReportingDatabase(reporting_path);
    } catch (...) {
        RemoveDatabaseFile(main_path);
        throw;
    }
}

}  // namespace Kerfmate
