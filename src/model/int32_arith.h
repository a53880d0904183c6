#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Vardel {

// Sums and products of lengths and areas as 32-bit integers: a result that
// does not fit wraps around instead of being undefined.
inline int32_t Wrap32(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}
inline int32_t Add32(int32_t a, int32_t b) {
    return Wrap32(int64_t{a} + b);
}
inline int32_t Sub32(int32_t a, int32_t b) {
    return Wrap32(int64_t{a} - b);
}
inline int32_t Mul32(int32_t a, int32_t b) {
    return Wrap32(int64_t{a} * b);
}
// A length computed wide that must lie within [low, high], where the code
// that goes on with it needs it to; refused as Checked32 refuses.
inline int32_t CheckedWithin(int64_t value, int64_t low, int64_t high) {
    if (value < low || value > high) {
        throw std::out_of_range("Размеры или параметры раскроя вне допустимых пределов.");
    }
    return static_cast<int32_t>(value);
}
// A position or length of the layout, computed wide. Parts and regions stay
// within their sheet, so one that does not fit 32 bits can only come from a
// job whose sizes, kerf or trims are out of range: it is refused rather than
// wrapped.
inline int32_t Checked32(int64_t value) {
    return CheckedWithin(value, std::numeric_limits<int32_t>::min(),
                         std::numeric_limits<int32_t>::max());
}
// The area of a rectangle, as the solver compares areas.
template <typename Rect>
int32_t Area32(const Rect& r) {
    return Mul32(r.width, r.height);
}

}  // namespace Vardel
