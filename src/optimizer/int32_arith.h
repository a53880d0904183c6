#pragma once

#include <cstdint>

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
// The area of a rectangle, as the solver compares areas.
template <typename Rect>
int32_t Area32(const Rect& r) {
    return Mul32(r.width, r.height);
}

}  // namespace Vardel
