#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "order_store.h"

namespace Kerfmate {

// One detail of a good as the operator entered it. Lengths, widths and
// counts keep the text typed: a value the order cannot take stays on the
// page, marked, instead of being lost.
struct DetailEntry {
    QString name;
    QString length;  // "Длина", mm
    QString width;   // "Ширина", mm
    QString count;
    QString material;
    bool texture = false;    // "Текстура": the detail keeps its orientation
    bool to_process = true;  // "В раскрой?"

    // Nothing typed in the name, the sizes and the count: no detail at all.
    bool IsEmpty() const;
    // The detail as it is saved, numbered `number` within its good.
    StoredDetail ToStored(int32_t number) const;
    static DetailEntry FromStored(const StoredDetail& detail);
    bool operator==(const DetailEntry&) const = default;
};

// One good of the order with its details.
struct GoodEntry {
    QString name;
    QString count = QStringLiteral("1");
    QString comment;
    // The material of a new detail when no detail above it has one.
    QString default_material;
    QList<DetailEntry> details;

    // The material a detail added at `row` gets: the material of the nearest
    // detail above it that has one, else the good's default material, else
    // the first material any of its details has.
    QString MaterialForNewRow(int row) const;
    // The good as it is saved, numbered `number` within its order: every
    // detail that is not empty; an empty comment becomes "нет".
    StoredGood ToStored(int32_t number) const;
    static GoodEntry FromStored(const StoredGood& good);
    bool operator==(const GoodEntry&) const = default;
};

// The area of one detail in square metres, counted `count` times; nullopt
// when its length, width or count cannot be taken.
std::optional<float> DetailArea(const DetailEntry& detail);

// The pieces and area of one good made once. A value that cannot be taken
// counts as nothing: no pieces for a count, no area for a size or a count.
struct GoodTotals {
    int32_t pieces = 0;
    float area = 0;
};
GoodTotals TotalsOf(const GoodEntry& good);

// The order's header as the page shows it.
struct OrderHeader {
    QString number;
    QString name;
    QDate creation;
    QDate completion;  // invalid: no due date
    QString customer;
    QString status;
    QString comment;
    bool operator==(const OrderHeader&) const = default;
};

// Days since 30 December 1899, as the order records keep dates; 0 is no date.
QDate DateOfDays(double days);
double DaysOfDate(const QDate& date);

}  // namespace Kerfmate
