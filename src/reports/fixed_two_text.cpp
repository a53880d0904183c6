#include "fixed_two_text.h"

#include <QLocale>
#include <cmath>

namespace Kerfmate {

QString FixedTwoText(double value) {
    double rounded = std::round(value * 100.0) / 100.0;
    if (rounded == 0) {
        rounded = 0;  // no "-0,00"
    }
    return QLocale(QLocale::Russian, QLocale::Russia).toString(rounded, 'f', 2);
}

}  // namespace Kerfmate
