#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>

#include "connection.h"
#include "data_child.h"
#include "database_files.h"
#include "schema.h"
#include "storage_fixture.h"

namespace Kerfmate::testing {
namespace {

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

int CountOf(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery query = RunSql(db, sql);
    return query.next() ? query.value(0).toInt() : -1;
}

// A file under a database's own name, left by a killed first start, is a
// whole database: every table, and for the main one its first rows.
void ExpectOnlyWholeDatabases(const QString& folder) {
    const struct {
        QString path;
        const QList<SchemaObject>& shape;
    } files[] = {{MainDatabasePath(folder), MainSchemaShape()},
                 {ReportingDatabasePath(folder), ReportingSchemaShape()}};
    for (const auto& file : files) {
        if (!QFileInfo::exists(file.path)) {
            continue;
        }
        SCOPED_TRACE(file.path.toStdString());
        EXPECT_FALSE(QFileInfo::exists(file.path + "-journal"));
        try {
            Connection c(file.path, Connection::Mode::ReadOnly);
            CheckSchema(c.db(), file.path, file.shape);
            if (&file.shape == &MainSchemaShape()) {
                EXPECT_EQ(CountOf(c.db(), "SELECT COUNT(*) FROM MeasurementUnits"), 3);
                EXPECT_EQ(CountOf(c.db(), "SELECT COUNT(*) FROM system_one"), 1);
                EXPECT_EQ(CountOf(c.db(), "SELECT COUNT(*) FROM orders"), 1);
            }
        } catch (const StorageError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// The next start opens the folder without a word and leaves in it the two
// databases only.
void ExpectTheNextStartWorks(const QString& folder) {
    TMainDM dm;
    try {
        dm.Connect(folder);
    } catch (const StorageError& e) {
        FAIL() << e.what();
    }
    EXPECT_EQ(CountOf(dm.Main(), "SELECT COUNT(*) FROM MeasurementUnits"), 3);
    EXPECT_EQ(CountOf(dm.Main(), "SELECT COUNT(*) FROM system_one"), 1);
    EXPECT_EQ(CountOf(dm.Reporting(), "SELECT COUNT(*) FROM tblMaps"), 0);
    dm.Close();
    EXPECT_EQ(Entries(folder), QStringList({"KerfbaseDB.db", "Reporting.db"}));
}

TEST(InterruptedFirstStart, KilledAtEachStepOfMakingTheDatabases) {
    int finished_at = 0;
    for (int step = 1; step < 40 && finished_at == 0; ++step) {
        SCOPED_TRACE(step);
        QTemporaryDir dir;
        QProcess child;
        ASSERT_TRUE(StartDataChild(child, {dir.path(), QString::number(step)}, "ready"));
        ASSERT_TRUE(child.waitForFinished(60000));
        if (child.exitStatus() == QProcess::NormalExit) {
            ASSERT_EQ(child.exitCode(), 0);
            finished_at = step;
            break;
        }
        if (step == 1) {
            // Killed right after claiming its file: only the creation name.
            EXPECT_TRUE(Entries(dir.path()).contains("KerfbaseDB.db.creating"));
            EXPECT_FALSE(QFileInfo::exists(MainDatabasePath(dir.path())));
        }
        ExpectOnlyWholeDatabases(dir.path());
        ExpectTheNextStartWorks(dir.path());
    }
    // Each of the two databases is claimed, filled, committed, closed and
    // renamed; the child was stopped at every one of those steps.
    EXPECT_GE(finished_at, 11);
}

TEST(InterruptedFirstStart, KilledAfterAFixedSetOfDelays) {
    for (int delay : {0, 1, 2, 4, 8, 15, 25, 32, 38, 44, 50, 56, 62, 68, 74, 80, 90, 110, 140}) {
        SCOPED_TRACE(delay);
        QTemporaryDir dir;
        QProcess child;
        ASSERT_TRUE(StartDataChild(child, {dir.path()}, "ready"));
        QThread::msleep(static_cast<unsigned long>(delay));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(60000));
        ExpectOnlyWholeDatabases(dir.path());
        ExpectTheNextStartWorks(dir.path());
    }
}

}  // namespace
}  // namespace Kerfmate::testing
