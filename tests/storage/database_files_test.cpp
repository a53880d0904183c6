/*
 * Tests how the main and reporting database files are checked, created and recovered. Connect must
 * refuse a file that is not ours, naming it and leaving the folder untouched. It must remove
 * leftovers of an interrupted creation, let SQLite roll back a half-written save, and create only
 * the files that are missing. CreateDatabaseFiles must make the same content as a first start and
 * never overwrite a file. The helpers spoil files through Connection and RunSql, and Contents
 * reduces a database to its schema text and row counts for comparison.
 */
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <functional>

#include "connection.h"
#include "database_files.h"
#include "main_dm.h"
#include "storage_fixture.h"

namespace Kerfmate::testing {
namespace {

QByteArray RandomBytes(int size) {
    QByteArray bytes(size, '\0');
    // A fixed seed gives the same bytes on every run, so a failure repeats.
    QRandomGenerator generator(12345);
    for (char& c : bytes) {
        c = static_cast<char>(generator.bounded(256));
    }
    return bytes;
}

// An SQLite file of some other program.
void MakeForeignDatabase(const QString& path) {
    Connection c(path, Connection::Mode::ReadWrite);
    RunSql(c.db(), "CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT)");
    RunSql(c.db(), "INSERT INTO customers (name) VALUES ('Иванов')");
}

// Our main database without one of its tables.
void MakeIncompleteDatabase(const QString& path) {
    CreateMainDatabase(path);
    Connection c(path, Connection::Mode::ReadWrite);
    RunSql(c.db(), "DROP TABLE planes_requests");
}

// Our main database whose orders table lacks a column.
void MakeDatabaseWithoutColumn(const QString& path) {
    CreateMainDatabase(path);
    Connection c(path, Connection::Mode::ReadWrite);
    RunSql(c.db(), "ALTER TABLE orders DROP COLUMN customer");
}

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

// Every statement that made a database, and the number of rows of each table.
QStringList Contents(const QString& path) {
    Connection c(path, Connection::Mode::ReadOnly);
    // Objects are sorted by name so that two databases list in the same order.
    QSqlQuery objects = RunSql(c.db(), "SELECT type, name, sql FROM sqlite_master ORDER BY name");
    QStringList lines;
    QStringList tables;
    while (objects.next()) {
        lines << objects.value(2).toString();
        if (objects.value(0).toString() == "table") {
            tables << objects.value(1).toString();
        }
    }
    for (const QString& table : tables) {
        // The table name is put in double quotes as an identifier.
        QSqlQuery count = RunSql(c.db(), QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table));
        count.next();
        lines << table + ": " + count.value(0).toString();
    }
    return lines;
}

// One kind of bad file: a label for the trace, the file to spoil, how to make it, and a phrase the
// error must contain.
struct BadFile {
    const char* what;
    const char* file;
    std::function<void(const QString&)> make;
    const char* named;  // what the message must name besides the file
};

TEST(DatabaseFiles, AFileThatIsNotOursIsReportedAndLeftAlone) {
    const BadFile cases[] = {
        {"random bytes", kMainDatabaseFile,
         [](const QString& p) { WriteFile(p, RandomBytes(8192)); }, "поврежден"},
        {"empty file", kMainDatabaseFile, [](const QString& p) { WriteFile(p, {}); }, "поврежден"},
        {"damaged after the header", kMainDatabaseFile,
         [](const QString& p) {
             // A real SQLite header followed by random bytes, 4096 bytes in all.
             WriteFile(p, QByteArray("SQLite format 3\0", 16) + RandomBytes(4080));
         },
         "поврежден"},
        {"foreign database", kMainDatabaseFile, MakeForeignDatabase, "не является базой данных"},
        {"table missing", kMainDatabaseFile, MakeIncompleteDatabase,
         "нет таблицы \"planes_requests\""},
        {"column missing", kMainDatabaseFile, MakeDatabaseWithoutColumn,
         "в таблице \"orders\" нет столбца \"customer\""},
        {"foreign reporting database", kReportingDatabaseFile, MakeForeignDatabase,
         "не является базой данных"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        // Each case gets a fresh empty folder, so only the spoiled file is in it.
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        c.make(path);
        const QByteArray before = FileBytes(path);
        const QStringList files_before = Entries(dir.path());

        TMainDM dm;
        try {
            dm.Connect(dir.path());
            ADD_FAILURE() << "no error";
        } catch (const StorageError& e) {
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path))) << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.named))) << e.what();
            // What to do: a new database is made when this one is moved away.
            EXPECT_TRUE(e.message().contains(QStringLiteral("переместите"))) << e.what();
            // e.file() holds the plain path, while the message shows it with native separators.
            EXPECT_EQ(e.file(), path);
        }
        EXPECT_FALSE(dm.IsConnected());
        // Neither the bad file nor the folder may change: no new database, lock or journal is
        // left.
        EXPECT_EQ(FileBytes(path), before);
        EXPECT_EQ(Entries(dir.path()), files_before);
    }
}

