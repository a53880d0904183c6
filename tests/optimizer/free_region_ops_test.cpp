/*
 * Tests the free-region operations of the cutting optimizer: trimming a sheet's edges, splitting a
 * free region around a placed strip into the pieces right of and below it, ordering and final
 * classification of free regions, merging neighbouring regions through the solver, and the fit
 * index that tells whether any detail with pieces left still fits a size. Free builds a region at
 * a given place, cut level and cut group, and most tests feed it to one operation and check
 * coordinates, sizes and flags traced by hand. The Merging fixture loads regions and details into
 * a TestSolver and reads the result back as "x,y WxH" strings, so list order is part of each
 * expectation.
 */
#include "free_region_ops.h"

#include "detail_fit_index.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "solver_fixtures.h"

namespace Vardel {
namespace {

using namespace testing;

// Clears is_full_sheet so the region counts as a cut-off piece; regions built straight from the
// constructor are kept as whole sheets, which ClassifyFinalRegions treats differently.
plane_region Free(int32_t x, int32_t y, int32_t width, int32_t height, int32_t cut_level = 1,
                  int32_t cut_group = 0) {
    plane_region r(0, width, height, 1);
    r.x = x;
    r.y = y;
    r.cut_level = cut_level;
    r.cut_group = cut_group;
    r.is_full_sheet = false;
    return r;
}

TEST(EdgeTrims, CutEachEdgeOnlyFromALargerRegion) {
    struct Case {
        int32_t width, height, left, right, up, down;
        int32_t x, y, trimmed_width, trimmed_height;
    };
    // Worked trace of the last case: left 20 < 30 gives x 20 and width 10; right 10 is not below
    // that 10, so the width stays; up 20 gives y 20 and height 10; down 10 is then skipped the
    // same way.
    const Case cases[] = {
        {2800, 2070, 10, 10, 10, 10, 10, 10, 2780, 2050},
        {2800, 2070, 0, 15, 20, 0, 0, 20, 2785, 2050},
        // Not larger than the left trim: kept; the right trim still applies.
        {10, 100, 10, 4, 0, 0, 0, 0, 6, 100},
        // Each test sees the region as the earlier trims left it.
        {30, 30, 20, 10, 20, 10, 20, 20, 10, 10},
    };
    // Only the four trims are set, on a region at the origin, so the expected x and y are exactly
    // the left and up trims that were applied.
    for (const auto& c : cases) {
        SMaterialData m;
        m.cut_left = c.left;
        m.cut_right = c.right;
        m.cut_up = c.up;
        m.cut_down = c.down;
        plane_region r(0, c.width, c.height, 1);
        TrimRegion(r, m);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.width, c.trimmed_width);
        EXPECT_EQ(r.height, c.trimmed_height);
    }
}

TEST(EdgeTrims, ALengthBeyond32BitsIsRefusedNotWrapped) {
    // Job files refuse negative trims; any other caller gets an error rather
    // than a region of wrapped size.
    SMaterialData m = Material(1000, 1000);
    // All trims are zeroed first so that only the right trim can fail: 1000 minus INT32_MIN lies
    // outside the 32-bit range.
    m.cut_left = m.cut_right = m.cut_up = m.cut_down = 0;
    m.cut_right = std::numeric_limits<int32_t>::min();
    plane_region r = Free(0, 0, 1000, 1000, 0);
    EXPECT_THROW(TrimRegion(r, m), std::out_of_range);
}

TEST(Splitting, AColumnOnAWholeSheetStartsTheNextGroupBesideIt) {
    plane_region sheet(0, 2780, 2050, 1);
    sheet.x = sheet.y = 10;
    sheet.sheet_index = 3;
    // The 50 x 50 region checks where the new pieces go: they take the split region's place, below
    // first and then right, ahead of the regions after it.
    RegionList list{sheet, Free(0, 0, 50, 50)};
    StripCut cut{600, 1004, 600, 500, /*as_row=*/false, /*long_x=*/true, /*long_y=*/true};
    SplitFreeRegion(list, list.begin(), cut, 4, 2800);

    ASSERT_EQ(list.size(), 3u);
    const plane_region& below = list.front();
    const plane_region& right = *std::next(list.begin());
    EXPECT_EQ(std::next(list.begin(), 2)->width, 50) << "the other region stays behind them";

    // Right piece: x 10 + 600 + 4 = 614, width 2780 - 600 - 4 = 2176, full sheet height; on the
    // sheet level it stays at level 0 but opens the next cut group.
    EXPECT_EQ(right.x, 614);
    EXPECT_EQ(right.y, 10);
    EXPECT_EQ(right.width, 2176);
    EXPECT_EQ(right.height, 2050);
    EXPECT_EQ(right.cut_level, 0);
    EXPECT_EQ(right.cut_group, 1);
    EXPECT_EQ(right.ref_size, 500);
    EXPECT_FALSE(right.ref_is_width);
    EXPECT_FALSE(right.tech_ok_x);
    EXPECT_FALSE(right.is_full_sheet);
    EXPECT_EQ(right.sheet_index, 3);

    // Below piece: y 10 + 1004 + 4 = 1018, height 2050 - 1004 - 4 = 1042, only as wide as the
    // column, one level deeper; run_y 1008 is the 1004 plus one kerf.
    EXPECT_EQ(below.x, 10);
    EXPECT_EQ(below.y, 1018);
    EXPECT_EQ(below.width, 600);
    EXPECT_EQ(below.height, 1042);
    EXPECT_EQ(below.cut_level, 1);
    EXPECT_EQ(below.cut_group, 0);
    EXPECT_EQ(below.run_y, 1008);
    EXPECT_TRUE(below.tech_ok_y);
    EXPECT_EQ(below.ref_size, 600);
    EXPECT_TRUE(below.ref_is_width);
    EXPECT_FALSE(below.from_row);
}

TEST(Splitting, ARowGoesOneLevelDeeperBesideAndKeepsTheLevelBelow) {
    plane_region r = Free(10, 1018, 600, 1042, 1, 2);
    r.run_y = 1008;
    r.tech_ok_x = true;
    const StripCut cut{404, 300, 200, 300, /*as_row=*/true, /*long_x=*/true, /*long_y=*/true};

    // From a region at x 10: x 10 + 404 + 4 = 418 and width 600 - 404 - 4 = 192; the level goes
    // from 1 to 2, while the group and tech_ok_x carry over.
    const auto right = RegionRightOfStrip(r, cut, 4, 2800);
    ASSERT_TRUE(right);
    EXPECT_EQ(right->x, 418);
    EXPECT_EQ(right->width, 192);
    EXPECT_EQ(right->height, 300) << "limited to the row's height";
    EXPECT_EQ(right->cut_level, 2);
    EXPECT_EQ(right->cut_group, 2);
    EXPECT_TRUE(right->tech_ok_x);
    EXPECT_TRUE(right->from_row);

    // Below the row: y 1018 + 300 + 4 = 1322, height 1042 - 300 - 4 = 738, and run_y grows from
    // 1008 by 300 + 4 to 1312; both tech flags are cleared.
    const auto below = RegionBelowStrip(r, cut, 4, 2800);
    ASSERT_TRUE(below);
    EXPECT_EQ(below->y, 1322);
    EXPECT_EQ(below->height, 738);
    EXPECT_EQ(below->width, 600);
    EXPECT_EQ(below->cut_level, 1);
    EXPECT_EQ(below->run_y, 1312);
    EXPECT_FALSE(below->tech_ok_x);
    EXPECT_FALSE(below->tech_ok_y);
    EXPECT_EQ(below->ref_size, 200);
}

TEST(Splitting, ALongRunResetsOnTheSheetLevelAndAddsUpBelowIt) {
    const StripCut row{404, 300, 200, 300, true, true, true};
    plane_region deep = Free(0, 0, 3000, 1000, 1);
    deep.run_x = 2500;
    const auto right = RegionRightOfStrip(deep, row, 4, 2800);
    ASSERT_TRUE(right);
    // Below the sheet level the run adds up: 2500 + 404 + 4 = 2908, which is more than 0.95 x 2800
    // = 2660.
    EXPECT_EQ(right->run_x, 2908);
    EXPECT_EQ(right->height, 1000) << "past 0.95 of the machine length the height stays";
    EXPECT_EQ(right->cut_level, 2);

    plane_region sheet = Free(0, 0, 2780, 2050, 0);
    sheet.run_y = 77;
    const StripCut column{2700, 600, 2700, 600, false, true, true};
    const auto beside = RegionRightOfStrip(sheet, column, 4, 2800);
    ASSERT_TRUE(beside);
    // On the sheet level both runs start again from 0, even though the sheet came in with run_y
    // 77; the width is 2780 - 2700 - 4 = 76.
    EXPECT_EQ(beside->run_x, 0);
    EXPECT_EQ(beside->run_y, 0);
    EXPECT_EQ(beside->width, 76);
}

TEST(Splitting, BelowARowWhoseRunPassesTheMachineLengthOnlyUnderTheRow) {
    // A 96 long row in a 100 wide region with a machine length of 100: the
    // piece to its right keeps the full height, so the piece below must stop
    // at the row's end or the two would share the bottom-right corner.
    const plane_region r = Free(0, 8, 100, 92, 1);
    const StripCut row{96, 47, 96, 47, true, true, true};
    // Kerf 0 and machine length 100: the right piece is 100 - 96 = 4 wide and keeps the full
    // height of 92, so the piece below is cut back to the row's 96.
    const auto right = RegionRightOfStrip(r, row, 0, 100);
    const auto below = RegionBelowStrip(r, row, 0, 100);
    ASSERT_TRUE(right && below);
    EXPECT_EQ(right->height, 92);
    EXPECT_EQ(below->width, 96);
    EXPECT_EQ(below->cut_level, 1);

    // With a longer machine the piece to the right stops at the row's height
    // and the piece below spans the region.
    EXPECT_EQ(RegionRightOfStrip(r, row, 0, 200)->height, 47);
    EXPECT_EQ(RegionBelowStrip(r, row, 0, 200)->width, 100);
    // A row filling the width leaves nothing to its right to overlap.
    EXPECT_EQ(RegionBelowStrip(r, StripCut{100, 47, 50, 47, true, true, true}, 0, 100)->width, 100);
}

TEST(Splitting, AStripFillingTheRegionLeavesNothingOnThatSide) {
    const plane_region r = Free(0, 0, 1000, 500);
    // With kerf 4, a strip of 996 uses the full 1000 (996 + 4), while 995 leaves 1; below, with
    // kerf 0, a 500 high strip fills the 500 height and 499 leaves 1.
    EXPECT_FALSE(RegionRightOfStrip(r, StripCut{996, 100, 996, 100, true, true, true}, 4, 5000));
    EXPECT_TRUE(RegionRightOfStrip(r, StripCut{995, 100, 995, 100, true, true, true}, 4, 5000));
    EXPECT_FALSE(RegionBelowStrip(r, StripCut{100, 500, 100, 500, false, true, true}, 0, 5000));
    EXPECT_TRUE(RegionBelowStrip(r, StripCut{100, 499, 100, 499, false, true, true}, 0, 5000));
}

TEST(FreeRegionOrder, GroupThenUnusableFirstThenSmallerAreaThenPreviousOrder) {
    // Height is 1, so the width stands for the area.
    auto region = [](int32_t id, int32_t area, int32_t group, bool usable) {
        plane_region r = Free(0, 0, area, 1, 1, group);
        r.region_id = id;
        r.to_process = usable;
        return r;
    };
    // Trace: group 0 first, with unusable 6 ahead of 3; then group 1 with unusable 4, then the
    // 100s (2 and 5) and the 500s (1 and 7), each pair in input order.
    RegionList list{region(1, 500, 1, true),  region(2, 100, 1, true), region(3, 900, 0, true),
                    region(4, 100, 1, false), region(5, 100, 1, true), region(6, 50, 0, false),
                    region(7, 500, 1, true)};
    OrderFreeRegions(list);
    std::vector<int32_t> ids;
    for (const auto& r : list) {
        ids.push_back(r.region_id);
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{6, 3, 4, 2, 5, 1, 7}));
}

