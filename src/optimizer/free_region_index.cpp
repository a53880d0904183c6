/*
 * Keeps one Node per region, keyed by the region's address, and threads the nodes through ordered
 * sets that all sort by (recorded key, label). These are the whole order, a per-sheet set of all
 * regions split again into usable and usable-stuck, and the usable whole sheets; four tuple sets
 * hold the edges. Add, Erase and Touch keep these sets and the two cnt sums in step with the list,
 * and queue the node in touched_ and unclassified_. Reorder compares each touched region's live
 * key with its recorded one, relabels only the regions that moved, and splices them in the list
 * before their new successor in order_.
 */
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

// The live key, read from the region now. Reorder compares it with the key recorded in the node.
FreeRegionIndex::Key FreeRegionIndex::KeyOf(const plane_region& r) {
    return Key{r.cut_group, r.to_process, Area32(r)};
}

// The lookup is by element address. List splicing keeps element addresses, so a node stays
// findable after Reorder moves its region.
FreeRegionIndex::Node* FreeRegionIndex::Find(RegionList::iterator region) {
    const auto found = nodes_.find(&*region);
    return found == nodes_.end() ? nullptr : &found->second;
}

const FreeRegionIndex::Node* FreeRegionIndex::Find(RegionList::iterator region) const {
    const auto found = nodes_.find(&*region);
    return found == nodes_.end() ? nullptr : &found->second;
}

// Grows by_sheet_ on demand; all negative sheet indices share other_sheets_.
FreeRegionIndex::SheetSets& FreeRegionIndex::Sheet(int32_t sheet) {
    if (sheet < 0) {
        return other_sheets_;
    }
    if (static_cast<std::size_t>(sheet) >= by_sheet_.size()) {
        by_sheet_.resize(sheet + 1);
    }
    return by_sheet_[sheet];
}

// Unlike Sheet, this never grows the vector and returns nullptr for a sheet index past its end.
const FreeRegionIndex::SheetSets* FreeRegionIndex::SheetIfAny(int32_t sheet) const {
    if (sheet < 0) {
        return &other_sheets_;
    }
    return static_cast<std::size_t>(sheet) < by_sheet_.size() ? &by_sheet_[sheet] : nullptr;
}

// The set chosen depends on the stuck mark, so the mark may change only between UnlinkUsable and
// LinkUsable, as SetStuck does; otherwise erase would search the wrong set.
FreeRegionIndex::OrderedNodes& FreeRegionIndex::UsableSet(Node* node) {
    SheetSets& sets = Sheet(node->sheet);
    return node->stuck ? sets.usable_stuck : sets.usable;
}

void FreeRegionIndex::UnlinkUsable(Node* node) {
    if (node->usable_now) {
        UsableSet(node).erase(node);
        if (node->whole_sheet) {
            usable_whole_sheets_.erase(node);
        }
    }
}

void FreeRegionIndex::LinkUsable(Node* node) {
    if (node->usable_now) {
        UsableSet(node).insert(node);
        if (node->whole_sheet) {
            usable_whole_sheets_.insert(node);
        }
    }
}

// Every set is ordered by key and label, so a node must be unlinked before either changes and
// relinked after; otherwise erase would fail to find it.
void FreeRegionIndex::Unlink(Node* node) {
    order_.erase(node);
    Sheet(node->sheet).all.erase(node);
    UnlinkUsable(node);
}

void FreeRegionIndex::Link(Node* node) {
    order_.insert(node);
    Sheet(node->sheet).all.insert(node);
    LinkUsable(node);
}

// The node keeps its own copy of the position and size, so UnlinkEdges can rebuild the exact keys
// after the region itself has changed. Right and bottom edges are summed in 64 bits so that x +
// width cannot overflow.
void FreeRegionIndex::LinkEdges(Node* node) {
    // An untouched whole sheet is the only region of its sheet, so it never
    // joins another: it needs no place in the edge sets.
    if (node->whole_sheet) {
        return;
    }
    const plane_region& r = *node->region;
    node->x = r.x;
    node->y = r.y;
    node->width = r.width;
    node->height = r.height;
    edges_[left_edge].emplace(node->sheet, r.x, r.y, node);
    edges_[top_edge].emplace(node->sheet, r.y, r.x, node);
    edges_[right_edge].emplace(node->sheet, int64_t{r.x} + r.width, r.y, node);
    edges_[bottom_edge].emplace(node->sheet, int64_t{r.y} + r.height, r.x, node);
}

