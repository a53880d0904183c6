#include "free_region_index.h"

#include <algorithm>
#include <limits>

#include "int32_arith.h"

namespace Vardel {

namespace {

constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
// Recorded keys of regions added since the last reordering: below or above
// every key a region can have.
constexpr FreeRegionIndex::Key kFrontKey{kMinInt, false, kMinInt};
constexpr FreeRegionIndex::Key kBackKey{kMaxInt, true, kMaxInt};

}  // namespace

FreeRegionIndex::Key FreeRegionIndex::KeyOf(const plane_region& r) {
    return Key{r.cut_group, r.to_process, Area32(r)};
}

std::vector<FreeRegionIndex::Node*>& FreeRegionIndex::SheetNodes(int32_t sheet) {
    if (sheet < 0) {
        return other_sheets_;
    }
    if (static_cast<std::size_t>(sheet) >= by_sheet_.size()) {
        by_sheet_.resize(sheet + 1);
    }
    return by_sheet_[sheet];
}

FreeRegionIndex::Node& FreeRegionIndex::Add(RegionList::iterator region, const Key& key,
                                            int64_t label) {
    Node& node = nodes_[&*region];
    node.region = region;
    node.key = key;
    node.label = label;
    node.whole_sheet = region->is_full_sheet;
    order_.insert(&node);
    SheetNodes(region->sheet_index).push_back(&node);
    if (node.whole_sheet) {
        whole_sheets_.insert(&node);
    }
    node.touched = true;
    touched_.push_back(&node);
    return node;
}

void FreeRegionIndex::SetUsable(Node* node, bool usable) {
    if (usable == (node->usable_slot >= 0)) {
        return;
    }
    if (usable) {
        node->usable_slot = static_cast<int64_t>(usable_.size());
        usable_.push_back(node);
    } else {
        Node* last = usable_.back();
        usable_[node->usable_slot] = last;
        last->usable_slot = node->usable_slot;
        usable_.pop_back();
        node->usable_slot = -1;
    }
}

void FreeRegionIndex::Rebuild() {
    usable_.clear();
    nodes_.clear();
    order_.clear();
    by_sheet_.clear();
    other_sheets_.clear();
    whole_sheets_.clear();
    touched_.clear();
    nodes_.reserve(regions_.size() * 2);
    // Recorded as if all had been put at the front in list order: the first
    // reordering then sorts them all.
    int64_t label = 0;
    for (auto it = regions_.begin(); it != regions_.end(); ++it) {
        Add(it, kFrontKey, label++);
    }
    lowest_label_ = 0;
    highest_label_ = label;
}

RegionList::iterator FreeRegionIndex::PushFront(const plane_region& region) {
    regions_.push_front(region);
    Add(regions_.begin(), kFrontKey, --lowest_label_);
    return regions_.begin();
}

RegionList::iterator FreeRegionIndex::PushBack(const plane_region& region) {
    regions_.push_back(region);
    const auto it = std::prev(regions_.end());
    Add(it, kBackKey, ++highest_label_);
    return it;
}

void FreeRegionIndex::Erase(RegionList::iterator region) {
    const auto found = nodes_.find(&*region);
    if (found != nodes_.end()) {
        Node* node = &found->second;
        order_.erase(node);
        auto drop = [node](std::vector<Node*>& v) {
            const auto at = std::find(v.begin(), v.end(), node);
            if (at != v.end()) {
                v.erase(at);
            }
        };
        drop(SheetNodes(region->sheet_index));
        if (node->whole_sheet) {
            whole_sheets_.erase(node);
        }
        if (node->touched) {
            drop(touched_);
        }
        SetUsable(node, false);
        nodes_.erase(found);
    }
    regions_.erase(region);
}

void FreeRegionIndex::Touch(RegionList::iterator region) {
    const auto found = nodes_.find(&*region);
    if (found != nodes_.end() && !found->second.touched) {
        found->second.touched = true;
        touched_.push_back(&found->second);
    }
}

void FreeRegionIndex::Reorder() {
    dirty_.clear();
    for (Node* node : touched_) {
        node->touched = false;
        if (KeyOf(*node->region) != node->key) {
            dirty_.push_back(node);
        }
    }
    touched_.clear();
    if (dirty_.empty()) {
        return;
    }
    // The moved regions in their present list order.
    std::sort(dirty_.begin(), dirty_.end(), Before{});
    new_keys_.clear();
    int64_t before_count = 0;
    for (Node* node : dirty_) {
        new_keys_.push_back(KeyOf(*node->region));
        before_count += node->key < new_keys_.back() ? 1 : 0;
    }
    int64_t low = lowest_label_ - before_count;
    lowest_label_ = low;
    for (std::size_t i = 0; i < dirty_.size(); ++i) {
        Node* node = dirty_[i];
        order_.erase(node);
        if (node->whole_sheet) {
            whole_sheets_.erase(node);
        }
        node->label = node->key < new_keys_[i] ? low++ : ++highest_label_;
        node->key = new_keys_[i];
        SetUsable(node, node->key.usable);
        order_.insert(node);
        if (node->whole_sheet) {
            whole_sheets_.insert(node);
        }
    }
    // Move each region in front of the one that now follows it, the last
    // ones first so that the one that follows is already in place.
    std::sort(dirty_.begin(), dirty_.end(), Before{});
    for (auto it = dirty_.rbegin(); it != dirty_.rend(); ++it) {
        Node* node = *it;
        const auto next = std::next(order_.find(node));
        const RegionList::iterator place = next == order_.end() ? regions_.end() : (*next)->region;
        regions_.splice(place, regions_, node->region);
    }
}

const std::vector<RegionList::iterator>& FreeRegionIndex::InOrder(std::vector<Node*>& nodes) {
    std::sort(nodes.begin(), nodes.end(), Before{});
    answer_.clear();
    for (Node* node : nodes) {
        answer_.push_back(node->region);
    }
    return answer_;
}

const std::vector<RegionList::iterator>& FreeRegionIndex::SheetRegions(int32_t sheet) {
    return InOrder(SheetNodes(sheet));
}

}  // namespace Vardel
