/*
 * Checks that DetailFromRecord fills a DSDetail from a details_to_process row by column name. A
 * NULL or absent value reads as empty or zero, and a row lacking a column throws StorageError. The
 * last test round-trips day numbers and ISO date text through IsoDateValue and DaysFromIsoValue.
 */
#include <QSqlQuery>
#include <QSqlRecord>

#include "date_text.h"
#include "detail_record.h"
#include "order_date.h"
#include "storage_fixture.h"

namespace Kerfmate::testing {
namespace {

class DetailRecord : public StorageTest {};

TEST_F(DetailRecord, ReadsEveryColumnByName) {
    Exec(
        "INSERT INTO details_to_process (good_name, to_process, is_processed, comment, name, "
        "is_rotatable, cnt, height, width, good_no, order_id, detail_id, good_id, material) "
        "VALUES ('Шкаф', 0, 1, 'кромка', 'Полка', 1, 3, 280, 564, 2, 7, 4, 11, 'ДСП')");
    // SELECT * returns the columns in table order, not in the order they were inserted above, so
    // only reading by name gives the right fields.
    QSqlQuery row = RunSql(db(), "SELECT DISTINCT * FROM details_to_process");
    ASSERT_TRUE(row.next());
    const Vardel::DSDetail d = DetailFromRecord(row.record());
    // kind is never stored in a column, yet the record reads as kKindDetail.
    EXPECT_EQ(d.kind, Vardel::kKindDetail);
    EXPECT_EQ(d.material, "ДСП");
    EXPECT_EQ(d.good_id, 11);
    EXPECT_EQ(d.detail_id, 4);
    EXPECT_EQ(d.order_id, 7);
    EXPECT_EQ(d.good_no, 2);
    EXPECT_EQ(d.width, 564);
    EXPECT_EQ(d.height, 280);
    EXPECT_EQ(d.cnt, 3);
    EXPECT_TRUE(d.is_rotatable);
    EXPECT_EQ(d.comment, "кромка");
    EXPECT_EQ(d.name, "Полка");
    EXPECT_EQ(d.good_name, "Шкаф");
    EXPECT_TRUE(d.is_processed);
    EXPECT_FALSE(d.to_process);
}

TEST_F(DetailRecord, EmptyColumnsStayEmptyRatherThanTakingDefaults) {
    // A single detail of the cutting list: the columns it does not fill.
    Exec(
        "INSERT INTO details_to_process (detail_id, good_id, order_id, material, width, height, "
        "cnt, is_rotatable, name) VALUES (0, 0, 0, 'ДСП', 100, 50, 1, 0, 'Деталь')");
    // Sets comment to NULL explicitly, so the test covers a NULL column as well as ones the insert
    // leaves out.
    Exec("UPDATE details_to_process SET comment = NULL");
    QSqlQuery row = RunSql(db(), "SELECT * FROM details_to_process");
    ASSERT_TRUE(row.next());
    const Vardel::DSDetail d = DetailFromRecord(row.record());
    EXPECT_EQ(d.good_name, "");
    EXPECT_EQ(d.comment, "");
    EXPECT_TRUE(d.to_process);
    EXPECT_EQ(d.good_no, 0);
}

TEST_F(DetailRecord, RowWithoutAColumnIsAnError) {
    // A row with just two columns must throw rather than fill the other fields with defaults.
    QSqlQuery row = RunSql(db(), "SELECT material, width FROM details");
    ASSERT_TRUE(row.next());
    EXPECT_THROW(DetailFromRecord(row.record()), StorageError);
}

// In this table, day 2 is 1900-01-01 and the fraction is the time of day: .75 of 24 hours gives
// 18:00:00. Whole days give a bare date.
TEST(DateText, DaysAndIsoTextConvertBothWays) {
    const struct {
        double days;
        const char* text;
    } cases[] = {
        {38777, "2006-03-01"},
        {38777.75, "2006-03-01T18:00:00"},
        {Vardel::DaysFromCivil(2024, 2, 29), "2024-02-29"},
        {2, "1900-01-01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsoDateValue(c.days).toString(), QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(DaysFromIsoValue(QString::fromLatin1(c.text)), c.days) << c.text;
    }
    // Zero days gives a null value. Going back, a null value or text not in ISO form, such as
    // 01.03.2006, gives 0.
    EXPECT_TRUE(IsoDateValue(0).isNull());
    EXPECT_EQ(DaysFromIsoValue(QVariant()), 0);
    EXPECT_EQ(DaysFromIsoValue(QStringLiteral("01.03.2006")), 0);
}

}  // namespace
}  // namespace Kerfmate::testing