void FreeRegionIndex::UnlinkEdges(Node* node) {
    if (node->whole_sheet) {
        return;
    }
    edges_[left_edge].erase(EdgeKey{node->sheet, node->x, node->y, node});
    edges_[top_edge].erase(EdgeKey{node->sheet, node->y, node->x, node});
    edges_[right_edge].erase(EdgeKey{node->sheet, int64_t{node->x} + node->width, node->y, node});
    edges_[bottom_edge].erase(EdgeKey{node->sheet, int64_t{node->y} + node->height, node->x, node});
}

// A usable region counts only in the first sum, and an unusable region that is not a whole sheet
// only in the second. An unusable whole sheet counts in both: with cnt 3 it adds 3 to each.
void FreeRegionIndex::Count(const Node* node, int32_t sign) {
    if (node->usable_now || node->whole_sheet) {
        usable_or_whole_count_ += sign * node->counted_cnt;
    }
    if (!node->usable_now) {
        unusable_count_ += sign * node->counted_cnt;
    }
}

// The flag keeps a region from being queued twice. The queue holds addresses, so regions erased
// since they were queued are skipped later by a failed lookup.
void FreeRegionIndex::NoteUnclassified(Node* node) {
    if (!node->unclassified) {
        node->unclassified = true;
        unclassified_.push_back(&*node->region);
    }
}

FreeRegionIndex::Node& FreeRegionIndex::Add(RegionList::iterator region, const Key& key,
                                            int64_t label) {
    // operator[] creates the node. usable_slot stays -1 until the first Reorder, but
    // ForEachMaybeUsable still reaches the new node through touched_.
    Node& node = nodes_[&*region];
    node.region = region;
    node.key = key;
    node.label = label;
    node.sheet = region->sheet_index;
    node.whole_sheet = region->is_full_sheet;
    node.usable_now = region->to_process;
    node.counted_cnt = region->cnt;
    Link(&node);
    LinkEdges(&node);
    Count(&node, +1);
    node.touched = true;
    touched_.push_back(&node);
    NoteUnclassified(&node);
    return node;
}

void FreeRegionIndex::SetRecordedUsable(Node* node, bool usable) {
    // Nothing changes when the node is already in the wanted state. Removal moves the last entry
    // into the freed slot, which keeps it constant-time but changes the order of usable_.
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
    other_sheets_ = SheetSets{};
    usable_whole_sheets_.clear();
    for (auto& edge : edges_) {
        edge.clear();
    }
    touched_.clear();
    unclassified_.clear();
    usable_or_whole_count_ = 0;
    unusable_count_ = 0;
    // Every index structure is emptied first, so nodes from an earlier run cannot survive into the
    // new one.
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
    // The label is below all others and the key is kFrontKey, so the node sorts first in every
    // set, as the region stands first in the list.
    Add(regions_.begin(), kFrontKey, --lowest_label_);
    return regions_.begin();
}

RegionList::iterator FreeRegionIndex::PushBack(const plane_region& region) {
    regions_.push_back(region);
    const auto it = std::prev(regions_.end());
    // The label is above all others, so the node sorts last, matching its place at the end of the
    // list.
    Add(it, kBackKey, ++highest_label_);
    return it;
}

void FreeRegionIndex::Erase(RegionList::iterator region) {
    // A region the index does not know is still erased from the list.
    if (Node* node = Find(region)) {
        Unlink(node);
        UnlinkEdges(node);
        Count(node, -1);
        if (node->touched) {
            touched_.erase(std::find(touched_.begin(), touched_.end(), node));
        }
        // usable_ holds a raw pointer to the node, so the node must leave it before nodes_.erase
        // destroys the node.
        SetRecordedUsable(node, false);
        nodes_.erase(&*region);
    }
    regions_.erase(region);
}

// Only usability, the cnt sums and the edges are brought up to date here. Key and label wait for
// Reorder, so the ordered sets keep the old order until then.
void FreeRegionIndex::Touch(RegionList::iterator region) {
    Node* node = Find(region);
    if (node == nullptr) {
        return;
    }
    const plane_region& r = *region;
    if (r.to_process != node->usable_now) {
        UnlinkUsable(node);
        Count(node, -1);
        node->usable_now = r.to_process;
        Count(node, +1);
        LinkUsable(node);
    }
    if (r.x != node->x || r.y != node->y || r.width != node->width || r.height != node->height) {
        UnlinkEdges(node);
        LinkEdges(node);
    }
    if (!node->touched) {
        node->touched = true;
        touched_.push_back(node);
    }
    NoteUnclassified(node);
}

