/*
 * Tests CuttingList ownership and uniqueness, and the day count behind order dates. The list
 * destroys the entries appended to it when they are removed or cleared. The open order put first
 * is only referenced, so it outlives both operations. Orders are refused on a repeated order_id
 * and goods on a repeated catalog_id, while details may repeat.
 */
#include <gtest/gtest.h>

#include <memory>

#include "cutting_list.h"
#include "order_date.h"

namespace Vardel {
namespace {

// A detail that counts how often an entry of its kind is destroyed.
struct CountedDetail : DSDetail {
    // Keeps a reference to a counter the test owns, so the count stays readable after the detail
    // itself is gone.
    explicit CountedDetail(int& destroyed) : destroyed_(destroyed) {}
    ~CountedDetail() override { ++destroyed_; }
    int& destroyed_;
};

// Sets both order_id and id to the same number.
std::unique_ptr<DSOrder> Order(int32_t order_id) {
    auto order = std::make_unique<DSOrder>();
    order->order_id = order_id;
    order->id = order_id;
    return order;
}

std::unique_ptr<DSGood> Good(int32_t catalog_id) {
    auto good = std::make_unique<DSGood>();
    good->catalog_id = catalog_id;
    return good;
}

TEST(CuttingList, OpenOrderOutlivesRemovalAndClearing) {
    DSOrder open;
    open.order_id = 5;
    open.name = "Кухня";
    int destroyed = 0;

    CuttingList list;
    ASSERT_TRUE(list.Append(std::make_unique<CountedDetail>(destroyed)));
    ASSERT_TRUE(list.PutOpenOrderFirst(open));
    ASSERT_TRUE(list.Append(std::make_unique<CountedDetail>(destroyed)));
    // The open order sits at index 0 even though a detail was appended before it, and the entry
    // there is the caller's own object.
    EXPECT_EQ(&list[0], &open);
    EXPECT_TRUE(list.IsOpenOrder(0));
    EXPECT_FALSE(list.IsOpenOrder(1));

    list.RemoveAt(1);
    EXPECT_EQ(destroyed, 1);
    list.RemoveAt(0);  // the open order is only taken off the list
    EXPECT_EQ(open.name, "Кухня");
    ASSERT_TRUE(list.PutOpenOrderFirst(open));
    list.Clear();
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(open.order_id, 5);  // still alive: ASan would report a freed object
}

TEST(CuttingList, OrdersAndGoodsAreUniqueDetailsMayRepeat) {
    DSOrder open;
    open.order_id = 5;
    CuttingList list;
    ASSERT_TRUE(list.PutOpenOrderFirst(open));

    // Order 5 is refused because the open order already carries that id. PutOpenOrderFirst then
    // fails while the open order is on the list.
    EXPECT_FALSE(list.Append(Order(5)));
    EXPECT_TRUE(list.Append(Order(6)));
    EXPECT_FALSE(list.Append(Order(6)));
    EXPECT_TRUE(list.Append(Good(3)));
    EXPECT_FALSE(list.Append(Good(3)));
    EXPECT_TRUE(list.Append(Good(4)));
    EXPECT_TRUE(list.Append(std::make_unique<DSDetail>()));
    EXPECT_TRUE(list.Append(std::make_unique<DSDetail>()));
    EXPECT_FALSE(list.PutOpenOrderFirst(open));

    std::vector<std::string> kinds;
    for (const DSRoot& entry : list.Entries()) {
        kinds.push_back(entry.kind);
    }
    // After the open order, entries keep the order in which they were appended.
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"order", "order", "good", "good", "detail", "detail"}));
}

TEST(OrderDate, DaysCountFromTheEndOf1899) {
    // Day 0 is 30 December 1899, so 1 January 1900 is day 2.
    EXPECT_EQ(DaysFromCivil(1899, 12, 30), 0);
    EXPECT_EQ(DaysFromCivil(1900, 1, 1), 2);
    EXPECT_EQ(DaysFromCivil(2006, 3, 1), 38777);
    const double now = DaysNow();
    EXPECT_GT(now, DaysFromCivil(2024, 1, 1));
    // One second is 1/86400 of a day, so a new order's creation date must fall within a second of
    // DaysNow.
    EXPECT_GE(DSOrder().creation_date, now - 1.0 / 86400);
}

}  // namespace
}  // namespace Vardel
