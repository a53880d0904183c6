/*
 * Tests how incomes, issues and write-offs are stored with their lines, how each changes a
 * material's stock (kept in sheets), and how the archives list those documents and turn their
 * lines into report rows. WarehouseDocumentsTest adds group 70 with three 2800 x 2070 materials, a
 * supplier and a destination on top of the first-start database. ArchivesTest adds three incomes
 * dated 1, 5 and 10 December. Stock is read straight from materials.cnt. Each store is expected to
 * leave nothing behind when it fails part way.
 */
#include "warehouse_documents.h"

#include <gtest/gtest.h>

#include "archives.h"
#include "materials_store.h"
#include "storage_fixture.h"

namespace Kerfmate::testing {
namespace {

using Vardel::IncomeDetailItem;

class WarehouseDocumentsTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // The group id is fixed so AddMaterial can name it; the group name also starts the archive
        // report rows.
        Exec("INSERT INTO mat_group (id, name) VALUES (70, 'Плиты')");
        // 2800 x 2070 sheets: in square metres, in pieces, and in a unit
        // that converts to nothing.
        AddMaterial("ДСП Белый", 4, 10);
        AddMaterial("ДВП", 1, 3);
        AddMaterial("Кромка", 3, 7);
        // Unit 3 gets the name 'уп.' so lines in it can be stored, though it has no conversion to
        // sheets.
        Exec("INSERT INTO MeasurementUnits (unit_id, unit_name) VALUES (3, 'уп.')");
        supplier_ = AddPartner(db(), PartnerTable::Suppliers, "Лесторг");
        destination_ = AddPartner(db(), PartnerTable::Destinations, "Цех 1");
    }

    // Every material is 2800 x 2070 mm, which is 5.796 m² a sheet, and cnt is its stock in sheets.
    void AddMaterial(const char* name, int unit, double cnt) {
        Exec(
            "INSERT INTO materials (\"group\", name, width, height, cnt, measurement_unit) "
            "VALUES (70, ?, 2800, 2070, ?, ?)",
            {QString::fromUtf8(name), cnt, unit});
    }

    double Stock(const char* name) {
        return Value("SELECT cnt FROM materials WHERE name = ?", {QString::fromUtf8(name)})
            .toDouble();
    }

    // An income numbered "17", of document kind 1, from the fixture's supplier; the date defaults
    // to 1 December 2026.
    SIncomeDocument Income(std::vector<IncomeDetailItem> lines, QDate date = {2026, 12, 1}) {
        return {date, QStringLiteral("17"), 1, supplier_, std::move(lines)};
    }

    int32_t supplier_ = 0;
    int32_t destination_ = 0;
};

TEST_F(WarehouseDocumentsTest, AnIncomeStoresItsLinesAndAddsThemAsSheets) {
    const int32_t id = StoreIncome(db(), Income({{"ДСП Белый", 5.5f, 120.5f, "м. кв."},
                                                 {"ДВП", 2, 300, "шт."},
                                                 {"Кромка", 4, 10, "уп."}}));
    EXPECT_EQ(Value("SELECT number || '|' || supplier_id || '|' || event_date FROM Incomes "
                    "WHERE income_id = ?",
                    {id})
                  .toString(),
              QStringLiteral("17|%1|2026-12-01").arg(supplier_));
    // Units are stored as numbers: 'м. кв.' as 4, 'шт.' as 1, 'уп.' as 3. Quantity and price come
    // back as reals, hence 2.0 and 300.0.
    EXPECT_EQ(Value("SELECT group_concat(incdet_material || ':' || incdet_quantity || ':' || "
                    "incdet_price || ':' || incdet_unit, ' ') FROM IncomeDetails WHERE income_id "
                    "= ?",
                    {id})
                  .toString(),
              QStringLiteral("ДСП Белый:5.5:120.5:4 ДВП:2.0:300.0:1 Кромка:4.0:10.0:3"));
    // 5.5 m² is 5.5e6 mm² over a 5,796,000 mm² sheet, about 0.949 sheets, added to the 10 in
    // stock.
    EXPECT_NEAR(Stock("ДСП Белый"), 10 + 5.5e6 / (2800.0 * 2070.0), 1e-9);
    // Pieces add one sheet each: 3 + 2 = 5.
    EXPECT_DOUBLE_EQ(Stock("ДВП"), 5);
    // A unit that converts to nothing stores the line and leaves the stock.
    EXPECT_DOUBLE_EQ(Stock("Кромка"), 7);
}

