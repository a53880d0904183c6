#pragma once

#include <QStringList>

namespace Kerfmate {

// The statements that create the main database (KerfbaseDB.db): tables,
// indexes of the linking columns and the supplier-material view.
const QStringList& MainSchemaStatements();

// The statements that create the reporting database (Reporting.db).
const QStringList& ReportingSchemaStatements();

// The tables and views a file must hold to be taken for our main or
// reporting database.
const QStringList& MainSchemaObjects();
const QStringList& ReportingSchemaObjects();

}  // namespace Kerfmate
