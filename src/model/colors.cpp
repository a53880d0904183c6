/*
 * Keeps a single Mersenne Twister, created and seeded from the clock on first use, for random
 * colours. Each order's colour is derived from its id.
 */
#include "colors.h"

#include <chrono>
#include <random>

namespace Vardel {

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

}  // namespace

void SeedRandom(uint32_t seed) {
    Generator().seed(seed);
}

int32_t RandomInt(int32_t bound) {
    if (bound <= 1) {
        return 0;
    }
    std::uniform_int_distribution<int32_t> dist(0, bound - 1);
    return dist(Generator());
}

int32_t RandomDetailColor() {
    // RandomInt(255) gives 0..254, so no channel reaches 255.
    return MakeColor(RandomInt(255), RandomInt(255), RandomInt(255));
}

int32_t OrderColor(int32_t order_id) {
    // 5 * order_id wraps around like the 32-bit arithmetic of the stored data.
    const auto five_times = static_cast<int32_t>(5u * static_cast<uint32_t>(order_id));
    // The remainder is signed: id -1 gives -5, and MakeColor keeps its low byte, 251.
    const int32_t r = five_times % 256;
    const int32_t g = (2 * r) % 256;
    const int32_t b = (2 * g) % 256;
    return MakeColor(r, g, b);
}

}  // namespace Vardel
