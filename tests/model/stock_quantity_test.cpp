#include "stock_quantity.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Vardel {
namespace {

SMaterialData Board(int32_t unit, int32_t width, int32_t height) {
    SMaterialData m;
    m.measurement_unit = unit;
    m.width = width;
    m.height = height;
    return m;
}

TEST(StockQuantity, ShownWithTwoDecimalsHalvesUp) {
    const struct {
        double quantity;
        double shown;
    } cases[] = {
        // 2745 x 1700 mm is 4.6665 m²; ten sheets are 46.665 m², however the
        // product is formed or stored.
        {2745.0 * 10 * 1700 * 1e-6, 46.67},
        {2745.0 * 1700 * 10 / 1e6, 46.67},
        {static_cast<float>(46.665), 46.67},
        {static_cast<float>(46.66), 46.66},
        {0.005, 0.01},
        {0.00499, 0},
        {-0.004, 0},
        {-0.005, -0.01},
        {1234.565, 1234.57},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownQuantity(c.quantity), c.shown) << c.quantity;
    }
    EXPECT_FALSE(std::signbit(ShownQuantity(-0.004)));
}

// Write-offs of fibreboard 2745 x 1700 counted in m² from a stock of ten
// sheets (46.665 m², shown 46,67), worked out by hand:
// 46,66 m² is 46.66 / 4.6665 = 9.998929 sheets and leaves 0.001071 sheets,
// 0.005 m², shown 0,01, which a write-off of 0,01 then takes whole.
TEST(StockQuantity, TheStockAsShownGoesWhole) {
    const SMaterialData fibreboard = Board(unit_square_metre, 2745, 1700);
    EXPECT_EQ(ShownStock(fibreboard, 10), 46.67);
    const struct {
        double stock;  // sheets
        double quantity;
        bool exceeds;
        double taken;  // sheets
    } cases[] = {
        {10, 46.67, false, 10},
        {10, 46.665, false, 10},
        {10, 46.68, true, 46.68 / 4.6665},
        {10, 46.66, false, 46.66 / 4.6665},
        {10 - 46.66 / 4.6665, 0.01, false, 10 - 46.66 / 4.6665},
        {10 - 46.66 / 4.6665, 0.02, true, 0.02 / 4.6665},
        {10, 20, false, 20 / 4.6665},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        EXPECT_EQ(ExceedsStock(fibreboard, c.stock, c.quantity), c.exceeds);
        EXPECT_NEAR(OutgoingSheets(fibreboard, c.stock, c.quantity), c.taken, 1e-12);
    }
    EXPECT_NEAR(ShownStock(fibreboard, 10 - 46.66 / 4.6665), 0.01, 1e-12);
    // The whole stock leaves exactly nothing.
    EXPECT_EQ(10 - OutgoingSheets(fibreboard, 10, 46.67), 0.0);

    // The other units: sheets as pieces; running metres of 2800 mm sheets.
    const SMaterialData chipboard = Board(unit_pieces, 2800, 2070);
    EXPECT_FALSE(ExceedsStock(chipboard, 20, 20));
    EXPECT_TRUE(ExceedsStock(chipboard, 20, 20.01));
    const SMaterialData edge = Board(unit_running_metre, 2800, 20);
    EXPECT_EQ(OutgoingSheets(edge, 3, 8.4), 3);
    EXPECT_NEAR(OutgoingSheets(edge, 3, 2.8), 1, 1e-12);
}

}  // namespace
}  // namespace Vardel
