#pragma once

#include "material_data.h"

namespace Vardel {

// The stock is kept in sheets; the operator sees and types it in the
// material's unit with two decimals. Every comparison of an amount with the
// stock is made at that precision, so that what is shown is what counts.

// A quantity in a unit as it is shown: rounded to hundredths, halves away
// from zero. The rounding looks through the last bits of a product of
// floating-point factors or a single-precision stock (2745 x 1700 x 10 sheets
// is 46.665 m², shown 46,67, even when the product comes out as 46.66499...).
double ShownQuantity(double quantity);

// The stock of `sheets` sheets in the material's unit, as shown.
double ShownStock(const SMaterialData& material, double sheets);

// Whether taking `quantity` (in the material's unit) from a stock of
// `stock_sheets` sheets takes more than is shown in stock.
bool ExceedsStock(const SMaterialData& material, double stock_sheets, double quantity);

// The sheets that taking `quantity` in the material's unit removes from a
// stock of `stock_sheets`: all of them when the quantity is the stock as
// shown, so that nothing too small to show or to type is left behind;
// otherwise the quantity converted to sheets.
double OutgoingSheets(const SMaterialData& material, double stock_sheets, double quantity);

}  // namespace Vardel
