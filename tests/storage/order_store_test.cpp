/*
 * Tests for saving orders and their goods and details, loading them back, the temporary goods
 * table and numbering in the goods catalog. Every order test builds an OrderSave with NewSave,
 * runs SaveOrder once, and copies the returned row id and save mark back with Reopen, as the page
 * holding the order would. Later saves are then checked for four things: they replace the same
 * row's goods, roll back completely on failure, store nothing when the row is no longer found, and
 * refuse when another copy has saved since opening.
 */
#include "order_store.h"
#include "catalog_export.h"
#include "order_date.h"
#include "storage_fixture.h"

namespace Kerfmate::testing {
namespace {

// Detail ids run from 1 in the order given, so Good("Шкаф", {"Боковина", "Полка"}) yields ids 1
// and 2. Every detail is 600 x 400 with a count of 2.
StoredGood Good(const QString& name, std::initializer_list<QString> details) {
    StoredGood good;
    good.good_no = 1;
    good.name = name;
    good.cnt = 1;
    good.comment = QStringLiteral("нет");
    int32_t number = 0;
    for (const QString& detail : details) {
        StoredDetail d;
        d.detail_id = ++number;
        d.name = detail;
        d.width = 600;
        d.height = 400;
        d.cnt = 2;
        d.material = QStringLiteral("ДСП");
        good.details.push_back(d);
    }
    return good;
}

class OrderStore : public StorageTest {
protected:
    OrderSave NewSave(int32_t order_no, const QString& name, QList<StoredGood> goods) {
        OrderSave save;
        save.header.order_no = order_no;
        save.header.name = name.toStdString();
        // The creation day and the save's today are the same day. This keeps the number and day
        // that identify a saved order fixed across every save in a test.
        save.header.creation_date = Vardel::DaysFromCivil(2030, 3, 5);
        save.header.status = "В разработке";
        save.header.comment = " ";
        save.goods = std::move(goods);
        save.today = QDate(2030, 3, 5);
        return save;
    }

    // The order as the page holds it after a save: saved again as the same row.
    static void Reopen(OrderSave& save, const OrderSaveResult& result) {
        save.current_id = result.order_id;
        save.opened_mark = result.mark.number;
    }

    // Details are counted through the goods join, so only details whose good belongs to this order
    // are counted.
    int DetailsOf(int32_t order_id) {
        return Value(
                   "SELECT COUNT(*) FROM details, goods WHERE details.good_id = goods.good_key "
                   "AND goods.order_id = ?",
                   {order_id})
            .toInt();
    }
};

TEST_F(OrderStore, SavingAgainReplacesTheGoodsOfTheSameRow) {
    OrderSave save = NewSave(1, "Кухня", {Good("Шкаф", {"Боковина", "Полка"})});
    const OrderSaveResult first = SaveOrder(db(), save);
    ASSERT_TRUE(first.found);
    EXPECT_EQ(DetailsOf(first.order_id), 2);

    // Without the id and mark from the first save, this save would be taken as a new order rather
    // than a resave of the same row.
    save.current_id = first.order_id;
    save.opened_mark = first.mark.number;
    save.goods = {Good("Шкаф", {"Боковина"}), Good("Тумба", {"Дно", "Фасад", "Планка"})};
    const OrderSaveResult second = SaveOrder(db(), save);
    EXPECT_TRUE(second.found);
    EXPECT_EQ(second.order_id, first.order_id);
    EXPECT_EQ(Count("orders WHERE sample_flag = 0"), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM goods WHERE order_id = ?", {first.order_id}).toInt(), 2);
    // The first good gets one detail and the second gets three, so 1 + 3 = 4. The two details from
    // the first save are gone, not added to.
    EXPECT_EQ(DetailsOf(first.order_id), 4);
    // Replacing goods must also drop their old details, leaving no detail whose good row is gone.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM details WHERE good_id NOT IN (SELECT good_key FROM "
                    "goods)")
                  .toInt(),
              0);
}

TEST_F(OrderStore, AFailureHalfwayKeepsTheStoredOrderWhole) {
    OrderSave save = NewSave(1, "Кухня", {Good("Шкаф", {"Боковина", "Полка"})});
    Reopen(save, SaveOrder(db(), save));
    // The trigger aborts only the insert of the detail named 'сбой', so the save fails after the
    // order row may already have been rewritten.
    Exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON details WHEN NEW.name = 'сбой' "
        "BEGIN SELECT RAISE(ABORT, 'сбой'); END");
    save.header.name = "Кухня, изменена";
    save.goods = {Good("Шкаф", {"Боковина", "сбой"})};
    EXPECT_THROW(SaveOrder(db(), save), StorageError);
    // Two details and the old name still stored show that the header change and the goods
    // replacement were undone together.
    EXPECT_EQ(DetailsOf(save.current_id), 2);
    EXPECT_EQ(Value("SELECT name FROM orders WHERE order_id = ?", {save.current_id}).toString(),
              QStringLiteral("Кухня"));
}

