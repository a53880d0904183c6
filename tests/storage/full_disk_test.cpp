#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

#include "database_files.h"
#include "folder_lock.h"
#include "storage_fixture.h"

namespace Kerfmate::testing {
namespace {

const QString kDiskFull = QStringLiteral("на диске не хватает места");

// A small disk of its own: a tmpfs mounted over a temporary folder, which a
// test fills. Mounting needs root, which the tests have in CI.
class SmallDisk : public ::testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "a small disk of its own can only be mounted by root";
        }
        ASSERT_TRUE(dir_.isValid());
        ASSERT_EQ(mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, "size=2m"),
                  0)
            << "cannot mount a tmpfs: " << std::strerror(errno);
        mounted_ = true;
        ASSERT_TRUE(QDir().mkpath(Folder()));
    }

    void TearDown() override {
        if (mounted_) {
            EXPECT_EQ(umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH), 0)
                << std::strerror(errno);
        }
    }

    // The data folder on the small disk.
    QString Folder() const { return dir_.filePath(QStringLiteral("data")); }

    // Fills the disk up to `room` bytes.
    void Fill(qint64 room) {
        const QString pad = dir_.filePath(QStringLiteral("pad"));
        WriteFile(pad, QByteArray(room, '\0'));
        QFile fill(dir_.filePath(QStringLiteral("fill")));
        ASSERT_TRUE(fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, '\0');
        while (fill.write(block) == block.size()) {
        }
        fill.close();
        ASSERT_TRUE(QFile::remove(pad));
    }

    void Free() { ASSERT_TRUE(QFile::remove(dir_.filePath(QStringLiteral("fill")))); }

    QStringList Entries() const {
        return QDir(Folder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

// No room even for the lock file: the start says the disk is full.
TEST_F(SmallDisk, TheStartOnAFullDiskSaysSo) {
    Fill(0);
    TMainDM dm;
    try {
        dm.Connect(Folder());
        FAIL() << "opened on a full disk";
    } catch (const StorageError& e) {
        EXPECT_TRUE(e.message().contains(kDiskFull)) << e.what();
        EXPECT_TRUE(e.message().contains(QString::fromLatin1(kLockFile))) << e.what();
    }
    EXPECT_EQ(Entries(), QStringList());
}

// Room for the lock but not for a database: making them (init-db, the first
// start) says the disk is full, leaves nothing behind, and works once there
// is room.
TEST_F(SmallDisk, MakingTheDatabasesOnAFullDiskSaysSo) {
    Fill(8 * 1024);
    try {
        CreateDatabaseFiles(Folder());
        FAIL() << "made the databases on a full disk";
    } catch (const StorageError& e) {
        EXPECT_TRUE(e.message().contains(kDiskFull)) << e.what();
    }
    EXPECT_EQ(Entries(), QStringList());

    Free();
    CreateDatabaseFiles(Folder());
    EXPECT_EQ(Entries(), QStringList({"KerfbaseDB.db", "Reporting.db"}));
}

}  // namespace
}  // namespace Kerfmate::testing
