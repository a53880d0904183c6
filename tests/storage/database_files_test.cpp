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

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

// Every statement that made a database, and the number of rows of each table.
QStringList Contents(const QString& path) {
    Connection c(path, Connection::Mode::ReadOnly);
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
        QSqlQuery count = RunSql(c.db(), QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table));
        count.next();
        lines << table + ": " + count.value(0).toString();
    }
    return lines;
}

struct BadFile {
    const char* what;
    const char* file;
    std::function<void(const QString&)> make;
};

TEST(DatabaseFiles, AFileThatIsNotOursIsReportedAndLeftAlone) {
    const BadFile cases[] = {
        {"random bytes", kMainDatabaseFile,
         [](const QString& p) { WriteFile(p, RandomBytes(8192)); }},
        {"empty file", kMainDatabaseFile, [](const QString& p) { WriteFile(p, {}); }},
        {"damaged after the header", kMainDatabaseFile,
         [](const QString& p) {
             WriteFile(p, QByteArray("SQLite format 3\0", 16) + RandomBytes(4080));
         }},
        {"foreign database", kMainDatabaseFile, MakeForeignDatabase},
        {"table missing", kMainDatabaseFile, MakeIncompleteDatabase},
        {"foreign reporting database", kReportingDatabaseFile, MakeForeignDatabase},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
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
            EXPECT_EQ(e.file(), path);
        }
        EXPECT_FALSE(dm.IsConnected());
        EXPECT_EQ(FileBytes(path), before);
        EXPECT_EQ(Entries(dir.path()), files_before);
    }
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
    ASSERT_TRUE(QFile::remove(dir.filePath("Reporting.db")));

    TMainDM dm;
    dm.Connect(dir.path());
    QSqlQuery kept = RunSql(dm.Main(), "SELECT COUNT(*) FROM Suppliers");
    kept.next();
    EXPECT_EQ(kept.value(0).toInt(), 1);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("Reporting.db")));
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
    const QString folder = init.filePath("new/db");
    CreateDatabaseFiles(folder);
    EXPECT_EQ(Entries(folder), QStringList({"KerfbaseDB.db", "Reporting.db"}));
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
        EXPECT_THROW(CreateDatabaseFiles(dir.path()), StorageError);
        EXPECT_EQ(FileBytes(path), QByteArray("keep me"));
        EXPECT_EQ(Entries(dir.path()), QStringList({QString::fromLatin1(existing)}));
    }
    QTemporaryDir dir;
    CreateDatabaseFiles(dir.path());
    const QByteArray main = FileBytes(MainDatabasePath(dir.path()));
    EXPECT_THROW(CreateDatabaseFiles(dir.path()), StorageError);
    EXPECT_EQ(FileBytes(MainDatabasePath(dir.path())), main);
}

}  // namespace
}  // namespace Kerfmate::testing
