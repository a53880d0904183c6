#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace Kerfmate {

// The statements that create the main database (KerfbaseDB.db): tables,
// indexes of the linking columns and the supplier-material view.
const QStringList& MainSchemaStatements();

// The statements that create the reporting database (Reporting.db).
const QStringList& ReportingSchemaStatements();

// A table or view with the names of its columns.
struct SchemaObject {
    QString name;
    QStringList columns;
};

// Every table and view the statements of the main or reporting database
// make, with their columns, in the order they are made.
const QList<SchemaObject>& MainSchemaShape();
const QList<SchemaObject>& ReportingSchemaShape();

// The work tables whose rows belong to one run of the program (the cutting
// list, the report scratch tables); they may be written while the data is
// open only for viewing.
const QStringList& MainScratchTables();
const QStringList& ReportingScratchTables();

// Checks that the database holds every table and view of the shape with every
// column, comparing names without regard to case. Throws StorageError naming
// the file (shown as path) and what it lacks: the first missing tables, or
// the table and column; a file without any of them is not one of ours.
void CheckSchema(const QSqlDatabase& db, const QString& path, const QList<SchemaObject>& shape);

}  // namespace Kerfmate
