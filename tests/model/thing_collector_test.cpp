/*
 * Tests how RegionCollector and SheetCollector merge the items added to them. Items of exactly the
 * same width and height become one item, whose count is the sum of theirs and whose other fields,
 * such as the name, come from the first one added.
 */
#include <gtest/gtest.h>

#include "thing_collector.h"

namespace Vardel {
namespace {

plane_region Part(int32_t width, int32_t height, int32_t cnt, const char* name = "Полка") {
    plane_region r(0, width, height, cnt);
    r.name = name;
    return r;
}

TEST(ThingCollector, GroupsByExactSizeKeepingTheFirstOfEach) {
    RegionCollector collector;
    collector.Add(Part(600, 400, 2, "Полка"));
    // 400 x 600 stays apart from 600 x 400: sizes are compared as given, not turned.
    collector.Add(Part(400, 600, 1, "Дно"));
    collector.Add(Part(600, 400, 3, "Крышка"));
    collector.Add(Part(300, 300, 0));

    ASSERT_EQ(collector.size(), 3u);
    const auto& items = collector.Items();
    EXPECT_EQ(items[0].width, 600);
    EXPECT_EQ(items[0].cnt, 5);
    EXPECT_EQ(items[0].name, "Полка");
    EXPECT_EQ(items[1].width, 400);
    EXPECT_EQ(items[1].cnt, 1);
    EXPECT_EQ(items[2].cnt, 0) << "a new size with count 0 still makes an item";
}

TEST(ThingCollector, RegionListTakesOnlyRegionsToProcess) {
    RegionList list{Part(600, 400, 2), Part(600, 400, 3), Part(200, 100, 1)};
    list.front().to_process = false;
    // The first region is marked not to process, so only the second 600 x 400 (count 3) and the
    // 200 x 100 are collected.
    const RegionCollector collector(list);
    ASSERT_EQ(collector.size(), 2u);
    EXPECT_EQ(collector.Items()[0].cnt, 3);

    for (auto& r : list) {
        r.to_process = false;
    }
    EXPECT_TRUE(RegionCollector(list).empty());
}

TEST(ThingCollector, SheetsSumTheirCounts) {
    plane sheet;
    sheet.width = 2800;
    sheet.height = 2070;
    sheet.cnt = 1;
    SheetCollector collector;
    collector.Add(sheet);
    collector.Add(sheet);
    // A width of 1000 makes a new item, while the two equal adds before it merged into a count of
    // 2.
    sheet.width = 1000;
    collector.Add(sheet);
    ASSERT_EQ(collector.size(), 2u);
    EXPECT_EQ(collector.Items()[0].cnt, 2);
}

}  // namespace
}  // namespace Vardel
