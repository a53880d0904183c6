/*
 * Opens the data folder's two SQLite databases, main and reporting, and hands out their
 * connections through TMainDM. Connect takes one of two paths. OpenForWork locks the folder, opens
 * the files that exist and creates the missing ones, removing whatever it created if any step
 * fails. OpenForViewing requires both files, opens them read-only and copies their work tables
 * into temporary tables. Each existing file passes a file check, a first read, a schema check and,
 * for work, a write probe; failures are rewrapped with text telling the user what to do.
 */
#include "main_dm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSqlQuery>

#include "connection.h"
#include "database_files.h"
#include "folder_lock.h"
#include "order_save_marks.h"
#include "production_layouts.h"
#include "schema.h"
#include "sql_exec.h"
#include "storage_error.h"
#include "stored_settings.h"

namespace Kerfmate {

namespace {

// One database to open: shape and scratch_tables refer to lists from the schema functions, and
// create makes a new file; create is null when viewing.
struct DatabaseFile {
    QString path;
    const QList<SchemaObject>& shape;
    const QStringList& scratch_tables;
    void (*create)(const QString&);
};

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// What a failure while opening an existing file means at start, and what the
// user can do about it.
StorageError OpeningFailure(const QString& path, const StorageError& e) {
    // Each message has %1 for the path, which is filled in after the switch.
    QString text;
    switch (e.kind()) {
        case StorageError::Kind::Busy:
            text = QStringLiteral(
                "База данных \"%1\" занята другой программой. Закройте "
                "программы, которые работают с этим файлом, и запустите "
                "программу снова.");
            break;
        case StorageError::Kind::Damaged:
            text = QStringLiteral(
                "Файл базы данных \"%1\" поврежден: программа не может с ним работать. Файл "
                "оставлен без изменений. Восстановите его из резервной копии или, чтобы начать "
                "работу с новой базой данных, переместите этот файл в другую папку и запустите "
                "программу снова: она создаст новую базу данных.");
            break;
        case StorageError::Kind::ReadOnly:
            // SQLite found the journal of an unfinished write and needs to
            // write to roll it back.
            text = QStringLiteral(
                "База данных \"%1\" не была закрыта как следует (работа прервалась во время "
                "записи), а восстановить ее можно только с правом на запись. Запустите программу "
                "с правом на запись в папку с данными: база данных восстановится сама.");
            break;
        default:
            text = QStringLiteral(
                "Не удается прочитать базу данных \"%1\". Файл оставлен без изменений. Проверьте, "
                "доступна ли папка с данными, и запустите программу снова; если ошибка "
                "повторится, сообщите о ней, приложив текст из раздела \"Подробнее\".");
            break;
    }
    // The original message, followed by its details after a blank line when it has any, becomes
    // the new error's details; the kind is kept so that callers can still tell failures apart.
    const QString details = e.detailText().isEmpty()
                                ? e.message()
                                : e.message() + QStringLiteral("\n\n") + e.detailText();
    return StorageError(text.arg(Shown(path)), path, details, e.kind());
}

// Tells whether the database can be written, by changing its version number
// to what it is inside a transaction that is rolled back: the file stays as
// it was.
void ProbeWriting(const QSqlDatabase& db, const QString& path) {
    try {
        // Example: version 7 is written back as 7, so the stored number is the same whatever
        // happens to the transaction.
        QSqlQuery version = RunSql(db, "PRAGMA user_version");
        const qlonglong number = version.next() ? version.value(0).toLongLong() : 0;
        Transaction probe(db, Transaction::Start::Immediate);
        RunSql(db, QStringLiteral("PRAGMA user_version = %1").arg(number));
    } catch (const StorageError& e) {
        // Only a ReadOnly failure gets its own message; every other failure is explained as an
        // opening failure.
        if (e.kind() == StorageError::Kind::ReadOnly) {
            throw StorageError(
                QStringLiteral("Нет права на запись в базу данных \"%1\".").arg(Shown(path)), path,
                e.detailText(), StorageError::Kind::ReadOnly);
        }
        throw OpeningFailure(path, e);
    }
}

// Opens an existing file after checking that it is one of our databases.
std::unique_ptr<Connection> OpenExisting(const DatabaseFile& file, Connection::Mode mode) {
    CheckDatabaseFile(file.path);
    std::unique_ptr<Connection> connection;
    try {
        connection = std::make_unique<Connection>(file.path, mode);
        // The first read is where SQLite rolls back an unfinished write.
        RunSql(connection->db(), "SELECT COUNT(*) FROM sqlite_master");
    } catch (const StorageError& e) {
        throw OpeningFailure(file.path, e);
    }
    // This check sits outside the try, so a schema mismatch reaches the caller with its own error
    // rather than with OpeningFailure's text.
    CheckSchema(connection->db(), file.path, file.shape);
    // Only a read-write connection is probed.
    if (mode == Connection::Mode::ReadWrite) {
        ProbeWriting(connection->db(), file.path);
    }
    return connection;
}

// The work tables of a read-only connection become temporary copies, which
// stand in for the file's tables under the same names.
void CopyScratchTables(const QSqlDatabase& db, const QStringList& tables) {
    // Built once; it matches only a CREATE TABLE at the start of the stored definition, in any
    // letter case.
    static const QRegularExpression create_table(QStringLiteral("^\\s*CREATE\\s+TABLE"),
                                                 QRegularExpression::CaseInsensitiveOption);
    for (const QString& table : tables) {
        QSqlQuery definition = RunSql(db,
                                      "SELECT sql FROM main.sqlite_master "
                                      "WHERE type = 'table' AND lower(name) = lower(?)",
                                      {table});
        // A table missing from the file is skipped.
        if (!definition.next()) {
            continue;
        }
        QString sql = definition.value(0).toString();
        sql.replace(create_table, QStringLiteral("CREATE TEMP TABLE"));
        // SQLite looks up unqualified names in the temp schema first, so later queries use the
        // copy, which the read-only connection can write.
        RunSql(db, sql);
        // The copy gets all rows; the table name is quoted into the SQL text.
        RunSql(db, QStringLiteral("INSERT INTO temp.\"%1\" SELECT * FROM main.\"%1\"").arg(table));
    }
}

bool HasTable(const QSqlDatabase& db, const QString& table) {
    QSqlQuery query =
        RunSql(db, "SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ?", {table});
    return query.next();
}

// Main, Reporting and both paths go through here, so using TMainDM before a successful Connect
// throws instead of reaching an empty connection.
const Connection& Opened(const std::unique_ptr<Connection>& connection) {
    if (!connection) {
        throw StorageError(QStringLiteral("База данных не открыта."));
    }
    return *connection;
}

}  // namespace

TMainDM::TMainDM() = default;
TMainDM::~TMainDM() = default;

void TMainDM::Connect(const QString& folder, Access access) {
    // Any earlier connections and lock are closed first.
    Close();
    // An empty folder argument means the default data location.
    const QString where = folder.isEmpty() ? DefaultDataLocation().folder : folder;
    try {
        if (access == Access::ReadWrite) {
            OpenForWork(where);
        } else {
            OpenForViewing(where);
        }
    } catch (...) {
        // Clears whatever a half-finished open left behind, then rethrows.
        Close();
        throw;
    }
    // The folder and mode are set only after the open succeeded.
    folder_ = where;
    read_only_ = access == Access::ReadOnly;
}

void TMainDM::Close() {
    // The connections are reset before the lock, so the folder stays marked as in use until both
    // databases are closed.
    main_.reset();
    reporting_.reset();
    lock_.reset();
    folder_.clear();
    read_only_ = false;
    created_main_ = false;
}

void TMainDM::OpenForWork(const QString& folder) {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        throw StorageError(QStringLiteral("Не удается создать папку с данными \"%1\". Проверьте "
                                          "право на запись в нее и запустите программу снова.")
                               .arg(Shown(folder)),
                           folder);
    }
    try {
        lock_ = LockDataFolder(folder);
    } catch (const StorageError& e) {
        // A ReadOnly lock failure in a folder without databases gets a message asking for write
        // access or for the files; any other lock error is rethrown as it is.
        if (e.kind() == StorageError::Kind::ReadOnly && !HoldsDatabases(folder)) {
            throw StorageError(
                QStringLiteral("В папке \"%1\" нет баз данных программы, а создать их там нельзя: "
                               "нет права на запись в эту папку. Попросите администратора дать "
                               "право на запись в нее или положить туда базы данных и запустите "
                               "программу снова.")
                    .arg(Shown(folder)),
                folder);
        }
        throw;
    }
    // Runs only once the lock is held.
    RemoveCreationLeftovers(folder);
    const DatabaseFile files[] = {
        {MainDatabasePath(folder), MainSchemaShape(), MainScratchTables(), &CreateMainDatabase},
        {ReportingDatabasePath(folder), ReportingSchemaShape(), ReportingScratchTables(),
         &CreateReportingDatabase},
    };
    std::unique_ptr<Connection> connections[2];
    // Existing files are checked before anything is created, so a foreign
    // file stops the start before the folder changes.
    for (int i = 0; i < 2; ++i) {
        // Example: with main present and reporting missing, main is opened and checked here, and
        // reporting is created in the loop below.
        if (QFileInfo::exists(files[i].path)) {
            connections[i] = OpenExisting(files[i], Connection::Mode::ReadWrite);
        }
    }
    // A file made here goes again when the start fails after all (the other
    // file cannot be made): the folder stays as it was found.
    QStringList made;
    try {
        for (int i = 0; i < 2; ++i) {
            if (!connections[i]) {
                files[i].create(files[i].path);
                made << files[i].path;
                // Set when the main database had to be created here.
                created_main_ = created_main_ || i == 0;
                connections[i] =
                    std::make_unique<Connection>(files[i].path, Connection::Mode::ReadWrite);
            }
        }
        // Databases made before the program kept save marks or whole
        // production maps get their tables now.
        RunSql(connections[0]->db(), SaveMarksTableStatement(false));
        RunSql(connections[0]->db(), ProductionLayoutsTableStatement(false));
    } catch (...) {
        // Connections close before their files are removed; files that were found here are never
        // removed.
        for (std::unique_ptr<Connection>& connection : connections) {
            connection.reset();
        }
        for (const QString& path : made) {
            QFile::remove(path);
        }
        // Cleared because the main file made here, if any, has just been removed.
        created_main_ = false;
        throw;
    }
    main_ = std::move(connections[0]);
    reporting_ = std::move(connections[1]);
}

