#pragma once

#include <QString>

namespace Kerfmate {

// A quantity or a sum of the warehouse reports: two decimals after a comma
// and thousands apart, as a Russian accountant writes them ("1 234,50"),
// whatever the locale of the program that prints them. -0,00 prints as 0,00.
QString FixedTwoText(double value);

}  // namespace Kerfmate