TEST(FinalClassification, SmallRegionsBecomeUnusableWasteButWholeSheetsStay) {
    plane_region whole(0, 50, 50, 1);
    RegionList list{Free(0, 0, 99, 500), Free(0, 0, 100, 100), whole};
    // The 99 x 500 piece becomes waste although its area is far above 100 x 100, because one side
    // is under 100; the 50 x 50 whole sheet stays usable.
    ClassifyFinalRegions(list, 100);
    auto it = list.begin();
    EXPECT_TRUE(it->is_waste);
    EXPECT_FALSE(it->to_process);
    ++it;
    EXPECT_FALSE(it->is_waste);
    EXPECT_TRUE(it->to_process);
    ++it;
    EXPECT_FALSE(it->is_waste);
    EXPECT_TRUE(it->to_process);

    // A minimum of 0 makes even a 1 x 1 piece non-waste.
    RegionList none{Free(0, 0, 1, 1)};
    ClassifyFinalRegions(none, 0);
    EXPECT_FALSE(none.front().is_waste);
}

// Merging goes through the solver, which knows the kerf and the details.
class Merging : public ::testing::Test {
protected:
    // The tests below rely on a kerf of 4 (a 500 + 4 = 504 gap merges) and a minimum remainder
    // above 80; some tests change solver.options directly.
    Merging() : solver(Material(3000, 3000), Options(4, 3000, 100), {}, {}) {}

