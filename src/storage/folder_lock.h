#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace Kerfmate {

inline constexpr const char* kLockFile = "KerfbaseDB.lock";

// Takes the lock that marks a data folder as in use by one running copy of
// the program (a QLockFile beside the databases; it goes when the lock is
// released, and a lock left by a copy that died on this computer, or by one
// killed while taking the lock, is taken over). Throws StorageError of kind InUse when another copy
// holds it, of kind ReadOnly when the folder cannot be written.
std::unique_ptr<QLockFile> LockDataFolder(const QString& folder);

}  // namespace Kerfmate
