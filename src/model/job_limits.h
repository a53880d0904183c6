#pragma once

#include <cstdint>

namespace Vardel {

// The sizes and counts a cutting job accepts. A side of up to 46 340 mm keeps
// every area (46 340² < 2³¹) within a signed 32-bit integer, as the solver
// computes areas; counts are capped so that one job stays small in time and
// memory. Job files, the order page and the cutting run all keep them.
inline constexpr int32_t kMinSideMm = 1;
inline constexpr int32_t kMaxSideMm = 46340;
inline constexpr int32_t kMaxPieceCount = 100000;

}  // namespace Vardel
