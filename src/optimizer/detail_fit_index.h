#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "plane_region.h"

namespace Vardel {

// Answers whether some detail with pieces left fits a free region, turned
// where it may turn, in logarithmic time. It keeps the details' sizes as
// points (width, height), and the turned size too for details that may turn;
// a region fits when some point is not wider and not higher than it. Only the
// staircase of points no other point undercuts in both sizes is kept.
class DetailFitIndex {
public:
    // Rebuilds the index from the details with cnt > 0.
    void Build(const RegionList& details);
    // Number of details with pieces left at the last build; -1 before any.
    int32_t ActiveCount() const { return active_; }
    // True when some detail fits, or when no detail has pieces left at all.
    bool Fits(int32_t width, int32_t height) const;

private:
    std::vector<std::pair<int32_t, int32_t>> steps_;  // width ascending, height descending
    int32_t active_ = -1;
};

}  // namespace Vardel
