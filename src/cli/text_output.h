#pragma once

#include <iosfwd>
#include <string>

namespace Kerfmate {

// Writes a command's text result to a file, or to `out` when the path is "-".
// On failure tells why on `err` and returns false.
bool WriteText(const std::string& text, const std::string& path, std::ostream& out,
               std::ostream& err);

}  // namespace Kerfmate
