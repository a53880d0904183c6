#pragma once

#include <string>

namespace Vardel {

// A line of an income or an issue document: an amount of a material in its
// unit of measurement and the price of one unit.
struct IncomeDetailItem {
    std::string material;  // the material's name
    float quantity = 0;
    float price = 0;
    std::string unit;  // the name of the material's unit
};

// A line of a write-off act: the same, but no price is entered or stored.
struct OutcomeDetailItem {
    std::string material;
    float quantity = 0;
    float price = 0;
    std::string unit;
};

}  // namespace Vardel