TEST(DatabaseFiles, LeftoversOfAnInterruptedCreationAreRemoved) {
    QTemporaryDir dir;
    const QString main = MainDatabasePath(dir.path());
    // CreationPath names the file a database is built in. A started file, its journal and an empty
    // reporting one stand for a creation cut off midway.
    WriteFile(CreationPath(main), QByteArray("SQLite format 3\0", 16));
    WriteFile(CreationPath(main) + "-journal", RandomBytes(512));
    WriteFile(CreationPath(ReportingDatabasePath(dir.path())), {});
    TMainDM dm;
    dm.Connect(dir.path());
    EXPECT_TRUE(dm.CreatedMainDatabase());
    // While connected the lock file exists; Close removes it and leaves the two databases.
    EXPECT_EQ(Entries(dir.path()),
              QStringList({"KerfbaseDB.db", "KerfbaseDB.lock", "Reporting.db"}));
    dm.Close();
    EXPECT_EQ(Entries(dir.path()), QStringList({"KerfbaseDB.db", "Reporting.db"}));
}

// A real database with the journal of a write that never finished (the
// program died in the middle of a save) is rolled back by SQLite: the journal
// is not ours to delete, and the rows from before the write are all there.
TEST(DatabaseFiles, AnUnfinishedWriteIsRolledBackNotThrownAway) {
    QTemporaryDir source;
    QTemporaryDir crashed;
    CreateDatabaseFiles(source.path());
    const QString main = MainDatabasePath(source.path());
    const QString copy = MainDatabasePath(crashed.path());
    ASSERT_TRUE(
        QFile::copy(ReportingDatabasePath(source.path()), ReportingDatabasePath(crashed.path())));
    {
        Connection c(main, Connection::Mode::ReadWrite);
        Transaction fill(c.db());
        // 400 names padded to 200 characters spread the table over many pages, more than a 2-page
        // cache holds.
        for (int i = 0; i < 400; ++i) {
            RunSql(c.db(), "INSERT INTO Suppliers (sup_name) VALUES (?)",
                   {QStringLiteral("Поставщик %1").arg(i).leftJustified(200, u'.')});
        }
        fill.Commit();
    }
    const QByteArray before = FileBytes(main);
    {
        Connection c(main, Connection::Mode::ReadWrite);
        // A small cache makes SQLite write changed pages into the file before
        // the commit, as it does with a large save.
        RunSql(c.db(), "PRAGMA cache_size = 2");
        Transaction write(c.db());
        RunSql(c.db(), "UPDATE Suppliers SET sup_name = 'стерто'");
        // The state a power cut would leave: the file half-changed, the journal
        // holding the old pages.
        ASSERT_TRUE(QFile::copy(main, copy));
        ASSERT_TRUE(QFile::copy(main + "-journal", copy + "-journal"));
    }
    // If the copy matched the old bytes, the rollback below would prove nothing.
    ASSERT_NE(FileBytes(copy), before) << "the write did not reach the file";

    TMainDM dm;
    dm.Connect(crashed.path());
    EXPECT_FALSE(dm.CreatedMainDatabase());
    QSqlQuery suppliers =
        RunSql(dm.Main(), "SELECT COUNT(*), SUM(sup_name = 'стерто') FROM Suppliers");
    suppliers.next();
    EXPECT_EQ(suppliers.value(0).toInt(), 400);
    EXPECT_EQ(suppliers.value(1).toInt(), 0);
    QSqlQuery check = RunSql(dm.Main(), "PRAGMA integrity_check");
    check.next();
    EXPECT_EQ(check.value(0).toString(), "ok");
    // After rolling back from the journal, SQLite deletes it.
    EXPECT_FALSE(QFileInfo::exists(copy + "-journal"));
}

