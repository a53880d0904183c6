#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace Kerfmate {

inline constexpr const char* kMainDatabaseFile = "KerfbaseDB.db";
inline constexpr const char* kReportingDatabaseFile = "Reporting.db";

// Where the program's data lives.
struct DataLocation {
    QString folder;
    // The program's folder holds no databases and cannot be written, so the
    // user's data folder is used instead.
    bool user_folder = false;
};

// The program's folder when it holds a database (whether or not it can be
// written: the shop's data is never left for an empty folder) or, for a
// program that is not installed (a build folder, a portable copy), can be
// written; otherwise the user's data folder. An installed program never
// makes its data beside itself, even when it may write there (run as root).
DataLocation ChooseDataLocation(const QString& program_folder, const QString& user_folder,
                                bool installed = false);

// ChooseDataLocation for the running program and the user's data folder.
DataLocation DefaultDataLocation();

// True when the folder holds the main or the reporting database.
bool HoldsDatabases(const QString& folder);

// The paths of the two files in a folder.
QString MainDatabasePath(const QString& folder);
QString ReportingDatabasePath(const QString& folder);

// A new database is made under this name in the same folder and renamed to
// path only once it is complete, so a file under the real name is always a
// whole database.
QString CreationPath(const QString& path);

// Removes the files an interrupted creation left in folder (databases under
// their creation names and their journals). A database under its own name,
// and its journal, are never touched. Call only while holding the folder's
// lock. Returns the removed paths.
QStringList RemoveCreationLeftovers(const QString& folder);

// Checks, without writing anything, that an existing file can be read and
// starts like an SQLite database. Throws StorageError naming it otherwise.
void CheckDatabaseFile(const QString& path);

// Create a new main or reporting database at path, exactly as at first
// start: the schema, and for the main database the reference rows, the
// settings row and the demonstration content, all in one transaction, made
// under the creation name and renamed into place. An existing file is
// refused and left alone; a half-made file is removed.
void CreateMainDatabase(const QString& path);
void CreateReportingDatabase(const QString& path);

// Makes the database files missing in folder (made when missing) as the
// program's start does: under the folder's lock, after removing what an
// interrupted creation left, and only after checking a file that is there
// as the start checks it. So a folder with one of the two files (a creation
// killed between them, a file moved away) is completed. Throws StorageError
// when both files exist, when a file there is refused (damaged, not one of
// ours, a table or column missing) or a file cannot be made; a file made by
// the call is then removed again.
void CreateDatabaseFiles(const QString& folder);

// For tests that interrupt the making of a database: the hook is called at
// every step (file claimed, filled, committed, closed, renamed).
void SetCreationStepHook(std::function<void()> hook);

}  // namespace Kerfmate