TEST_F(WarehouseDocumentsTest, IssuesAndWriteOffsLowerTheStockEvenBelowZero) {
    StoreIssue(db(), {{2026, 12, 2}, "5", destination_, {{"ДВП", 5, 300, "шт."}}});
    // Issuing 5 pieces out of 3 leaves -2; the issue is not refused for lack of stock.
    EXPECT_DOUBLE_EQ(Stock("ДВП"), -2);
    SWriteOffDocument act;
    act.date = {2026, 12, 3};
    act.number = QStringLiteral("1");
    act.actor = QStringLiteral("Петров");
    act.reason = QStringLiteral("Брак");
    // 5.796 m² is exactly one 2800 x 2070 sheet, so 10 sheets become 9.
    act.lines = {{"ДСП Белый", 5.796f, 0, "м. кв."}};
    const int32_t id = StoreWriteOff(db(), act);
    EXPECT_NEAR(Stock("ДСП Белый"), 9, 1e-6);
    // Write-offs are Outcomes of type 2 that carry an actor and a reason; issues are type 1 with a
    // destination, as counted below.
    EXPECT_EQ(Value("SELECT type || '|' || actor || '|' || reason FROM Outcomes WHERE "
                    "outcome_id = ?",
                    {id})
                  .toString(),
              QStringLiteral("2|Петров|Брак"));
    // A write-off line stores its price as NULL, not the 0 given.
    EXPECT_TRUE(
        Value("SELECT outdet_price FROM OutcomeDetails WHERE outcome_id = ?", {id}).isNull());
    EXPECT_EQ(
        Count("Outcomes WHERE type = 1 AND destination_id = " + QString::number(destination_)), 1);
}

// A failure on the way (here: the stock of the second line cannot be
// written) leaves nothing of the document behind.
// Fibreboard 2745 x 1700 counted in m², ten sheets in stock: 46.665 m²,
// shown 46,67. Write-offs one after another, with the stock left in sheets
// and as shown, worked out by hand (a sheet is 4.6665 m²): whatever shows
// can be written off, the stock as shown goes whole, and a material whose
// stock shows as nothing can be deleted.
TEST_F(WarehouseDocumentsTest, TheStockAsShownIsWrittenOffWhole) {
    // 2745 x 1700 mm is 4,666,500 mm², so a sheet is 4.6665 m²; unit 4 is square metres.
    Exec(
        "INSERT INTO materials (\"group\", name, width, height, cnt, measurement_unit) "
        "VALUES (70, 'ДВП м2', 2745, 1700, 10, 4)");
    const int32_t id = Value("SELECT material_id FROM materials WHERE name = 'ДВП м2'").toInt();
    // 46.67 m² exceeds the real 46.665 but matches what shows, so it clears the stock exactly.
    // 46.66 leaves 0.005 m², shown as 0.01, and writing that 0.01 off next clears it although it
    // is twice the real rest. 20 + 26.67 clears it in two acts. 46.6 leaves 0.065 m², shown as
    // 0.07.
    const struct {
        std::vector<float> write_offs;  // m², one act each
        double sheets_left;
        double shown_left;
    } cases[] = {
        {{46.67f}, 0, 0},     {{46.66f}, 10 - 46.66 / 4.6665, 0.01}, {{46.66f, 0.01f}, 0, 0},
        {{20, 26.67f}, 0, 0}, {{46.6f}, 10 - 46.6 / 4.6665, 0.07},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.write_offs.size());
        // Stock is reset to 10 sheets before each case because the previous case's acts lowered
        // it.
        Exec("UPDATE materials SET cnt = 10 WHERE material_id = ?", {id});
        for (const float quantity : c.write_offs) {
            SWriteOffDocument act;
            act.date = {2026, 12, 3};
            act.number = QStringLiteral("1");
            act.lines = {{"ДВП м2", quantity, 0, "м. кв."}};
            StoreWriteOff(db(), act);
        }
        EXPECT_NEAR(Stock("ДВП м2"), c.sheets_left, 1e-6);
        // A cleared stock must be exactly 0.0, not a tiny remainder inside the tolerance above.
        if (c.sheets_left == 0) {
            EXPECT_EQ(Stock("ДВП м2"), 0.0);
        }
        // ReadMaterialUse gives the stock in the material's own unit, rounded as shown, and
        // InUse() follows whether that figure is above zero.
        const MaterialUse use = ReadMaterialUse(db(), id);
        EXPECT_DOUBLE_EQ(use.stock, c.shown_left);
        EXPECT_EQ(use.unit_name, "м. кв.");
        EXPECT_EQ(use.InUse(), c.shown_left > 0);
    }
    // A sliver that shows as 0,00 (0.0001 sheets, 0.00047 m²) does not keep
    // the material.
    Exec("UPDATE materials SET cnt = 0.0001 WHERE material_id = ?", {id});
    EXPECT_FALSE(DeleteMaterial(db(), id).InUse());
    // The material row itself is removed.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM materials WHERE material_id = ?", {id}).toInt(), 0);
}

