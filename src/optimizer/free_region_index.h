#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "plane_region.h"

namespace Vardel {

// Keeps a solver's list of free regions in the order OrderFreeRegions gives
// it after each strip, without sorting or walking the whole list, and finds
// the regions of one sheet and the untouched whole sheets in list order.
//
// The order after the three stable sorts is: by key (cut group, usable, area),
// equal keys in their order before the sorts. Every region carries the key it
// had at the last reordering and a label; the list is at all times in the
// order of (recorded key, label). A region added at the front gets a label
// below all others (and a recorded key below all keys), one added at the back
// a label above all others. Reordering only moves the regions whose key
// changed: in the run of their new key a region goes before the regions that
// kept their key when its old key was smaller (it stood before them), after
// them when it was larger, so it gets a fresh label below or above all others.
//
// Every change to the list must go through the index between Rebuild and the
// end of the run; regions whose usability, size or group may have changed are
// reported with Touch before the next Reorder.
class FreeRegionIndex {
public:
    explicit FreeRegionIndex(RegionList& regions) : regions_(regions) {}
    FreeRegionIndex(const FreeRegionIndex&) = delete;
    FreeRegionIndex& operator=(const FreeRegionIndex&) = delete;

    // Takes the list as it stands, in any order.
    void Rebuild();
    RegionList::iterator PushFront(const plane_region& region);
    RegionList::iterator PushBack(const plane_region& region);
    void Erase(RegionList::iterator region);
    void Touch(RegionList::iterator region);
    // Puts the list in the order OrderFreeRegions would give it.
    void Reorder();

    // The regions of a sheet, in list order.
    const std::vector<RegionList::iterator>& SheetRegions(int32_t sheet);
    // The first region in list order, among those that were untouched whole
    // sheets when added, for which pred holds.
    template <typename Pred>
    std::optional<RegionList::iterator> FirstWholeSheet(Pred pred) const {
        for (const Node* node : whole_sheets_) {
            if (pred(*node->region)) {
                return node->region;
            }
        }
        return std::nullopt;
    }

    // Visits every region that may be usable: usable at the last reordering,
    // or touched or added since.
    template <typename Visit>
    void ForEachMaybeUsable(Visit visit) {
        visit_.clear();
        for (const Node* node : usable_) {
            if (!node->touched) {
                visit_.push_back(node->region);
            }
        }
        for (const Node* node : touched_) {
            visit_.push_back(node->region);
        }
        for (const RegionList::iterator region : visit_) {
            visit(region);
        }
    }

    struct Key {
        int32_t cut_group = 0;
        bool usable = false;
        int32_t area = 0;
        auto operator<=>(const Key&) const = default;
    };

private:
    struct Node {
        RegionList::iterator region;
        Key key;
        int64_t label = 0;
        bool touched = false;
        bool whole_sheet = false;
        int64_t usable_slot = -1;  // place in usable_, or -1
    };
    struct Before {
        bool operator()(const Node* a, const Node* b) const {
            return a->key != b->key ? a->key < b->key : a->label < b->label;
        }
    };
    static Key KeyOf(const plane_region& r);
    Node& Add(RegionList::iterator region, const Key& key, int64_t label);
    std::vector<Node*>& SheetNodes(int32_t sheet);
    const std::vector<RegionList::iterator>& InOrder(std::vector<Node*>& nodes);
    void SetUsable(Node* node, bool usable);

    RegionList& regions_;
    std::unordered_map<const plane_region*, Node> nodes_;
    std::set<Node*, Before> order_;
    std::vector<std::vector<Node*>> by_sheet_;
    std::vector<Node*> other_sheets_;  // regions with a negative sheet index
    std::set<Node*, Before> whole_sheets_;
    std::vector<Node*> touched_;
    std::vector<Node*> usable_;  // usable by their recorded key
    int64_t lowest_label_ = 0;
    int64_t highest_label_ = 0;
    // Scratch.
    std::vector<Node*> dirty_;
    std::vector<Key> new_keys_;
    std::vector<RegionList::iterator> answer_;
    std::vector<RegionList::iterator> visit_;
};

}  // namespace Vardel
