#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "deep_instance.h"
#include "deep_layout.h"
#include "layout_walk.h"

namespace Vardel::deep {
namespace {

const LeftoverInfo& LeftoverAt(const SheetLayout& layout, int32_t x, int32_t y) {
    const auto& list = layout.Leftovers();
    const auto it = std::find_if(list.begin(), list.end(), [&](const LeftoverInfo& l) {
        return layout.Node(l.node).x == x && layout.Node(l.node).y == y;
    });
    EXPECT_NE(it, list.end());
    return *it;
}

// A 100 x 100 sheet with a strip as wide as its first part (30 x 60) and a
// part of 20 x 20 beside a leftover in the strip's lower row.
SheetLayout StripSheet() {
    SheetLayout layout(0, 100, 100);
    layout.Insert(Placement{0, 30, 60, true}, 0, false);
    const LeftoverInfo below = LeftoverAt(layout, 0, 60);
    layout.Insert(Placement{below.node, 20, 20, false}, 1, false);
    return layout;
}

TEST(DeepLayout, AWideningStripMakesRoomBesideItsPartsAndTheirPlacesStay) {
    SheetLayout layout = StripSheet();
    const LeftoverInfo row = LeftoverAt(layout, 0, 80);  // 30 x 20 under the small part
    EXPECT_EQ(row.widen_room, 70);                       // the free strip right of the first one
    EXPECT_EQ(row.widen_span, 100);

    // A part of 45 x 20 fits the strip's last row once the strip is 45 wide.
    CutRules rules;
    rules.machine_length = 100;
    int32_t delta = 0;
    ASSERT_TRUE(WideningAllowed(row, 45, 20, rules, delta));
    EXPECT_EQ(delta, 15);
    rules.stage_limit = 2;  // the first part would need a third stage
    EXPECT_FALSE(WideningAllowed(row, 45, 20, rules, delta));
    rules.stage_limit = 4;
    EXPECT_FALSE(WideningAllowed(row, 45, 21, rules, delta));   // taller than the row
    EXPECT_FALSE(WideningAllowed(row, 101, 20, rules, delta));  // more than the free strip
    rules.tech_size = 20;  // leaves 15 beside the 30 wide part: allowed, it is wider than 20
    EXPECT_TRUE(
        WideningKeepsTech(layout.NarrowestBesideWidening(layout.Node(row.node).parent), 15, rules));
    rules.tech_size = 40;
    EXPECT_FALSE(
        WideningKeepsTech(layout.NarrowestBesideWidening(layout.Node(row.node).parent), 15, rules));

    const int64_t area = layout.PartArea();
    layout.Widen(layout.Node(row.node).parent, 15);
    layout.Insert(Placement{row.node, 45, 20, false}, 2, false);
    EXPECT_EQ(layout.PartArea(), area + 45 * 20);
    EXPECT_EQ(layout.PartCount(), 3);

    std::vector<Box> parts;
    std::vector<Box> leftovers;
    Walk(layout, 0, parts, leftovers);
    EXPECT_EQ(std::set<Box>(parts.begin(), parts.end()),
              (std::set<Box>{{0, 0, 30, 60}, {0, 60, 20, 20}, {0, 80, 45, 20}}));
    EXPECT_EQ(std::set<Box>(leftovers.begin(), leftovers.end()),
              (std::set<Box>{{30, 0, 15, 60}, {20, 60, 25, 20}, {45, 0, 55, 100}}));
    int32_t deepest = 0;
    for (const LayoutNode& n : layout.Nodes()) {
        if (n.kind == NodeKind::part) {
            deepest = std::max<int32_t>(deepest, n.depth);
        }
    }
    EXPECT_EQ(deepest, 3);
}

TEST(DeepLayout, AWideningThatTakesTheWholeFreeStripRemovesItAndRemovalsStillMerge) {
    SheetLayout layout = StripSheet();
    const LeftoverInfo row = LeftoverAt(layout, 0, 80);
    layout.Widen(layout.Node(row.node).parent, 70);
    EXPECT_EQ(LeftoverAt(layout, 0, 80).widen_room, 0);  // nothing free after the strip now
    std::vector<Box> parts;
    std::vector<Box> leftovers;
    Walk(layout, 0, parts, leftovers);
    EXPECT_EQ(std::set<Box>(leftovers.begin(), leftovers.end()),
              (std::set<Box>{{30, 0, 70, 60}, {20, 60, 80, 20}, {0, 80, 100, 20}}));

    // Taking every part out again leaves one free sheet.
    std::vector<int32_t> removed;
    while (!layout.Empty()) {
        std::vector<int32_t> nodes;
        layout.RemovableNodes(nodes);
        layout.Remove(nodes.back(), removed);
    }
    EXPECT_EQ(removed.size(), 2u);
    EXPECT_EQ(layout.Leftovers().size(), 1u);
    EXPECT_EQ(layout.PartArea(), 0);
}

}  // namespace
}  // namespace Vardel::deep