TEST_F(WarehouseDocumentsTest, AFailureWhileStoringLeavesNoTraceOfTheDocument) {
    // The trigger lets the first line's stock update through and aborts on the ДВП update, so each
    // store fails after it has already changed something.
    Exec(
        "CREATE TRIGGER refuse BEFORE UPDATE ON materials WHEN NEW.name = 'ДВП' "
        "BEGIN SELECT RAISE(ABORT, 'отказ'); END");
    const std::vector<IncomeDetailItem> lines = {{"ДСП Белый", 1, 10, "м. кв."},
                                                 {"ДВП", 1, 10, "шт."}};
    SWriteOffDocument act;
    act.lines = {{"ДСП Белый", 1, 0, "м. кв."}, {"ДВП", 1, 0, "шт."}};
    // The same two lines go into an income, an issue and a write-off. Each store starts from the
    // fixture's state only because the failed one before it left nothing.
    const std::function<void()> stores[] = {
        [&] { StoreIncome(db(), Income(lines)); },
        [&] {
            StoreIssue(db(), {{2026, 12, 1}, "1", destination_, lines});
        },
        [&] { StoreWriteOff(db(), act); },
    };
    for (const auto& store : stores) {
        EXPECT_THROW(store(), StorageError);
        // No header and no line remain, and ДСП Белый is back at 10 although its update ran before
        // the abort.
        EXPECT_EQ(
            Count("Incomes") + Count("IncomeDetails") + Count("Outcomes") + Count("OutcomeDetails"),
            0);
        EXPECT_DOUBLE_EQ(Stock("ДСП Белый"), 10);
        EXPECT_DOUBLE_EQ(Stock("ДВП"), 3);
    }
}

TEST_F(WarehouseDocumentsTest, PartnersAreFoundByTheirExactName) {
    EXPECT_EQ(FindPartner(db(), PartnerTable::Suppliers, "Лесторг"), supplier_);
    // A name differing only in the case of its first letter is not found, nor is a supplier's name
    // among destinations; a miss gives nullopt.
    EXPECT_EQ(FindPartner(db(), PartnerTable::Suppliers, "лесторг"), std::nullopt);
    EXPECT_EQ(FindPartner(db(), PartnerTable::Destinations, "Лесторг"), std::nullopt);
    const int32_t added = AddPartner(db(), PartnerTable::Suppliers, "Плитмаркет");
    const std::vector<SReferenceEntry> suppliers = GetPartners(db(), PartnerTable::Suppliers);
    ASSERT_FALSE(suppliers.empty());
    // GetPartners lists the newly added supplier last.
    EXPECT_EQ(suppliers.back().id, added);
    EXPECT_EQ(suppliers.back().name, "Плитмаркет");
}

// ------------------------------------------------------------- archives

class ArchivesTest : public WarehouseDocumentsTest {
protected:
    void SetUp() override {
        WarehouseDocumentsTest::SetUp();
        first_ = StoreIncome(db(), Income({{"ДВП", 1, 10, "шт."}}, {2026, 12, 1}));
        second_ = StoreIncome(
            db(), Income({{"ДСП Белый", 2, 100, "м. кв."}, {"ДВП", 3, 20, "шт."}}, {2026, 12, 5}));
        third_ = StoreIncome(db(), Income({{"ДВП", 1, 10, "шт."}}, {2026, 12, 10}));
    }

    // The codes of the listed documents, in the order ListArchiveDocuments returns them.
    std::vector<int32_t> Codes(ArchiveKind kind, const ArchivePeriod& period) {
        std::vector<int32_t> codes;
        for (const SDocument& d : ListArchiveDocuments(db(), kind, period)) {
            codes.push_back(d.code);
        }
        return codes;
    }

    int32_t first_ = 0, second_ = 0, third_ = 0;
};

