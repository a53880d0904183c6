/*
 * Tests the printed warehouse documents: income and issue waybills, write-off acts, and archive
 * reports built from stored documents, together with the rounding rule RoundTo. Each report is
 * written as a PDF with WritePdf, turned back into text with pdftotext, and compared line by line
 * after blanks are squeezed. KeepForLooking copies each PDF to KERFMATE_SCREENSHOT_DIR when that
 * is set. The archive tests fill a fresh database through TMainDM with RunSql, AddPartner and
 * StoreIncome or StoreIssue, then print chosen documents by id.
 */
#include "warehouse_reports.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "main_dm.h"
#include "report_render.h"
#include "report_test_support.h"
#include "sql_exec.h"
#include "warehouse_documents.h"

namespace Kerfmate::testing {
namespace {

// A copy of the PDF goes to $KERFMATE_SCREENSHOT_DIR when that is set, to be
// looked at.
void KeepForLooking(const QString& pdf) {
    const QString pictures = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
    if (!pictures.isEmpty()) {
        const QString copy = QDir(pictures).filePath(QFileInfo(pdf).fileName());
        // QFile::copy does not overwrite an existing file, so an old copy from an earlier run is
        // removed first.
        QFile::remove(copy);
        QFile::copy(pdf, copy);
    }
}

// The PDF of a report, written under `name`, read back as lines with their
// blanks squeezed, pages joined.
QStringList PdfLines(const PreparedReport& report, const QString& folder, const QString& name) {
    // Lines that are blank after squeezing are dropped, so expected lists can be compared position
    // by position from the top.
    const QString pdf = QDir(folder).filePath(name);
    WritePdf(report, pdf, QStringLiteral("документ"));
    KeepForLooking(pdf);
    QStringList lines;
    for (const QString& line : PdfText(pdf).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.simplified().isEmpty()) {
            lines << line.simplified();
        }
    }
    return lines;
}

// Aggregate order is name, quantity, price and unit. 5.5 x 120.5 = 662.75 is the sum the tests
// expect.
const DocumentPrintLine kChipboard = {QStringLiteral("Плиты ДСП Белый 2800x2070"), 5.5, 120.5,
                                      QStringLiteral("м. кв.")};
const DocumentPrintLine kFibreboard = {QStringLiteral("Плиты ДВП 2745x1700"), 3, 450,
                                       QStringLiteral("шт.")};

// 5.5 x 120.5 = 662.75 and 3 x 450 = 1350: 2012.75 in all. An income comes
// from its supplier to the store, an issue from the store to its destination.
TEST(WarehouseReports, ADocumentPrintsItsPartiesLinesAndTheTotalInWords) {
    // Both cases use the income print type. Only the two parties change, and each must print under
    // Поставщик and Получатель as given.
    const struct {
        const char* supplier;
        const char* destination;
        const char* file;
    } cases[] = {{"ООО \"Лесторг\"", "Склад", "income_document.pdf"},
                 {"Склад", "Цех 1", "issue_document.pdf"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir dir;
        IncomeDocumentPrint doc;
        doc.kind = QStringLiteral("Накладная");
        doc.number = QStringLiteral("5");
        doc.date = QDate(2026, 12, 2);
        doc.supplier = QString::fromUtf8(c.supplier);
        doc.destination = QString::fromUtf8(c.destination);
        doc.lines = {kChipboard, kFibreboard};
        const QStringList lines = PdfLines(MakeIncomeDocumentReport(doc, dir.path()), dir.path(),
                                           QString::fromUtf8(c.file));
        const QStringList expected = {
            "Накладная № 5 от 02.12.2026",
            "Поставщик: " + doc.supplier,
            "Получатель: " + doc.destination,
            "№ Наименование Кол-во Цена Сумма",
            "1 Плиты ДСП Белый 2800x2070 5,50 м. кв. 120,50 662,75",
            "2 Плиты ДВП 2745x1700 3,00 шт. 450,00 1350,00",
        };
        // At least two lines must follow the table, for the total and the signatures.
        ASSERT_GE(lines.size(), expected.size() + 2);
        EXPECT_EQ(lines.mid(0, expected.size()), expected);
        // Lines are joined with blanks before the search, so the sum in words still matches if it
        // wraps onto a second line.
        EXPECT_TRUE(lines.join(' ').contains(
            QStringLiteral("Итого на сумму: 2012,75 (две тысячи двенадцать рублей 75 копеек)")))
            << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.join(' ').contains(QStringLiteral("Выдал: Получил:")));
    }
}

TEST(WarehouseReports, AWriteOffActPrintsItsPeopleAndReason) {
    QTemporaryDir dir;
    WriteOffActPrint act;
    act.number = QStringLiteral("3");
    act.date = QDate(2026, 12, 4);
    act.actor = QStringLiteral("Петров И. И.");
    act.helper = QStringLiteral("Сидоров");
    act.reason = QStringLiteral("Сколы при разгрузке");
    act.lines = {kChipboard};
    const QStringList lines = PdfLines(MakeWriteOffActReport(act, dir.path()), dir.path(),
                                       QStringLiteral("write_off_act.pdf"));
    const QStringList expected = {
        "Акт о списании материалов № 3 от 04.12.2026", "№ Наименование Количество",
        "1 Плиты ДСП Белый 2800x2070 5,50 м. кв.",     "Акт составил: Петров И. И.",
        "Причина списания: Сколы при разгрузке",       "При участии: Сидоров",
    };
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
}

// Halves exactly representable in binary, so that each tie is a real one.
TEST(WarehouseReports, RoundToGoesToTheEvenMultipleOnAHalf) {
    // digits gives the power of ten to round to: -2 is hundredths, 1 is tens. Traces: 0.125 is
    // 12.5 hundredths, which goes to the even 12, giving 0.12. 0.375 is 37.5, which goes to 38.
    // 125 is 12.5 tens, which goes to 12, giving 120. 2.5 goes to 2. A digits of 1.7 gives 140 for
    // 135, the same as 1 would.
    const struct {
        double value, digits, expected;
    } cases[] = {{0.125, -2, 0.12}, {0.375, -2, 0.38}, {1.5, 0, 2},        {2.5, 0, 2},
                 {125, 1, 120},     {135, 1.7, 140},   {-0.125, -2, -0.12}};
    for (const auto& c : cases) {
        EXPECT_NEAR(RoundTo(c.value, c.digits), c.expected, 1e-9) << c.value << " " << c.digits;
    }
}

// Two chosen income documents: each on a page of its own, with its own
// running numbers and total.
TEST(WarehouseReports, TheArchivePrintsEachChosenDocumentOnAPageOfItsOwn) {
    QTemporaryDir dir;
    TMainDM dm;
    dm.Connect(dir.path());
    const QSqlDatabase db = dm.Main();
    // The group id is fixed at 70 so the materials can name it directly.
    RunSql(db, "INSERT INTO mat_group (id, name) VALUES (70, 'Плиты')");
    RunSql(db,
           "INSERT INTO materials (\"group\", name, width, height, cnt, measurement_unit) "
           "VALUES (70, 'ДСП Белый', 2800, 2070, 0, 4), (70, 'ДВП', 2745, 1700, 0, 1)");
    const int32_t supplier = AddPartner(db, PartnerTable::Suppliers, "Лесторг");
    // Returns the stored document's id, which the archive needs to choose it. 5.5 and 120.5 are
    // exact in float, so the sums stay 662,75 and 1350,00.
    const int32_t first =
        StoreIncome(db, {{2026, 12, 1},
                         "11",
                         1,
                         supplier,
                         {{"ДСП Белый", 5.5f, 120.5f, "м. кв."}, {"ДВП", 3, 450, "шт."}}});
    // This document is stored but not chosen, so it must appear on no page.
    StoreIncome(db, {{2026, 12, 2}, "12", 1, supplier, {{"ДВП", 1, 100, "шт."}}});
    const int32_t third =
        StoreIncome(db, {{2026, 12, 3}, "13", 1, supplier, {{"ДВП", 2, 0.5f, "шт."}}});

    // Only the documents whose ids are listed are printed, each starting a page of its own.
    const PreparedReport report =
        MakeArchiveReport(db, ArchiveKind::Incomes, {true, {}, {}}, {first, third}, dir.path());
    ASSERT_EQ(report.PageCount(), 2);
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("income_archive.pdf"));
    WritePdf(report, pdf, QStringLiteral("Архив прихода"));
    KeepForLooking(pdf);
    // pdftotext separates pages with form feeds, so each part is one printed page.
    const QStringList pages = PdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    const QString page1 = pages[0].simplified();
    // The page header comes first, then the document title and its two parties. An income goes
    // from the supplier to the store.
    EXPECT_TRUE(
        page1.startsWith(QStringLiteral("Brivex Раскрой Накладная № 11 от 01.12.2026 "
                                        "Поставщик: Лесторг Получатель: Склад")))
        << page1.toStdString();
    EXPECT_TRUE(page1.contains(QStringLiteral(
        "1 Плиты ДСП Белый 2800x2070 5,50 м. кв. 120,50 662,75 2 Плиты ДВП 2745x1700 3,00 шт. "
        "450,00 1350,00")))
        << page1.toStdString();
    EXPECT_TRUE(page1.contains(
        QStringLiteral("Итого на сумму: 2012,75 (две тысячи двенадцать рублей 75 копеек)")));
    const QString page2 = pages[1].simplified();
    EXPECT_TRUE(page2.contains(QStringLiteral("Накладная № 13 от 03.12.2026")));
    // 2 x 0.50 = 1.00. The lines are numbered again from 1 on the new page.
    EXPECT_TRUE(page2.contains(QStringLiteral("1 Плиты ДВП 2745x1700 2,00 шт. 0,50 1,00")))
        << page2.toStdString();
    // Each document has its own total, and a total of one rouble is spelled in the singular.
    EXPECT_TRUE(page2.contains(QStringLiteral("Итого на сумму: 1,00 (один рубль 00 копеек)")));
    EXPECT_FALSE(page2.contains(QStringLiteral("№ 12")));
}

