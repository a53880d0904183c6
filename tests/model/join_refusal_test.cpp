/*
 * Checks JoinRefusal, which explains why the first free area of a map can or cannot be joined with
 * a neighbour to its right or below it, and checks that this explanation agrees with
 * TKZMap::JoinRight and JoinDown. Each case is loaded into a fresh map twice, once for each
 * direction, so a join made in one direction cannot change what the other direction sees. The
 * refusal is compared with the expected text, and then the real join is tried: it must succeed
 * exactly when the refusal is empty.
 */
#include "join_refusal.h"

#include <gtest/gtest.h>

#include <vector>

namespace Vardel {
namespace {

// Builds an area of the given size and position. With the default kind it is a free area; passing
// region_detail makes it a placed detail, which a joined area must not cover.
plane_region Area(int32_t x, int32_t y, int32_t width, int32_t height, int32_t kind = region_free) {
    plane_region r(0, width, height, 1);
    r.x = x;
    r.y = y;
    r.kind = kind;
    r.is_full_sheet = false;
    return r;
}

// Each case: the selected area first, then the other free areas and the
// details of a 2800 x 2070 sheet cut with a 4 mm kerf; the refusal of a join
// to the right and of one downwards. An empty refusal is a join that is made.
TEST(JoinRefusal, SaysWhyTheRemaindersDoNotJoin) {
    // Worked numbers for the table. In the first case the right area starts at 504, which is 500
    // plus the 4 mm kerf, and its height differs by 2 mm, within the kerf, so both joins are made.
    // The gap case puts the right area at 520, 20 mm past 500, and the lower area at y 300,
    // touching it, so the gap is 0 mm. In the last two cases the joined area is 500 + 4 + 400 =
    // 904 wide and 303 tall. It either covers the detail on rows 2067 to 2070 or reaches 1768 +
    // 303 = 2071, past the 2070 sheet.
    const struct {
        const char* what;
        std::vector<plane_region> free_areas;
        std::vector<plane_region> details;
        const char* rightwards;
        const char* downwards;
    } cases[] = {
        {"lined up both ways",
         {Area(0, 0, 500, 300), Area(504, 0, 400, 302), Area(0, 304, 502, 200)},
         {},
         "",
         ""},
        {"nothing beside it",
         {Area(0, 0, 500, 300), Area(2000, 1500, 300, 300)},
         {Area(504, 0, 400, 300, region_detail)},
         "Остатки не соединены: справа от выделенного остатка нет другого остатка.",
         "Остатки не соединены: под выделенным остатком нет другого остатка."},
        {"a gap wider than the kerf",
         {Area(0, 0, 500, 300), Area(520, 0, 400, 300), Area(0, 300, 500, 100)},
         {},
         "Остатки не соединены: остаток справа (400 x 300) отстоит от выделенного (500 x 300) "
         "на 20 мм, а соединяются только остатки, разделенные одним пропилом (4 мм).",
         "Остатки не соединены: остаток снизу (500 x 100) отстоит от выделенного (500 x 300) "
         "на 0 мм, а соединяются только остатки, разделенные одним пропилом (4 мм)."},
        {"edges that do not line up",
         {Area(0, 0, 500, 300), Area(504, 100, 400, 300), Area(0, 304, 450, 200)},
         {},
         "Остатки не соединены: остаток справа (400 x 300) не совпадает с выделенным (500 x 300) "
         "по верхнему и нижнему краю: края расходятся на 100 мм, а допускается не больше "
         "ширины пропила (4 мм).",
         "Остатки не соединены: остаток снизу (450 x 200) не совпадает с выделенным (500 x 300) "
         "по левому и правому краю: края расходятся на 50 мм, а допускается не больше ширины "
         "пропила (4 мм)."},
        {"the joined area over a detail or off the sheet",
         {Area(0, 1767, 500, 300), Area(504, 1767, 400, 303), Area(0, 1000, 100, 100)},
         {Area(0, 2067, 500, 3, region_detail)},
         "Остатки не соединены: соединенный остаток 904 x 303 заходил бы на деталь.",
         "Остатки не соединены: под выделенным остатком нет другого остатка."},
        {"off the sheet",
         {Area(0, 1770, 500, 300), Area(504, 1768, 400, 303)},
         {},
         "Остатки не соединены: соединенный остаток 904 x 303 вышел бы за край листа.",
         "Остатки не соединены: под выделенным остатком нет другого остатка."},
    };
    // Every map below shares these options and this sheet. SetOptimOptions takes a pointer, so
    // options must stay alive while the maps use it.
    OptimOptions options;
    options.kerf = 4;
    plane sheet;
    sheet.width = 2800;
    sheet.height = 2070;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool rightwards : {true, false}) {
            // A new map is built for each case and direction, because a successful JoinRight or
            // JoinDown changes free_areas.
            TKZMap map;
            map.SetOptimOptions(&options);
            map.SetSheet(sheet);
            map.free_areas.assign(c.free_areas.begin(), c.free_areas.end());
            map.details.assign(c.details.begin(), c.details.end());
            // In every case the first free area is the selected one.
            const std::string why = JoinRefusal(map, map.free_areas.front(), rightwards);
            // The streamed flag names the direction in a failure message.
            EXPECT_EQ(why, rightwards ? c.rightwards : c.downwards) << rightwards;
            // The explanation and the join itself never disagree.
            const bool joined = rightwards ? map.JoinRight(map.free_areas.begin())
                                           : map.JoinDown(map.free_areas.begin());
            // This fails for a join made despite a non-empty refusal, and for a join refused with
            // an empty one.
            EXPECT_EQ(joined, why.empty()) << rightwards;
        }
    }
}

}  // namespace
}  // namespace Vardel