void FreeRegionIndex::ForgetUnclassified() {
    // Addresses of regions erased since they were queued fail the lookup and are skipped.
    for (const plane_region* region : unclassified_) {
        const auto found = nodes_.find(region);
        if (found != nodes_.end()) {
            found->second.unclassified = false;
        }
    }
    unclassified_.clear();
}

void FreeRegionIndex::Reorder() {
    dirty_.clear();
    for (Node* node : touched_) {
        node->touched = false;
        // Only regions whose key really changed are moved; a region touched with no change in key
        // keeps its label and place.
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
    // A block of fresh low labels is reserved, one for each region whose key grew. Example: A (key
    // 5 to 7) before B (key 9 to 7) gives before_count 1. A gets the low label and goes before the
    // regions already keyed 7, and B gets ++highest_label_ and goes after them.
    int64_t low = lowest_label_ - before_count;
    lowest_label_ = low;
    for (std::size_t i = 0; i < dirty_.size(); ++i) {
        Node* node = dirty_[i];
        Unlink(node);
        node->label = node->key < new_keys_[i] ? low++ : ++highest_label_;
        node->key = new_keys_[i];
        // usable_ follows the recorded key, so it changes only here.
        SetRecordedUsable(node, node->key.usable);
        Link(node);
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

bool FreeRegionIndex::Precedes(RegionList::iterator a, RegionList::iterator b) const {
    return Before{}(Find(a), Find(b));
}

// answer_ is reused, so the returned reference is valid only until the next call.
const std::vector<RegionList::iterator>& FreeRegionIndex::SheetRegions(int32_t sheet) {
    answer_.clear();
    if (const SheetSets* sets = SheetIfAny(sheet)) {
        for (const Node* node : sets->all) {
            answer_.push_back(node->region);
        }
    }
    return answer_;
}

bool FreeRegionIndex::HasRegions(int32_t sheet) const {
    const SheetSets* sets = SheetIfAny(sheet);
    return sets != nullptr && !sets->all.empty();
}

std::optional<RegionList::iterator> FreeRegionIndex::FirstUsable(int32_t sheet) const {
    const SheetSets* sets = SheetIfAny(sheet);
    if (sets == nullptr) {
        return std::nullopt;
    }
    const Node* first = nullptr;
    if (!sets->usable.empty()) {
        first = *sets->usable.begin();
    }
    // The first usable region is whichever of the two set heads comes earlier in list order.
    if (!sets->usable_stuck.empty() &&
        (first == nullptr || Before{}(*sets->usable_stuck.begin(), first))) {
        first = *sets->usable_stuck.begin();
    }
    return first == nullptr ? std::nullopt : std::optional<RegionList::iterator>(first->region);
}

std::optional<RegionList::iterator> FreeRegionIndex::FirstUsableNotStuck(int32_t sheet) const {
    const SheetSets* sets = SheetIfAny(sheet);
    if (sets == nullptr || sets->usable.empty()) {
        return std::nullopt;
    }
    return (*sets->usable.begin())->region;
}

std::vector<RegionList::iterator> FreeRegionIndex::UsableStuck(int32_t sheet) const {
    std::vector<RegionList::iterator> stuck;
    if (const SheetSets* sets = SheetIfAny(sheet)) {
        for (const Node* node : sets->usable_stuck) {
            stuck.push_back(node->region);
        }
    }
    return stuck;
}

bool FreeRegionIndex::IsStuck(RegionList::iterator region) const {
    const Node* node = Find(region);
    return node != nullptr && node->stuck;
}

// Relinking is needed because the stuck mark selects the usable set; the mark does nothing to a
// region that is not usable, apart from deciding which set it joins if it later becomes usable.
void FreeRegionIndex::SetStuck(RegionList::iterator region) {
    Node* node = Find(region);
    if (node != nullptr && !node->stuck) {
        UnlinkUsable(node);
        node->stuck = true;
        LinkUsable(node);
    }
}

void FreeRegionIndex::ClearStuck(RegionList::iterator region) {
    Node* node = Find(region);
    if (node != nullptr && node->stuck) {
        UnlinkUsable(node);
        node->stuck = false;
        LinkUsable(node);
    }
}

}  // namespace Vardel