TEST_F(OrderStore, AMissingRowStoresNothing) {
    OrderSave save = NewSave(1, "Кухня", {Good("Шкаф", {"Боковина"})});
    const int32_t id = SaveOrder(db(), save).order_id;
    Exec("INSERT INTO materials_requests (order_id, material_name, cnt) VALUES (?, 'ДСП', 1)",
         {id});
    // Changing the order number means the saved number and day no longer match this row.
    Exec("UPDATE orders SET order_no = 9 WHERE order_id = ?", {id});  // no longer found
    save.current_id = id;
    // Removal of the reservation is requested, but no row is found, so the materials request must
    // survive too.
    save.remove_reservation = true;
    const int goods_before = Count("goods");
    const OrderSaveResult result = SaveOrder(db(), save);
    EXPECT_FALSE(result.found);
    EXPECT_EQ(Count("goods"), goods_before);
    EXPECT_EQ(DetailsOf(id), 1);
    EXPECT_EQ(Count("materials_requests"), 1);
}

TEST_F(OrderStore, TheOpenOrderWinsOverAnotherWithTheSameNumberAndDay) {
    const int32_t other =
        SaveOrder(db(), NewSave(3, "Другой", {Good("Стол", {"Крышка"})})).order_id;
    OrderSave save = NewSave(3, "Свой", {Good("Шкаф", {"Боковина"})});
    Reopen(save, SaveOrder(db(), save));
    // The open order is the later row with the same number 3 and the same day. A save that took
    // the first such row would overwrite "Другой".
    ASSERT_GT(save.current_id, other);
    save.header.comment = "второе сохранение";
    const OrderSaveResult second = SaveOrder(db(), save);
    EXPECT_FALSE(second.changed_elsewhere);
    EXPECT_EQ(second.order_id, save.current_id);
    EXPECT_EQ(Value("SELECT name FROM orders WHERE order_id = ?", {other}).toString(),
              QStringLiteral("Другой"));
    EXPECT_EQ(DetailsOf(other), 1);
    EXPECT_EQ(DetailsOf(save.current_id), 1);
}

TEST_F(OrderStore, ReservationGoesOnlyForTheSavedOrder) {
    OrderSave save = NewSave(1, "Кухня", {Good("Шкаф", {"Боковина"})});
    Reopen(save, SaveOrder(db(), save));
    const int32_t other = SaveOrder(db(), NewSave(2, "Прихожая", {})).order_id;
    for (int32_t id : {save.current_id, other}) {
        Exec("INSERT INTO materials_requests (order_id, material_name, cnt) VALUES (?, 'ДСП', 1)",
             {id});
        Exec("UPDATE orders SET materials_reserved = 1 WHERE order_id = ?", {id});
    }
    save.remove_reservation = true;
    ASSERT_TRUE(SaveOrder(db(), save).found);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM materials_requests WHERE order_id = ?", {other}).toInt(),
              1);
    EXPECT_EQ(Count("materials_requests"), 1);
    EXPECT_FALSE(
        Value("SELECT materials_reserved FROM orders WHERE order_id = ?", {save.current_id})
            .toBool());
}

