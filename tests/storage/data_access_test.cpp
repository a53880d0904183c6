/*
 * Tests how TMainDM opens a data folder and how storage errors are reported. A lock refuses a
 * second copy, in this process or another, the right to write but lets it view. In read-only mode
 * the work tables accept writes, yet no file in the folder changes. An older database gets the
 * save-marks table it lacks. DatabaseFailure turns a driver error into a StorageError whose
 * message gives advice and whose details keep the SQL and the driver's text. The cross-process
 * test starts a second copy through StartDataChild.
 */
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>

#include "data_child.h"
#include "database_files.h"
#include "order_save_marks.h"
#include "order_store.h"
#include "storage_fixture.h"

namespace Kerfmate::testing {
namespace {

// Names of plain files only, sorted by name, so whole lists can be compared.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

// Returns the kind of the error Connect throws. A connect that succeeds is recorded as a test
// failure and reported as Failure.
StorageError::Kind KindOfConnecting(TMainDM& dm, const QString& folder) {
    try {
        dm.Connect(folder);
    } catch (const StorageError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "connected";
    return StorageError::Kind::Failure;
}

TEST(DataFolderLock, ASecondCopyIsToldTheDataIsInUseAndMayView) {
    QTemporaryDir dir;
    TMainDM first;
    first.Connect(dir.path());
    TMainDM second;
    EXPECT_EQ(KindOfConnecting(second, dir.path()), StorageError::Kind::InUse);
    EXPECT_FALSE(second.IsConnected());

    // The refused copy holds no connection but may still open the same folder to view.
    second.Connect(dir.path(), TMainDM::Access::ReadOnly);
    EXPECT_TRUE(second.IsReadOnly());
    EXPECT_EQ(second.Folder(), dir.path());

    // Closing the first copy releases the lock, so the second can now open for writing.
    first.Close();
    second.Connect(dir.path());
    EXPECT_FALSE(second.IsReadOnly());
}

TEST(DataFolderLock, ACopyInAnotherProcessHoldsTheFolderUntilItDies) {
    QTemporaryDir dir;
    QProcess child;
    // Waits for the child's "open" line, printed after it connected, so the folder is held before
    // this process tries.
    ASSERT_TRUE(StartDataChild(child, {dir.path(), "--hold"}, "open"));
    TMainDM dm;
    EXPECT_EQ(KindOfConnecting(dm, dir.path()), StorageError::Kind::InUse);
    child.kill();
    ASSERT_TRUE(child.waitForFinished());
    // The lock of a copy that died on this computer is taken over.
    EXPECT_NO_THROW(dm.Connect(dir.path()));
}

TEST(DataFolderLock, AnEmptyLockFileOfACopyKilledWhileLockingIsTakenOver) {
    QTemporaryDir dir;
    // An empty lock file counts as left by a copy killed while taking the lock, and Connect takes
    // it over.
    WriteFile(dir.filePath("KerfbaseDB.lock"), {});
    TMainDM dm;
    EXPECT_NO_THROW(dm.Connect(dir.path()));
}

TEST(ViewingData, TheWorkTablesCanBeWrittenButNothingInTheFolderChanges) {
    QTemporaryDir dir;
    CreateDatabaseFiles(dir.path());
    const QString main = MainDatabasePath(dir.path());
    const QString reporting = ReportingDatabasePath(dir.path());
    // Byte copies of both files, compared after Close to prove neither was written.
    const QByteArray main_before = FileBytes(main);
    const QByteArray reporting_before = FileBytes(reporting);

    TMainDM dm;
    dm.Connect(dir.path(), TMainDM::Access::ReadOnly);
    // Opening an order empties the cutting list's goods, editing one of them
    // writes it back, the reports fill their tables.
    ClearTemporaryGoods(dm.Main());
    StoredGood good;
    good.name = QStringLiteral("Тумба");
    good.details.push_back(
        {1, QStringLiteral("Дно"), 500, 400, 1, QStringLiteral("ДСП"), true, true});
    SaveTemporaryGood(dm.Main(), 7, good);
    EXPECT_EQ(LoadTemporaryGood(dm.Main(), 7)->details.size(), 1);
    RunSql(dm.Reporting(), "INSERT INTO tblMaps (mat_name) VALUES ('ДСП')");
    // No save mark was ever written, so reading one gives number 0.
    EXPECT_EQ(ReadSaveMark(dm.Main(), 1).number, 0);

    // Saving an order is refused in words, the statement kept for the details.
    OrderSave save;
    save.header.name = "Кухня";
    save.today = QDate(2030, 3, 5);
    try {
        SaveOrder(dm.Main(), save);
        ADD_FAILURE() << "saved";
    } catch (const StorageError& e) {
        EXPECT_EQ(e.kind(), StorageError::Kind::ReadOnly);
        EXPECT_TRUE(e.message().contains(QStringLiteral("только для чтения"))) << e.what();
        EXPECT_FALSE(e.message().contains(QStringLiteral("INSERT"))) << e.what();
        EXPECT_FALSE(e.detailText().isEmpty());
    }
    dm.Close();
    EXPECT_EQ(FileBytes(main), main_before);
    EXPECT_EQ(FileBytes(reporting), reporting_before);
    // Only the two database files remain, so read-only access leaves no lock file behind.
    EXPECT_EQ(Entries(dir.path()), QStringList({"KerfbaseDB.db", "Reporting.db"}));
}

TEST(ViewingData, AMissingFileIsReportedNotMade) {
    QTemporaryDir dir;
    CreateDatabaseFiles(dir.path());
    // With the reporting file gone, a read-only Connect must throw, name its path with native
    // separators and create nothing.
    ASSERT_TRUE(QFile::remove(ReportingDatabasePath(dir.path())));
    TMainDM dm;
    try {
        dm.Connect(dir.path(), TMainDM::Access::ReadOnly);
        ADD_FAILURE() << "connected";
    } catch (const StorageError& e) {
        EXPECT_TRUE(
            e.message().contains(QDir::toNativeSeparators(ReportingDatabasePath(dir.path()))))
            << e.what();
    }
    EXPECT_EQ(Entries(dir.path()), QStringList({"KerfbaseDB.db"}));
}

TEST(SaveMarks, ADatabaseMadeBeforeThemGetsTheirTable) {
    QTemporaryDir dir;
    CreateDatabaseFiles(dir.path());
    {
        TMainDM dm;
        dm.Connect(dir.path());
        // Dropping the table imitates a database that lacks save marks.
        RunSql(dm.Main(), "DROP TABLE order_save_marks");
    }
    TMainDM dm;
    dm.Connect(dir.path(), TMainDM::Access::ReadOnly);
    // Read-only access reads mark 0 without the table; write access then adds it, and the first
    // NoteOrderSaved gives 1.
    EXPECT_EQ(ReadSaveMark(dm.Main(), 1).number, 0);
    dm.Connect(dir.path());
    EXPECT_EQ(ReadSaveMark(dm.Main(), 1).number, 0);
    EXPECT_EQ(NoteOrderSaved(dm.Main(), 1).number, 1);
    EXPECT_EQ(ReadSaveMark(dm.Main(), 1).number, 1);
}

TEST(DatabaseFailure, TheMessageSaysWhatToDoAndTheDetailsKeepTheDriversText) {
    // Each native error code maps to a kind and a phrase of advice. Codes 13, 14 and 1 are all
    // Failure but give different advice; code 1 gets a pointer to the details.
    const struct {
        const char* code;
        StorageError::Kind kind;
        const char* says;
    } cases[] = {
        {"8", StorageError::Kind::ReadOnly, "только для чтения"},
        {"1544", StorageError::Kind::ReadOnly, "только для чтения"},  // read-only folder
        {"5", StorageError::Kind::Busy, "Повторите действие через несколько секунд"},
        {"11", StorageError::Kind::Damaged, "восстановите файл из резервной копии"},
        {"26", StorageError::Kind::Damaged, "восстановите файл из резервной копии"},
        {"13", StorageError::Kind::Failure, "Освободите место на диске"},
        {"14", StorageError::Kind::Failure, "доступна ли папка с данными"},
        {"1", StorageError::Kind::Failure, "Подробнее"},
    };
    const QString sql = QStringLiteral("UPDATE orders SET customer = ? WHERE order_id = ?");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The code is passed as the error's native code, which is what DatabaseFailure inspects.
        const QSqlError error(QStringLiteral("Unable to fetch row"),
                              QStringLiteral("the driver's own words"), QSqlError::StatementError,
                              QString::fromLatin1(c.code));
        const StorageError e = DatabaseFailure(error, sql, QStringLiteral("KerfbaseDB.db"));
        EXPECT_EQ(e.kind(), c.kind);
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.says))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("KerfbaseDB.db"))) << e.what();
        // The message must hold neither the SQL nor the driver's words; both must appear in the
        // detail text.
        EXPECT_FALSE(e.message().contains(QStringLiteral("UPDATE"))) << e.what();
        EXPECT_FALSE(e.message().contains(QStringLiteral("driver"))) << e.what();
        EXPECT_TRUE(e.detailText().contains(sql));
        EXPECT_TRUE(e.detailText().contains(QStringLiteral("the driver's own words")));
    }
}

}  // namespace
}  // namespace Kerfmate::testing
