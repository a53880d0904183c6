/*
 * Parses a whole int with std::from_chars; it is accepted only if every character is consumed, and
 * on failure out is left untouched.
 */
#include "command_args.h"

#include <charconv>

namespace Kerfmate {

bool ParseWholeNumber(const std::string& text, int& out) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace Kerfmate
