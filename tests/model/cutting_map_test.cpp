/*
 * Tests the cutting map: construction defaults and copying, sheet count and map numbering, area,
 * cut length and waste statistics with their texts, and one-way layout comparison. It also tests
 * label visibility records, the joining of free areas across a kerf, waste classification, and
 * drawing scale with transposition. Most cases start from one 2800 x 2070 sheet with a single
 * detail and two remainders. The fixture gives the map a kerf of 4 and a minimum remainder of 100,
 * the figures the joining and waste cases are built around.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cutting_map.h"

namespace Vardel {
namespace {

// Clears is_full_sheet so the region counts as an ordinary detail or remainder; a full sheet is
// left out of remainder totals.
plane_region Rect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t kind = region_free) {
    plane_region r(0, width, height, 1);
    r.x = x;
    r.y = y;
    r.kind = kind;
    r.is_full_sheet = false;
    return r;
}

plane Sheet2800() {
    plane p;
    p.width = 2800;
    p.height = 2070;
    p.material = "ДСП 16 Бук";
    return p;
}

// A 2800 x 2070 sheet with one 1000 x 500 detail and two remainders.
TKZMap OneDetailMap() {
    TKZMap map;
    map.SetSheet(Sheet2800());
    // Both remainders start one 4 mm kerf past the detail: to its right at x 1004 and below it at
    // y 504.
    map.details.push_back(Rect(0, 0, 1000, 500, region_detail));
    map.free_areas.push_back(Rect(1004, 0, 1800, 2070));
    map.free_areas.push_back(Rect(0, 504, 1000, 1566));
    map.repeat_count = 2;
    return map;
}

TEST(CuttingMap, ConstructionAndCopy) {
    TKZMap fresh;
    // A default map puts its marker at -1000, -1000, off the drawing; a numbered map puts it at
    // the origin.
    EXPECT_EQ(fresh.marker.x, -1000);
    EXPECT_EQ(fresh.marker.y, -1000);
    EXPECT_EQ(fresh.marker.width, 5);
    EXPECT_EQ(fresh.repeat_count, 0);
    EXPECT_EQ(fresh.optim_options, nullptr);

    TKZMap numbered(7, true);
    EXPECT_EQ(numbered.sheet_index, 7);
    EXPECT_TRUE(numbered.is_holding_area);
    EXPECT_EQ(numbered.marker.x, 0);

    OptimOptions options;
    TKZMap source = OneDetailMap();
    source.SetOptimOptions(&options);
    source.SetDrawRect(1, 2, 300, 400);
    source.RecordVisibility(1, 2, false);
    source.selected = source.details.begin();
    // A copy keeps the lists, repeat count, options pointer and draw rect. It drops the visibility
    // records and the selected iterator, which points into the source's list.
    const TKZMap copy(source);
    EXPECT_EQ(copy.details.size(), 1u);
    EXPECT_EQ(copy.free_areas.size(), 2u);
    EXPECT_EQ(copy.repeat_count, 2);
    EXPECT_EQ(copy.optim_options, &options);
    EXPECT_EQ(copy.draw_rect, (DrawRect{1, 2, 300, 400}));
    EXPECT_TRUE(copy.visibility.empty());
    EXPECT_FALSE(copy.selected.has_value());
}

TEST(CuttingMap, SheetCountZeroBecomesOneAndMapNumberReachesEveryRegion) {
    TKZMap map = OneDetailMap();
    // The plane starts with a count of 0, and SetSheet turns it into 1.
    EXPECT_EQ(map.sheet.cnt, 1);
    map.SetMapNumber(4);
    EXPECT_EQ(map.sheet_index, 4);
    for (const auto* list : {&map.details, &map.free_areas}) {
        for (const auto& r : *list) {
            EXPECT_EQ(r.sheet_index, 4);
        }
    }
}

TEST(CuttingMap, StatisticsOfOneDetailOnAWholeSheet) {
    TKZMap map = OneDetailMap();
    // The detail covers 1.0 × 0.5 = 0.5 m². The remainders cover 1.8 × 2.07 = 3.726 plus 1.0 ×
    // 1.566 = 1.566, which gives 5.292.
    EXPECT_FLOAT_EQ(map.DetailArea(), 0.5f);
    EXPECT_NEAR(map.RemainderArea(), 5.292f, 1e-5);
    EXPECT_NEAR(map.CutLength(), 12.806f, 1e-5);

    map.SetDrawRect(0, 0, 700, 600);
    const TKZMapStatistics s = map.Statistics();
    EXPECT_EQ(s.sheet_width, 2800.f);
    EXPECT_EQ(s.sheet_height, 2070.f);
    // The sheet is 2.8 × 2.07 = 5.796 m². Scale is 700/2800 = 0.25 against 600/2070 ≈ 0.29, and
    // the smaller value is used for both axes.
    EXPECT_NEAR(s.waste_percent, (1 - (0.5 + 5.292) / 5.796) * 100, 1e-3);
    EXPECT_FLOAT_EQ(s.scale_x, 0.25f);
    EXPECT_FLOAT_EQ(s.scale_y, 0.25f);
    EXPECT_EQ(s.repeat_count, 2);
    EXPECT_FALSE(s.transposed);
    EXPECT_EQ(s.sheet, &map.sheet);
}

TEST(CuttingMap, WasteAndWholeSheetsAreNoRemainders) {
    TKZMap map = OneDetailMap();
    map.free_areas.front().is_waste = true;
    map.free_areas.back().is_full_sheet = true;
    EXPECT_EQ(map.RemainderArea(), 0.f);
    EXPECT_EQ(map.RemainderCount(), 0);
}

TEST(CuttingMap, StatisticsTexts) {
    TKZMap map = OneDetailMap();
    std::vector<std::string> lines;
    const std::string text = map.StatisticsText(&lines);
    // Usage is detail area over sheet area: 0.5 / 5.796 = 8.627%, shown as 8.63 in the one-line
    // text. Title prefixes the repeat count, sheet size and material.
    const std::vector<std::string> expected = {
        "Общее количество деталей: 1  Общая площадь деталей: 0.500 кв.м.",
        "Общее количество остатков: 2  Общая площадь остатков: 5.292 кв.м.",
        "Длина пропила: 12.806 м.",
        "Процент использования: 8.627%",
        "",
        "//-------------------------------------------------------------------",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(text,
              "площадь деталей: 0.500 кв.м., площадь остатков: 5.292 кв.м., "
              "длина пропила: 12.806 м, процент использования: 8.63%");
    EXPECT_EQ(map.Title(), "Кол-во: 2 шт. Материал: [2800x2070] \"ДСП 16 Бук\",  " + text);
}

// With no remainders or no details, the text and the lines are empty, but Title keeps its prefix.
TEST(CuttingMap, NoStatisticsTextWithoutBothLists) {
    TKZMap covered = OneDetailMap();
    covered.free_areas.clear();
    std::vector<std::string> lines;
    EXPECT_EQ(covered.StatisticsText(&lines), "");
    EXPECT_TRUE(lines.empty());

    TKZMap empty_sheet = OneDetailMap();
    empty_sheet.details.clear();
    EXPECT_EQ(empty_sheet.StatisticsText(&lines), "");
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(empty_sheet.Title(), "Кол-во: 2 шт. Материал: [2800x2070] \"ДСП 16 Бук\",  ");
}

// SameLayout needs each region of this map to match one in the other, in any order. A map with
// fewer remainders therefore matches the fuller map, but not the reverse. Moving one detail by 1
// mm breaks the match.
TEST(CuttingMap, ComparisonLooksInOneDirectionOnly) {
    TKZMap a = OneDetailMap();
    TKZMap reordered = OneDetailMap();
    reordered.free_areas.reverse();
    EXPECT_TRUE(a.SameLayout(reordered));
    EXPECT_TRUE(reordered.SameLayout(a));

    TKZMap subset = OneDetailMap();
    subset.free_areas.pop_back();
    EXPECT_TRUE(subset.SameLayout(a));
    EXPECT_FALSE(a.SameLayout(subset));

    TKZMap moved = OneDetailMap();
    moved.details.front().x = 1;
    EXPECT_FALSE(a.SameLayout(moved));
}

TEST(CuttingMap, VisibilityBookkeeping) {
    TKZMap map;
    // A pair with no record counts as shown in full. Records are keyed by ordered pair, and
    // recording a pair again replaces its entry.
    EXPECT_TRUE(map.LabelInFull(1, 2));
    map.RecordVisibility(1, 2, false);
    EXPECT_FALSE(map.LabelInFull(1, 2));
    EXPECT_TRUE(map.LabelInFull(2, 1));
    map.RecordVisibility(1, 2, true);
    EXPECT_TRUE(map.LabelInFull(1, 2));
    EXPECT_EQ(map.visibility.size(), 1u);
    map.ClearVisibility();
    EXPECT_TRUE(map.visibility.empty());
}

class FreeAreaUpkeep : public ::testing::Test {
protected:
    FreeAreaUpkeep() {
        options.kerf = 4;
        options.min_remainder = 100;
        map.SetOptimOptions(&options);
        map.SetSheet(Sheet2800());
    }
    OptimOptions options;
    TKZMap map;
};

// The areas are exactly one kerf apart, and their heights of 300 and 304 differ by one kerf, which
// is tolerated. The join spans 904 and takes the larger height.
TEST_F(FreeAreaUpkeep, NormaliseJoinsAcrossOneKerfWithTolerance) {
    map.free_areas.push_back(Rect(0, 0, 500, 300));
    map.free_areas.push_back(Rect(504, 0, 400, 304));
    map.Normalize();
    ASSERT_EQ(map.free_areas.size(), 1u);
    const plane_region& joined = map.free_areas.front();
    EXPECT_EQ(joined.x, 0);
    EXPECT_EQ(joined.width, 904);
    EXPECT_EQ(joined.height, 304);
}

TEST_F(FreeAreaUpkeep, JoinsNeedAGapOfExactlyOneKerf) {
    struct Case {
        plane_region second;
        bool joins;
    };
    // Only a gap of exactly 4 joins; top edges and heights may differ by at most one kerf.
    const Case cases[] = {
        {Rect(505, 0, 400, 300), false},  // gap of 5
        {Rect(503, 0, 400, 300), false},  // overlapping
        {Rect(504, 5, 400, 300), false},  // top edge off by more than a kerf
        {Rect(504, 4, 400, 300), true},   // top edge off by a kerf
        {Rect(504, 0, 400, 295), false},  // height differs by more than a kerf
    };
    for (const Case& c : cases) {
        map.free_areas.clear();
        map.free_areas.push_back(Rect(0, 0, 500, 300));
        map.free_areas.push_back(c.second);
        EXPECT_EQ(map.JoinRight(map.free_areas.begin()), c.joins)
            << "x " << c.second.x << " y " << c.second.y << " h " << c.second.height;
    }
}

TEST_F(FreeAreaUpkeep, NormaliseChainsJoinsBothWaysAndClassifiesWaste) {
    // Three areas in an L: right of the first and below the joined pair.
    map.free_areas.push_back(Rect(0, 0, 300, 200));
    // The first two join sideways into 300 + 4 + 296 = 600 wide. The third lies one kerf below and
    // joins downward, giving a height of 200 + 4 + 80 = 284.
    map.free_areas.push_back(Rect(304, 0, 296, 200));
    map.free_areas.push_back(Rect(0, 204, 600, 80));
    map.Normalize();
    ASSERT_EQ(map.free_areas.size(), 1u);
    EXPECT_EQ(map.free_areas.front().width, 600);
    EXPECT_EQ(map.free_areas.front().height, 284);
    EXPECT_FALSE(map.free_areas.front().is_waste);

    // A width of 99 is below the minimum remainder of 100, so the area is classed as waste.
    map.free_areas.push_back(Rect(1000, 1000, 99, 500));
    map.ClassifyWaste();
    EXPECT_TRUE(map.free_areas.back().is_waste);
}

TEST(CuttingMap, ScaleAndTransposition) {
    TKZMap map;
    map.SetSheet(Sheet2800());
    map.SetDrawRect(0, 0, 700, 600);
    double sx = 0;
    double sy = 0;
    // The scale is the smaller of 700/2800 = 0.25 and 600/2070.
    map.GetScale(sx, sy);
    EXPECT_DOUBLE_EQ(sx, 0.25);
    EXPECT_DOUBLE_EQ(sy, 0.25);
    EXPECT_FALSE(map.transposed);

    plane upright = Sheet2800();
    std::swap(upright.width, upright.height);
    // An upright sheet in a tall rect is drawn transposed, giving 600/2800. A holding area is
    // never transposed.
    map.SetSheet(upright);
    map.SetDrawRect(0, 0, 600, 700);
    map.GetScale(sx, sy);
    EXPECT_TRUE(map.transposed);
    EXPECT_DOUBLE_EQ(sx, 600.0 / 2800);

    map.is_holding_area = true;
    map.GetScale(sx, sy);
    EXPECT_FALSE(map.transposed);

    TKZMap small;
    plane tiny;
    tiny.width = 300;
    tiny.height = 200;
    small.SetSheet(tiny);
    // 700/300 would enlarge the small sheet, so the scale is capped at 1.0.
    small.SetDrawRect(0, 0, 700, 600);
    small.GetScale(sx, sy);
    EXPECT_EQ(sx, 1.0) << "a sheet is never drawn larger than 1 pixel per millimetre";
}

}  // namespace
}  // namespace Vardel
