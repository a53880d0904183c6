/*
 * Converts the page's typed goods and details to and from their stored form, and derives areas,
 * piece totals and dates from them. Typed sizes and counts become numbers through LeadingInt when
 * saved and through ValidNumber when totalled; stored numbers come back as text. Empty detail rows
 * are dropped on saving and skipped in totals.
 */
#include "order_records.h"

#include <algorithm>
#include <cmath>

#include "detail_checks.h"
#include "order_date.h"
#include "russian_texts.h"

namespace Kerfmate {

bool DetailEntry::IsEmpty() const {
    // The name is not trimmed, so a name of spaces alone still makes the row non-empty.
    return name.isEmpty() && length.trimmed().isEmpty() && width.trimmed().isEmpty() &&
           count.trimmed().isEmpty();
}

StoredDetail DetailEntry::ToStored(int32_t number) const {
    StoredDetail d;
    d.detail_id = number;
    d.name = name;
    // The typed length is stored as width and the typed width as height; FromStored maps them back
    // the same way.
    d.width = LeadingInt(length);
    d.height = LeadingInt(width);
    d.cnt = LeadingInt(count);
    d.material = material;
    d.is_rotatable = !texture;
    d.to_process = to_process;
    return d;
}

DetailEntry DetailEntry::FromStored(const StoredDetail& detail) {
    DetailEntry d;
    d.name = detail.name;
    d.length = QString::number(detail.width);
    d.width = QString::number(detail.height);
    d.count = QString::number(detail.cnt);
    d.material = detail.material;
    d.texture = !detail.is_rotatable;
    d.to_process = detail.to_process;
    return d;
}

QString GoodEntry::MaterialForNewRow(int row) const {
    // The search starts at the row above `row`, clamped to the end of the list. For example, row 5
    // with 3 details looks at rows 2, 1 and 0, and row 0 looks at none.
    for (int r = std::min(row, static_cast<int>(details.size())) - 1; r >= 0; --r) {
        if (!details[r].material.isEmpty()) {
            return details[r].material;
        }
    }
    if (!default_material.isEmpty()) {
        return default_material;
    }
    for (const DetailEntry& d : details) {
        if (!d.material.isEmpty()) {
            return d.material;
        }
    }
    return QString();
}

StoredGood GoodEntry::ToStored(int32_t number) const {
    StoredGood good;
    good.good_no = number;
    good.name = name;
    good.comment = comment.isEmpty() ? QStringLiteral("нет") : comment;
    good.cnt = LeadingInt(count);
    int32_t n = 0;
    for (const DetailEntry& d : details) {
        if (!d.IsEmpty()) {
            // Numbers count only non-empty details: rows A, empty, B are saved as 1 and 2.
            good.details.push_back(d.ToStored(++n));
        }
    }
    return good;
}

GoodEntry GoodEntry::FromStored(const StoredGood& good) {
    GoodEntry g;
    g.name = good.name;
    g.count = QString::number(good.cnt);
    g.comment = good.comment;
    for (const StoredDetail& d : good.details) {
        g.details.push_back(DetailEntry::FromStored(d));
    }
    // Details added later take the material of the last one.
    if (!good.details.isEmpty()) {
        g.default_material = good.details.back().material;
    }
    return g;
}

std::optional<float> DetailArea(const DetailEntry& detail) {
    const int32_t count = ValidNumber(NumberCell::kCount, detail.count);
    const int32_t length = ValidNumber(NumberCell::kLength, detail.length);
    const int32_t width = ValidNumber(NumberCell::kWidth, detail.width);
    // A zero in any of the three means no area.
    if (count == 0 || length == 0 || width == 0) {
        return std::nullopt;
    }
    // 64 bits: the product of the two sides fits, the count makes it a double.
    const double product =
        static_cast<double>(int64_t{length} * width) * static_cast<double>(count);
    // Square millimetres become square metres. For example, 2000 by 1000 mm with 3 pieces is 6e6
    // mm², which times 1e-6 gives 6 m².
    return static_cast<float>(product * 1e-6);
}

GoodTotals TotalsOf(const GoodEntry& good) {
    int64_t pieces = 0;
    float area = 0;
    for (const DetailEntry& d : good.details) {
        if (d.IsEmpty()) {
            continue;
        }
        pieces += ValidNumber(NumberCell::kCount, d.count);
        if (const std::optional<float> a = DetailArea(d)) {
            area += *a;
        }
    }
    // Pieces add up in 64 bits and are clamped to the int32 range on return.
    return {static_cast<int32_t>(std::clamp<int64_t>(pieces, INT32_MIN, INT32_MAX)), area};
}

QDate DateOfDays(double days) {
    // The fraction of a day is dropped: 1.75 gives 31 December 1899.
    return days == 0 ? QDate() : QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(days)));
}

double DaysOfDate(const QDate& date) {
    return date.isValid() ? Vardel::DaysFromCivil(date.year(), static_cast<unsigned>(date.month()),
                                                  static_cast<unsigned>(date.day()))
                          : 0;
}

}  // namespace Kerfmate
