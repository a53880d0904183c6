#include "detail_blocks.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "descending_sort.h"
#include "solver_fixtures.h"

namespace Vardel {
namespace {

using testing::Detail;

plane_region Region(int32_t width, int32_t height, int32_t cut_level) {
    plane_region r(0, width, height, 1);
    r.cut_level = cut_level;
    return r;
}

TEST(LargestFreeRect, TakesTheBetterCutOrderAndKeepsNegativeFactors) {
    struct Case {
        int32_t rw, rh, pw, ph, nx, ny, k, expected;
    };
    const Case cases[] = {
        // Room below the row across the whole width is the largest.
        {1000, 500, 200, 100, 3, 1, 4, 396000},
        // The part fills the region, so only the kerf "room" is left: negative.
        {100, 100, 100, 100, 1, 1, 4, -400},
        // A column of two: the room to the right over the full height wins.
        {1000, 500, 300, 200, 1, 2, 0, 350000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(largest_free_rect(Region(c.rw, c.rh, 1), Detail(c.pw, c.ph, 1), c.nx, c.ny, c.k),
                  c.expected)
            << c.rw << "x" << c.rh << " part " << c.pw << "x" << c.ph;
    }
}

TEST(DetailBlockSizing, KeepsKerfCountMachineLengthAndTechnologicalSize) {
    struct Case {
        const char* what;
        int32_t rw, rh, level, pw, ph, cnt, k, length, tech;
        bool tech_ok_x;
        int32_t run_x;
        int32_t cols, rows;
    };
    const Case cases[] = {
        {"kerf between parts", 1000, 500, 1, 200, 100, 10, 4, 5000, 0, false, 0, 4, 4},
        {"pieces left cap the count", 1000, 500, 1, 200, 100, 2, 4, 5000, 0, false, 0, 2, 2},
        {"no machine length: nothing", 1000, 500, 1, 200, 100, 10, 0, 0, 0, false, 0, 0, 0},
        {"machine length caps the region", 1000, 500, 1, 200, 100, 10, 0, 600, 0, false, 0, 3, 5},
        {"length already run counts", 1000, 500, 1, 200, 100, 10, 0, 1000, 0, false, 500, 2, 5},
        {"whole sheet: one part across", 1000, 500, 0, 200, 100, 10, 4, 5000, 0, false, 0, 1, 4},
        {"room left below tech size", 1000, 500, 1, 50, 60, 100, 0, 5000, 100, false, 0, 18, 6},
        {"tech rule relaxed along x", 1000, 500, 1, 50, 60, 100, 0, 5000, 100, true, 0, 20, 6},
        {"part as long as the capped region", 800, 500, 1, 500, 500, 1, 0, 500, 600, false, 0, 1,
         1},
    };
    for (const auto& c : cases) {
        DetailBlockParameters block;
        block.region = Region(c.rw, c.rh, c.level);
        block.region.tech_ok_x = c.tech_ok_x;
        block.region.run_x = c.run_x;
        block.part = Detail(c.pw, c.ph, c.cnt);
        SizeDetailBlock(block, BlockLimits{c.k, c.length, c.tech});
        EXPECT_EQ(block.cols, c.cols) << c.what;
        EXPECT_EQ(block.rows, c.rows) << c.what;
        EXPECT_EQ(block.free_after_row,
                  largest_free_rect(block.region, block.part, block.cols, 1, c.k))
            << c.what;
    }
}

TEST(DetailBlockFormation, MakesOneBlockPerPassAndSkipsSquaresInTheSecond) {
    RegionList details{Detail(300, 600, 2, true, 1), Detail(400, 400, 2, true, 2),
                       Detail(300, 600, 2, false, 3)};
    const plane_region region = Region(2000, 1000, 1);
    const BlockLimits limits{0, 5000, 0};

    bool cleanup = false;
    auto blocks = FormDetailBlocks(region, details, /*sheet_has_texture=*/true, limits, cleanup);
    ASSERT_EQ(blocks.size(), 5u);
    struct Expected {
        int32_t id, width, height;
        bool first_pass;
    };
    const Expected expected[] = {{1, 600, 300, true},
                                 {2, 400, 400, true},
                                 {3, 300, 600, true},
                                 {1, 300, 600, false},
                                 {3, 300, 600, false}};
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].source->detail_id, expected[i].id) << i;
        EXPECT_EQ(blocks[i].part.width, expected[i].width) << i;
        EXPECT_EQ(blocks[i].part.height, expected[i].height) << i;
        EXPECT_EQ(blocks[i].first_pass, expected[i].first_pass) << i;
    }
    EXPECT_FALSE(cleanup);