TEST_F(ArchivesTest, ThePeriodHoldsItsFirstAndLastDay) {
    using Codes_ = std::vector<int32_t>;
    // When the period's first field is true, every document is taken whatever the dates. When it
    // is false, both end dates count, as the 1–10 and 5–5 ranges show.
    EXPECT_EQ(Codes(ArchiveKind::Incomes, {false, {2026, 12, 1}, {2026, 12, 10}}),
              (Codes_{first_, second_, third_}));
    EXPECT_EQ(Codes(ArchiveKind::Incomes, {false, {2026, 12, 2}, {2026, 12, 9}}), Codes_{second_});
    EXPECT_EQ(Codes(ArchiveKind::Incomes, {false, {2026, 12, 5}, {2026, 12, 5}}), Codes_{second_});
    EXPECT_TRUE(Codes(ArchiveKind::Incomes, {false, {2026, 12, 6}, {2026, 12, 9}}).empty());
    EXPECT_EQ(Codes(ArchiveKind::Incomes, {true, {2026, 12, 6}, {2026, 12, 6}}),
              (Codes_{first_, second_, third_}));
    // No write-offs were stored, so that archive is empty.
    EXPECT_TRUE(Codes(ArchiveKind::WriteOffs, {true, {}, {}}).empty());

    // The second entry of the full list is the 5 December income; its number string "17" is read
    // as a number, and its kind is named 'Накладная'.
    const SDocument d = ListArchiveDocuments(db(), ArchiveKind::Incomes, {true, {}, {}})[1];
    EXPECT_EQ(d.number, 17);
    EXPECT_EQ(d.name, QStringLiteral("Накладная"));
    EXPECT_EQ(d.date, QDate(2026, 12, 5));
}

TEST_F(ArchivesTest, TheReportRowsAreTheLinesOfTheChosenDocuments) {
    // The ids are passed as third_, second_, yet the rows come back with the second income's two
    // lines first and then the third's.
    const ArchiveRows rows =
        ReadArchiveRows(db(), ArchiveKind::Incomes, {true, {}, {}}, {third_, second_});
    EXPECT_EQ(rows.fields.join(','),
              QStringLiteral("НаименованиеМатериала,КодПрихода,ДатаПрихода,НомерДокумента,"
                             "ТипДокумента,НаименованиеПоставщика,КоличествоМатериала,"
                             "ЦенаМатериала,ЕдиницаИзмерения"));
    ASSERT_EQ(rows.rows.size(), 3u);
    // The first column joins the group, the material name and the material's width x height;
    // column 8 holds the unit's name rather than its number.
    EXPECT_EQ(rows.rows[0][0].toString(), QStringLiteral("Плиты ДСП Белый 2800x2070"));
    EXPECT_EQ(rows.rows[0][1].toInt(), second_);
    EXPECT_EQ(rows.rows[0][2].toDate(), QDate(2026, 12, 5));
    EXPECT_EQ(rows.rows[0][5].toString(), QStringLiteral("Лесторг"));
    EXPECT_EQ(rows.rows[0][8].toString(), QStringLiteral("м. кв."));
    EXPECT_EQ(rows.rows[1][0].toString(), QStringLiteral("Плиты ДВП 2800x2070"));
    EXPECT_EQ(rows.rows[2][1].toInt(), third_);
}

// The production hand-over issues the whole sheets it used with a waybill of
// its own to "Производство"; the archive prints it like any other.
TEST_F(ArchivesTest, TheProductionHandOverWaybillIsInTheIssueArchive) {
    // The rows are written directly: an Outcome of type 1 to the 'Производство' destination, with
    // a zero price.
    const QVariant dest = Exec("INSERT INTO Destinations (dest_name) VALUES ('Производство')");
    const QVariant id = Exec(
        "INSERT INTO Outcomes (order_id, event_date, number, type, destination_id, actor, reason) "
        "VALUES (3, '2026-12-07', '12', 1, ?, 'Brivex Раскрой 2.0', 'На заказ №12')",
        {dest});
    Exec(
        "INSERT INTO OutcomeDetails (outcome_id, outdet_material, outdet_quantity, "
        "outdet_price, outdet_unit) VALUES (?, 'ДСП Белый', 11.592, 0, 4)",
        {id});
    // 7 December lies inside 6–8 December, and a type 1 outcome is listed among the issue
    // waybills.
    const std::vector<SDocument> listed = ListArchiveDocuments(
        db(), ArchiveKind::IssueWaybills, {false, {2026, 12, 6}, {2026, 12, 8}});
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].code, id.toInt());
    EXPECT_EQ(listed[0].name, QStringLiteral("Накладная на отпуск"));
    const ArchiveRows rows =
        ReadArchiveRows(db(), ArchiveKind::IssueWaybills, {true, {}, {}}, {id.toInt()});
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0][0].toString(), QStringLiteral("Плиты ДСП Белый 2800x2070"));
    // In an issue report column 5 holds the destination's name, where income rows hold the
    // supplier's.
    EXPECT_EQ(rows.rows[0][5].toString(), QStringLiteral("Производство"));
    // 11.592 m² is two 5.796 m² sheets.
    EXPECT_DOUBLE_EQ(rows.rows[0][6].toDouble(), 11.592);
}

}  // namespace
}  // namespace Kerfmate::testing