void TMainDM::OpenForViewing(const QString& folder) {
    const DatabaseFile files[] = {
        {MainDatabasePath(folder), MainSchemaShape(), MainScratchTables(), nullptr},
        {ReportingDatabasePath(folder), ReportingSchemaShape(), ReportingScratchTables(), nullptr},
    };
    std::unique_ptr<Connection> connections[2];
    for (int i = 0; i < 2; ++i) {
        // Viewing cannot create a file, so a missing file stops the start with a message naming
        // it.
        if (!QFileInfo::exists(files[i].path)) {
            throw StorageError(
                QStringLiteral("Нет файла базы данных \"%1\", а создать его нельзя: данные "
                               "открываются только для просмотра. Запустите программу, когда "
                               "базы данных будут на месте, или откройте данные для работы.")
                    .arg(Shown(files[i].path)),
                files[i].path);
        }
        connections[i] = OpenExisting(files[i], Connection::Mode::ReadOnly);
        // Scratch tables are copied right after each file opens, before the next file is handled.
        CopyScratchTables(connections[i]->db(), files[i].scratch_tables);
    }
    // The statement runs with the argument true and only when the file lacks the table, whereas
    // OpenForWork runs it with false on every start.
    if (!HasTable(connections[0]->db(), QStringLiteral("order_save_marks"))) {
        RunSql(connections[0]->db(), SaveMarksTableStatement(true));
    }
    if (!HasTable(connections[0]->db(), QStringLiteral("production_map_layouts"))) {
        RunSql(connections[0]->db(), ProductionLayoutsTableStatement(true));
    }
    // The members get the connections only after both files opened; an earlier throw leaves them
    // empty, and Connect then calls Close.
    main_ = std::move(connections[0]);
    reporting_ = std::move(connections[1]);
}

QSqlDatabase TMainDM::Main() const {
    return Opened(main_).db();
}
QSqlDatabase TMainDM::Reporting() const {
    return Opened(reporting_).db();
}
QString TMainDM::MainPath() const {
    return Opened(main_).path();
}
QString TMainDM::ReportingPath() const {
    return Opened(reporting_).path();
}

bool TMainDM::LoadSettings(Vardel::ViewOptions& view, Vardel::OptimOptions& optim,
                           Vardel::ColorOptions& colors) const {
    // The Kerfmate:: qualification reaches the free function; unqualified, the name would find
    // this member instead.
    return Kerfmate::LoadSettings(Main(), view, optim, colors);
}

bool TMainDM::SaveSettings(const Vardel::ViewOptions& view, const Vardel::OptimOptions& optim,
                           const Vardel::ColorOptions& colors) const {
    return Kerfmate::SaveSettings(Main(), view, optim, colors);
}

}  // namespace Kerfmate
