#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "deep_instance.h"
#include "deep_layout.h"
#include "deep_random.h"
#include "deep_strip_fill.h"
#include "layout_walk.h"

namespace Vardel::deep {
namespace {

Instance OneSheet(int32_t width, int32_t height, bool textured,
                  const std::vector<PieceType>& types) {
    Instance instance;
    instance.kinds.push_back(SheetKind{width, height, int64_t{width} * height, textured, 1});
    instance.types = types;
    instance.rules.machine_length = std::max(width, height);
    return instance;
}

std::vector<int32_t> AllPieces(const Instance& instance) {
    std::vector<int32_t> counts;
    for (const PieceType& t : instance.types) {
        counts.push_back(t.count);
    }
    return counts;
}

// Checks what the search and the maps rely on in a filled sheet: a cut tree
// that tiles the sheet, cut nodes of two children or more, no two leftovers
// side by side, the stage limit, every cut within the machine length, parts
// of the types' sizes turned only where allowed and no more of a type than
// available. Returns the pieces placed per type.
std::vector<int32_t> CheckFill(const Instance& instance, const SheetLayout& layout,
                               const std::vector<int32_t>& available) {
    std::vector<Box> parts;
    std::vector<Box> leftovers;
    Walk(layout, 0, parts, leftovers);
    std::vector<int32_t> placed(instance.types.size(), 0);
    for (const LayoutNode& n : layout.Nodes()) {
        if (n.kind == NodeKind::unused) {
            continue;
        }
        EXPECT_LE(n.depth, instance.rules.stage_limit);
        if (n.kind == NodeKind::cut) {
            int32_t children = 0;
            for (int32_t c = n.first; c >= 0; c = layout.Node(c).next) {
                ++children;
                if (layout.Node(c).next >= 0) {
                    EXPECT_FALSE(layout.Node(c).kind == NodeKind::leftover &&
                                 layout.Node(layout.Node(c).next).kind == NodeKind::leftover);
                }
            }
            EXPECT_GE(children, 2);
            EXPECT_TRUE(CutFits(n.along_x ? n.height : n.width, instance.rules));
        }
        if (n.kind == NodeKind::part) {
            const PieceType& t = instance.types[n.type];
            EXPECT_EQ(n.width, n.turned ? t.height : t.width);
            EXPECT_EQ(n.height, n.turned ? t.width : t.height);
            EXPECT_TRUE(!n.turned || instance.MayTurn(n.type, layout.Kind()));
            ++placed[n.type];
        }
    }
    for (std::size_t t = 0; t < placed.size(); ++t) {
        EXPECT_LE(placed[t], available[t]) << "type " << t;
    }
    return placed;
}

TEST(StripFill, FindsAPatternThatFillsTheSheetWhicheverWayItsFirstCutsRun) {
    // Strip of 60: a row of two 30 x 40 parts over two 60 x 30 parts stacked;
    // strip of 40: two 40 x 50. Nothing may turn on the textured sheet, so
    // the exchanged sizes need the first cuts the other way.
    const std::vector<PieceType> upright{
        {30, 40, 2, false}, {60, 30, 2, false}, {40, 50, 2, false}};
    std::vector<PieceType> exchanged;
    for (const PieceType& t : upright) {
        exchanged.push_back(PieceType{t.height, t.width, t.count, false});
    }
    for (const auto& types : {upright, exchanged}) {
        const Instance instance = OneSheet(100, 100, true, types);
        SheetLayout layout(0, 100, 100);
        ASSERT_TRUE(StripFill(instance, 0, AllPieces(instance), StripFillBudget{}, layout));
        EXPECT_EQ(layout.PartArea(), 10000);
        EXPECT_EQ(CheckFill(instance, layout, AllPieces(instance)), AllPieces(instance));
        EXPECT_TRUE(layout.Leftovers().empty());
    }
}

TEST(StripFill, RandomFillsKeepTheTreeAndTheRulesAndCanBeTakenApart) {
    int32_t fills = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        Random random(seed);
        const int32_t width = 200 + static_cast<int32_t>(random.Below(300));
        const int32_t height = 200 + static_cast<int32_t>(random.Below(300));
        std::vector<PieceType> types;
        const int32_t count = 1 + static_cast<int32_t>(random.Below(12));
        for (int32_t t = 0; t < count; ++t) {
            types.push_back(PieceType{10 + static_cast<int32_t>(random.Below(width / 2)),
                                      10 + static_cast<int32_t>(random.Below(height / 2)),
                                      1 + static_cast<int32_t>(random.Below(5)),
                                      random.Below(2) == 1});
        }
        Instance instance = OneSheet(width, height, random.Below(2) == 1, types);
        instance.rules.stage_limit = 3 + static_cast<int32_t>(random.Below(4));
        if (random.Below(3) == 0) {
            // A machine shorter than one side of the sheet.
            instance.rules.machine_length = std::min(width, height) + 5;
        }
        if (random.Below(3) == 0) {
            instance.rules.tech_size = 30;
        }
        std::vector<int32_t> available = AllPieces(instance);
        available[0] = available[0] / 2;  // not all of the pieces offered
        const std::string what = "seed " + std::to_string(seed);
        SheetLayout layout(0, width, height);
        StripFillBudget budget;
        budget.max_width = 8;
        if (!StripFill(instance, 0, available, budget, layout)) {
            continue;
        }
        ++fills;
        SCOPED_TRACE(what);
        const std::vector<int32_t> placed = CheckFill(instance, layout, available);
        int64_t area = 0;
        for (std::size_t t = 0; t < placed.size(); ++t) {
            area += instance.types[t].Area() * placed[t];
        }
        EXPECT_EQ(layout.PartArea(), area);
        // The search removes nodes of such a sheet as of any other.
        std::vector<int32_t> nodes;
        std::vector<int32_t> removed;
        for (layout.RemovableNodes(nodes); !nodes.empty(); layout.RemovableNodes(nodes)) {
            layout.Remove(nodes.front(), removed);
            nodes.clear();
        }
        EXPECT_TRUE(layout.Empty());
        EXPECT_EQ(static_cast<int64_t>(removed.size()),
                  std::accumulate(placed.begin(), placed.end(), int64_t{0}));
    }
    EXPECT_GT(fills, 30);  // most jobs are filled, so that the checks above ran
}

TEST(StripFill, FillsTheRoomOfDroppedStripsAgainUntilTheSheetHoldsEveryPiece) {
    // Forty pieces that fill 93.9 % of the sheet and lie on it only one way
    // round. The beam over the whole sheet leaves some out at any width; the
    // pattern that holds them all is found by dropping strips of the best
    // one and filling their room again.
    const int32_t sizes[][2] = {
        {71, 57}, {87, 34},  {36, 52}, {8, 30},  {26, 27}, {44, 29}, {51, 60}, {71, 75},
        {57, 63}, {100, 45}, {21, 79}, {77, 52}, {55, 86}, {78, 39}, {2, 97},  {15, 83},
        {40, 54}, {33, 98},  {82, 36}, {9, 26},  {70, 54}, {54, 45}, {83, 53}, {12, 67},
        {32, 9},  {63, 36},  {61, 35}, {15, 30}, {48, 75}, {15, 60}, {5, 6},   {40, 70},
        {76, 40}, {1, 38},   {37, 20}, {42, 75}, {2, 26},  {41, 27}, {13, 67}, {9, 69}};
    std::vector<PieceType> types;
    int64_t area = 0;
    for (const auto& s : sizes) {
        types.push_back(PieceType{s[0], s[1], 1, false});
        area += types.back().Area();
    }
    const Instance instance = OneSheet(300, 300, true, types);
    StripFillBudget budget;
    budget.max_width = 16;
    SheetLayout layout(0, 300, 300);
    ASSERT_TRUE(StripFill(instance, 0, AllPieces(instance), budget, layout));
    EXPECT_EQ(layout.PartArea(), area);
    EXPECT_EQ(CheckFill(instance, layout, AllPieces(instance)), AllPieces(instance));
}

TEST(StripFill, KeepsOutOfRulesItsPatternsCannotMeet) {
    const std::vector<PieceType> strips{{50, 100, 2, false}};
    Instance instance = OneSheet(100, 100, false, strips);
    SheetLayout layout(0, 100, 100);
    // The patterns need three stages.
    instance.rules.stage_limit = 2;
    EXPECT_FALSE(StripFill(instance, 0, AllPieces(instance), StripFillBudget{}, layout));
    // A first cut across the whole sheet is longer than the machine.
    instance.rules.stage_limit = 4;
    instance.rules.machine_length = 90;
    EXPECT_FALSE(StripFill(instance, 0, AllPieces(instance), StripFillBudget{}, layout));
}

TEST(StripFill, TakesAFullPatternThatKeepsTheTechnologicalSize) {
    // A 90 mm strip first would leave the 5 mm part only 5 mm beside it;
    // the 5 mm part first leaves 95.
    Instance instance = OneSheet(100, 100, true, {{90, 100, 1, false}, {5, 100, 1, false}});
    instance.rules.tech_size = 10;
    SheetLayout layout(0, 100, 100);
    ASSERT_TRUE(StripFill(instance, 0, AllPieces(instance), StripFillBudget{}, layout));
    EXPECT_EQ(layout.PartArea(), 9500);
    for (const LayoutNode& n : layout.Nodes()) {
        if (n.kind != NodeKind::part || n.parent < 0) {
            continue;
        }
        const LayoutNode& p = layout.Node(n.parent);
        const int32_t rest =
            p.along_x ? p.x + p.width - n.x - n.width : p.y + p.height - n.y - n.height;
        EXPECT_TRUE(TechKept(p.along_x ? n.width : n.height, rest, instance.rules))
            << "part at " << n.x << "," << n.y;
    }
}

}  // namespace
}  // namespace Vardel::deep
