#pragma once

#include <cstdint>
#include <vector>

#include "plane_region.h"

namespace Vardel {

// Answers whether some detail with pieces left fits a free region, turned
// where it may turn, in logarithmic time. The details' sizes are points
// (width, height), with the turned size too for details that may turn; a
// region fits when some point is neither wider nor higher than it. The points
// are sorted by width with a tree of the least height over each range of
// them, so a detail running out is taken out in logarithmic time too.
class DetailFitIndex {
public:
    // Rebuilds the index from the details with cnt > 0.
    void Build(const RegionList& details);
    // Takes out a detail that had pieces left at the last build and has none
    // now. True when that changed which regions fit, that is when no other
    // detail with pieces left has its size (or when none is left at all).
    bool Remove(const plane_region& detail);
    // Number of details with pieces left; -1 before the first build.
    int32_t ActiveCount() const { return active_; }
    // True when some detail fits, or when no detail has pieces left at all.
    bool Fits(int32_t width, int32_t height) const;

private:
    bool Lower(std::size_t point);

    std::vector<int32_t> widths_;   // of the distinct points, ascending
    std::vector<int32_t> heights_;  // of the distinct points
    std::vector<int32_t> counts_;   // details at each point
    std::vector<int32_t> tree_;     // least height of the points still counted
    std::size_t leaves_ = 0;
    int32_t active_ = -1;
};

}  // namespace Vardel
