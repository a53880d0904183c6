#include "stock_quantity.h"

#include <cmath>

namespace Vardel {

double ShownQuantity(double quantity) {
    const double hundredths = quantity * 100.0;
    // Halves go up through a ten-millionth of the value: more than the error
    // of a stock kept in single precision, far less than a hundredth for any
    // stock a shop holds.
    const double nudged = hundredths + hundredths * 1e-7;
    const double rounded = std::round(nudged) / 100.0;
    return rounded == 0 ? 0.0 : rounded;  // no -0
}

double ShownStock(const SMaterialData& material, double sheets) {
    return ShownQuantity(SheetsToUnits(material, sheets));
}

bool ExceedsStock(const SMaterialData& material, double stock_sheets, double quantity) {
    return ShownQuantity(quantity) > ShownStock(material, stock_sheets);
}

double OutgoingSheets(const SMaterialData& material, double stock_sheets, double quantity) {
    if (quantity > 0 && ShownQuantity(quantity) == ShownStock(material, stock_sheets)) {
        return stock_sheets;
    }
    return UnitsToSheets(material, quantity);
}

}  // namespace Vardel
