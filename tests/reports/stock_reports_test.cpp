/*
 * Tests the stock reports: operations of a period, stock state with reservations and free stock,
 * and the purchase statement. Each test reads from the database that SetUp connects in a temporary
 * folder, through ReadStockOperations, ReadStockState, ReadReservedMaterials, AllMaterialNames or
 * MaterialsToBuy. It then compares either the returned rows, flattened to "|"-joined lines, or the
 * text of a PDF written by WritePdf and read back with pdftotext. December builds the filter most
 * operation tests start from. The cases table changes one copy of that filter at a time.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "main_dm.h"
#include "operations_report.h"
#include "purchase_report.h"
#include "report_render.h"
#include "report_test_support.h"
#include "stock_reports.h"
#include "stock_state_report.h"
#include "warehouse_rows.h"

namespace Kerfmate::testing {
namespace {

// The cells of a row joined by "|", for short comparisons.
QString Line(const QStringList& cells) {
    return cells.join(QLatin1Char('|'));
}

// An operation as one line: material, operation, date, number, partner,
// quantity, price, unit.
QString Line(const StockOperation& op) {
    // The date shows only day and month. Numbers go through QString::number, so 120.5 prints with
    // a dot and 100.0 as "100", unlike the reports' two decimals with a comma.
    return QStringList{op.material,
                       op.operation,
                       op.date.toString(QStringLiteral("dd.MM")),
                       op.number,
                       op.partner,
                       QString::number(op.quantity),
                       QString::number(op.price),
                       op.unit}
        .join(QLatin1Char('|'));
}

// The lines of a PDF with the blanks of each line made single.
QStringList PdfLines(const QString& pdf) {
    // SkipEmptyParts drops only empty strings. A line holding just blanks is kept and becomes ""
    // after simplified(), so lookups must use contains rather than positions.
    QStringList lines;
    for (const QString& line : PdfText(pdf).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        lines << line.simplified();
    }
    return lines;
}

class StockReportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        dm_.Connect(dir_.path());
        // Built after Connect, because it needs the main database.
        rows_ = std::make_unique<WarehouseRows>(dm_.Main());
    }

    // Incomes and issues are left at their defaults. The expected December rows include both
    // kinds, so both default to on.
    StockOperationsFilter December() const {
        StockOperationsFilter filter;
        filter.names = {QStringLiteral("ДСП Белый"), QStringLiteral("ДВП"),
                        QStringLiteral("Кромка 'Люкс'")};
        filter.write_offs = true;
        filter.from = QDate(2026, 12, 1);
        filter.to = QDate(2026, 12, 31);
        return filter;
    }

    QStringList Operations(const StockOperationsFilter& filter) const {
        QStringList lines;
        for (const StockOperation& op : ReadStockOperations(dm_.Main(), filter)) {
            lines << Line(op);
        }
        return lines;
    }

    // Written to $KERFMATE_SCREENSHOT_DIR when it is set, to look at.
    QString Pdf(const PreparedReport& report, const QString& name) const {
        const QString folder = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
        // Without the variable the PDF stays in the temporary folder and goes when the fixture
        // ends. With it, the file outlives the test.
        const QString pdf = QDir(folder.isEmpty() ? dir_.path() : folder).filePath(name);
        WritePdf(report, pdf, name);
        return pdf;
    }

    QTemporaryDir dir_;
    TMainDM dm_;
    std::unique_ptr<WarehouseRows> rows_;
};

// December by material, every kind: the first and the last day count, the
// two equal lines of П-3 are two operations, the write-off has no partner
// and no price; rows by material, operation, date.
TEST_F(StockReportsTest, OperationsOfAPeriodByMaterial) {
    // Rows sort by material name, then by operation, then by date. The write-off has price 0 and
    // an empty partner.
    const QStringList expected = {
        "ДВП|Приход|01.12|П-2|Плитпром 'Север'|10|120.5|шт.",
        "ДВП|Приход|15.12|П-3|Лесторг|3|100|шт.",
        "ДВП|Приход|15.12|П-3|Лесторг|3|100|шт.",
        "ДВП|Приход|31.12|П-4|Плитпром 'Север'|1|130|шт.",
        "ДВП|Списание|20.12|А-1||1|0|шт.",
        "ДСП Белый|Приход|01.12|П-2|Плитпром 'Север'|2|450|м. кв.",
        "ДСП Белый|Расход|10.12|Р-1|Цех №1|1.5|400|м. кв.",
        "Кромка 'Люкс'|Приход|15.12|П-3|Лесторг|50|12.4|м. п.",
    };
    EXPECT_EQ(Operations(December()), expected);
    const std::vector<StockOperation> ops = ReadStockOperations(dm_.Main(), December());
    // The fifth row is the write-off, the seventh the issue to the workshop, which carries order
    // "7". Incomes show "-" for their order.
    EXPECT_EQ(ops[4].document_kind, QStringLiteral("Списание по акту"));
    EXPECT_EQ(ops[6].order, QStringLiteral("7"));
    EXPECT_EQ(ops[0].order, QStringLiteral("-"));
}

// Each case starts from a fresh December filter and changes only what it needs. `what` names the
// failing case in the output.
TEST_F(StockReportsTest, OperationsFilters) {
    struct Case {
        const char* what;
        std::function<void(StockOperationsFilter&)> change;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"the whole period adds 05.01 and the production issue of 10.01",
         [](StockOperationsFilter& f) {
             // whole_period overrides from and to, so January rows outside December appear. The
             // production issue Н-12 has no partner and price 0.
             f.whole_period = true;
             f.names = {QStringLiteral("ДСП Белый"), QStringLiteral("ДВП")};
             f.incomes = false;
             f.write_offs = false;
         },
         {"ДВП|Расход|05.01|Р-2|Цех №1|2|120.5|шт.",
          "ДСП Белый|Расход|10.12|Р-1|Цех №1|1.5|400|м. кв.",
          "ДСП Белый|Расход|10.01|Н-12||3|0|м. кв."}},
        {"a period of one day",
         [](StockOperationsFilter& f) { f.from = f.to = QDate(2026, 11, 30); },
         {"ДСП Белый|Приход|30.11|П-1|Лесторг|5.5|400|м. кв."}},
        {"only write-offs",
         [](StockOperationsFilter& f) {
             // With incomes and issues off, only write-offs remain.
             f.incomes = false;
             f.issues = false;
         },
         {"ДВП|Списание|20.12|А-1||1|0|шт."}},
        {"one material with a quote in its name",
         [](StockOperationsFilter& f) { f.names = {QStringLiteral("Кромка 'Люкс'")}; },
         {"Кромка 'Люкс'|Приход|15.12|П-3|Лесторг|50|12.4|м. п."}},
        {"by supplier: its incomes by date",
         [](StockOperationsFilter& f) {
             // In supplier grouping, names holds partner names instead of material names. Only
             // that supplier's rows come back, ordered by date.
             f.grouping = StockOperationsFilter::Grouping::Supplier;
             f.names = {QStringLiteral("Плитпром 'Север'")};
             f.issues = false;
             f.write_offs = false;
         },
         {"ДВП|Приход|01.12|П-2|Плитпром 'Север'|10|120.5|шт.",
          "ДСП Белый|Приход|01.12|П-2|Плитпром 'Север'|2|450|м. кв.",
          "ДВП|Приход|31.12|П-4|Плитпром 'Север'|1|130|шт."}},
        {"nothing checked", [](StockOperationsFilter& f) { f.names.clear(); }, {}},
    };
    for (const Case& c : cases) {
        StockOperationsFilter filter = December();
        c.change(filter);
        EXPECT_EQ(Operations(filter), c.expected) << c.what;
    }
}

// Worked out by hand: ДВП incomes in December 10 + 3 + 3 + 1 = 17 pieces for
// 1205 + 300 + 300 + 130 = 1935 roubles; Плитпром 'Север' delivered for
// 1205 + 900 + 130 = 2235.
TEST_F(StockReportsTest, OperationsReportPrintsSumsAndGroupTotals) {
    // has compares whole lines, so each expectation must match a printed line exactly after its
    // blanks are squeezed.
    const QStringList by_material =
        PdfLines(Pdf(MakeOperationsReport(dm_.Main(), December(), dir_.path()), "operations.pdf"));
    const auto has = [](const QStringList& lines, const QString& line) {
        return lines.contains(line);
    };
    EXPECT_TRUE(has(by_material, "за период с 01.12.2026 по 31.12.2026"))
        << by_material.join('\n').toStdString();
    EXPECT_TRUE(has(by_material, "Наименование материала: ДВП"));
    // The income table's heading names the supplier column. The issue table below uses Получатель
    // for the same column.
    EXPECT_TRUE(has(by_material, "Дата Документ № Поставщик Количество Цена Сумма"));
    EXPECT_TRUE(
        has(by_material, "01.12.2026 Накладная П-2 Плитпром 'Север' 10,00 шт. 120,50 1 205,00"));
    EXPECT_TRUE(has(by_material, "Итого: 17,00 шт. 1 935,00"));
    // The write-off line stops after the quantity: it has no price or sum.
    EXPECT_TRUE(has(by_material, "20.12.2026 Списание по акту А-1 1,00 шт."));
    EXPECT_TRUE(has(by_material, "Дата Документ № Получатель Количество Цена Сумма"));
    EXPECT_TRUE(
        has(by_material, "10.12.2026 Отпуск по накладной Р-1 Цех №1 1,50 м. кв. 400,00 600,00"));
    // The page footer counts pages as "№ n из m".
    EXPECT_TRUE(has(by_material, "Страница № 1 из 1"));

    // Same filter as the supplier case above, now printed as a report.
    StockOperationsFilter filter = December();
    filter.grouping = StockOperationsFilter::Grouping::Supplier;
    filter.names = {QStringLiteral("Плитпром 'Север'")};
    filter.issues = filter.write_offs = false;
    const QStringList by_supplier =
        PdfLines(Pdf(MakeOperationsReport(dm_.Main(), filter, dir_.path()), "suppliers.pdf"));
    EXPECT_TRUE(has(by_supplier, "Поставщик: Плитпром 'Север'"))
        << by_supplier.join('\n').toStdString();
    // Grouped by supplier, the material name takes the partner column. Here 2 x 450 = 900.
    EXPECT_TRUE(has(by_supplier, "01.12.2026 Накладная П-2 ДСП Белый 2,00 м. кв. 450,00 900,00"));
    EXPECT_TRUE(has(by_supplier, "Итого по поставщику: 2 235,00"));
}

// The figures worked out by hand for ДСП Белый (5.796 m² a sheet): deficit
// 12 - 10 = 2 sheets, 11.592 m²; Кухня holds 3 sheets, 17.388 m², and a
// 900 x 500 piece of the pair; Прихожая the 1200 x 800 piece; free are
// 10 - 3 = 7 sheets, 40.572 m², the other 900 x 500 piece and the 700 x 300
// one, each remainder row with its count. ДВП has more than its minimum: no
// deficit, 5 sheets free.
TEST_F(StockReportsTest, StockStateTableOfReservationsAndFreeStock) {
    // Names are passed with ДВП first, yet ДСП Белый leads the table, so row order does not follow
    // the order of names.
    const QStringList names = {QStringLiteral("ДВП"), QStringLiteral("ДСП Белый")};
    const std::vector<QStringList> table =
        StockStateTable(ReadStockState(dm_.Main(), names), ReadReservedMaterials(dm_.Main()), true);
    // The first ДСП row joins the deficit, the kitchen's reservation and the first free remainder.
    // The hall's piece and the second free remainder go on a continuation row. ДВП shows "-" for
    // no deficit and 5,00 free.
    const QStringList expected = {
        "1|Плиты ДСП Белый 2800x2070|м. кв.|11,59|№ 12 от 03.12.2026 ( Кухня )|17,39|900|500|"
        "40,57|900|500|1|1||",
        "||||№ 15 от 10.12.2026 ( Прихожая )||1200|800||700|300|1|1||",
        "2|Плиты ДВП 2745x1700|шт.|-|||||5,00||||||",
    };
    ASSERT_EQ(table.size(), size_t(expected.size()));
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(Line(table[i]), expected[static_cast<int>(i)]) << "row " << i + 1;
    }
    // Without the free remainders the rows are those of the reservations.
    const std::vector<QStringList> reserved_only = StockStateTable(
        ReadStockState(dm_.Main(), names), ReadReservedMaterials(dm_.Main()), false);
    // Without free remainders the row count stays 3, because ДСП still needs two rows for its two
    // reservations. Only the free cells of the continuation row become empty.
    ASSERT_EQ(reserved_only.size(), 3u);
    EXPECT_EQ(reserved_only[1][9], QString());

    // An unknown field name gives 1000, as in the reservations table.
    EXPECT_EQ(StockStateColumn(QStringLiteral("СвободноШиринаОстатка")), 10);
    EXPECT_EQ(StockStateColumn(QStringLiteral("РезервКоличествоОстатка")), 11);
    EXPECT_EQ(StockStateColumn(QStringLiteral("СвободноКоличествоОстатка")), 12);
    EXPECT_EQ(StockStateColumn(QStringLiteral("Цена")), 1000);
}

TEST_F(StockReportsTest, StockStateReportAsAPdf) {
    // The report covers every material and prints the given date in its title.
    const QStringList lines = PdfLines(Pdf(
        MakeStockStateReport(dm_.Main(), AllMaterialNames(dm_.Main()), true, QDate(2026, 12, 31)),
        "state.pdf"));
    const QString all = lines.join('\n');
    EXPECT_TRUE(lines.contains("Отчет по состоянию склада на 31.12.2026")) << all.toStdString();
    // In the PDF each remainder's count follows its sizes, and empty cells leave no trace in the
    // squeezed line.
    EXPECT_TRUE(
        lines.contains("1 Плиты ДСП Белый 2800x2070 м. кв. 11,59 № 12 от 03.12.2026 ( "
                       "Кухня ) 17,39 900 500 1 40,57 900 500 1"))
        << all.toStdString();
    EXPECT_TRUE(lines.contains("№ 15 от 10.12.2026 ( Прихожая ) 1200 800 1 700 300 1"));
    EXPECT_TRUE(lines.contains("2 Плиты ДВП 2745x1700 шт. - 5,00"));
    // A stock below zero: one running metre short, -1 free.
    EXPECT_TRUE(all.contains("3 Плиты Кромка 'Люкс' 1000x20 м. п. 1,00")) << all.toStdString();
}

// Quantities to buy by hand: ДСП Белый 20 sheets = 115.92 m² less the free
// 40.572 m² is 75.348, printed 75,35; the edge 0 - (-1 m) = 1 m.
TEST_F(StockReportsTest, PurchaseStatementLayouts) {
    // The two materials to buy come back with ДСП Белый first and the edge second, as the expected
    // statement shows.
    std::vector<Vardel::SMaterialData> wanted = MaterialsToBuy(dm_.Main());
    ASSERT_EQ(wanted.size(), 2u);
    const SSupplier forest{1, "Лесторг"};
    const SSupplier north{2, "Плитпром 'Север'"};
    // A material may be listed under several suppliers. Here ДСП Белый goes to both, and the edge
    // only to the first.
    const std::vector<SPurchaseEntry> entries = {
        {wanted[0], forest}, {wanted[1], forest}, {wanted[0], north}};
    const QStringList by_supplier =
        PdfLines(Pdf(MakePurchaseReport(entries, PurchaseLayout::BySupplier), "by_supplier.pdf"));
    const QStringList expected = {
        "Brivex Ведомость на закупку материалов Раскрой",
        "Поставщик: Лесторг",
        "Наименование материала Закупить",
        "Плиты ДСП Белый 2800x2070 75,35 м. кв.",
        "Плиты Кромка 'Люкс' 1000x20 1,00 м. п.",
        "Поставщик: Плитпром 'Север'",
        "Наименование материала Закупить",
        "Плиты ДСП Белый 2800x2070 75,35 м. кв.",
    };
    // Only the first lines are compared, because the page footer follows them.
    EXPECT_EQ(by_supplier.mid(0, expected.size()), expected)
        << by_supplier.join('\n').toStdString();

    // The second entry has an empty supplier. In the by-material layout its line ends after the
    // quantity with no supplier name.
    const QStringList by_material =
        PdfLines(Pdf(MakePurchaseReport({entries[1], {wanted[0], {}}}, PurchaseLayout::ByMaterial),
                     "by_material.pdf"));
    EXPECT_TRUE(by_material.contains("Наименование материала Закупить Поставщик"));
    EXPECT_TRUE(by_material.contains("Плиты Кромка 'Люкс' 1000x20 1,00 м. п. Лесторг"));
    EXPECT_TRUE(by_material.contains("Плиты ДСП Белый 2800x2070 75,35 м. кв."));
    // This statement's footer has its own form, unlike the operations report's "Страница № 1 из
    // 1".
    EXPECT_TRUE(by_material.contains("- Страница 1 -"));
}

}  // namespace
}  // namespace Kerfmate::testing