TEST_F(OrderStore, ASaveByAnotherCopySinceOpeningIsNotOverwritten) {
    OrderSave mine = NewSave(1, "Кухня", {Good("Шкаф", {"Боковина"})});
    Reopen(mine, SaveOrder(db(), mine));
    // Another copy opened the same order, changed the customer and saved it.
    OrderSave theirs = mine;
    // This copy's mark is read fresh from the database, so its save is accepted and moves the
    // stored mark past the one held by "mine".
    theirs.opened_mark = ReadSaveMark(db(), mine.current_id).number;
    theirs.header.customer = "Петров";
    ASSERT_FALSE(SaveOrder(db(), theirs).changed_elsewhere);

    // This copy still holds the order as it opened it.
    mine.goods = {Good("Шкаф", {"Боковина", "Полка"})};
    const OrderSaveResult refused = SaveOrder(db(), mine);
    EXPECT_TRUE(refused.changed_elsewhere);
    // A refusal reports when the other change was made.
    EXPECT_TRUE(refused.changed.moment.isValid());
    EXPECT_EQ(Value("SELECT customer FROM orders WHERE order_id = ?", {mine.current_id}).toString(),
              QStringLiteral("Петров"));
    EXPECT_EQ(DetailsOf(mine.current_id), 1);

    // Opened again, it saves.
    mine.opened_mark = ReadSaveMark(db(), mine.current_id).number;
    const OrderSaveResult saved = SaveOrder(db(), mine);
    EXPECT_FALSE(saved.changed_elsewhere);
    // Each accepted save moves the mark up by one from the mark the copy opened with.
    EXPECT_EQ(saved.mark.number, mine.opened_mark + 1);
    EXPECT_EQ(DetailsOf(mine.current_id), 2);
}

TEST_F(OrderStore, AGoodWithoutDetailsStillLoadsItsName) {
    const int32_t id = SaveOrder(db(), NewSave(1, "Кухня", {Good("Пустое", {})})).order_id;
    const QList<int32_t> keys = OrderGoodKeys(db(), id);
    ASSERT_EQ(keys.size(), 1);
    const std::optional<StoredGood> good = LoadOrderGood(db(), id, keys[0]);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->name, QStringLiteral("Пустое"));
    EXPECT_TRUE(good->details.isEmpty());
    // A key that is not one of this order's goods gives no good.
    EXPECT_FALSE(LoadOrderGood(db(), id, keys[0] + 100));
}

TEST_F(OrderStore, TemporaryGoodIsReplaced) {
    SaveTemporaryGood(db(), 7, Good("Шкаф", {"Боковина", "Полка"}));
    // A second save under the same slot 7 replaces the first, leaving one row and one detail
    // rather than adding to them.
    SaveTemporaryGood(db(), 7, Good("Шкаф", {"Боковина"}));
    const std::optional<StoredGood> good = LoadTemporaryGood(db(), 7);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->details.size(), 1);
    EXPECT_EQ(Count("temporary_goods"), 1);
    ClearTemporaryGoods(db());
    // Clearing the temporary goods also removes their details.
    EXPECT_EQ(Count("temporary_details"), 0);
}

TEST_F(OrderStore, CatalogNumbersStayUniqueAfterAnOverwrite) {
    const StoredGood good = Good("Шкаф", {"Боковина", "Полка"});
    ExportGoodToCatalog(db(), std::nullopt, NextCatalogGoodId(db()), good.name, good.comment,
                        good.details);
    // Overwriting gives the good the number count + 1 = 2; the next good
    // must not take 2 again.
    ExportGoodToCatalog(db(), FindCatalogGoodByName(db(), good.name), CatalogGoodCount(db()) + 1,
                        good.name, good.comment, {good.details[0]});
    // The overwritten good keeps one catalog row and now carries number 2, and only the one detail
    // passed to the overwrite is left.
    EXPECT_EQ(Value("SELECT good_id FROM goods_base").toInt(), 2);
    EXPECT_EQ(Count("details_base"), 1);
    EXPECT_EQ(NextCatalogGoodId(db()), 3);
    ExportGoodToCatalog(db(), std::nullopt, NextCatalogGoodId(db()), "Тумба", "нет", good.details);
    EXPECT_EQ(Count("goods_base"), 2);
}

}  // namespace
}  // namespace Kerfmate::testing
