#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "deep_layout.h"

// A walk over a second-solver sheet tree for the tests.

namespace Vardel::deep {

using Box = std::tuple<int32_t, int32_t, int32_t, int32_t>;  // x, y, width, height

// Walks the tree and checks that every cut node is tiled by its children in
// order along its direction, each spanning it the other way one stage
// deeper. Returns the parts and the leftovers as boxes.
inline void Walk(const SheetLayout& layout, int32_t index, std::vector<Box>& parts,
                 std::vector<Box>& leftovers) {
    const LayoutNode& n = layout.Node(index);
    if (n.kind == NodeKind::part) {
        parts.emplace_back(n.x, n.y, n.width, n.height);
        return;
    }
    if (n.kind == NodeKind::leftover) {
        leftovers.emplace_back(n.x, n.y, n.width, n.height);
        return;
    }
    ASSERT_EQ(n.kind, NodeKind::cut);
    int32_t at = n.along_x ? n.x : n.y;
    for (int32_t c = n.first; c >= 0; c = layout.Node(c).next) {
        const LayoutNode& child = layout.Node(c);
        EXPECT_EQ(child.parent, index);
        EXPECT_EQ(child.depth, n.depth + 1);
        EXPECT_EQ(n.along_x ? child.x : child.y, at);
        EXPECT_EQ(n.along_x ? child.y : child.x, n.along_x ? n.y : n.x);
        EXPECT_EQ(n.along_x ? child.height : child.width, n.along_x ? n.height : n.width);
        if (child.kind == NodeKind::cut) {
            EXPECT_NE(child.along_x, n.along_x);
        }
        at += n.along_x ? child.width : child.height;
        Walk(layout, c, parts, leftovers);
    }
    EXPECT_EQ(at, n.along_x ? n.x + n.width : n.y + n.height);
}

}  // namespace Vardel::deep