// The hand-over to production issues sheets at no price: its waybill says
// so in words too.
TEST(WarehouseReports, AWaybillOfNothingSaysSoInWords) {
    QTemporaryDir dir;
    TMainDM dm;
    dm.Connect(dir.path());
    const QSqlDatabase db = dm.Main();
    RunSql(db, "INSERT INTO mat_group (id, name) VALUES (70, 'Плиты')");
    RunSql(db,
           "INSERT INTO materials (\"group\", name, width, height, cnt, measurement_unit) "
           "VALUES (70, 'ДВП', 2745, 1700, 5, 1)");
    const int32_t workshop = AddPartner(db, PartnerTable::Destinations, "Производство");
    // The issue goes to a destination partner at price 0, so its total is zero.
    const int32_t issue = StoreIssue(db, {{2026, 12, 4}, "5", workshop, {{"ДВП", 2, 0, "шт."}}});
    const PreparedReport report =
        MakeArchiveReport(db, ArchiveKind::IssueWaybills, {true, {}, {}}, {issue}, dir.path());
    const QString pdf = QDir(dir.path()).filePath(QStringLiteral("issue_archive.pdf"));
    WritePdf(report, pdf, QStringLiteral("Архив расхода"));
    const QString text = PdfText(pdf).simplified();
    // A zero total is still printed, both in figures and in words.
    EXPECT_TRUE(text.contains(QStringLiteral("Итого на сумму: 0,00 (ноль рублей 00 копеек)")))
        << text.toStdString();
}

}  // namespace
}  // namespace Kerfmate::testing
