#pragma once

#include <QString>
#include <QStringList>

namespace Kerfmate {

inline constexpr const char* kMainDatabaseFile = "KerfbaseDB.db";
inline constexpr const char* kReportingDatabaseFile = "Reporting.db";

// The folder the databases live in: the program's folder when it is
// writable, otherwise the user's data folder (made when missing).
QString DefaultDatabaseFolder();

// Checks, without writing anything, that an existing file is one of our
// databases: an SQLite file holding every one of the given tables and views.
// Throws StorageError naming the file otherwise.
void CheckExistingDatabase(const QString& path, const QStringList& required_objects);

// Create a new main or reporting database at path, exactly as at first
// start: the schema, and for the main database the reference rows, the
// settings row and the demonstration content, all in one transaction. An
// existing file is refused and left alone; a half-made file is removed.
void CreateMainDatabase(const QString& path);
void CreateReportingDatabase(const QString& path);

// Creates both database files in folder (made when missing). When either file
// already exists nothing is created or changed and StorageError is thrown.
void CreateDatabaseFiles(const QString& folder);

// The paths of the two files in a folder.
QString MainDatabasePath(const QString& folder);
QString ReportingDatabasePath(const QString& folder);

}  // namespace Kerfmate
