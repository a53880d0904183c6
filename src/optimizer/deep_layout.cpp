/*
 * Implements the SheetLayout guillotine tree as a flat vector of nodes joined by parent,
 * first-child and sibling indices; freed indices go on unused_ and are handed out again by
 * NewNode, which also records each new index in created_. A part goes in through Insert, then
 * InsertNodes, then SplitInto and FillSlot, and finally MakePart, which keeps part_area_ and
 * part_count_ current. Remove frees a subtree with FreeSubtree, and MergeLeftovers then joins the
 * freed space with free neighbours and collapses cut nodes left holding a single leftover. Assign,
 * Insert, Widen and Remove all call Touch, so the leftover list, its maxima, LeftoverValue and the
 * type cache are rebuilt lazily on the next request.
 */
#include "deep_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace Vardel::deep {

// The root is always index 0: a leftover at depth 0 and position 0,0, which is exactly the state
// Empty() tests for.
SheetLayout::SheetLayout(int32_t kind, int32_t width, int32_t height) : kind_(kind) {
    LayoutNode root;
    root.width = width;
    root.height = height;
    root.kind = NodeKind::leftover;
    nodes_.push_back(root);
}

// Reuses the most recently freed index before growing the vector. emplace_back may reallocate
// nodes_, so callers take references into nodes_ only after this returns, or copy the node
// beforehand.
int32_t SheetLayout::NewNode() {
    if (!unused_.empty()) {
        const int32_t index = unused_.back();
        unused_.pop_back();
        nodes_[index] = LayoutNode{};
        created_.push_back(index);
        return index;
    }
    nodes_.emplace_back();
    created_.push_back(static_cast<int32_t>(nodes_.size() - 1));
    return created_.back();
}

// Walks to the current last child, so appending costs one step per sibling; a parent with no
// children takes the child as first.
void SheetLayout::AppendChild(int32_t parent, int32_t child) {
    LayoutNode& p = nodes_[parent];
    nodes_[child].parent = parent;
    nodes_[child].next = -1;
    if (p.first < 0) {
        p.first = child;
        nodes_[child].prev = -1;
        return;
    }
    const int32_t last = LastChild(parent);
    nodes_[last].next = child;
    nodes_[child].prev = last;
}

// The parent's first child never changes here, because `after` already precedes the new node.
void SheetLayout::InsertAfter(int32_t node, int32_t after) {
    LayoutNode& a = nodes_[after];
    LayoutNode& n = nodes_[node];
    n.parent = a.parent;
    n.prev = after;
    n.next = a.next;
    if (a.next >= 0) {
        nodes_[a.next].prev = node;
    }
    a.next = node;
}

// Only this node's slot goes back to unused_, so it must hold no children; with no previous
// sibling, the parent's first moves on to the next one.
void SheetLayout::Unlink(int32_t node) {
    LayoutNode& n = nodes_[node];
    if (n.prev >= 0) {
        nodes_[n.prev].next = n.next;
    } else if (n.parent >= 0) {
        nodes_[n.parent].first = n.next;
    }
    if (n.next >= 0) {
        nodes_[n.next].prev = n.prev;
    }
    n = LayoutNode{};
    unused_.push_back(node);
}

// FreeSubtree subtracts the same grown area, so part_area_ and part_count_ always match the part
// nodes.
void SheetLayout::MakePart(int32_t node, int32_t type, bool turned) {
    LayoutNode& n = nodes_[node];
    n.kind = NodeKind::part;
    n.type = type;
    n.turned = turned;
    part_area_ += int64_t{n.width} * n.height;
    ++part_count_;
}

// Copied by value because NewNode may reallocate nodes_. The node keeps its own rectangle. For
// example, a 1000-wide leftover split along x with extent 300 gets a slot at x..x+300 and a
// 700-wide leftover at x+300, both one stage deeper; when the extent fills the side, only the slot
// is made.
int32_t SheetLayout::SplitInto(int32_t node, bool along_x, int32_t extent) {
    const LayoutNode n = nodes_[node];
    nodes_[node].kind = NodeKind::cut;
    nodes_[node].along_x = along_x;
    nodes_[node].first = -1;
    const int32_t slot = NewNode();
    LayoutNode& s = nodes_[slot];
    s.x = n.x;
    s.y = n.y;
    s.width = along_x ? extent : n.width;
    s.height = along_x ? n.height : extent;
    s.depth = static_cast<int16_t>(n.depth + 1);
    s.kind = NodeKind::leftover;
    AppendChild(node, slot);
    const int32_t rest = (along_x ? n.width : n.height) - extent;
    if (rest > 0) {
        const int32_t left = NewNode();
        LayoutNode& l = nodes_[left];
        l.x = along_x ? n.x + extent : n.x;
        l.y = along_x ? n.y : n.y + extent;
        l.width = along_x ? rest : n.width;
        l.height = along_x ? n.height : rest;
        l.depth = static_cast<int16_t>(n.depth + 1);
        l.kind = NodeKind::leftover;
        AppendChild(node, left);
    }
    return slot;
}

