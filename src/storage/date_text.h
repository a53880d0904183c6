#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace Kerfmate {

// Dates of the order records (days since 30 December 1899, see order_date.h)
// are stored as ISO 8601 text: "yyyy-MM-dd" for a whole day,
// "yyyy-MM-ddTHH:mm:ss" with a time of day. The value 0 means no date and is
// stored as NULL.
QVariant IsoDateValue(double days);

// The inverse; NULL, empty or unreadable text gives 0.
double DaysFromIsoValue(const QVariant& value);

// The condition " AND ..." that a stored date in `column` falls within the
// period, both days included whatever time of day the date carries; its two
// values, in order, are appended to `values`.
QString DayPeriodCondition(const QString& column, const QDate& from, const QDate& to,
                           QVariantList& values);

}  // namespace Kerfmate