    void Set(RegionList regions, RegionList details) {
        solver.free_regions = std::move(regions);
        solver.details = std::move(details);
    }
    // Lists the regions in list order, so each comparison checks both the shapes and the order.
    std::vector<std::string> Rects() const {
        std::vector<std::string> out;
        for (const auto& r : solver.free_regions) {
            out.push_back(std::to_string(r.x) + "," + std::to_string(r.y) + " " +
                          std::to_string(r.width) + "x" + std::to_string(r.height));
        }
        return out;
    }

    TestSolver solver;
};

TEST_F(Merging, RightOnlyWithinACutGroupDownAcrossGroups) {
    // Side by side with a gap of exactly one kerf, but in cut groups 1 and 2: the right merge is
    // refused.
    Set({Free(0, 0, 500, 300, 1, 1), Free(504, 0, 400, 300, 1, 2)}, {});
    EXPECT_FALSE(solver.MergeFreeRegions(0));
    EXPECT_EQ(solver.free_regions.size(), 2u);

    Set({Free(0, 0, 500, 300, 1, 1), Free(504, 0, 400, 300, 1, 1)}, {});
    EXPECT_TRUE(solver.MergeFreeRegions(0));
    EXPECT_EQ(Rects(), (std::vector<std::string>{"0,0 904x300"}));

    // Stacked regions merge across groups and levels: 300 + 4 + 200 = 504 high.
    Set({Free(0, 0, 500, 300, 1, 1), Free(0, 304, 500, 200, 2, 5)}, {});
    EXPECT_TRUE(solver.MergeFreeRegions(0));
    EXPECT_EQ(Rects(), (std::vector<std::string>{"0,0 500x504"}));
}