// The second cut. A part spanning the slot's room makes the slot itself the part; otherwise, for
// example, a 300x1000 slot stacked along y with a 400-high part becomes a cut node holding the
// 300x400 part and a 300x600 leftover below it.
void SheetLayout::FillSlot(int32_t slot, bool along_x, int32_t width, int32_t height, int32_t type,
                           bool turned) {
    const LayoutNode& s = nodes_[slot];
    const int32_t room = along_x ? s.width : s.height;
    const int32_t extent = along_x ? width : height;
    if (room == extent) {
        MakePart(slot, type, turned);
        return;
    }
    MakePart(SplitInto(slot, along_x, extent), type, turned);
}

// Parts are counted from the given nodes. unused_ is emptied, so any unused nodes in the vector
// are not handed out again.
void SheetLayout::Assign(std::vector<LayoutNode> nodes) {
    nodes_ = std::move(nodes);
    unused_.clear();
    created_.clear();
    part_area_ = 0;
    part_count_ = 0;
    for (const LayoutNode& n : nodes_) {
        if (n.kind == NodeKind::part) {
            part_area_ += int64_t{n.width} * n.height;
            ++part_count_;
        }
    }
    Touch();
}

void SheetLayout::Insert(const Placement& p, int32_t type, bool turned) {
    // A leftover that follows a cut node is the room that node's leftovers
    // may widen into; using it changes what is noted on them, so the list is
    // gathered again instead of mended.
    const int32_t before = nodes_[p.leftover].prev;
    // Read before Touch, which clears leftovers_valid_.
    const bool listed = leftovers_valid_ && (before < 0 || nodes_[before].kind != NodeKind::cut);
    Touch();
    // So that created_ holds only the nodes this insertion makes.
    created_.clear();
    InsertNodes(p, type, turned);
    if (listed) {
        // The leftover used is gone and only nodes made now can be new
        // leftovers: the list is mended instead of gathered again.
        const auto used = std::find_if(leftovers_.begin(), leftovers_.end(),
                                       [&](const LeftoverInfo& l) { return l.node == p.leftover; });
        if (used == leftovers_.end()) {
            return;  // not a listed leftover: the list is gathered when asked for
        }
        leftovers_.erase(used);
        // The list stays in ascending node order, as RebuildLeftovers builds it; reused indices
        // can be lower than existing ones, hence upper_bound rather than appending.
        for (const int32_t node : created_) {
            if (nodes_[node].kind == NodeKind::leftover) {
                const LeftoverInfo info = InfoOf(node);
                leftovers_.insert(
                    std::upper_bound(leftovers_.begin(), leftovers_.end(), info,
                                     [](const LeftoverInfo& a, const LeftoverInfo& b) {
                                         return a.node < b.node;
                                     }),
                    info);
            }
        }
        // Recomputed over the whole list, since the leftover just used may have been the widest or
        // the tallest.
        max_leftover_width_ = 0;
        max_leftover_height_ = 0;
        for (const LeftoverInfo& l : leftovers_) {
            max_leftover_width_ = std::max(max_leftover_width_, l.width);
            max_leftover_height_ = std::max(max_leftover_height_, l.height);
        }
        leftovers_valid_ = true;
    }
}

// For example, an empty 2000x1000 root with a 600x400 part and first_along_x becomes a cut along x
// holding a 600x1000 slot and a 1400x1000 leftover; the slot then becomes a cut along y holding
// the part and a 600x600 leftover at depth 2.
void SheetLayout::InsertNodes(const Placement& p, int32_t type, bool turned) {
    const int32_t node = p.leftover;
    const bool along = p.first_along_x;
    const LayoutNode l = nodes_[node];
    const int32_t extent = along ? p.width : p.height;
    const int32_t rest = (along ? l.width : l.height) - extent;
    // Only a root can skip the cut nodes; the `l.parent >= 0` test below keeps the root out of the
    // second case, and it also keeps nodes_ from being read at index -1.
    if (l.parent < 0 && rest == 0 && (along ? l.height == p.height : l.width == p.width)) {
        // The part covers the whole usable area.
        MakePart(node, type, turned);
        return;
    }
    if (l.parent >= 0 && nodes_[l.parent].along_x == along) {
        // The first cut belongs to the parent's stage: the leftover shrinks
        // to the part's slot and the rest becomes a leftover beside it.
        if (rest > 0) {
            const int32_t left = NewNode();
            LayoutNode& r = nodes_[left];
            r.x = along ? l.x + extent : l.x;
            r.y = along ? l.y : l.y + extent;
            r.width = along ? rest : l.width;
            r.height = along ? l.height : rest;
            // A sibling of the used leftover keeps its depth, and InsertAfter keeps the siblings'
            // order equal to their positions.
            r.depth = l.depth;
            r.kind = NodeKind::leftover;
            InsertAfter(left, node);
            (along ? nodes_[node].width : nodes_[node].height) = extent;
        }
        FillSlot(node, !along, p.width, p.height, type, turned);
        return;
    }
    // The leftover becomes a cut node of its own, one stage deeper.
    const int32_t slot = SplitInto(node, along, extent);
    FillSlot(slot, !along, p.width, p.height, type, turned);
}

