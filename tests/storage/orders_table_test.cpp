/*
 * Tests for the orders table: writing and reading order rows, finding an order by number and
 * creation day, monthly order numbering, the list order, correcting texts and removing one order's
 * reservation. The fixture empties the orders table before each test. Rows are then added through
 * Add, which turns a calendar date into the stored day number.
 */
#include "orders_table.h"
#include "order_date.h"
#include "storage_fixture.h"

namespace Kerfmate::testing {
namespace {

class OrdersTable : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // Any orders already in the fixture database would change the counts and numbering checked
        // below.
        Exec("DELETE FROM orders");
    }

    int32_t Add(int32_t order_no, const QDate& date, const char* name = "Заказ") {
        OrderRow row;
        row.order_no = order_no;
        row.name = name;
        row.creation_date = Vardel::DaysFromCivil(date.year(), date.month(), date.day());
        row.status = kStatusInDevelopment;
        row.comment = " ";
        return InsertOrder(db(), row);
    }
};

TEST_F(OrdersTable, RowsRoundTripAndBecomeOrderEntries) {
    OrderRow row;
    row.order_no = 7;
    row.name = "Шкаф-купе 'Люкс'";
    row.creation_date = Vardel::DaysFromCivil(2024, 3, 5);
    row.completion_date = Vardel::DaysFromCivil(2024, 3, 20);
    row.customer = "Петров";
    row.status = kStatusInProduction;
    row.comment = " ";
    row.order_id = InsertOrder(db(), row);

    const auto read = ReadOrder(db(), row.order_id);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name, row.name);
    EXPECT_EQ(read->creation_date, row.creation_date);
    EXPECT_EQ(read->completion_date, row.completion_date);
    // The day number is stored as an ISO date text: 2024-03-05 becomes "2024-03-05".
    EXPECT_EQ(Value("SELECT creation_date FROM orders").toString(), QStringLiteral("2024-03-05"));
    const Vardel::DSOrder entry = ToOrderEntry(*read);
    EXPECT_EQ(entry.id, row.order_id);
    EXPECT_TRUE(entry.in_production);
    EXPECT_FALSE(ReadOrder(db(), row.order_id + 1));
}

TEST_F(OrdersTable, OrderIsFoundByNumberAndDay) {
    const int32_t march = Add(3, QDate(2024, 3, 5));
    const int32_t april = Add(3, QDate(2024, 4, 2));
    // A day value with a fraction still finds the order created on that day, because the lookup
    // matches by whole day.
    EXPECT_EQ(FindOrder(db(), 3, Vardel::DaysFromCivil(2024, 4, 2) + 0.5), april);
    EXPECT_EQ(FindOrder(db(), 3, Vardel::DaysFromCivil(2024, 3, 5)), march);
    EXPECT_FALSE(FindOrder(db(), 4, Vardel::DaysFromCivil(2024, 3, 5)));
}

TEST_F(OrdersTable, NumbersRestartEveryMonth) {
    EXPECT_EQ(NextOrderNumber(db(), QDate(2024, 4, 1)), 1);
    Add(57, QDate(2024, 3, 31));
    // An order numbered 57 on 31 March does not count towards April, which still starts at 1.
    EXPECT_EQ(NextOrderNumber(db(), QDate(2024, 4, 1)), 1);
    AdvanceMonthCounter(db(), QDate(2024, 4, 1));
    // Moving the counter after taking number 1 stores 1 under the month's first day.
    EXPECT_EQ(Value("SELECT cntNumber FROM order_counter WHERE cntMonth = '2024-04-01'").toInt(),
              1);

    Add(7, QDate(2024, 4, 3));
    // April already holds number 7, so the next number is 8. The counter is then moved to 9 once
    // number 8 is used.
    EXPECT_EQ(NextOrderNumber(db(), QDate(2024, 4, 20)), 8);
    Add(8, QDate(2024, 4, 20));
    AdvanceMonthCounter(db(), QDate(2024, 4, 20));
    EXPECT_EQ(Value("SELECT cntNumber FROM order_counter WHERE cntMonth = '2024-04-01'").toInt(),
              9);
}

TEST_F(OrdersTable, ListIsOldestFirstAndTextsCanBeCorrected) {
    const int32_t later = Add(1, QDate(2024, 5, 1), "Б");
    Add(2, QDate(2024, 4, 1), "А");
    // "Б" was added first but is dated May, so after correction as "В" it comes second. The list
    // is ordered by creation day, not by insertion.
    UpdateOrderTexts(db(), later, "В", "Сидоров", "срочно");
    const auto rows = ReadOrders(db());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "А");
    EXPECT_EQ(rows[1].name, "В");
    EXPECT_EQ(rows[1].customer, "Сидоров");
    EXPECT_EQ(rows[1].comment, "срочно");
}

TEST_F(OrdersTable, RemovingAReservationTouchesThatOrderOnly) {
    const int32_t mine = Add(1, QDate(2024, 4, 1));
    const int32_t other = Add(2, QDate(2024, 4, 1));
    const QVariant plane = Exec("INSERT INTO planes (material, cnt) VALUES ('ДСП', 2)");
    for (int32_t id : {mine, other}) {
        Exec("UPDATE orders SET materials_reserved = 1 WHERE order_id = ?", {id});
        Exec("INSERT INTO materials_requests (order_id, material_name, cnt) VALUES (?, 'ДСП', 1)",
             {id});
        Exec("INSERT INTO planes_requests (order_id, plane_id, cnt) VALUES (?, ?, 1)", {id, plane});
    }
    // Both orders reserve the same sheet, and only this order's material and sheet requests and
    // its reserved flag are cleared.
    RemoveReservation(db(), mine);
    EXPECT_FALSE(ReadOrder(db(), mine)->materials_reserved);
    EXPECT_TRUE(ReadOrder(db(), other)->materials_reserved);
    EXPECT_EQ(Count("materials_requests"), 1);
    EXPECT_EQ(Count("planes_requests"), 1);
    EXPECT_EQ(Value("SELECT order_id FROM planes_requests").toInt(), other);
}

}  // namespace
}  // namespace Kerfmate::testing