TEST_F(Merging, TheMergedRegionSpansOnlyWhatBothShareAcrossTheMerge) {
    // Beside or below the shorter piece lies a kerf and then a part: the
    // merged region may not reach into that kerf.
    const struct {
        const char* what;
        plane_region first, second;
        const char* merged;
    } cases[] = {
        {"right, unequal heights", Free(0, 0, 500, 300), Free(504, 0, 400, 297), "0,0 904x297"},
        {"right, offset tops", Free(0, 0, 500, 300), Free(504, 3, 400, 300), "0,3 904x297"},
        {"right, the second one larger", Free(0, 2, 500, 296), Free(504, 0, 400, 300),
         "0,2 904x296"},
        {"down, unequal widths", Free(0, 0, 500, 300), Free(0, 304, 496, 200), "0,0 496x504"},
        {"down, offset lefts", Free(0, 0, 500, 300), Free(4, 304, 500, 200), "4,0 496x504"},
        {"right, no height shared", Free(0, 0, 500, 2), Free(504, 3, 400, 3), ""},
        {"down, no width shared", Free(0, 0, 3, 300), Free(4, 304, 3, 200), ""},
    };
    for (const auto& c : cases) {
        Set({c.first, c.second}, {});
        // An empty expected string means no merge is expected, and then the list is not checked.
        const bool merged = *c.merged != '\0';
        EXPECT_EQ(solver.MergeFreeRegions(0), merged) << c.what;
        if (merged) {
            EXPECT_EQ(Rects(), (std::vector<std::string>{c.merged})) << c.what;
        }
    }
}

TEST_F(Merging, TheGapMustBeExactlyOneKerfAndTheSheetTheSame) {
    solver.options.kerf = 0;
    // With kerf 0 only touching regions join; a 1 mm gap is not a kerf gap.
    Set({Free(0, 0, 500, 300), Free(501, 0, 400, 300)}, {});
    EXPECT_FALSE(solver.MergeFreeRegions(0));

    solver.options.kerf = 4;
    plane_region other_sheet = Free(504, 0, 400, 300);
    other_sheet.sheet_index = 1;
    Set({Free(0, 0, 500, 300), other_sheet}, {});
    EXPECT_FALSE(solver.MergeFreeRegions(0));
    // Each call looks only at its own sheet index, and each sheet holds just one of the two
    // regions, so neither call finds a pair.
    EXPECT_FALSE(solver.MergeFreeRegions(1));
}