// Grows perpendicular to the parent's own layout. The parent's next sibling must be a leftover at
// least `delta` long that way. For example, a parent laid along x with a 500-high leftover below
// it and delta 120: the leftover moves down 120 and is 380 high, and the parent is 120 higher; a
// leftover used up entirely is unlinked.
void SheetLayout::Widen(int32_t parent, int32_t delta) {
    Touch();
    const bool grow_x = !nodes_[parent].along_x;
    const auto extent = [grow_x](LayoutNode& n) -> int32_t& { return grow_x ? n.width : n.height; };
    const auto start = [grow_x](LayoutNode& n) -> int32_t& { return grow_x ? n.x : n.y; };
    const int32_t next = nodes_[parent].next;
    start(nodes_[next]) += delta;
    extent(nodes_[next]) -= delta;
    if (extent(nodes_[next]) == 0) {
        Unlink(next);
    }
    extent(nodes_[parent]) += delta;
    // A free strip of `delta` across the end of `node`, one stage below it.
    const auto add_leftover = [&](int32_t node) {
        const int32_t left = NewNode();
        LayoutNode& l = nodes_[left];
        const LayoutNode& n = nodes_[node];
        l.x = grow_x ? n.x + n.width : n.x;
        l.y = grow_x ? n.y : n.y + n.height;
        l.width = grow_x ? delta : n.width;
        l.height = grow_x ? n.height : delta;
        l.depth = static_cast<int16_t>(n.depth + 1);
        l.kind = NodeKind::leftover;
        AppendChild(node, left);
    };
    for (int32_t child = nodes_[parent].first; child >= 0; child = nodes_[child].next) {
        switch (nodes_[child].kind) {
            case NodeKind::leftover:
                extent(nodes_[child]) += delta;
                break;
            // The part moves to a new index while its old index becomes the cut node, which keeps
            // its position and links among the parent's children; the part and the new strip lie
            // one stage deeper.
            case NodeKind::part: {
                // The part moves one stage down into a cut node of its place.
                const int32_t part = NewNode();
                nodes_[part] = nodes_[child];  // AppendChild links it anew
                ++nodes_[part].depth;
                LayoutNode& cut = nodes_[child];
                cut.kind = NodeKind::cut;
                cut.along_x = grow_x;
                cut.first = -1;
                cut.type = -1;
                cut.turned = false;
                AppendChild(child, part);
                add_leftover(child);
                extent(nodes_[child]) += delta;
                break;
            }
            // A child cut node lays its children in the growing direction, so a trailing leftover
            // simply lengthens; this never puts two leftovers side by side.
            case NodeKind::cut: {
                const int32_t last = LastChild(child);
                if (nodes_[last].kind == NodeKind::leftover) {
                    extent(nodes_[last]) += delta;
                } else {
                    add_leftover(child);
                }
                extent(nodes_[child]) += delta;
                break;
            }
            case NodeKind::unused:
                break;
        }
    }
}

// Follows Widen's cases: parts directly under the parent, and cut children ending in a part, are
// the ones that get a new leftover beside them. Each is measured in the growing direction.
int32_t SheetLayout::NarrowestBesideWidening(int32_t parent) const {
    const bool grow_x = !nodes_[parent].along_x;
    int32_t narrowest = INT32_MAX;
    for (int32_t child = nodes_[parent].first; child >= 0; child = nodes_[child].next) {
        int32_t part = -1;
        if (nodes_[child].kind == NodeKind::part) {
            part = child;
        } else if (nodes_[child].kind == NodeKind::cut) {
            const int32_t last = LastChild(child);
            part = nodes_[last].kind == NodeKind::part ? last : -1;
        }
        if (part >= 0) {
            narrowest = std::min(narrowest, grow_x ? nodes_[part].width : nodes_[part].height);
        }
    }
    return narrowest;
}

