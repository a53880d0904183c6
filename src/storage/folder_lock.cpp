#include "folder_lock.h"

#include <QDir>
#include <QStorageInfo>
#include <QThread>

#include "storage_error.h"

namespace Kerfmate {

namespace {

// Free space below this is taken for a full disk when a file cannot be
// made: a lock file needs one block, a block is at most this large.
constexpr qint64 kLeastRoom = 64 * 1024;

bool DiskIsFull(const QString& folder) {
    const QStorageInfo disk(folder);
    return disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < kLeastRoom;
}

bool HasOwner(const QLockFile& lock) {
    qint64 pid = 0;
    QString host;
    QString application;
    return lock.getLockInfo(&pid, &host, &application);
}

}  // namespace

std::unique_ptr<QLockFile> LockDataFolder(const QString& folder) {
    const QString path = QDir(folder).filePath(QString::fromLatin1(kLockFile));
    auto lock = std::make_unique<QLockFile>(path);
    // A lock is never taken over for its age: a copy may run for days.
    lock->setStaleLockTime(0);
    bool locked = lock->tryLock(0);
    if (!locked && lock->error() == QLockFile::LockFailedError && !HasOwner(*lock)) {
        // A lock file without its owner's data is what a copy killed while
        // taking the lock leaves; one being written right now gets its data
        // within moments.
        QThread::msleep(250);
        if (!HasOwner(*lock)) {
            lock->removeStaleLockFile();
        }
        locked = lock->tryLock(0);
    }
    if (locked) {
        return lock;
    }
    const QString shown = QDir::toNativeSeparators(folder);
    switch (lock->error()) {
        case QLockFile::LockFailedError:
            throw StorageError(QStringLiteral("С данными в папке \"%1\" уже работает другая "
                                              "копия программы.")
                                   .arg(shown),
                               path, {}, StorageError::Kind::InUse);
        case QLockFile::PermissionError:
            throw StorageError(
                QStringLiteral("Нет права на запись в папку с данными \"%1\".").arg(shown), path,
                {}, StorageError::Kind::ReadOnly);
        default:
            // QLockFile does not tell why it failed; a full disk is what
            // usually stops a lock file from being written.
            if (DiskIsFull(folder)) {
                throw StorageError(
                    QStringLiteral("Не удается отметить, что программа работает с данными в "
                                   "папке \"%1\": на диске не хватает места, файл \"%2\" не "
                                   "создается. Освободите место на диске и запустите программу "
                                   "снова.")
                        .arg(shown, QString::fromLatin1(kLockFile)),
                    path);
            }
            throw StorageError(
                QStringLiteral("Не удается отметить, что программа работает с данными в папке "
                               "\"%1\": файл \"%2\" не создается. Проверьте, доступна ли папка, "
                               "и запустите программу снова.")
                    .arg(shown, QString::fromLatin1(kLockFile)),
                path);
    }
}

}  // namespace Kerfmate
