#pragma once

#include <cstdint>

namespace Vardel {

// Colours are 32-bit values with red in the low byte: 0x00BBGGRR.
constexpr int32_t MakeColor(int32_t r, int32_t g, int32_t b) {
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

// The program's one pseudo-random generator. It is seeded from the clock on
// first use; tests may seed it to get repeatable colours.
void SeedRandom(uint32_t seed);
// A pseudo-random integer in 0 .. bound - 1.
int32_t RandomInt(int32_t bound);

// A random detail colour: red, green and blue each in 0..254.
int32_t RandomDetailColor();

// The colour shared by all details of one order: r = 5 * id mod 256,
// g = 2 * r mod 256, b = 2 * g mod 256 (signed remainders, low bytes kept).
int32_t OrderColor(int32_t order_id);

}  // namespace Vardel