    // On a sheet without texture every part may turn, also detail 3.
    blocks = FormDetailBlocks(region, details, /*sheet_has_texture=*/false, limits, cleanup);
    ASSERT_EQ(blocks.size(), 5u);
    EXPECT_EQ(blocks[2].part.width, 600);
    EXPECT_EQ(blocks[4].part.width, 300);
}

TEST(DetailBlockFormation, SkipsUnusableDetailsAndNotesUsedUpOnes) {
    RegionList details{Detail(300, 200, 0, true, 1), Detail(300, 200, 3, true, 2),
                       Detail(900, 200, 3, true, 3), Detail(300, 0, 3, true, 4)};
    details.back().to_process = true;
    std::next(details.begin())->to_process = false;
    bool cleanup = false;
    // Detail 3 fits only lying: 900 does not fit the 500 high region upright.
    const auto blocks =
        FormDetailBlocks(Region(1000, 500, 1), details, false, BlockLimits{0, 5000, 0}, cleanup);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].source->detail_id, 3);
    EXPECT_TRUE(blocks[0].first_pass);
    EXPECT_TRUE(cleanup) << "detail 1 has no pieces left";
}

TEST(DetailBlockComparators, DefaultMadeEfficiencyComparatorsRefuseToCompare) {
    DetailBlockParameters a;
    a.part = Detail(100, 100, 1);
    a.cols = a.rows = 1;
    const DetailBlockParameters b = a;
    auto message_of = [&](auto less) -> std::string {
        try {
            less(a, b);
        } catch (const std::logic_error& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(message_of(cmpDetailBlockHorzEfficiency()), "Bad initialization");
    EXPECT_EQ(message_of(cmpDetailBlockVertEfficiency()), "Bad initialization");
    const plane_region r = Region(1000, 1000, 1);
    EXPECT_EQ(message_of(cmpDetailBlockHorzEfficiency(r, nullptr, 0)), "no error");
    EXPECT_EQ(message_of(cmpDetailBlockVertEfficiency(r, nullptr, 0)), "no error");
}

// A textbook top-down stable merge sort given a comparison: where the
// comparison says the right element goes first, it does. Run with the negated
// less-than, it is the sort every descending order is defined by.
template <typename T, typename Comp>
void MergeSort(std::vector<T>& v, Comp comp) {
    if (v.size() < 2) {
        return;
    }
    std::vector<T> left(v.begin(), v.begin() + v.size() / 2);
    std::vector<T> right(v.begin() + v.size() / 2, v.end());
    MergeSort(left, comp);
    MergeSort(right, comp);
    std::size_t i = 0;
    std::size_t j = 0;
    std::size_t out = 0;
    while (i < left.size() && j < right.size()) {
        v[out++] = comp(right[j], left[i]) ? right[j++] : left[i++];
    }
    while (i < left.size()) {
        v[out++] = left[i++];
    }
    while (j < right.size()) {
        v[out++] = right[j++];
    }
}

TEST(NegatedStableSort, EqualsAMergeSortWithTheNegatedComparison) {
    std::mt19937 random(7);
    struct Item {
        int key;
        int id;
    };
    auto less = [](const Item& a, const Item& b) { return a.key < b.key; };
    for (int round = 0; round < 200; ++round) {
        std::vector<Item> items(random() % 40);
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i] = Item{static_cast<int>(random() % 5), static_cast<int>(i)};
        }
        std::vector<Item> expected = items;
        MergeSort(expected, [&](const Item& a, const Item& b) { return !less(a, b); });
        NegatedStableSort(items.begin(), items.end(), less);
        for (std::size_t i = 0; i < items.size(); ++i) {
            ASSERT_EQ(items[i].id, expected[i].id) << "round " << round << " position " << i;
        }
    }
}

