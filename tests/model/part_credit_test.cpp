#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cutting_map.h"
#include "map_detail_counts.h"
#include "part_credit.h"

namespace Vardel {
namespace {

PartCredit Credit(int32_t detail_id, const std::string& name, bool turned = false) {
    PartCredit c;
    c.order_id = 4;
    c.good_id = 9;
    c.good_no = 1;
    c.detail_id = detail_id;
    c.name = name;
    c.turned = turned;
    return c;
}

// A 1200 x 600 part at x credited to `own`, holding `sheets` on the sheets
// cut to its map when they are given.
plane_region Part(int32_t x, const PartCredit& own, std::vector<PartCredit> sheets = {}) {
    plane_region p(own.detail_id, 1200, 600, 1);
    p.x = x;
    p.kind = region_detail;
    GiveCredit(p, own);
    p.sheet_credits = std::move(sheets);
    return p;
}

// Three sheets cut alike: the first part is a roof on all of them, the
// second a roof on the first sheet and a bottom on the others, the third a
// shelf lying turned on the first two and a bottom on the last.
TKZMap ThreeSheets() {
    TKZMap map;
    map.repeat_count = 3;
    const PartCredit roof = Credit(1, "Крыша");
    const PartCredit bottom = Credit(2, "Дно");
    const PartCredit shelf = Credit(3, "Полка", true);
    map.details = {Part(0, roof), Part(1204, roof, {roof, bottom, bottom}),
                   Part(2408, shelf, {shelf, shelf, bottom})};
    return map;
}

TEST(PartCredit, SheetsAreNamedAsRanges) {
    const struct {
        std::vector<int32_t> sheets;
        std::string text;
    } cases[] = {
        {{0}, "лист 1"},
        {{1, 2}, "листы 2–3"},
        {{0, 2, 3, 4}, "листы 1, 3–5"},
        {{0, 2, 5}, "листы 1, 3, 6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SheetsText(c.sheets), c.text);
    }
}

TEST(PartCredit, DetailsAreCountedByDetailAndSheetNeverBySize) {
    const std::vector<MapDetailCount> counts = CountDetailsBySheet(ThreeSheets());
    const struct {
        std::string name;
        int32_t length;
        int32_t width;
        int32_t per_sheet;
        std::vector<int32_t> sheets;  // empty: all of them
    } expected[] = {
        {"Крыша", 1200, 600, 2, {0}}, {"Крыша", 1200, 600, 1, {1, 2}}, {"Дно", 1200, 600, 1, {1}},
        {"Дно", 1200, 600, 2, {2}},   {"Полка", 600, 1200, 1, {0, 1}},  // as ordered: turned back
    };
    ASSERT_EQ(counts.size(), std::size(expected));
    for (std::size_t i = 0; i < counts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(counts[i].credit.name, expected[i].name);
        EXPECT_EQ(counts[i].length, expected[i].length);
        EXPECT_EQ(counts[i].width, expected[i].width);
        EXPECT_EQ(counts[i].per_sheet, expected[i].per_sheet);
        EXPECT_EQ(counts[i].all_sheets, expected[i].sheets.empty());
        EXPECT_EQ(counts[i].sheets, expected[i].sheets);
    }

    // Sheets cut alike count once for all of them, equal sizes still apart.
    TKZMap alike;
    alike.repeat_count = 4;
    alike.details = {Part(0, Credit(1, "Крыша")), Part(1204, Credit(2, "Дно")),
                     Part(2408, Credit(1, "Крыша"))};
    const std::vector<MapDetailCount> two = CountDetailsBySheet(alike);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].credit.name, "Крыша");
    EXPECT_EQ(two[0].per_sheet, 2);
    EXPECT_TRUE(two[0].all_sheets);
    EXPECT_EQ(two[1].credit.name, "Дно");
    EXPECT_EQ(two[1].per_sheet, 1);
}

TEST(PartCredit, SplittingOffTheLaterSheetsKeepsWhatEachSheetHolds) {
    TKZMap first = ThreeSheets();
    const TKZMap later = first.SplitOffLaterSheets();

    EXPECT_EQ(first.repeat_count, 1);
    EXPECT_FALSE(first.SheetsDiffer());
    std::vector<std::string> first_names;
    for (const plane_region& p : first.details) {
        first_names.push_back(p.name);
    }
    EXPECT_EQ(first_names, (std::vector<std::string>{"Крыша", "Крыша", "Полка"}));

    ASSERT_EQ(later.repeat_count, 2);
    std::vector<std::string> names;
    std::vector<std::size_t> credited;
    for (const plane_region& p : later.details) {
        names.push_back(p.name);
        credited.push_back(p.sheet_credits.size());
    }
    // The second part is a bottom on both later sheets: no credits are kept.
    EXPECT_EQ(names, (std::vector<std::string>{"Крыша", "Дно", "Полка"}));
    EXPECT_EQ(credited, (std::vector<std::size_t>{0, 0, 2}));
    EXPECT_TRUE(later.details.back().turned);
    EXPECT_EQ(CreditOnSheet(later.details.back(), 1).name, "Дно");
    EXPECT_FALSE(CreditOnSheet(later.details.back(), 1).turned);
}

}  // namespace
}  // namespace Vardel
