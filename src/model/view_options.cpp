/*
 * Packs the two option structs into fixed little-endian byte records and reads them back. Each
 * direction walks the same offset list (ForEachViewValue, ForEachColor), so writing and reading
 * share one layout. In the view record, the advice panel follows the nine 4-byte values at byte
 * 36.
 */
#include "view_options.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "little_endian.h"

namespace Vardel {

namespace {

constexpr std::size_t kAdviceOffset = 36;

// Reading requires a non-null buffer of at least the record size. A longer buffer is read only up
// to that size, and null is reported in the message as 0 bytes.
void CheckBlob(const uint8_t* data, std::size_t size, std::size_t expected, const char* what) {
    if (data == nullptr || size < expected) {
        throw std::invalid_argument(std::string(what) + ": expected " + std::to_string(expected) +
                                    " bytes, got " + std::to_string(data == nullptr ? 0 : size));
    }
}

// The nine flag and choice values at the start of the record.
template <typename Options, typename Visit>
void ForEachViewValue(Options& o, Visit visit) {
    // The function is templated on Options: ToBlob passes a const object with a by-value lambda,
    // and FromBlob passes a mutable one with a reference lambda.
    visit(0, o.show_sizes);
    visit(4, o.show_names);
    visit(8, o.show_detail_number);
    visit(12, o.coloring);
    visit(16, o.hatch_remainders);
    visit(20, o.show_remainder_word);
    visit(24, o.info_mode);
    visit(28, o.color_by_order);
    visit(32, o.report_edge_trims);
}

template <typename Options, typename Visit>
void ForEachColor(Options& o, Visit visit) {
    visit(0, o.font_color);
    visit(4, o.free_background);
    visit(8, o.free_hatch);
    visit(12, o.cut_color);
    visit(16, o.deleted_color);
}

}  // namespace

ViewOptions::Blob ViewOptions::ToBlob() const {
    // The blob is value-initialised, so every byte not written, including the tail of the font
    // name field, is zero.
    Blob blob{};
    ForEachViewValue(
        *this, [&](std::size_t offset, int32_t value) { PutInt32LE(blob.data() + offset, value); });
    uint8_t* advice = blob.data() + kAdviceOffset;
    PutInt32LE(advice, advice_panel.placement);
    // Keeps at most 99 bytes, so byte 99 of the 100-byte name field always stays zero. A 120-byte
    // name stores its first 99.
    const std::size_t name_length = std::min(advice_panel.font_name.size(), kFontNameBytes - 1);
    std::memcpy(advice + 4, advice_panel.font_name.data(), name_length);
    PutInt32LE(advice + 104, advice_panel.font_size);
    PutInt32LE(advice + 108, advice_panel.font_color);
    advice[112] = advice_panel.font_style;
    // Bytes 113..119 (padding and the cached font object) stay zero.
    return blob;
}

ViewOptions ViewOptions::FromBlob(const uint8_t* data, std::size_t size) {
    CheckBlob(data, size, kBlobSize, "view options");
    ViewOptions options;
    ForEachViewValue(
        options, [&](std::size_t offset, int32_t& value) { value = GetInt32LE(data + offset); });
    const uint8_t* advice = data + kAdviceOffset;
    options.advice_panel.placement = GetInt32LE(advice);
    const auto* name = reinterpret_cast<const char*>(advice + 4);
    // Stops at the first zero byte or after 99 bytes, whichever comes first, so the field's last
    // byte is never read.
    options.advice_panel.font_name.assign(name, strnlen(name, kFontNameBytes - 1));
    options.advice_panel.font_size = GetInt32LE(advice + 104);
    options.advice_panel.font_color = GetInt32LE(advice + 108);
    options.advice_panel.font_style = advice[112];
    return options;
}

ColorOptions::Blob ColorOptions::ToBlob() const {
    Blob blob{};
    ForEachColor(
        *this, [&](std::size_t offset, int32_t value) { PutInt32LE(blob.data() + offset, value); });
    return blob;
}

ColorOptions ColorOptions::FromBlob(const uint8_t* data, std::size_t size) {
    CheckBlob(data, size, kBlobSize, "color options");
    ColorOptions options;
    ForEachColor(options,
                 [&](std::size_t offset, int32_t& value) { value = GetInt32LE(data + offset); });
    return options;
}

}  // namespace Vardel
