#pragma once

#include <QDate>
#include <QString>

class QCoreApplication;

namespace Kerfmate {

// Loads Qt's own Russian texts (standard buttons and dialogs, "qtbase_ru")
// and makes the Russian locale the default for every window. Returns false
// when the translation file is not installed (the program still runs).
bool InstallRussianLanguage(QCoreApplication& app);

// The program's font: Arial 9 points (Liberation Sans, with Arial's metrics,
// where Arial is not installed), narrow enough for the order grids.
void UseProgramFont();

// Dates as the windows show them: dd.MM.yyyy; an invalid date gives "".
QString ShortDateText(const QDate& date);
// Reads a date shown as dd.MM.yyyy (also d.M.yyyy); an invalid date when the
// text is not one.
QDate ParseShortDate(const QString& text);

// The leading integer of a cell text: leading blanks and a sign allowed,
// reading stops at the first other character; no digits, or a number that
// does not fit 32 bits, give 0.
int LeadingInt(const QString& text);
// A number rounded to two decimals, written without trailing zeros in the
// default locale (28.00 gives "28", 12.50 gives "12,5" in Russian).
QString TwoDecimalsText(double value);
// Whether the whole text (blanks around allowed) is a whole number that fits
// 32 bits.
bool IsWholeNumber(const QString& text);

}  // namespace Kerfmate
