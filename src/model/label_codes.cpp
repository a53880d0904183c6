/*
 * Formats and parses the barcode texts of labels. A part code is 'K' followed by four
 * dash-separated numbers; a remainder code is the bare key number. Parsing trims whitespace and
 * refuses anything malformed with an empty optional rather than an error.
 */
#include "label_codes.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace Vardel {

namespace {

// Strips spaces, tabs and line ends from both ends; a text of only these becomes empty.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A whole number of 1 to 9 digits, at least `least`.
std::optional<int32_t> Number(const std::string& digits, int32_t least) {
    // The nine-digit cap keeps every accepted value below 2³¹, so from_chars cannot overflow here.
    // Since least is never negative at the call sites, a '-' sign is refused as well.
    if (digits.empty() || digits.size() > 9) {
        return std::nullopt;
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value < least) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string PartCodeText(const PartCode& code) {
    // Order is zero-padded to four digits and good and detail to two; a wider number prints in
    // full, and parsing accepts up to nine digits per field, so such a code still reads back.
    char text[64];
    std::snprintf(text, sizeof text, "K%04d-%02d-%02d-%d", code.order_no, code.good_no,
                  code.detail_no, code.piece);
    return text;
}

std::optional<PartCode> ParsePartCode(const std::string& typed) {
    const std::string text = Trimmed(typed);
    if (text.size() < 2 || (text[0] != 'K' && text[0] != 'k')) {
        return std::nullopt;
    }
    // Every '-' starts a new field, so "K1--2-3" yields an empty field that Number refuses. A
    // lowercase 'k' is accepted as well.
    std::vector<std::string> fields(1);
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '-') {
            fields.emplace_back();
        } else {
            fields.back() += text[i];
        }
    }
    if (fields.size() != 4) {
        return std::nullopt;
    }
    const auto order = Number(fields[0], 0);
    const auto good = Number(fields[1], 0);
    const auto detail = Number(fields[2], 0);
    // Pieces count from 1, so a piece of 0 is refused, while order, good and detail may be 0.
    const auto piece = Number(fields[3], 1);
    if (!order || !good || !detail || !piece) {
        return std::nullopt;
    }
    return PartCode{*order, *good, *detail, *piece};
}

std::string RemainderCodeText(int32_t plane_key) {
    return std::to_string(plane_key);
}

// Keys start at 1, so "0" is no remainder code.
std::optional<int32_t> ParseRemainderCode(const std::string& typed) {
    return Number(Trimmed(typed), 1);
}

}  // namespace Vardel
