/*
 * Builds the staircase of detail sizes and answers fit queries on it by binary search.
 */
#include "detail_fit_index.h"

#include <algorithm>

namespace Vardel {

void DetailFitIndex::Build(const RegionList& details) {
    std::vector<std::pair<int32_t, int32_t>> points;
    active_ = 0;
    for (const auto& d : details) {
        if (d.cnt > 0) {
            ++active_;
            points.emplace_back(d.width, d.height);
            if (d.is_rotatable) {
                points.emplace_back(d.height, d.width);
            }
        }
    }
    std::sort(points.begin(), points.end());
    steps_.clear();
    for (const auto& p : points) {
        // After sorting by width and then height, a point is kept only when it is lower than every
        // kept one. For example, (10,20), (10,30), (20,25) and (30,5) keep only (10,20) and
        // (30,5); Fits(25,20) then finds (10,20) and returns true.
        if (steps_.empty() || p.second < steps_.back().second) {
            steps_.push_back(p);
        }
    }
}

bool DetailFitIndex::Fits(int32_t width, int32_t height) const {
    if (active_ == 0) {
        return true;
    }
    // The last step not wider than the region is the lowest of them.
    const auto after = std::upper_bound(
        steps_.begin(), steps_.end(), width,
        [](int32_t w, const std::pair<int32_t, int32_t>& step) { return w < step.first; });
    return after != steps_.begin() && std::prev(after)->second <= height;
}

}  // namespace Vardel
