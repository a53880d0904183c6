/*
 * Validates the numeric detail cells (length, width, count) and produces the texts explaining why
 * a cell is refused. ReadNumberCell is the single parser; ValidNumber and NumberCellProblem build
 * on its result. Sides must lie within kMinSideMm..kMaxSideMm and counts within 1..kMaxPieceCount.
 * UsableSheetOf and DetailFitsSheet compare a detail against a material's sheet after trimming,
 * and OversizeProblem words the case where it does not fit.
 */
#include "detail_checks.h"

#include "free_region_ops.h"
#include "job_limits.h"
#include "plane_region.h"

namespace Kerfmate {

namespace {

struct Limits {
    int32_t min;
    int32_t max;
};

Limits LimitsOf(NumberCell cell) {
    return cell == NumberCell::kCount ? Limits{1, Vardel::kMaxPieceCount}
                                      : Limits{Vardel::kMinSideMm, Vardel::kMaxSideMm};
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

NumberReading ReadNumberCell(NumberCell cell, const QString& text) {
    // Only surrounding whitespace is accepted. A sign is not a digit, so "-5" and "+5" are read as
    // not a number.
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        return {};
    }
    for (const QChar c : t) {
        if (!IsDigit(c)) {
            return {NumberReading::kNotNumber, 0};
        }
    }
    // Digits only: leading zeros aside, more than ten digits is out of range
    // whatever they say, and ten or fewer fit 64 bits.
    QStringView digits(t);
    // At least one digit is always kept: "007" becomes "7" and "000" becomes "0".
    while (digits.size() > 1 && digits.front() == u'0') {
        digits = digits.mid(1);
    }
    const Limits limits = LimitsOf(cell);
    if (digits.size() > 10) {
        return {NumberReading::kOutOfRange, 0};
    }
    const qint64 value = digits.toLongLong();
    // The comparison is done in 64 bits, so a value such as 9999999999 is rejected before it is
    // narrowed to int32_t.
    if (value < limits.min || value > limits.max) {
        return {NumberReading::kOutOfRange, 0};
    }
    return {NumberReading::kValid, static_cast<int32_t>(value)};
}

int32_t ValidNumber(NumberCell cell, const QString& text) {
    const NumberReading reading = ReadNumberCell(cell, text);
    // Empty, non-numeric and out-of-range text all give 0.
    return reading.status == NumberReading::kValid ? reading.value : 0;
}

QString NumberCellProblem(NumberCell cell, const QString& text) {
    const NumberReading reading = ReadNumberCell(cell, text);
    // An empty cell gets no message here; asking for a missing value is left to the caller.
    if (reading.status == NumberReading::kEmpty || reading.status == NumberReading::kValid) {
        return QString();
    }
    const Limits limits = LimitsOf(cell);
    QString what;
    switch (cell) {
        case NumberCell::kLength:
            what = QStringLiteral("Длина: целое число миллиметров от %1 до %2.");
            break;
        case NumberCell::kWidth:
            what = QStringLiteral("Ширина: целое число миллиметров от %1 до %2.");
            break;
        case NumberCell::kCount:
            what = QStringLiteral("Количество: целое число от %1 до %2.");
            break;
    }
    what = what.arg(limits.min).arg(limits.max);
    const QString typed = text.trimmed();
    if (reading.status == NumberReading::kNotNumber) {
        return QStringLiteral("«%1» не является целым числом: вводятся только цифры.\n")
                   .arg(typed) +
               what + QStringLiteral("\nДо исправления ячейка не входит в итоги.");
    }
    return QStringLiteral("%1 — вне допустимых пределов.\n").arg(typed) + what +
           QStringLiteral("\nДо исправления ячейка не входит в итоги.");
}

// Skips leading whitespace and at most one sign, then reports true at the first nonzero digit
// among the leading digits. For example, "  -0012" is true, while "000", "abc" and "0x5" are
// false.
bool StartsWithNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace()) {
        ++i;
    }
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        ++i;
    }
    for (; i < text.size() && IsDigit(text.at(i)); ++i) {
        if (text.at(i) != u'0') {
            return true;
        }
    }
    return false;
}

QString DetailNumberRefusal(NumberCell cell, const QString& place) {
    const Limits limits = LimitsOf(cell);
    switch (cell) {
        case NumberCell::kLength:
            return QStringLiteral("Длина детали №%1 должна быть целым числом от %2 до %3 мм")
                .arg(place)
                .arg(limits.min)
                .arg(limits.max);
        case NumberCell::kWidth:
            return QStringLiteral("Ширина детали №%1 должна быть целым числом от %2 до %3 мм")
                .arg(place)
                .arg(limits.min)
                .arg(limits.max);
        case NumberCell::kCount:
            // The count case leaves the switch to reach the shared return below.
            break;
    }
    return QStringLiteral("Количество деталей №%1 должно быть целым числом от %2 до %3")
        .arg(place)
        .arg(limits.min)
        .arg(limits.max);
}

UsableSheet UsableSheetOf(const Vardel::SMaterialData& material) {
    // The region starts at the material's full sheet size. Its width and height after TrimRegion
    // are what a detail must fit within.
    Vardel::plane_region sheet(0, material.width, material.height, 1);
    Vardel::TrimRegion(sheet, material);
    return {QString::fromStdString(material.name), sheet.width, sheet.height};
}

bool DetailFitsSheet(int32_t length, int32_t width, bool rotatable, const UsableSheet& sheet) {
    if (length <= sheet.width && width <= sheet.height) {
        return true;
    }
    // A rotatable detail may also fit turned. For example, 2000 x 500 fails on a 1800 x 2800 sheet
    // as given, but fits turned because 2000 <= 2800 and 500 <= 1800.
    return rotatable && length <= sheet.height && width <= sheet.width;
}

QString OversizeProblem(const UsableSheet& sheet) {
    return QStringLiteral(
               "Деталь больше листа материала «%1»: после обрезки кромок на листе остается %2 x "
               "%3 мм.\nТакую деталь раскроить нельзя.")
        .arg(sheet.material)
        .arg(sheet.width)
        .arg(sheet.height);
}

}  // namespace Kerfmate
