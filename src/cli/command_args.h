#pragma once

#include <string>

namespace Kerfmate {

// Reads an option's value as a whole number written in full ("12", "-3");
// false for anything else ("12x", "", "1e3") or a number beyond int.
bool ParseWholeNumber(const std::string& text, int& out);

}  // namespace Kerfmate
