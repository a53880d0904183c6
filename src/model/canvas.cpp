/*
 * Rounds a * b / c in 64 bits, and converts between point sizes and pixel font heights with it.
 */
#include "canvas.h"

namespace Vardel {

int32_t MulDivRound(int32_t a, int32_t b, int32_t c) {
    if (c == 0) {
        return 0;
    }
    const int64_t product = static_cast<int64_t>(a) * b;
    const int64_t half = (c > 0 ? c : -c) / 2;
    const bool negative = (product < 0) != (c < 0);
    // The sign is applied after rounding the magnitude. Example: size 8 at 96 dpi gives (768 + 36)
    // / 72 = 11, so height -11.
    const int64_t magnitude = ((product < 0 ? -product : product) + half) / (c > 0 ? c : -c);
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

int32_t FontHeightFromSize(int32_t size, int32_t dpi) {
    return -MulDivRound(size, dpi, 72);
}

int32_t FontSizeFromHeight(int32_t height, int32_t dpi) {
    return -MulDivRound(height, 72, dpi);
}

}  // namespace Vardel
