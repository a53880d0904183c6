#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "plane_region.h"

namespace Vardel {

// Keeps a solver's list of free regions in the order OrderFreeRegions gives
// it after each strip, without sorting or walking the whole list, and answers
// the solver's questions about it without walking it either: the regions of
// one sheet, its first usable region, the untouched usable whole sheets, the
// regions whose edge lies at a given place, and the regions changed since
// they were last classified.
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
// end of the run; a region whose usability, size, position or group changed
// is reported with Touch right after the change.
//
// Running time: adding, erasing and touching a region, finding the first
// usable region of a sheet and the regions with an edge at a place take
// logarithmic time; reordering takes time in the number of regions touched
// since the last one; listing a sheet's regions takes time in their number.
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
    // Whether a stands before b in the list.
    bool Precedes(RegionList::iterator a, RegionList::iterator b) const;

    // The regions of a sheet, in list order.
    const std::vector<RegionList::iterator>& SheetRegions(int32_t sheet);
    bool HasRegions(int32_t sheet) const;
    // The first usable region of a sheet in list order; the first one that is
    // not stuck (below).
    std::optional<RegionList::iterator> FirstUsable(int32_t sheet) const;
    std::optional<RegionList::iterator> FirstUsableNotStuck(int32_t sheet) const;
    // The usable regions of a sheet that are stuck.
    std::vector<RegionList::iterator> UsableStuck(int32_t sheet) const;
    // The first region in list order that is an untouched usable whole sheet
    // and for which pred holds.
    template <typename Pred>
    std::optional<RegionList::iterator> FirstUsableWholeSheet(Pred pred) const {
        for (const Node* node : usable_whole_sheets_) {
            const plane_region& r = *node->region;
            if (r.is_full_sheet && r.to_process && pred(r)) {
                return node->region;
            }
        }
        return std::nullopt;
    }

    // Regions of a sheet by one edge: their left edge (x), top edge (y),
    // right edge (x + width) or bottom edge (y + height) at `at`, and the
    // crossing side (y for the left and right edges, x for the others) within
    // [from, to].
    enum Edge { left_edge, top_edge, right_edge, bottom_edge };
    template <typename Visit>
    void ForEachAtEdge(Edge edge, int32_t sheet, int64_t at, int64_t from, int64_t to,
                       Visit visit) const {
        const auto& set = edges_[edge];
        for (auto it = set.lower_bound(EdgeKey{sheet, at, from, nullptr});
             it != set.end() && std::get<0>(*it) == sheet && std::get<1>(*it) == at &&
             std::get<2>(*it) <= to;
             ++it) {
            visit(std::get<3>(*it)->region);
        }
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
    // Visits every region added or touched since the last call (or since
    // Rebuild), and forgets them.
    template <typename Visit>
    void ForEachUnclassified(Visit visit) {
        visit_.clear();
        for (const plane_region* region : unclassified_) {
            const auto found = nodes_.find(region);
            if (found != nodes_.end() && found->second.unclassified) {
                found->second.unclassified = false;
                visit_.push_back(found->second.region);
            }
        }
        unclassified_.clear();
        for (const RegionList::iterator region : visit_) {
            visit(region);
        }
    }
    void ForgetUnclassified();

    // Sums of cnt over the regions that are usable or untouched whole sheets,
    // and over those that are not usable.
    int32_t UsableOrWholeCount() const { return usable_or_whole_count_; }
    int32_t UnusableCount() const { return unusable_count_; }

    // A region no strip could be cut in. As long as its size, runs and flags
    // stay as they are, none can be later either: the details only lose
    // pieces. Cleared when the region changes (ClearStuck).
    bool IsStuck(RegionList::iterator region) const;
    void SetStuck(RegionList::iterator region);
    void ClearStuck(RegionList::iterator region);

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
        int32_t sheet = 0;
        bool touched = false;
        bool unclassified = false;
        bool whole_sheet = false;  // an untouched whole sheet when added
        bool usable_now = false;   // in the usable sets: to_process when last told
        bool stuck = false;
        int32_t counted_cnt = 0;                      // cnt as counted in the two sums
        int32_t x = 0, y = 0, width = 0, height = 0;  // as in the edge sets
        int64_t usable_slot = -1;                     // place in usable_, or -1
    };
    struct Before {
        bool operator()(const Node* a, const Node* b) const {
            return a->key != b->key ? a->key < b->key : a->label < b->label;
        }
    };
    using OrderedNodes = std::set<Node*, Before>;
    using EdgeKey = std::tuple<int32_t, int64_t, int64_t, const Node*>;
    struct SheetSets {
        OrderedNodes all;
        OrderedNodes usable;        // usable and not stuck
        OrderedNodes usable_stuck;  // usable and stuck
    };

    static Key KeyOf(const plane_region& r);
    Node* Find(RegionList::iterator region);
    const Node* Find(RegionList::iterator region) const;
    Node& Add(RegionList::iterator region, const Key& key, int64_t label);
    SheetSets& Sheet(int32_t sheet);
    const SheetSets* SheetIfAny(int32_t sheet) const;
    OrderedNodes& UsableSet(Node* node);
    // Takes a node out of (or puts it into) every ordered set, around a
    // change of its key, label, usability or stuck mark.
    void Unlink(Node* node);
    void Link(Node* node);
    // The same for the sets of usable regions alone.
    void UnlinkUsable(Node* node);
    void LinkUsable(Node* node);
    void LinkEdges(Node* node);
    void UnlinkEdges(Node* node);
    void Count(const Node* node, int32_t sign);
    void NoteUnclassified(Node* node);
    // Puts the node into usable_ or takes it out, by its recorded key.
    void SetRecordedUsable(Node* node, bool usable);

    RegionList& regions_;
    std::unordered_map<const plane_region*, Node> nodes_;
    OrderedNodes order_;
    std::vector<SheetSets> by_sheet_;
    SheetSets other_sheets_;  // regions with a negative sheet index
    OrderedNodes usable_whole_sheets_;
    std::set<EdgeKey> edges_[4];
    std::vector<Node*> touched_;
    std::vector<const plane_region*> unclassified_;
    std::vector<Node*> usable_;  // usable by their recorded key
    int64_t lowest_label_ = 0;
    int64_t highest_label_ = 0;
    int32_t usable_or_whole_count_ = 0;
    int32_t unusable_count_ = 0;
    // Scratch.
    std::vector<Node*> dirty_;
    std::vector<Key> new_keys_;
    std::vector<RegionList::iterator> answer_;
    std::vector<RegionList::iterator> visit_;
};

}  // namespace Vardel
