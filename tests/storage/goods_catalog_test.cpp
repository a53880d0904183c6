#include "goods_catalog.h"

#include <gtest/gtest.h>

#include "storage_fixture.h"

namespace Kerfmate::testing {
namespace {

class GoodsCatalogTest : public StorageTest {
protected:
    // A catalog good with the given number and details named after it.
    void AddGood(int good_id, const QString& name, int details) {
        Exec("INSERT INTO goods_base (good_id, name) VALUES (?, ?)", {good_id, name});
        for (int i = 1; i <= details; ++i) {
            Exec(
                "INSERT INTO details_base (good_id, detail_id, name, width, height, cnt, "
                "material, is_rotatable) VALUES (?, ?, ?, 600, 400, 2, 'ДСП', 1)",
                {good_id, i, QStringLiteral("%1/%2").arg(name).arg(i)});
        }
    }

    // "number name:detail,detail; ..." in table order.
    QString Catalog() {
        QStringList goods;
        for (const CatalogGood& g : ListCatalogGoods(db())) {
            QStringList details;
            for (const CatalogDetail& d : ListCatalogDetails(db(), g.good_id)) {
                details << QStringLiteral("%1=%2").arg(d.detail_id).arg(d.name);
            }
            goods << QStringLiteral("%1 %2:%3").arg(g.good_id).arg(g.name, details.join(','));
        }
        return goods.join(QStringLiteral("; "));
    }

    qlonglong Changes() { return Value("SELECT total_changes()").toLongLong(); }
};

// Numbers out of order and with gaps: each good must end with 1..n in table
// order without ever meeting a number another good still holds (the numbers
// are unique), and its details must follow it.
TEST_F(GoodsCatalogTest, RenumberingGivesTableOrderAndCarriesTheDetails) {
    AddGood(3, QStringLiteral("Шкаф"), 2);
    AddGood(1, QStringLiteral("Тумба"), 1);
    AddGood(7, QStringLiteral("Полка"), 1);
    RenumberCatalogGoods(db());
    EXPECT_EQ(Catalog(), QStringLiteral("1 Шкаф:1=Шкаф/1,2=Шкаф/2; 2 Тумба:1=Тумба/1; "
                                        "3 Полка:1=Полка/1"));

    // Numbered already: nothing is written, so a catalog opened only for
    // viewing can still be shown.
    const qlonglong before = Changes();
    RenumberCatalogGoods(db());
    EXPECT_EQ(Changes(), before);
}

TEST_F(GoodsCatalogTest, DeletingTheSecondOfThreeKeepsEveryGoodWithItsOwnDetails) {
    AddGood(1, QStringLiteral("Шкаф"), 1);
    AddGood(2, QStringLiteral("Тумба"), 2);
    AddGood(3, QStringLiteral("Полка"), 1);
    DeleteCatalogGood(db(), 2);
    EXPECT_EQ(Catalog(), QStringLiteral("1 Шкаф:1=Шкаф/1; 2 Полка:1=Полка/1"));
    EXPECT_EQ(Count("details_base"), 2);
}

TEST_F(GoodsCatalogTest, AddedGoodsAreUnnamedWithConsecutiveNumbers) {
    EXPECT_EQ(AddCatalogGood(db()), 1);
    EXPECT_EQ(AddCatalogGood(db()), 2);
    EXPECT_EQ(Catalog(), QStringLiteral("1 Безымянное изделие:; 2 Безымянное изделие:"));
}

TEST_F(GoodsCatalogTest, DetailsAreNumberedAgainWhenListed) {
    AddGood(1, QStringLiteral("Шкаф"), 3);
    const QList<CatalogDetail> details = ListCatalogDetails(db(), 1);
    ASSERT_TRUE(DeleteCatalogDetail(db(), details[1].detail_key));
    EXPECT_FALSE(DeleteCatalogDetail(db(), details[1].detail_key));
    StoredDetail added;
    added.name = QStringLiteral("Дно");
    AddCatalogDetail(db(), 1, added);
    EXPECT_EQ(Catalog(), QStringLiteral("1 Шкаф:1=Шкаф/1,2=Шкаф/3,3=Дно"));
}

TEST_F(GoodsCatalogTest, PostingRefusesAnEmptyNameAndKeepsTheRow) {
    AddGood(1, QStringLiteral("Шкаф"), 0);
    for (const QString& empty : {QString(), QStringLiteral("   ")}) {
        EXPECT_EQ(PostCatalogGood(db(), 1, empty, QStringLiteral("x")).outcome,
                  CatalogPost::kEmptyName);
    }
    EXPECT_EQ(
        PostCatalogGood(db(), 1, QStringLiteral("Шкаф-купе"), QStringLiteral("белый")).outcome,
        CatalogPost::kPosted);
    EXPECT_EQ(Value("SELECT name || '/' || comment FROM goods_base").toString(),
              QStringLiteral("Шкаф-купе/белый"));
}

TEST_F(GoodsCatalogTest, PictureIsStoredAndCleared) {
    AddGood(1, QStringLiteral("Шкаф"), 0);
    const QByteArray picture("\x89PNG\r\n\x1a\n-picture-bytes", 23);
    SetCatalogGoodImage(db(), 1, picture);
    EXPECT_EQ(CatalogGoodImage(db(), 1), picture);
    EXPECT_TRUE(ListCatalogGoods(db()).front().has_image);
    SetCatalogGoodImage(db(), 1, QByteArray());
    EXPECT_TRUE(Value("SELECT image IS NULL FROM goods_base").toBool());
    EXPECT_FALSE(ListCatalogGoods(db()).front().has_image);
}

// The copy in the cutting list: count 1, order_id -1, every detail to be
// cut; copying again replaces the copy instead of doubling it.
TEST_F(GoodsCatalogTest, CopyIntoTheCuttingListReplacesAnEarlierCopy) {
    AddGood(1, QStringLiteral("Шкаф"), 2);
    Exec("UPDATE goods_base SET comment = 'белый'");
    CopyCatalogGoodToTemporary(db(), 1);
    CopyCatalogGoodToTemporary(db(), 1);
    EXPECT_EQ(Value("SELECT good_id || '/' || order_id || '/' || name || '/' || comment || '/' "
                    "|| cnt FROM temporary_goods")
                  .toString(),
              QStringLiteral("1/-1/Шкаф/белый/1"));
    EXPECT_EQ(Count("temporary_details"), 2);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM temporary_details WHERE to_process = 1 AND width = 600 "
                    "AND is_rotatable = 1")
                  .toInt(),
              2);

    const std::optional<StoredGood> good = LoadCatalogGood(db(), 1);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->cnt, 1);
    ASSERT_EQ(good->details.size(), 2);
    EXPECT_EQ(good->details[1].name, QStringLiteral("Шкаф/2"));
    EXPECT_FALSE(LoadCatalogGood(db(), 9));
}

// A catalog good without details still comes to the order page with its
// name, when its copy in the cutting list is edited.
TEST_F(GoodsCatalogTest, TemporaryGoodWithoutDetailsKeepsItsName) {
    AddGood(1, QStringLiteral("Шкаф"), 0);
    CopyCatalogGoodToTemporary(db(), 1);
    const std::optional<StoredGood> good = LoadTemporaryGood(db(), 1);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->name, QStringLiteral("Шкаф"));
    EXPECT_TRUE(good->details.isEmpty());
}

}  // namespace
}  // namespace Kerfmate::testing
