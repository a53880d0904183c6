#pragma once

#include <cstdint>
#include <vector>

// The layout of one sheet in the second solver: a guillotine cutting tree.
//
// Sizes in the tree are "grown": every part and the sheet's usable area are
// one kerf longer and wider than they really are. Laying grown rectangles
// edge to edge then leaves exactly one kerf between real neighbours, and no
// kerf after the last one at the sheet's edge, so the tree needs no special
// case for the saw cut.
//
// A cut node divides its rectangle into children laid side by side along x
// (the cuts between them run along y) or stacked along y; a child cut node
// always cuts the other way. Leaves are parts and leftovers (free space).
// Any such tree can be cut with guillotine cuts, and the depth of a leaf is
// the number of cutting stages it needs: the children of the sheet's root
// come out of the first stage. Positions are kept in every node, relative to
// the top-left corner of the sheet's usable area.

namespace Vardel::deep {

enum class NodeKind : uint8_t { unused, leftover, part, cut };

struct LayoutNode {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;  // grown
    int32_t height = 0;
    int32_t parent = -1;
    int32_t first = -1;  // cut: first child
    int32_t prev = -1;   // siblings in the parent's order
    int32_t next = -1;
    int32_t type = -1;  // part: the piece type
    int16_t depth = 0;  // the root is 0
    NodeKind kind = NodeKind::unused;
    bool along_x = false;  // cut: children side by side along x
    bool turned = false;   // part: laid with its sides exchanged
};

// Where and how a part goes into a leftover: the part is put in the
// leftover's top-left corner and the rest of the leftover is cut off with a
// first cut that runs across `first_along_x` (the part's width is measured
// first when true, its height when false) and a second cut the other way.
struct Placement {
    int32_t leftover = 0;
    int32_t width = 0;  // the part as laid, grown
    int32_t height = 0;
    bool first_along_x = true;
};

// A leftover of the layout, with what an insertion needs to know of it.
struct LeftoverInfo {
    int32_t node = 0;
    int32_t width = 0;
    int32_t height = 0;
    int16_t depth = 0;
    // The direction the parent lays its children in; for a root leftover
    // (an empty sheet) both directions are open.
    bool is_root = false;
    bool parent_along_x = false;
    // When the leftover after the parent (in the grandparent's order) is
    // free, the parent may grow into it: by at most `widen_room` across the
    // parent's own cuts, and that leftover is `widen_span` long the other
    // way. Both 0 otherwise.
    int32_t widen_room = 0;
    int32_t widen_span = 0;
};

class SheetLayout {
public:
    // An empty sheet of the given grown usable size.
    SheetLayout(int32_t kind, int32_t width, int32_t height);

    int32_t Kind() const { return kind_; }
    int32_t Width() const { return nodes_[0].width; }
    int32_t Height() const { return nodes_[0].height; }
    bool Empty() const { return nodes_[0].kind == NodeKind::leftover; }
    const std::vector<LayoutNode>& Nodes() const { return nodes_; }
    const LayoutNode& Node(int32_t index) const { return nodes_[index]; }
    // The grown area of the parts on the sheet.
    int64_t PartArea() const { return part_area_; }
    int32_t PartCount() const { return part_count_; }

    // The leftovers, and the largest width and height among them.
    const std::vector<LeftoverInfo>& Leftovers() const {
        Refresh();
        return leftovers_;
    }
    int32_t MaxLeftoverWidth() const {
        Refresh();
        return max_leftover_width_;
    }
    int32_t MaxLeftoverHeight() const {
        Refresh();
        return max_leftover_height_;
    }

    // Takes a whole tree built elsewhere: nodes as Nodes() holds them, the
    // root first with the sheet's size, and no two leftovers side by side.
    void Assign(std::vector<LayoutNode> nodes);

    // Puts a part of the given type into a leftover. The caller has checked
    // that the placement is allowed (PlacementShape).
    void Insert(const Placement& placement, int32_t type, bool turned);

    // Makes the cut node `parent` wider by `delta` across its own cuts,
    // taking the room from the free leftover after it (see
    // LeftoverInfo::widen_room). Every child grows with it: a leftover
    // grows, a part gets a leftover beside it one stage deeper, a cut node a
    // leftover at its end, so parts keep their places and the cuts stay
    // guillotine.
    void Widen(int32_t parent, int32_t delta);
    // The last child of a cut node.
    int32_t LastChild(int32_t node) const {
        int32_t last = nodes_[node].first;
        while (nodes_[last].next >= 0) {
            last = nodes_[last].next;
        }
        return last;
    }
    // The narrowest part, across the parent's cuts, that Widen would leave a
    // new leftover beside; INT32_MAX when there is none.
    int32_t NarrowestBesideWidening(int32_t parent) const;

    // Removes a part or a cut node with everything below it; the freed
    // space joins the leftovers beside it. Appends the types of the removed
    // parts to `removed`.
    void Remove(int32_t node, std::vector<int32_t>& removed);

    // The part and cut nodes below the root, which a ruin may remove, and
    // whether a node is one of them.
    void RemovableNodes(std::vector<int32_t>& out) const;
    bool Removable(int32_t node) const {
        const NodeKind kind = nodes_[node].kind;
        return kind == NodeKind::part || (kind == NodeKind::cut && node > 0);
    }

    // The sum over the leftovers of (grown area)^exponent: larger when the
    // free space is in fewer, larger pieces. Kept until the layout changes.
    double LeftoverValue(double exponent) const;

    // Room for the search to note a number per piece type that holds while
    // the layout stays as it is; emptied by every change.
    std::vector<int32_t>& TypeCache() const { return type_cache_; }

private:
    int32_t NewNode();
    void FreeSubtree(int32_t node, std::vector<int32_t>& removed);
    void Unlink(int32_t node);
    void InsertAfter(int32_t node, int32_t after);
    void AppendChild(int32_t parent, int32_t child);
    // Makes `node` a cut node laid out along x or y holding a slot of the
    // given extent and, when room is left, a leftover after it. Returns the slot.
    int32_t SplitInto(int32_t node, bool along_x, int32_t extent);
    // Makes a slot the part, or a cut node with the part and a leftover.
    void FillSlot(int32_t slot, bool along_x, int32_t width, int32_t height, int32_t type,
                  bool turned);
    void MakePart(int32_t node, int32_t type, bool turned);
    void MergeLeftovers(int32_t node);
    void Touch() {
        leftovers_valid_ = false;
        value_valid_ = false;
        type_cache_.clear();
    }
    void InsertNodes(const Placement& placement, int32_t type, bool turned);
    LeftoverInfo InfoOf(int32_t node) const;
    void RebuildLeftovers() const;
    void Refresh() const {
        if (!leftovers_valid_) {
            RebuildLeftovers();
        }
    }

    int32_t kind_;
    std::vector<LayoutNode> nodes_;
    std::vector<int32_t> unused_;
    int64_t part_area_ = 0;
    int32_t part_count_ = 0;
    std::vector<int32_t> created_;  // the nodes the last insertion made

    mutable bool leftovers_valid_ = false;
    mutable std::vector<LeftoverInfo> leftovers_;
    mutable int32_t max_leftover_width_ = 0;
    mutable int32_t max_leftover_height_ = 0;
    mutable bool value_valid_ = false;
    mutable double value_exponent_ = 0;
    mutable double value_ = 0;
    mutable std::vector<int32_t> type_cache_;
};

}  // namespace Vardel::deep
