#pragma once

#include <string>

namespace Vardel {

// printf-style formatting into a std::string, in the "C" number format
// (a point as the decimal separator).
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace Vardel