TEST_F(Merging, ChainsMergeOverSeveralPasses) {
    // The last region can join the middle one only after the first join.
    Set({Free(408, 0, 400, 300), Free(0, 0, 200, 300), Free(204, 0, 200, 300)}, {});
    // The first join makes 0..200 and 204..404 into 0,0 404x300, which then sits one kerf from the
    // region at 408: 404 + 4 + 400 = 808.
    EXPECT_TRUE(solver.MergeFreeRegions(0));
    EXPECT_EQ(Rects(), (std::vector<std::string>{"0,0 808x300"}));
}

TEST_F(Merging, ReclassifiesEveryRegionAgainstThePiecesLeft) {
    plane_region whole(0, 2000, 1000, 1);
    whole.sheet_index = 1;
    plane_region small = Free(0, 0, 80, 500);
    RegionList details{Detail(2500, 900, 1, false), Detail(100, 100, 0)};
    Set({small, whole}, details);
    // Reclassification reaches the whole region on sheet 1 even though the merge is run for sheet
    // 0; the 2500 wide detail does not fit its 2000 width and may not turn.
    solver.MergeFreeRegions(0);
    EXPECT_TRUE(solver.free_regions.front().is_waste) << "80 is below the minimum remainder";
    EXPECT_FALSE(solver.free_regions.front().to_process);
    EXPECT_FALSE(solver.free_regions.back().to_process)
        << "the only detail with pieces left fits no whole sheet of sheet 1";

    // With no pieces left at all every region is usable again.
    solver.details.front().cnt = 0;
    // With no piece left anywhere, even the 80 wide waste piece is marked usable again.
    solver.MergeFreeRegions(0);
    EXPECT_TRUE(solver.free_regions.front().to_process);
    EXPECT_TRUE(solver.free_regions.back().to_process);

    // Without a minimum remainder nothing is waste by size.
    solver.options.min_remainder = 0;
    solver.MergeFreeRegions(0);
    EXPECT_FALSE(solver.free_regions.front().is_waste);
}

TEST(DetailFitIndex, AnswersAsTheDetailsDoWhileTheyRunOut) {
    std::mt19937 random(5);
    auto pick = [&](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    for (int round = 0; round < 40; ++round) {
        RegionList details;
        // Widths and heights are multiples of 10, about a quarter of the details are square,
        // counts run 0 to 2, and the fourth argument sets is_rotatable as the reference check
        // reads it.
        for (int i = 0; i < pick(1, 30); ++i) {
            const int32_t w = pick(1, 20) * 10;
            details.push_back(
                Detail(w, pick(0, 3) == 0 ? w : pick(1, 20) * 10, pick(0, 2), pick(0, 1)));
        }
        DetailFitIndex index;
        index.Build(details);
        for (auto& d : details) {
            for (int probe = 0; probe < 30; ++probe) {
                const plane_region region = Free(0, 0, pick(1, 220), pick(1, 220));
                bool any_pieces = false;
                bool fits = false;
                // Reference answer: some detail with pieces left fits as is, or turned if it may
                // turn; with no pieces left anywhere the index must answer true.
                for (const auto& other : details) {
                    any_pieces = any_pieces || other.cnt > 0;
                    fits =
                        fits || (other.cnt > 0 &&
                                 ((region.width >= other.width && region.height >= other.height) ||
                                  (other.is_rotatable && region.height >= other.width &&
                                   region.width >= other.height)));
                }
                ASSERT_EQ(index.Fits(region.width, region.height), fits || !any_pieces)
                    << "round " << round << " region " << region.width << "x" << region.height;
            }
            if (d.cnt > 0) {
                // When the index says nothing changed, no answer may change.
                std::vector<bool> before;
                // A 23 x 23 grid from 0 to 220 in steps of 10, matching the detail sizes, with
                // both ends included.
                for (int32_t w = 0; w <= 220; w += 10) {
                    for (int32_t h = 0; h <= 220; h += 10) {
                        before.push_back(index.Fits(w, h));
                    }
                }
                d.cnt = 0;
                // When Remove returns false, the grid taken before the count dropped to zero must
                // be unchanged.
                if (!index.Remove(d)) {
                    std::size_t i = 0;
                    for (int32_t w = 0; w <= 220; w += 10) {
                        for (int32_t h = 0; h <= 220; h += 10) {
                            ASSERT_EQ(index.Fits(w, h), before[i++]) << w << "x" << h;
                        }
                    }
                }
            }
        }
        // Every detail's count is zeroed in the loop, so no detail stays active.
        EXPECT_EQ(index.ActiveCount(), 0);
    }
}

}  // namespace
}  // namespace Vardel
