#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Vardel {

// Splits rectangles, sorted by their low ends along one axis, into runs that
// a straight cut across that axis cannot part: a new run starts where a
// rectangle begins at or beyond the highest end reached so far. Rectangles
// grown by the kerf on their high side give runs a kerf apart. Returns the
// [begin, end) index range of every run, in order. Linear in the count.
template <class Item, class Low, class High>
std::vector<std::pair<std::size_t, std::size_t>> SeparableRuns(const std::vector<Item>& sorted,
                                                               Low low, High high) {
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    int64_t reach = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (runs.empty() || low(sorted[i]) >= reach) {
            runs.emplace_back(i, i + 1);
            reach = high(sorted[i]);
        } else {
            runs.back().second = i + 1;
            reach = std::max<int64_t>(reach, high(sorted[i]));
        }
    }
    return runs;
}

}  // namespace Vardel
