/*
 * Holds the value rules the expression evaluator relies on: which QVariants count as numbers, how
 * arithmetic and comparison treat mixed and empty values, and how values print and count as true.
 * An empty QVariant is treated as 0 by the number helpers. Arithmetic first tries exact 64-bit
 * whole-number arithmetic and falls back to doubles on overflow or a real operand. '+' becomes
 * text joining when either side is not number-like. ValueText and NumberText decide how each
 * result is finally printed.
 */
#include "expression_values.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "expression.h"

namespace Kerfmate::report_values {

namespace {

// The value as a 64-bit whole number; nothing for real numbers, texts and
// the like, and for unsigned values past the 64-bit range.
std::optional<qint64> WholeNumber(const QVariant& v) {
    // Null counts as 0, so an empty field plus 5 stays the whole number 5. A bool counts as 0 or
    // 1. A double returns nothing, which sends Arithmetic down the real-number path.
    if (v.isNull()) {
        return 0;
    }
    switch (v.typeId()) {
        case QMetaType::Bool:
            return v.toBool() ? 1 : 0;
        case QMetaType::Int:
        case QMetaType::LongLong:
            return v.toLongLong();
        case QMetaType::UInt:
            return static_cast<qint64>(v.toUInt());
        case QMetaType::ULongLong: {
            const qulonglong u = v.toULongLong();
            if (u > static_cast<qulonglong>(std::numeric_limits<qint64>::max())) {
                return std::nullopt;
            }
            return static_cast<qint64>(u);
        }
        default:
            return std::nullopt;
    }
}

// x op y for + - *; nothing when the result does not fit 64 bits.
std::optional<qint64> WholeArithmetic(const QString& op, qint64 x, qint64 y) {
    // Uses the GCC/Clang overflow builtins. Any op other than + and - is treated as
    // multiplication, because Arithmetic never passes '/'. Example: INT64_MAX + 1 reports
    // overflow, and the caller redoes the sum in doubles.
    qint64 result = 0;
    bool overflow = false;
    if (op == QLatin1String("+")) {
        overflow = __builtin_add_overflow(x, y, &result);
    } else if (op == QLatin1String("-")) {
        overflow = __builtin_sub_overflow(x, y, &result);
    } else {
        overflow = __builtin_mul_overflow(x, y, &result);
    }
    if (overflow) {
        return std::nullopt;
    }
    return result;
}

}  // namespace

bool IsNumber(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Bool:
            return true;
        default:
            return false;
    }
}

bool NumberLike(const QVariant& v) {
    return v.isNull() || IsNumber(v);
}

double ToNumber(const QVariant& v) {
    if (v.isNull()) {
        return 0;
    }
    return v.toDouble();
}

QString NumberText(double v) {
    if (!std::isfinite(v)) {
        return {};
    }
    // Whole values below 1e15 print without decimals. Others get 12 significant digits, which also
    // hides float noise: 0.1 + 0.2 prints as '0.3'.
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        return QString::number(static_cast<qlonglong>(v));
    }
    return QString::number(v, 'g', 12);
}

QString FixedText(double v, int decimals) {
    if (!std::isfinite(v)) {
        return {};
    }
    return QString::number(v, 'f', std::clamp(decimals, 0, 10));
}

int Decimals(const QVariant& v) {
    const double d = ToNumber(v);
    if (std::isnan(d)) {
        return 0;
    }
    // Clamping before the cast means 2.7 gives 2, -3 gives 0 and 1e9 gives 10, and the cast never
    // overflows.
    return static_cast<int>(std::clamp(d, 0.0, 10.0));
}

QVariant Arithmetic(const QString& op, const QVariant& a, const QVariant& b) {
    // Null counts as number-like, so null + 'x' gives 'x'. A date or a text on either side makes
    // '+' join texts.
    if (op == QLatin1String("+") && (!NumberLike(a) || !NumberLike(b))) {
        return ValueText(a) + ValueText(b);
    }
    // Division always uses doubles: 7 / 2 gives 3.5, and 6 / 3 gives the real number 2.
    if (op != QLatin1String("/")) {
        const std::optional<qint64> x = WholeNumber(a);
        const std::optional<qint64> y = WholeNumber(b);
        if (x && y) {
            if (const std::optional<qint64> whole = WholeArithmetic(op, *x, *y)) {
                return qlonglong{*whole};
            }
        }
    }
    const double x = ToNumber(a);
    const double y = ToNumber(b);
    if (op == QLatin1String("+")) {
        return x + y;
    }
    if (op == QLatin1String("-")) {
        return x - y;
    }
    if (op == QLatin1String("*")) {
        return x * y;
    }
    if (y == 0) {
        return QVariant();  // nothing to show for a division by zero
    }
    return x / y;
}

int Compare(const QVariant& a, const QVariant& b) {
    // An empty value compares as 0 against a number. Against a text, both sides print through
    // ValueText, so the empty value compares as ''. The text comparison is case-sensitive, and
    // callers read only the sign of its result.
    if (NumberLike(a) && NumberLike(b)) {
        const double x = ToNumber(a);
        const double y = ToNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate) {
        const QDate x = a.toDate();
        const QDate y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return ValueText(a).compare(ValueText(b));
}

}  // namespace Kerfmate::report_values

namespace Kerfmate {

using namespace report_values;

QString ValueText(const QVariant& value) {
    if (value.isNull()) {
        return {};
    }
    // Whole numbers print through toString, so they stay exact beyond 1e15, where NumberText would
    // switch to 'g' form.
    switch (value.typeId()) {
        case QMetaType::Bool:
            return value.toBool() ? QStringLiteral("да") : QStringLiteral("нет");
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return value.toString();
        case QMetaType::Double:
        case QMetaType::Float:
            return NumberText(value.toDouble());
        case QMetaType::QDate:
            return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        case QMetaType::QDateTime:
            return value.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
        case QMetaType::QByteArray:
            return {};
        default:
            return value.toString();
    }
}

bool IsTrue(const QVariant& value) {
    if (value.isNull()) {
        return false;
    }
    if (IsNumber(value)) {
        return value.toDouble() != 0;
    }
    if (value.typeId() == QMetaType::QDate) {
        return value.toDate().isValid();
    }
    // Only the exact text '0' counts as false: '0.0' and ' ' count as true.
    const QString text = value.toString();
    return !text.isEmpty() && text != QLatin1String("0");
}

}  // namespace Kerfmate
