/*
 * Checks material helpers: converting sheet counts to and from a material's unit, the colour made
 * from an order number, a region built from a detail record, and a bare region's defaults.
 */
#include <gtest/gtest.h>

#include "colors.h"
#include "detail_region.h"
#include "material_data.h"

namespace Vardel {
namespace {

TEST(MaterialData, SheetsConvertToTheMaterialUnit) {
    SMaterialData m;
    m.width = 2800;
    m.height = 2070;
    const struct {
        int32_t unit;
        double expected;
    } cases[] = {{unit_pieces, 3}, {unit_running_metre, 8.4}, {unit_square_metre, 17.388}, {3, 0}};
    for (const auto& c : cases) {
        m.measurement_unit = c.unit;
        EXPECT_NEAR(SheetsToUnits(m, 3), c.expected, 1e-9) << "unit " << c.unit;
        if (c.expected != 0) {
            EXPECT_NEAR(UnitsToSheets(m, c.expected), 3, 1e-9) << "unit " << c.unit;
        } else {
            EXPECT_EQ(UnitsToSheets(m, 5), 0) << "unit " << c.unit;
        }
    }
}

TEST(MaterialData, OrderColorFollowsTheOrderNumber) {
    EXPECT_EQ(OrderColor(0), 0);
    // The expected low bytes match 5 per order number wrapped into one byte: 51 × 5 = 255, and 52
    // × 5 = 260 − 256 = 4.
    EXPECT_EQ(OrderColor(51) & 0xFF, 255);
    EXPECT_EQ(OrderColor(52) & 0xFF, 4);
    // r = 5, g = 10, b = 20
    EXPECT_EQ(OrderColor(1), MakeColor(5, 10, 20));
}

TEST(MaterialData, RegionFromDetailTakesTheDetailFields) {
    DSDetail d;
    d.detail_id = 17;
    d.good_id = 3;
    d.order_id = 52;
    d.good_no = 2;
    d.width = 720;
    d.height = 560;
    d.cnt = 4;
    d.is_rotatable = false;
    d.to_process = false;
    d.name = "Бок";
    d.good_name = "Шкаф";

    const plane_region r = MakeDetailRegion(d);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.width, 720);
    EXPECT_EQ(r.height, 560);
    EXPECT_EQ(r.cnt, 4);
    EXPECT_FALSE(r.is_rotatable);
    EXPECT_FALSE(r.to_process);
    EXPECT_EQ(r.kind, region_detail);
    EXPECT_EQ(r.order_color, OrderColor(52));
    EXPECT_EQ(r.name, "Бок");
    EXPECT_EQ(r.good_name, "Шкаф");
    EXPECT_EQ(r.good_no, 2);
    // The region id is taken from the detail id, while the sheet index and initial count stay
    // zero.
    EXPECT_EQ(r.region_id, 17);
    EXPECT_EQ(r.detail_id, 17);
    EXPECT_EQ(r.good_id, 3);
    EXPECT_EQ(r.sheet_index, 0);
    EXPECT_EQ(r.initial_cnt, 0);
    EXPECT_TRUE(r.is_full_sheet);  // untouched default
    // Each of the three low colour bytes must be at most 254.
    for (int shift : {0, 8, 16}) {
        EXPECT_LE((r.color >> shift) & 0xFF, 254);
    }
}

TEST(MaterialData, DefaultRegionIsAFiveMillimetreFreeSquare) {
    const plane_region r;
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.width, 5);
    EXPECT_EQ(r.height, 5);
    EXPECT_EQ(r.kind, region_free);
    EXPECT_FALSE(r.is_waste);
    EXPECT_TRUE(r.is_rotatable);
    EXPECT_TRUE(r.to_process);
}

}  // namespace
}  // namespace Vardel
