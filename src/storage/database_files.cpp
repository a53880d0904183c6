/*
 * Decides where the databases live, checks existing files and makes new ones so that a file under
 * the real name is never half-written. CreateDatabase claims a file under the creation name, fills
 * it through a Connection inside one Transaction, closes it and renames it into place, removing
 * the claimed file on any failure. A step hook, kept in a function-local static, lets tests throw
 * between those steps. CreateDatabaseFiles hands the folder to TMainDM::Connect for the locking,
 * cleanup, checking and creating.
 */
#include "database_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "connection.h"
#include "demo_content.h"
#include "main_dm.h"
#include "order_save_marks.h"
#include "production_layouts.h"
#include "program_files.h"
#include "reference_rows.h"
#include "schema.h"
#include "sql_exec.h"
#include "storage_error.h"
#include "stored_settings.h"

namespace Kerfmate {

namespace {

std::function<void()>& StepHook() {
    static std::function<void()> hook;
    return hook;
}

void CreationStep() {
    // An empty hook, the default, makes every step do nothing.
    if (StepHook()) {
        StepHook()();
    }
}

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

void RemoveWithJournal(const QString& path) {
    // Removal failures are ignored, since a missing file is the usual case.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// Renames the finished file to its real name. The rename is atomic, so the
// real name never shows a half-written file; an existing file is never
// replaced.
void MoveIntoPlace(const QString& from, const QString& to) {
    // std::rename may replace an existing target, so the name is checked first.
    if (QFileInfo::exists(to)) {
        throw StorageError(QStringLiteral("файл уже существует."), to);
    }
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        throw StorageError(QStringLiteral("файл не удается переименовать (%1).")
                               .arg(QString::fromLocal8Bit(std::strerror(errno))),
                           to);
    }
}

// Makes the database at path under its creation name, fills it through
// fill() inside one transaction and renames it into place. Anything that
// fails removes the half-made file: it is ours, made a moment ago.
void CreateDatabase(const QString& path, const std::function<void(const QSqlDatabase&)>& fill) {
    const QString temporary = CreationPath(path);
    const auto failed = [&path](const QString& reason, const QString& details = {}) {
        return StorageError(
            QStringLiteral("Не удается создать базу данных \"%1\": %2").arg(Shown(path), reason),
            path, details);
    };
    if (QFileInfo::exists(path)) {
        throw failed(QStringLiteral("файл уже существует."));
    }
    // Leftovers of an earlier interrupted creation are cleared first, because the claim below
    // refuses an existing file.
    RemoveWithJournal(temporary);
    QFile claim(temporary);
    // NewOnly fails if the file appeared in the meantime, so the cleanup below only ever removes a
    // file this call made. SQLite opens the empty file closed here as an empty database.
    if (!claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        throw failed(claim.errorString() + QLatin1Char('.'));
    }
    claim.close();
    CreationStep();
    try {
        {
            Connection connection(temporary, Connection::Mode::ReadWrite);
            Transaction transaction(connection.db());
            fill(connection.db());
            CreationStep();
            transaction.Commit();
            CreationStep();
        }
        CreationStep();
        MoveIntoPlace(temporary, path);
        CreationStep();
    } catch (const StorageError& e) {
        RemoveWithJournal(temporary);
        throw failed(e.message(), e.detailText());
    } catch (...) {
        RemoveWithJournal(temporary);
        throw;
    }
}

void RunAll(const QSqlDatabase& db, const QStringList& statements) {
    for (const QString& sql : statements) {
        RunSql(db, sql);
    }
}

}  // namespace

DataLocation ChooseDataLocation(const QString& program_folder, const QString& user_folder,
                                bool installed) {
    // For example, an installed program in a writable folder without databases still uses the user
    // folder, while a writable build folder without databases uses itself.
    if (HoldsDatabases(program_folder) || (!installed && QFileInfo(program_folder).isWritable())) {
        return {program_folder, false};
    }
    return {user_folder, true};
}

DataLocation DefaultDataLocation() {
    const ProgramFiles program = RunningProgramFiles();
    return ChooseDataLocation(program.program_folder, UserDataFolder(), program.installed);
}

bool HoldsDatabases(const QString& folder) {
    return QFileInfo::exists(MainDatabasePath(folder)) ||
           QFileInfo::exists(ReportingDatabasePath(folder));
}

QString MainDatabasePath(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(kMainDatabaseFile));
}

QString ReportingDatabasePath(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(kReportingDatabaseFile));
}

QString CreationPath(const QString& path) {
    return path + QStringLiteral(".creating");
}

QStringList RemoveCreationLeftovers(const QString& folder) {
    QStringList removed;
    for (const QString& path : {MainDatabasePath(folder), ReportingDatabasePath(folder)}) {
        const QString temporary = CreationPath(path);
        // Only files that existed and were removed are returned; a file that could not be removed
        // stays in place and is not listed.
        for (const QString& leftover : {temporary, temporary + QStringLiteral("-journal")}) {
            if (QFileInfo::exists(leftover) && QFile::remove(leftover)) {
                removed << leftover;
            }
        }
    }
    return removed;
}

void CheckDatabaseFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw StorageError(QStringLiteral("Не удается прочитать файл базы данных \"%1\". "
                                          "Проверьте, доступна ли папка с данными и есть ли право "
                                          "на чтение файла, и запустите программу снова.")
                               .arg(Shown(path)),
                           path, file.errorString());
    }
    static const QByteArray kSqliteHeader("SQLite format 3\0", 16);
    // The 16 bytes include the trailing NUL of the SQLite header. A shorter file, an empty one
    // included, reads fewer bytes and is reported as Damaged.
    if (file.read(kSqliteHeader.size()) != kSqliteHeader) {
        throw StorageError(
            QStringLiteral("Файл \"%1\" поврежден или не является базой данных: программа не "
                           "может с ним работать. Файл оставлен без изменений. Восстановите его "
                           "из резервной копии или, чтобы начать работу с новой базой данных, "
                           "переместите этот файл в другую папку и запустите программу снова: "
                           "она создаст новую базу данных.")
                .arg(Shown(path)),
            path, {}, StorageError::Kind::Damaged);
    }
}

void CreateMainDatabase(const QString& path) {
    // All of these run inside the one transaction CreateDatabase opens, so a failure even in the
    // demo content leaves no file behind.
    CreateDatabase(path, [](const QSqlDatabase& db) {
        RunAll(db, MainSchemaStatements());
        RunSql(db, SaveMarksTableStatement(false));
        RunSql(db, ProductionLayoutsTableStatement(false));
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
    // Two existing files are refused at once; with one or none, the connect below completes the
    // folder.
    if (QFileInfo::exists(main_path) && QFileInfo::exists(reporting_path)) {
        throw StorageError(QStringLiteral("Базы данных \"%1\" и \"%2\" уже существуют; они "
                                          "оставлены без изменений.")
                               .arg(Shown(main_path), Shown(reporting_path)),
                           main_path);
    }
    // What the program's start does with the folder: lock it, clear what an
    // interrupted creation left, check a file that is there and make the
    // missing ones.
    TMainDM dm;
    dm.Connect(folder, TMainDM::Access::ReadWrite);
}

void SetCreationStepHook(std::function<void()> hook) {
    // Passing an empty function switches the hook off.
    StepHook() = std::move(hook);
}

}  // namespace Kerfmate
