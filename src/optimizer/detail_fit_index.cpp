#include "detail_fit_index.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Vardel {

namespace {

constexpr int32_t kNone = std::numeric_limits<int32_t>::max();

}  // namespace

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
    widths_.clear();
    heights_.clear();
    counts_.clear();
    for (const auto& p : points) {
        if (!widths_.empty() && widths_.back() == p.first && heights_.back() == p.second) {
            ++counts_.back();
        } else {
            widths_.push_back(p.first);
            heights_.push_back(p.second);
            counts_.push_back(1);
        }
    }
    leaves_ = 1;
    while (leaves_ < widths_.size()) {
        leaves_ *= 2;
    }
    tree_.assign(2 * leaves_, kNone);
    for (std::size_t i = 0; i < heights_.size(); ++i) {
        tree_[leaves_ + i] = heights_[i];
    }
    for (std::size_t i = leaves_ - 1; i >= 1; --i) {
        tree_[i] = std::min(tree_[2 * i], tree_[2 * i + 1]);
    }
}

bool DetailFitIndex::Lower(std::size_t point) {
    if (--counts_[point] > 0) {
        return false;
    }
    std::size_t node = leaves_ + point;
    tree_[node] = kNone;
    for (node /= 2; node >= 1; node /= 2) {
        tree_[node] = std::min(tree_[2 * node], tree_[2 * node + 1]);
    }
    return true;
}

bool DetailFitIndex::Remove(const plane_region& detail) {
    bool changed = false;
    auto remove_point = [&](int32_t width, int32_t height) {
        // The first point of that width, then the one of that height.
        std::size_t i = std::lower_bound(widths_.begin(), widths_.end(), width) - widths_.begin();
        while (i < widths_.size() && widths_[i] == width && heights_[i] < height) {
            ++i;
        }
        if (i < widths_.size() && widths_[i] == width && heights_[i] == height) {
            changed = Lower(i) || changed;
        }
    };
    remove_point(detail.width, detail.height);
    if (detail.is_rotatable) {
        remove_point(detail.height, detail.width);
    }
    --active_;
    return changed || active_ == 0;
}

bool DetailFitIndex::Fits(int32_t width, int32_t height) const {
    if (active_ == 0) {
        return true;
    }
    // The least height among the points not wider than the region.
    const std::size_t end =
        std::upper_bound(widths_.begin(), widths_.end(), width) - widths_.begin();
    int32_t least = kNone;
    std::size_t lo = leaves_;
    std::size_t hi = leaves_ + end;  // half-open range of leaves
    while (lo < hi) {
        if (lo & 1) {
            least = std::min(least, tree_[lo++]);
        }
        if (hi & 1) {
            least = std::min(least, tree_[--hi]);
        }
        lo /= 2;
        hi /= 2;
    }
    return least <= height;
}

}  // namespace Vardel
