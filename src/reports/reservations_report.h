#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

#include "prepared_report.h"
#include "reservation_rows.h"

namespace Kerfmate {

// "Отчет по резервам": per material, the orders that hold reservations of
// its whole sheets and of its stored pieces, as a text table of nine named
// columns read by the template through the user dataset "State". A row
// gives how many sheets (pieces) the order holds and their whole area, in
// square metres with two decimals.

// The dataset's name and the report's template file.
inline const QString kReservationsDataset = QStringLiteral("State");
inline const QString kReservationsTemplate = QStringLiteral("Отчет по резервам.fr3");

// The column names, in column order.
const QStringList& ReservationsColumns();
// The column of a name; 1000 (an empty cell) for any other name.
int ReservationsColumn(const QString& name);

// The rows of the table, each with the eight cells. A material takes a row
// of its own with its running number and full name; the rows of its orders
// start on that row. An order's whole-sheet rows and its stored-piece rows
// share rows (both show the order), so an order takes as many rows as the
// longer of the two; the next order starts below. The next material starts
// below its own first row or below its last order row, whichever is lower.
std::vector<QStringList> ReservationsTable(const std::vector<ReservedMaterial>& materials);

// A count of sheets or pieces: a whole number as it is, a part of a sheet
// with two decimals.
QString CountText(double count);

// The report's text of an order: "№ <number> от <dd.MM.yyyy> ( <name> )".
QString ReservingOrderText(const ReservingOrder& order);

// Reads the reservations and prepares the report: the template of that name
// in `template_folder` when there is one, else the layout built into the
// program. The field "ТекущаяДата" answers `today`.
PreparedReport MakeReservationsReport(const QSqlDatabase& db, const QString& template_folder,
                                      const QDate& today = QDate::currentDate());

}  // namespace Kerfmate
