/*
 * Tests behaviour shared by all solvers through RecordingSolver, which keeps its inputs and never
 * solves: turning the sheet list into numbered single sheets, merging and reclassifying free
 * regions, the queries on finished maps (summaries, statistics, draw rectangles, hover hints) and
 * the feedback lines. The tests fill solver fields directly and check the values derived from
 * them, traced in the comments below.
 */
#include <gtest/gtest.h>

#include "generic_solver.h"

namespace Vardel {
namespace {

// A solver that only keeps the inputs, to exercise the shared behaviour.
class RecordingSolver : public TKZGenericSolver {
public:
    // Passes the inputs to the base class, makes both solve methods return false, and exposes the
    // stored inputs and ReclassifyFreeRegions to the tests.
    void SetDetails(const RegionList& list) override { TKZGenericSolver::SetDetails(list); }
    void SetSheets(const std::vector<plane>& list) override { TKZGenericSolver::SetSheets(list); }
    bool SolveRegionwise() override { return false; }
    bool Solve() override { return false; }

    const std::vector<plane>& InputSheets() const { return input_sheets; }
    const RegionList& InputSheetRegions() const { return input_sheet_regions; }
    void Reclassify() { ReclassifyFreeRegions(); }
};

plane Sheet(int32_t width, int32_t height, int32_t cnt, bool enabled = true,
            bool has_texture = false) {
    plane p;
    p.width = width;
    p.height = height;
    p.cnt = cnt;
    p.enabled = enabled;
    p.has_texture = has_texture;
    p.material = "ДСП";
    return p;
}

TEST(GenericSolver, SetSheetsMakesConsecutiveSingleSheets) {
    RecordingSolver solver;
    // Trace: 2800 x 2070 with count 2 gives two sheets, the disabled one and the one with count 0
    // give none, and the textured one gives one: 3 sheets, numbered 0 to 2.
    solver.SetSheets({Sheet(2800, 2070, 2), Sheet(1000, 500, 3, false), Sheet(900, 400, 0),
                      Sheet(1200, 600, 1, true, true)});

    ASSERT_EQ(solver.sheet_total, 3);
    ASSERT_EQ(solver.InputSheets().size(), 3u);
    const int32_t widths[] = {2800, 2800, 1200};
    int32_t index = 0;
    for (const plane& p : solver.InputSheets()) {
        EXPECT_EQ(p.sheet_index, index);
        EXPECT_EQ(p.cnt, 1);
        EXPECT_EQ(p.width, widths[index]);
        ++index;
    }
    index = 0;
    for (const plane_region& r : solver.InputSheetRegions()) {
        EXPECT_EQ(r.sheet_index, index);
        EXPECT_EQ(r.kind, region_free);
        EXPECT_EQ(r.cnt, 1);
        EXPECT_EQ(r.width, widths[index]);
        EXPECT_TRUE(r.is_full_sheet);
        EXPECT_EQ(r.is_rotatable, index != 2) << "the textured sheet's region may not turn";
        ++index;
    }
}

plane_region Free(int32_t sheet, int32_t x, int32_t y, int32_t width, int32_t height,
                  int32_t cut_group = 0) {
    plane_region r(0, width, height, 1);
    r.x = x;
    r.y = y;
    r.sheet_index = sheet;
    r.cut_group = cut_group;
    r.is_full_sheet = false;
    return r;
}

class SolverMerge : public ::testing::Test {
protected:
    // The solver keeps the address of options (ResultQueries checks optim_options against it), so
    // later edits to options.kerf reach the solver.
    SolverMerge() {
        options.kerf = 4;
        options.min_remainder = 100;
        solver.SetOptimOptions(&options);
    }
    OptimOptions options;
    RecordingSolver solver;
};

TEST_F(SolverMerge, RightMergesStayInsideACutGroupDownwardMergesDoNot) {
    // Side by side, different groups: no merge to the right.
    solver.free_regions = {Free(0, 0, 0, 500, 300, 0), Free(0, 504, 0, 400, 300, 1)};
    EXPECT_FALSE(solver.MergeFreeRegions(0));
    EXPECT_EQ(solver.free_regions.size(), 2u);

    // Stacked, different groups: merged downward over the width both share.
    solver.free_regions = {Free(0, 0, 0, 500, 300, 0), Free(0, 2, 304, 503, 200, 1)};
    EXPECT_TRUE(solver.MergeFreeRegions(0));
    ASSERT_EQ(solver.free_regions.size(), 1u);
    EXPECT_EQ(solver.free_regions.front().height, 504);
    EXPECT_EQ(solver.free_regions.front().x, 2);
    EXPECT_EQ(solver.free_regions.front().width, 498);
    EXPECT_EQ(solver.free_regions.front().cut_group, 0);

    // Same group: merged to the right.
    solver.free_regions = {Free(0, 504, 0, 400, 300, 2), Free(0, 0, 0, 500, 300, 2)};
    EXPECT_TRUE(solver.MergeFreeRegions(0));
    ASSERT_EQ(solver.free_regions.size(), 1u);
    EXPECT_EQ(solver.free_regions.front().x, 0);
    EXPECT_EQ(solver.free_regions.front().width, 904);
}

TEST_F(SolverMerge, OnlyTheGivenSheetAndAnExactKerfGap) {
    // Both regions are on sheet 1, so a merge run for sheet 0 leaves them alone.
    solver.free_regions = {Free(1, 0, 0, 500, 300), Free(1, 504, 0, 400, 300)};
    EXPECT_FALSE(solver.MergeFreeRegions(0));

    options.kerf = 0;
    solver.free_regions = {Free(0, 0, 0, 500, 300), Free(0, 501, 0, 400, 300)};
    EXPECT_FALSE(solver.MergeFreeRegions(0)) << "1 mm apart with no kerf";
    EXPECT_EQ(solver.free_regions.size(), 2u);
}

TEST_F(SolverMerge, ReclassifyMarksWasteAndRegionsNoPieceFits) {
    plane_region turned(1, 300, 150, 2);  // fits a 150 x 300 area only when turned
    turned.kind = region_detail;
    solver.details = {turned};
    // The 150 x 300 region fits the 300 x 150 detail only turned, 99 x 500 is under the minimum
    // remainder of 100, and 140 x 400 is narrower than 150 both ways.
    solver.free_regions = {Free(0, 0, 0, 150, 300), Free(0, 0, 0, 99, 500),
                           Free(0, 0, 0, 140, 400)};
    solver.Reclassify();
    auto it = solver.free_regions.begin();
    EXPECT_TRUE(it->to_process);
    EXPECT_FALSE(it->is_waste);
    ++it;
    EXPECT_TRUE(it->is_waste);
    EXPECT_FALSE(it->to_process);
    ++it;
    EXPECT_FALSE(it->to_process);

    solver.details.front().is_rotatable = false;
    solver.Reclassify();
    EXPECT_FALSE(solver.free_regions.front().to_process);

    solver.details.front().cnt = 0;  // nothing left to place: everything usable
    solver.Reclassify();
    for (const auto& r : solver.free_regions) {
        EXPECT_TRUE(r.to_process);
    }
}

TEST(GenericSolver, ResultQueries) {
    RecordingSolver solver;
    // On an empty map list, index 0 gives a null sheet, zero area and an empty hint rather than an
    // error.
    EXPECT_EQ(solver.MapSummary(0).sheet, nullptr);
    EXPECT_EQ(solver.MapSummary(0).detail_area, 0.f);
    EXPECT_EQ(solver.RegionHint(0, 10, 10), "");

    OptimOptions first;
    solver.SetOptimOptions(&first);
    // A null pointer is ignored and the earlier options stay in place.
    solver.SetOptimOptions(nullptr);
    EXPECT_EQ(solver.optim_options, &first);

    TKZMap map;
    map.SetSheet(Sheet(2800, 2070, 1));
    plane_region part(5, 1000, 500, 1);
    part.kind = region_detail;
    part.good_no = 2;
    part.detail_id = 5;
    part.name = "Бок";
    map.details.push_back(part);
    map.free_areas.push_back(Free(0, 1004, 0, 1796, 2070));
    map.free_areas.push_back(Free(0, 0, 504, 1000, 50));
    map.free_areas.back().is_waste = true;
    map.repeat_count = 3;
    solver.maps = {map, map};
    solver.SetDrawRect(100, 50, 800, 650, -1);
    solver.SetDrawRect(0, 0, 10, 10, 1);
    // Index 7 matches no map: maps[1] keeps 0,0,10,10 and maps[0] keeps the rectangle from the -1
    // call.
    solver.SetDrawRect(0, 0, 20, 20, 7);
    EXPECT_EQ(solver.maps[0].draw_rect, (DrawRect{100, 50, 800, 650}));
    EXPECT_EQ(solver.maps[1].draw_rect, (DrawRect{0, 0, 10, 10}));

    EXPECT_EQ(solver.MapCount(), 2);
    // Two maps, each repeated 3 times, give 6 sheets.
    EXPECT_EQ(solver.SheetCount(), 6);
    const SolverAreas areas = solver.Statistics();
    // 2.8 x 2.07 = 5.796 square metres per map; the detail area is 2 x 0.5 = 1.0 and the remainder
    // counts only the non-waste 1796 x 2070 piece.
    EXPECT_NEAR(areas.sheet_area, 2 * 5.796, 1e-4) << "each map once, whatever its repeat count";
    EXPECT_NEAR(areas.detail_area, 1.0, 1e-5);
    EXPECT_NEAR(areas.remainder_area, 2 * 1.796 * 2.070, 1e-4);

    // Scale 0.25: pixel (100 + 40, 50 + 20) is sheet point (160, 80).
    EXPECT_EQ(solver.RegionHint(0, 140, 70), "Деталь:  2-5 \"Бок\"   1000 x 500");
    // Pixel offset (500, 100) maps to sheet point (2000, 400), inside the free area starting at x
    // 1004; offset (10, 130) maps to (40, 520), inside the 50 high waste strip starting at y 504.
    EXPECT_EQ(solver.RegionHint(0, 100 + 500, 50 + 100), "Остаток:   1796 x 2070");
    EXPECT_EQ(solver.RegionHint(0, 100 + 10, 50 + 130), "Отход:   1000 x 50");
    EXPECT_EQ(solver.RegionHint(0, 100 + 10, 50 + 500), "");
    EXPECT_EQ(solver.MapText(0), solver.maps[0].StatisticsText());
}

TEST(GenericSolver, FeedbackLinesListOnlyPositiveCounts) {
    SolverFeedback feedback;
    feedback.total = 40;
    // Lines with a count of zero, like processed here, are left out.
    feedback.processed = 0;
    feedback.sheets_left = 3;
    feedback.remainders_made = 1;
    const std::vector<std::string> expected = {"Всего деталей: 40", "Целых листов осталось: 3",
                                               "Остатков образовано: 1"};
    EXPECT_EQ(FeedbackLines(feedback), expected);
}

}  // namespace
}  // namespace Vardel
