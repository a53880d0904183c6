#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

#include "prepared_report.h"
#include "reservation_rows.h"
#include "stock_reports.h"

namespace Kerfmate {

// "Отчет по состоянию склада": for each chosen material its deficit, the
// orders that hold its whole sheets and remainders, its free whole sheets
// and its free remainders, as a text table read by the layout through the
// user dataset "State".

inline const QString kStockStateReportName = QStringLiteral("Отчет по состоянию склада");
inline const QString kStockStateDataset = QStringLiteral("State");

// The fields of "State" besides "ТекущаяДата", in column order.
const QStringList& StockStateFields();
// The column a field of "State" reads (its place in the list); 1000 for a
// name it does not know.
int StockStateColumn(const QString& field);

// The table (15 columns; row 0 of the vector is the first row of the
// report). A material starts on a row of its own with its running number,
// full name, unit, deficit in its unit ("-" when it has none) and free whole
// sheets in its unit. Its orders fill the rows from there, each order's
// whole sheets and remainders side by side, the next order below the longer
// of the two; with `free_pieces` its free remainders fill the rows from its
// first row too. The next material starts below the longest of these runs.
// Quantities in the unit have two decimals; a remainder row gives how many
// pieces of its size are held (free).
std::vector<QStringList> StockStateTable(const std::vector<StockStateMaterial>& materials,
                                         const std::vector<ReservedMaterial>& reserved,
                                         bool free_pieces);

// Reads the named materials and prepares the report from the layout built
// into the program; "ТекущаяДата" answers `today`.
PreparedReport MakeStockStateReport(const QSqlDatabase& db, const QStringList& materials,
                                    bool free_pieces, const QDate& today = QDate::currentDate());

}  // namespace Kerfmate