TEST(DatabaseFiles, MissingFilesAreCreatedAndExistingOnesKept) {
    QTemporaryDir dir;
    {
        TMainDM dm;
        dm.Connect(dir.path());
        RunSql(dm.Main(), "INSERT INTO Suppliers (sup_name) VALUES ('Лес')");
        EXPECT_EQ(dm.MainPath(), dir.filePath("KerfbaseDB.db"));
        EXPECT_EQ(dm.ReportingPath(), dir.filePath("Reporting.db"));
    }
    // Only the reporting file goes, so the next Connect must remake it and keep the main data.
    ASSERT_TRUE(QFile::remove(dir.filePath("Reporting.db")));

    TMainDM dm;
    dm.Connect(dir.path());
    QSqlQuery kept = RunSql(dm.Main(), "SELECT COUNT(*) FROM Suppliers");
    kept.next();
    EXPECT_EQ(kept.value(0).toInt(), 1);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("Reporting.db")));
    // The connection opened by Connect has foreign key checks on.
    QSqlQuery fk = RunSql(dm.Main(), "PRAGMA foreign_keys");
    fk.next();
    EXPECT_EQ(fk.value(0).toInt(), 1);
}

TEST(DatabaseFiles, InitMakesTheSameFilesAsTheFirstStart) {
    QTemporaryDir first_start;
    QTemporaryDir init;
    {
        TMainDM dm;
        dm.Connect(first_start.path());
    }
    // The nested folder does not exist yet, so CreateDatabaseFiles must create it.
    const QString folder = init.filePath("new/db");
    CreateDatabaseFiles(folder);
    EXPECT_EQ(Entries(folder), QStringList({"KerfbaseDB.db", "Reporting.db"}));
    // Schema text and row counts must equal those of a first start.
    EXPECT_EQ(Contents(MainDatabasePath(folder)), Contents(MainDatabasePath(first_start.path())));
    EXPECT_EQ(Contents(ReportingDatabasePath(folder)),
              Contents(ReportingDatabasePath(first_start.path())));
}

TEST(DatabaseFiles, InitRefusesToTouchAnExistingFile) {
    for (const char* existing : {kMainDatabaseFile, kReportingDatabaseFile}) {
        SCOPED_TRACE(existing);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(existing));
        WriteFile(path, "keep me");
        // An existing file of either name makes creation throw, keep the file byte for byte, and
        // add nothing beside it.
        EXPECT_THROW(CreateDatabaseFiles(dir.path()), StorageError);
        EXPECT_EQ(FileBytes(path), QByteArray("keep me"));
        EXPECT_EQ(Entries(dir.path()), QStringList({QString::fromLatin1(existing)}));
    }
    QTemporaryDir dir;
    CreateDatabaseFiles(dir.path());
    const QByteArray main = FileBytes(MainDatabasePath(dir.path()));
    // A second run over files it made itself is refused as well.
    EXPECT_THROW(CreateDatabaseFiles(dir.path()), StorageError);
    EXPECT_EQ(FileBytes(MainDatabasePath(dir.path())), main);
}

}  // namespace
}  // namespace Kerfmate::testing