// The detail ids and passes of ordered blocks, e.g. "3b" for the second-pass
// block of detail 3.
std::string OrderOf(const std::vector<DetailBlockParameters>& blocks) {
    std::string text;
    for (const auto& b : blocks) {
        text += std::to_string(b.source->detail_id) + (b.first_pass ? "a" : "b") + " ";
    }
    return text;
}

TEST(DetailBlockOrder, EqualBlocksComeOutReversedAfterAnOddNumberOfSorts) {
    // Three equal details that may not turn on a textured sheet: six blocks
    // with the same keys. Below the whole-sheet level three sorts run over
    // them, so they end up in the reverse of formation order.
    RegionList details{Detail(300, 200, 1, false, 1), Detail(300, 200, 1, false, 2),
                       Detail(300, 200, 1, false, 3)};
    bool cleanup = false;
    const plane_region strip_level = Region(1000, 1000, 1);
    auto blocks = FormDetailBlocks(strip_level, details, true, BlockLimits{0, 5000, 0}, cleanup);
    OrderDetailBlocks(blocks, strip_level, nullptr, 0);
    EXPECT_EQ(OrderOf(blocks), "3b 2b 1b 3a 2a 1a ");

    // On a whole sheet without a part that may turn, two sorts: formation order.
    const plane_region sheet_level = Region(1000, 1000, 0);
    blocks = FormDetailBlocks(sheet_level, details, true, BlockLimits{0, 5000, 0}, cleanup);
    OrderDetailBlocks(blocks, sheet_level, nullptr, 0);
    EXPECT_EQ(OrderOf(blocks), "1a 2a 3a 1b 2b 3b ");

    // Equal squares that may turn on a whole sheet: four sorts over all.
    RegionList squares{Detail(200, 200, 1, true, 1), Detail(200, 200, 1, true, 2),
                       Detail(200, 200, 1, true, 3)};
    blocks = FormDetailBlocks(sheet_level, squares, false, BlockLimits{0, 5000, 0}, cleanup);
    OrderDetailBlocks(blocks, sheet_level, nullptr, 0);
    EXPECT_EQ(OrderOf(blocks), "1a 2a 3a ");
}

TEST(DetailBlockOrder, BelowTheSheetLevelTheReferenceSizeDecides) {
    // The region lies right of a strip of 300 high parts: blocks of parts 300
    // high come first, the larger one first; the others follow by area.
    plane_region region = Region(2000, 1000, 1);
    region.ref_size = 300;
    region.ref_is_width = false;
    RegionList details{Detail(500, 300, 1, false, 1), Detail(900, 400, 1, false, 2),
                       Detail(700, 300, 1, false, 3), Detail(200, 100, 1, false, 4)};
    bool cleanup = false;
    auto blocks = FormDetailBlocks(region, details, true, BlockLimits{0, 5000, 0}, cleanup);
    OrderDetailBlocks(blocks, region, nullptr, 0);
    ASSERT_EQ(blocks.size(), 8u);
    EXPECT_EQ(blocks[0].source->detail_id, 3);
    EXPECT_EQ(blocks[2].source->detail_id, 1);
    EXPECT_EQ(blocks[4].source->detail_id, 2);
    EXPECT_EQ(blocks[6].source->detail_id, 4);
}

TEST(DetailBlockOrder, OnAWholeSheetNonTurningPartsGoByWidth) {
    const plane_region region = Region(2800, 2070, 0);
    RegionList details{Detail(500, 800, 1, false, 1), Detail(900, 300, 1, false, 2),
                       Detail(700, 700, 1, false, 3)};
    bool cleanup = false;
    auto blocks = FormDetailBlocks(region, details, true, BlockLimits{0, 5000, 0}, cleanup);
    OrderDetailBlocks(blocks, region, nullptr, 0);
    EXPECT_EQ(OrderOf(blocks), "2a 2b 3a 1a 1b ");
}

}  // namespace
}  // namespace Vardel
