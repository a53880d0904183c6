#pragma once

#include <QSqlDatabase>
#include <vector>

#include "dalayer.h"
#include "material_data.h"

namespace Kerfmate {

// The purchase statement: the materials whose stock fell below their
// minimum, each paired with the supplier to buy it from.

// A material to buy and its supplier; the empty supplier has sup_id 0 and no
// name.
struct SPurchaseEntry {
    Vardel::SMaterialData material;
    SSupplier supplier;
};

// Whether the material needs buying: its stock in sheets (reservations not
// subtracted) is below a positive minimum, or below zero when the minimum is
// 0. A negative minimum never asks for buying.
bool NeedsBuying(const Vardel::SMaterialData& material);

// The materials that need buying, in table order.
std::vector<Vardel::SMaterialData> MaterialsToBuy(const QSqlDatabase& db);

// How much to buy, in the material's unit: the maximum stock (sheets)
// converted to the unit, less the free stock in the unit, rounded to
// hundredths with ties to the even neighbour. May be zero or negative.
double QuantityToBuy(const Vardel::SMaterialData& material);

}  // namespace Kerfmate