// Frees the children in order but leaves the node itself to the caller; a part given directly only
// has its type, area and count taken off.
void SheetLayout::FreeSubtree(int32_t node, std::vector<int32_t>& removed) {
    LayoutNode& n = nodes_[node];
    if (n.kind == NodeKind::part) {
        removed.push_back(n.type);
        part_area_ -= int64_t{n.width} * n.height;
        --part_count_;
        return;
    }
    if (n.kind != NodeKind::cut) {
        return;
    }
    for (int32_t child = n.first; child >= 0;) {
        // Read before the child is reset, which clears its links.
        const int32_t next = nodes_[child].next;
        FreeSubtree(child, removed);
        nodes_[child] = LayoutNode{};
        unused_.push_back(child);
        child = next;
    }
    nodes_[node].first = -1;
}

// The node stays in place as a leftover, keeping its rectangle, depth, parent and siblings.
void SheetLayout::Remove(int32_t node, std::vector<int32_t>& removed) {
    Touch();
    FreeSubtree(node, removed);
    LayoutNode& n = nodes_[node];
    n.kind = NodeKind::leftover;
    n.first = -1;
    n.type = -1;
    n.turned = false;
    MergeLeftovers(node);
}

// A leftover takes in its free siblings by adding their extents along the parent's layout. For
// example, free 300 | removed 400 | free 500 merge into one 1200 leftover; when that leftover is
// the parent's only child, the parent becomes the leftover and the loop repeats one level up,
// ending at the root.
void SheetLayout::MergeLeftovers(int32_t node) {
    for (;;) {
        const int32_t parent = nodes_[node].parent;
        if (parent < 0) {
            return;
        }
        const bool along = nodes_[parent].along_x;
        const int32_t prev = nodes_[node].prev;
        if (prev >= 0 && nodes_[prev].kind == NodeKind::leftover) {
            (along ? nodes_[prev].width : nodes_[prev].height) +=
                along ? nodes_[node].width : nodes_[node].height;
            Unlink(node);
            node = prev;
        }
        const int32_t next = nodes_[node].next;
        if (next >= 0 && nodes_[next].kind == NodeKind::leftover) {
            (along ? nodes_[node].width : nodes_[node].height) +=
                along ? nodes_[next].width : nodes_[next].height;
            Unlink(next);
        }
        LayoutNode& p = nodes_[parent];
        if (p.first != node || nodes_[node].next >= 0) {
            return;
        }
        // The parent holds nothing but this leftover: it becomes one.
        Unlink(node);
        p.kind = NodeKind::leftover;
        p.first = -1;
        node = parent;
    }
}

// Appends to `out` without clearing it first.
void SheetLayout::RemovableNodes(std::vector<int32_t>& out) const {
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (Removable(static_cast<int32_t>(i))) {
            out.push_back(static_cast<int32_t>(i));
        }
    }
}

// The widening room is found only when the parent is not the root and its next sibling is a
// leftover. For a parent laid along x, that leftover lies below it, so the room is its height and
// the span its width.
LeftoverInfo SheetLayout::InfoOf(int32_t node) const {
    const LayoutNode& n = nodes_[node];
    LeftoverInfo info;
    info.node = node;
    info.width = n.width;
    info.height = n.height;
    info.depth = n.depth;
    info.is_root = n.parent < 0;
    info.parent_along_x = n.parent >= 0 && nodes_[n.parent].along_x;
    if (n.parent >= 0) {
        const LayoutNode& p = nodes_[n.parent];
        if (p.parent >= 0 && p.next >= 0 && nodes_[p.next].kind == NodeKind::leftover) {
            const LayoutNode& after = nodes_[p.next];
            info.widen_room = p.along_x ? after.height : after.width;
            info.widen_span = p.along_x ? after.width : after.height;
        }
    }
    return info;
}

void SheetLayout::RebuildLeftovers() const {
    leftovers_.clear();
    max_leftover_width_ = 0;
    max_leftover_height_ = 0;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const LayoutNode& n = nodes_[i];
        if (n.kind != NodeKind::leftover) {
            continue;
        }
        leftovers_.push_back(InfoOf(static_cast<int32_t>(i)));
        max_leftover_width_ = std::max(max_leftover_width_, n.width);
        max_leftover_height_ = std::max(max_leftover_height_, n.height);
    }
    leftovers_valid_ = true;
}

// Kept until Touch or until another exponent is asked for. 1.5 is computed as area times its
// square root: one 100x100 leftover scores 1,000,000, while two of area 5000 score about 707,107.
double SheetLayout::LeftoverValue(double exponent) const {
    if (!value_valid_ || value_exponent_ != exponent) {
        value_ = 0;
        for (const LeftoverInfo& l : Leftovers()) {
            const double area = static_cast<double>(l.width) * l.height;
            value_ += exponent == 1.5 ? area * std::sqrt(area) : std::pow(area, exponent);
        }
        value_exponent_ = exponent;
        value_valid_ = true;
    }
    return value_;
}

}  // namespace Vardel::deep
