#include "fixed_two_text.h"

#include <QLocale>

#include "stock_quantity.h"

namespace Kerfmate {

QString FixedTwoText(double value) {
    // Rounded as the stock is shown everywhere (no "-0,00" either).
    const double rounded = Vardel::ShownQuantity(value);
    return QLocale(QLocale::Russian, QLocale::Russia).toString(rounded, 'f', 2);
}

}  // namespace Kerfmate
