/*
 * Checks how FillWorkTable turns a cutting list into rows of details_to_process, and how
 * WorkTableDetails, WorkTableMaterials and MissingMaterials read those rows back. The fixture
 * seeds one material, one order whose good is made three times, and one detail of two pieces. Each
 * test appends list entries through AddOrder or AddDetail and then calls FillWorkTable before
 * reading. Entries are appended to list_, so their indexes follow the order of the calls.
 */
#include <memory>

#include "cutting_list.h"
#include "cutting_work_table.h"
#include "storage_fixture.h"

namespace Kerfmate::testing {
namespace {

class CuttingWorkTable : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // In SQL the name's doubled single quote reads as one quote, so the stored name equals
        // kMaterial; the quote, percent sign and underscore test how the name is quoted and
        // matched.
        Exec(QStringLiteral(
            "INSERT INTO materials (material_id, name, width, height, cnt, measurement_unit) "
            "VALUES (50, 'Плита \"Люкс\" 100%_a''b', 2800, 2070, 5, 1)"));
        // The value Exec returns is used as the inserted order's key, both to link the good and to
        // compare with each row's order_id.
        order_id_ =
            Exec(QStringLiteral("INSERT INTO orders (order_no, name) VALUES (7, 'Шкаф')")).toInt();
        good_key_ = Exec(QStringLiteral("INSERT INTO goods (good_id, order_id, name, cnt) "
                                        "VALUES (1, ?, 'Корпус', 3)"),
                         {order_id_})
                        .toInt();
        // The order's only detail is two pieces of 720 x 560, rotatable, of kMaterial. Its keys
        // and material are bound as parameters.
        Exec(QStringLiteral("INSERT INTO details (detail_id, good_id, good_no, material, width, "
                            "height, cnt, is_rotatable, name, comment) "
                            "VALUES (1, ?, 1, ?, 720, 560, 2, 1, 'Бок', 'с кромкой')"),
             {good_key_, kMaterial});
    }

    // Appends an entry for the seeded order; with include false the entry must give no rows.
    void AddOrder(bool include = true) {
        auto order = std::make_unique<Vardel::DSOrder>();
        order->order_id = order_id_;
        order->id = order_id_;
        order->include = include;
        list_.Append(std::move(order));
    }

    // Appends a detail that belongs to no order, so its rows carry order_id 0.
    void AddDetail(const QString& material, int width = 400, int height = 300, int cnt = 1) {
        auto detail = std::make_unique<Vardel::DSDetail>();
        detail->material = material.toStdString();
        detail->width = width;
        detail->height = height;
        detail->cnt = cnt;
        detail->name = "Полка";
        list_.Append(std::move(detail));
    }

    const QString kMaterial = QStringLiteral("Плита \"Люкс\" 100%_a'b");
    int order_id_ = 0;
    int good_key_ = 0;
    Vardel::CuttingList list_;
};

// An order's detail is cut as many times as its good is made; the row keeps
// the detail's own data and the good's name.
TEST_F(CuttingWorkTable, AnOrderGivesItsDetailsTimesTheGoodCount) {
    AddOrder();
    FillWorkTable(db(), list_);
    const std::vector<WorkTableDetail> rows = WorkTableDetails(db(), kMaterial.toStdString());
    ASSERT_EQ(rows.size(), 1u);
    const Vardel::DSDetail& d = rows[0].detail;
    // 2 pieces per good times 3 goods gives 6.
    EXPECT_EQ(d.cnt, 6);
    EXPECT_EQ(d.order_id, order_id_);
    EXPECT_EQ(d.good_id, good_key_);
    EXPECT_EQ(d.good_no, 1);
    EXPECT_EQ(d.width, 720);
    EXPECT_EQ(d.height, 560);
    EXPECT_TRUE(d.is_rotatable);
    EXPECT_EQ(d.name, "Бок");
    EXPECT_EQ(d.comment, "с кромкой");
    EXPECT_EQ(d.good_name, "Корпус");
    EXPECT_EQ(WorkTableMaterials(db()), std::vector<std::string>{kMaterial.toStdString()});
}

// Two equal single details are two pieces to cut; an excluded entry gives
// nothing; a new run starts from an empty table.
TEST_F(CuttingWorkTable, EveryIncludedEntryGivesItsRowsOnce) {
    AddOrder(false);
    AddDetail(kMaterial);
    AddDetail(kMaterial);
    FillWorkTable(db(), list_);
    const std::vector<WorkTableDetail> rows = WorkTableDetails(db(), kMaterial.toStdString());
    ASSERT_EQ(rows.size(), 2u);
    for (const WorkTableDetail& row : rows) {
        EXPECT_EQ(row.detail.order_id, 0);
        EXPECT_EQ(row.detail.cnt, 1);
        EXPECT_EQ(row.detail.name, "Полка");
    }

    // list_ holds the excluded order at 0 and the two details at 1 and 2. With all three off, the
    // refill must also clear the two rows written before.
    list_[1].include = false;
    list_[2].include = false;
    FillWorkTable(db(), list_);
    EXPECT_EQ(Count(QStringLiteral("details_to_process")), 0);
    EXPECT_TRUE(WorkTableMaterials(db()).empty());
}

// A count multiplied beyond what a detail record holds is still read as it
// is stored, so the run can refuse it instead of cutting a wrapped number.
TEST_F(CuttingWorkTable, LargeCountsAreReadWhole) {
    // 30000 goods times 100000 pieces is 3000000000, above the 2147483647 an int can hold, so cnt
    // is compared as an int64_t.
    Exec(QStringLiteral("UPDATE goods SET cnt = 30000"));
    Exec(QStringLiteral("UPDATE details SET cnt = 100000"));
    AddOrder();
    FillWorkTable(db(), list_);
    const std::vector<WorkTableDetail> rows = WorkTableDetails(db(), kMaterial.toStdString());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cnt, int64_t{3000000000});
}

TEST_F(CuttingWorkTable, MaterialsMissingFromTheCatalogAreNamedOnce) {
    AddDetail(QStringLiteral("Фанера 10"));
    AddDetail(kMaterial);
    AddDetail(QStringLiteral("Фанера 10"));
    AddDetail(QStringLiteral("МДФ 'Белый'"));
    FillWorkTable(db(), list_);
    // Names come in first-seen order with the duplicate dropped, and the catalog material is left
    // out.
    EXPECT_EQ(MissingMaterials(db()),
              QStringList({QStringLiteral("Фанера 10"), QStringLiteral("МДФ 'Белый'")}));
}

}  // namespace
}  // namespace Kerfmate::testing
