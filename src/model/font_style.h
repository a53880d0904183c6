#pragma once

#include <cstdint>

namespace Vardel {

// Font style bits, as the stored advice panel font and the canvas font use them.
enum FontStyleBits : uint8_t {
    font_bold = 1,
    font_italic = 2,
    font_underline = 4,
    font_strike_out = 8,
};

}  // namespace Vardel
