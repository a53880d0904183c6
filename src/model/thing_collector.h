#pragma once

#include <type_traits>
#include <vector>

#include "plane.h"
#include "plane_region.h"

namespace Vardel {

// Groups equal-sized sheets or regions and sums their counts. Each item is a
// copy of the first thing of its size, in order of first appearance, with the
// running total in its cnt. Sizes are compared exactly: a thing turned by 90
// degrees is another size.
template <typename Thing>
class TKZThingCollector {
public:
    TKZThingCollector() = default;
    // Collects the regions of a list that are to be processed, in list order.
    template <typename List>
    requires std::is_same_v<Thing, plane_region>
    explicit TKZThingCollector(const List& regions) {
        for (const auto& r : regions) {
            if (r.to_process) {
                Add(r);
            }
        }
    }
    virtual ~TKZThingCollector() = default;

    void Add(const Thing& thing) {
        for (auto& item : items_) {
            if (item.width == thing.width && item.height == thing.height) {
                item.cnt += thing.cnt;
                return;
            }
        }
        items_.push_back(thing);
    }

    const std::vector<Thing>& Items() const { return items_; }
    typename std::vector<Thing>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<Thing>::const_iterator end() const { return items_.end(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

private:
    std::vector<Thing> items_;
};

using SheetCollector = TKZThingCollector<plane>;
using RegionCollector = TKZThingCollector<plane_region>;

}  // namespace Vardel
