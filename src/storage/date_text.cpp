/*
 * Converts between fractional day counts from 30 December 1899 and the ISO date or date-time text
 * stored in the database, and builds SQL conditions for a day period.
 */
#include "date_text.h"

#include <QDate>
#include <QTime>
#include <cmath>

namespace Kerfmate {

namespace {

constexpr qint64 kSecondsPerDay = 86400;

QDate DayZero() {
    return QDate(1899, 12, 30);
}

}  // namespace

QVariant IsoDateValue(double days) {
    if (days == 0) {
        return QVariant(QMetaType::fromType<QString>());
    }
    // Rounding to whole seconds and then flooring keeps the time of day non-negative. For example,
    // -0.25 days gives -21600 s, whole_days -1 and 64800 s, so 1899-12-29T18:00:00; 2.0 gives just
    // 1900-01-01.
    const qint64 seconds = std::llround(days * kSecondsPerDay);
    const qint64 whole_days = static_cast<qint64>(
        std::floor(static_cast<double>(seconds) / static_cast<double>(kSecondsPerDay)));
    const int time_of_day = static_cast<int>(seconds - whole_days * kSecondsPerDay);
    const QDate date = DayZero().addDays(whole_days);
    if (time_of_day == 0) {
        return date.toString(Qt::ISODate);
    }
    return date.toString(Qt::ISODate) + QLatin1Char('T') +
           QTime(0, 0).addSecs(time_of_day).toString(Qt::ISODate);
}

double DaysFromIsoValue(const QVariant& value) {
    if (value.isNull()) {
        return 0;
    }
    const QString text = value.toString().trimmed();
    const qsizetype split = text.indexOf(QLatin1Char('T'));
    // Text without T is a date at midnight, and an invalid part gives 0, the same as NULL. For
    // example, 1900-01-01T12:00:00 gives 2.5.
    const QDate date = QDate::fromString(split < 0 ? text : text.left(split), Qt::ISODate);
    const QTime time =
        split < 0 ? QTime(0, 0) : QTime::fromString(text.mid(split + 1), Qt::ISODate);
    if (!date.isValid() || !time.isValid()) {
        return 0;
    }
    const double day = static_cast<double>(DayZero().daysTo(date));
    return day + time.msecsSinceStartOfDay() / (1000.0 * kSecondsPerDay);
}

QString DayPeriodCondition(const QString& column, const QDate& from, const QDate& to,
                           QVariantList& values) {
    values << from.toString(Qt::ISODate) << to.toString(Qt::ISODate);
    // Both %1 are replaced, and date() drops any time part, so both ends count as whole days
    // inclusive. The two appended values match the two placeholders in order.
    return QStringLiteral(" AND date(%1) >= date(?) AND date(%1) <= date(?)").arg(column);
}

}  // namespace Kerfmate
