#include "purchase_list.h"

#include <gtest/gtest.h>

namespace Kerfmate::testing {
namespace {

Vardel::SMaterialData Material(float cnt, int32_t min_store) {
    Vardel::SMaterialData m;
    m.cnt = cnt;
    m.min_store = min_store;
    return m;
}

TEST(PurchaseList, WhichMaterialsNeedBuying) {
    const struct {
        float cnt;
        int32_t min_store;
        bool needed;
    } cases[] = {
        {0, 0, false},   {-1, 0, true},    {4.99f, 5, true}, {5, 5, false},
        {-5, -1, false}, {-0.5f, 0, true}, {7, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NeedsBuying(Material(c.cnt, c.min_store)), c.needed)
            << "cnt " << c.cnt << ", minimum " << c.min_store;
    }
}

// The maximum in the material's unit less the free stock in it, to
// hundredths with halves to the even neighbour.
TEST(PurchaseList, QuantityToBuy) {
    const struct {
        int32_t unit;
        int32_t max_store;
        float available;
        double expected;
    } cases[] = {
        {1, 10, 3.5f, 6.5},      {1, 1, 0.875f, 0.12},  // 12.5 hundredths: to the even 12
        {1, 1, 0.625f, 0.38},                           // 37.5 hundredths: to the even 38
        {4, 20, 40.572f, 75.35},                        // 20 sheets of 2800 x 2070 = 115.92 m²
        {2, 3, 0, 8.4},                                 // 3 x 2.8 running metres
        {1, 2, 5, -3},           {3, 20, 0, 0},         // a unit without a conversion
    };
    for (const auto& c : cases) {
        Vardel::SMaterialData m;
        m.width = 2800;
        m.height = 2070;
        m.measurement_unit = c.unit;
        m.max_store = c.max_store;
        m.available_in_units = c.available;
        EXPECT_DOUBLE_EQ(QuantityToBuy(m), c.expected)
            << "unit " << c.unit << ", max " << c.max_store;
    }
}

}  // namespace
}  // namespace Kerfmate::testing
