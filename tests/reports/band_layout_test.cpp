/*
 * Each test lays out a report template with the Lay or LayOutReport helpers and checks the
 * resulting PreparedReport. It looks at the page count, which page a text lands on (PageOf) and
 * item rectangles in millimetres (FindText, PageTexts, the pages' items). The row texts "Строка N"
 * come from the Numbered helper's datasets, and the assertions rely on that. The tests cover page
 * breaks, repeated headers and footers, appended reports, master-detail, groups, columns, picture
 * fitting, stretching text and errors for unknown names.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "report_error.h"
#include "report_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

// A4 with 10 mm margins: a title of 30 mm, a page header from page 2 and a
// footer of 10 mm each, and rows of 50 mm: four rows on the first page
// (40..240), five on the next (20..270).
const QString kPaged = QStringLiteral(R"(<report>
  <page left="10" top="10" right="10" bottom="10"/>
  <title height="30"><text w="190" h="10">Заголовок</text></title>
  <page-header height="10" first-page="false"><text w="190" h="5">Шапка [Page#]</text></page-header>
  <page-footer height="10"><text w="190" h="5">Страница [Page#] из [TotalPages#]</text></page-footer>
  <data dataset="Rows" height="50"><text w="190" h="5">[Rows."text"]</text></data>
  <summary height="20"><text w="190" h="5">Итого: [SUM(Rows."n")]</text></summary>
</report>)");

// Returns the top edge of the text's item on the first page PageOf finds it on, or -1 when no page
// holds the text, so a missing text fails the comparison instead of being dereferenced.
double Top(const PreparedReport& r, const QString& text) {
    const int page = PageOf(r, text);
    return page < 0 ? -1 : r.FindText(page, text)->rect.top();
}

// Encodes a plain white image of the given pixel size as BMP bytes, to feed a dataset field that a
// picture object reads; only its width-to-height ratio matters to the picture test.
QByteArray BmpOf(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

}  // namespace

// Worked layout for twelve 50 mm rows. Page 1: the title covers 10..40 and rows 1–4 start at 40,
// 90, 140 and 190. Page 2: the header covers 10..20 and rows 5–9 start at 20..220, ending at 270.
// Page 3: rows 10–12, then the summary.
TEST(BandLayout, RowsThatDoNotFitGoOnTheNextPageBelowItsHeader) {
    const PreparedReport r = Lay(kPaged, {{QStringLiteral("Rows"), Numbered(12)}});
    ASSERT_EQ(r.PageCount(), 3);
    EXPECT_DOUBLE_EQ(Top(r, QStringLiteral("Заголовок")), 10);
    EXPECT_DOUBLE_EQ(Top(r, QStringLiteral("Строка 1")), 40);
    // 40 + 3 × 50 = 190, so the fourth row ends at 240 on the first page.
    EXPECT_DOUBLE_EQ(Top(r, QStringLiteral("Строка 4")), 190);
    EXPECT_EQ(PageOf(r, QStringLiteral("Строка 4")), 0);
    // Row 5 would reach 290, past the footer at 277.
    EXPECT_EQ(PageOf(r, QStringLiteral("Строка 5")), 1);
    // On page 2 the row starts right below the 10 mm page header at 10, not at the top margin.
    EXPECT_DOUBLE_EQ(Top(r, QStringLiteral("Строка 5")), 20);
    EXPECT_EQ(PageOf(r, QStringLiteral("Строка 9")), 1);
    // Row 10 would start at 270 and end at 320, past the footer at 277, so it opens page 3.
    EXPECT_EQ(PageOf(r, QStringLiteral("Строка 10")), 2);
    // The page header from page 2 on, the footer on every page with the total.
    EXPECT_EQ(r.FindText(0, QStringLiteral("Шапка")), nullptr);
    EXPECT_NE(r.FindText(1, QStringLiteral("Шапка 2")), nullptr);
    EXPECT_NE(r.FindText(2, QStringLiteral("Шапка 3")), nullptr);
    // Every footer sits at 297 − 10 − 10 = 277, and each one shows the final page count 3, so
    // TotalPages is known only after layout.
    for (int p = 0; p < 3; ++p) {
        const QString footer = QStringLiteral("Страница %1 из 3").arg(p + 1);
        ASSERT_NE(r.FindText(p, footer), nullptr) << p;
        EXPECT_DOUBLE_EQ(r.FindText(p, footer)->rect.top(), 277);
    }
    // The summary follows row 12 on the last page; 78 equals 1 + 2 + … + 12.
    EXPECT_EQ(PageOf(r, QStringLiteral("Итого: 78")), 2);
}

TEST(BandLayout, ABandTallerThanAPageGetsAPageOfItsOwn) {
    QString xml = kPaged;
    // A 400 mm row cannot fit on any 297 mm page, so each row takes a page and is placed anyway
    // rather than looping on breaks.
    xml.replace(QStringLiteral("<data dataset=\"Rows\" height=\"50\">"),
                QStringLiteral("<data dataset=\"Rows\" height=\"400\">"));
    const PreparedReport r = Lay(xml, {{QStringLiteral("Rows"), Numbered(3)}});
    // The first row shares the page with the title; no page stays empty.
    ASSERT_EQ(r.PageCount(), 4);
    EXPECT_EQ(PageOf(r, QStringLiteral("Строка 1")), 0);
    EXPECT_EQ(PageOf(r, QStringLiteral("Строка 2")), 1);
    EXPECT_EQ(PageOf(r, QStringLiteral("Строка 3")), 2);
    EXPECT_EQ(PageOf(r, QStringLiteral("Итого: 6")), 3);
}

TEST(BandLayout, NewPageRowsStartPagesAfterTheFirst) {
    QString xml = kPaged;
    // Only the data band's attribute reads exactly height="50" followed by '>', so this
    // replacement touches no other band.
    xml.replace(QStringLiteral("height=\"50\">"),
                QStringLiteral("height=\"20\" new-page=\"true\">"));
    const PreparedReport r = Lay(xml, {{QStringLiteral("Rows"), Numbered(3)}});
    // The first row stays on the title page; new-page breaks only before each following row,
    // giving three pages for three rows.
    ASSERT_EQ(r.PageCount(), 3);
    EXPECT_EQ(PageOf(r, QStringLiteral("Строка 1")), 0);
    EXPECT_EQ(PageOf(r, QStringLiteral("Строка 2")), 1);
    EXPECT_EQ(PageOf(r, QStringLiteral("Строка 3")), 2);
}

TEST(BandLayout, AppendedReportsNumberTheirPagesOn) {
    const ReportDefinition layout = ReadTemplate(kPaged.toUtf8(), QStringLiteral("тест"));
    PreparedReport out;
    // Both calls write into the same PreparedReport, so the second report's pages are appended
    // after the first one's three.
    LayOutReport(layout, {}, {{QStringLiteral("Rows"), Numbered(12)}}, {}, out);
    LayOutReport(layout, {}, {{QStringLiteral("Rows"), Numbered(2)}}, {}, out);
    // The first report's three pages plus one page for two rows and a summary make four.
    ASSERT_EQ(out.PageCount(), 4);
    // The second report begins with its title and no page header.
    EXPECT_NE(out.FindText(3, QStringLiteral("Заголовок")), nullptr);
    EXPECT_EQ(out.FindText(3, QStringLiteral("Шапка")), nullptr);
    // TotalPages counts every page in the output, so the footers laid out earlier by the first
    // call are expected to read "из 4" as well.
    EXPECT_NE(out.FindText(3, QStringLiteral("Страница 4 из 4")), nullptr);
    EXPECT_NE(out.FindText(0, QStringLiteral("Страница 1 из 4")), nullptr);
}

TEST(BandLayout, DetailRowsFollowTheirMasterWithTheirHeaderOnEveryPage) {
    const QString xml = QStringLiteral(R"(<report>
      <page left="10" top="10" right="10" bottom="10"/>
      <data dataset="Maps" height="10">
        <text w="100" h="5">Карта [Line#]: [Maps."name"]</text>
        <data dataset="Details" master-field="map_id" detail-field="Map_id" height="20">
          <header height="5" reprint="true"><text w="100" h="5">Шапка деталей</text></header>
          <text w="100" h="5">[Details."reg_name"] №[Line#]</text>
          <footer height="5"><text w="100" h="5">Деталей: [SUM(Details."reg_count")]</text></footer>
        </data>
      </data>
    </report>)");
    // Fifteen detail rows for map 1, each with reg_count 2, so the footer after them is expected
    // to total 30.
    std::vector<QVariantList> details;
    for (int i = 1; i <= 15; ++i) {
        details.push_back({1, QStringLiteral("А%1").arg(i), 2});
    }
    // A detail row for map_id 3, which has no master row, must never be printed.
    details.push_back({3, QStringLiteral("Чужая"), 1});
    details.push_back({2, QStringLiteral("Б1"), 5});
    const auto maps =
        Rows({"map_id", "name"}, {{1, QStringLiteral("первая")}, {2, QStringLiteral("вторая")}});
    const auto kinds = std::make_shared<TableDataset>(
        QStringList{"map_id", "reg_name", "reg_count"}, std::move(details));
    // The detail-field is spelled Map_id while the column is map_id, so the test also expects this
    // match to ignore letter case.
    const PreparedReport r =
        Lay(xml, {{QStringLiteral("Maps"), maps}, {QStringLiteral("Details"), kinds}});
    ASSERT_EQ(r.PageCount(), 2);
    const QStringList page1 = r.PageTexts(0);
    ASSERT_GE(page1.size(), 3);
    EXPECT_EQ(page1[0], QStringLiteral("Карта 1: первая"));
    EXPECT_EQ(page1[1], QStringLiteral("Шапка деталей"));
    EXPECT_EQ(page1[2], QStringLiteral("А1 №1"));
    // 277 mm: the map, the header and 13 rows; the rest go on under a new header.
    EXPECT_EQ(PageOf(r, QStringLiteral("А13 №13")), 0);
    const QStringList page2 = r.PageTexts(1);
    // The reprinted header opens page 2, and Line# carries on as 14 and 15 across the break within
    // the same master row.
    EXPECT_EQ(page2.mid(0, 4), (QStringList{"Шапка деталей", "А14 №14", "А15 №15", "Деталей: 30"}));
    // For the second map, Line# restarts at 1 and the footer sum restarts, giving 5 from Б1 alone.
    EXPECT_EQ(page2.mid(4),
              (QStringList{"Карта 2: вторая", "Шапка деталей", "Б1 №1", "Деталей: 5"}));
    // PageOf yields -1 when no page holds the text.
    EXPECT_EQ(PageOf(r, QStringLiteral("Чужая")), -1);
}

TEST(BandLayout, GroupsPrintTheirHeadersOnChangeAndCloseWithTheirSums) {
    const QString xml = QStringLiteral(R"(<report>
      <group condition='Rows."good"' height="6">
        <text w="100" h="5">Изделие [Rows."good"]</text>
        <group condition='Rows."material"' height="6">
          <text w="100" h="5">Материал [Rows."material"]</text>
          <data dataset="Rows" height="5"><text w="100" h="5">[Rows."name"] [Rows."cnt"]</text></data>
          <footer height="5"><text w="100" h="5">Итого [Rows."material"]: [SUM(Rows."cnt")]</text></footer>
        </group>
        <footer height="5"><text w="100" h="5">Всего [Rows."good"]: [SUM(Rows."cnt")]</text></footer>
      </group>
    </report>)");
    const auto rows =
        Rows({"good", "material", "name", "cnt"},
             {{QStringLiteral("Шкаф"), QStringLiteral("ДСП"), QStringLiteral("Бок"), 2},
              {QStringLiteral("Шкаф"), QStringLiteral("ДСП"), QStringLiteral("Дно"), 1},
              {QStringLiteral("Шкаф"), QStringLiteral("ДВП"), QStringLiteral("Стенка"), 1},
              {QStringLiteral("Тумба"), QStringLiteral("ДВП"), QStringLiteral("Стенка"), 4}});
    const PreparedReport r = Lay(xml, {{QStringLiteral("Rows"), rows}});
    ASSERT_EQ(r.PageCount(), 1);
    // Groups break when the condition value changes. Тумба gets a new "Материал ДВП" header even
    // though the material matches the row before, because its outer group changed. Footers sum
    // only their own group's rows (2 + 1 = 3, 2 + 1 + 1 = 4) and show the closed group's values.
    EXPECT_EQ(
        r.PageTexts(0),
        (QStringList{"Изделие Шкаф", "Материал ДСП", "Бок 2", "Дно 1", "Итого ДСП: 3",
                     "Материал ДВП", "Стенка 1", "Итого ДВП: 1", "Всего Шкаф: 4", "Изделие Тумба",
                     "Материал ДВП", "Стенка 4", "Итого ДВП: 4", "Всего Тумба: 4"}));
}

// Printed documents: each on a page of its own, its lines numbered from 1.
TEST(BandLayout, AGroupMayStartAPageAndNumbersItsOwnLines) {
    const QString xml = QStringLiteral(R"(<report>
      <group condition='Rows."doc"' height="6" new-page="true">
        <text w="100" h="5">Документ [Rows."doc"]</text>
        <data dataset="Rows" height="5"><text w="100" h="5">[Line#]. [Rows."name"]</text></data>
        <footer height="5"><text w="100" h="5">Итого [SUM(Rows."cnt") #n%2,2f]</text></footer>
      </group>
    </report>)");
    const auto rows = Rows({"doc", "name", "cnt"}, {{1, QStringLiteral("ДСП"), 2.5},
                                                    {1, QStringLiteral("ДВП"), 1},
                                                    {2, QStringLiteral("ЛДСП"), 4}});
    const PreparedReport r = Lay(xml, {{QStringLiteral("Rows"), rows}});
    // new-page on the group puts each document on its own page without leaving the first page
    // empty.
    ASSERT_EQ(r.PageCount(), 2);
    // Line# counts from 1 within each group, and the formatted sum 2.5 + 1 is expected as "3,50",
    // with two decimals and a comma separator.
    EXPECT_EQ(r.PageTexts(0), (QStringList{"Документ 1", "1. ДСП", "2. ДВП", "Итого 3,50"}));
    EXPECT_EQ(r.PageTexts(1), (QStringList{"Документ 2", "1. ЛДСП", "Итого 4,00"}));
}

TEST(BandLayout, ColumnsFillDownwardsThenAcrossUnderAWidePageHeader) {
    // 297 - 2 x 10 margins - 17 header: 260 mm hold 26 rows of 10 mm a column.
    const struct {
        int columns;
        double gap;
        double width;  // (190 - gaps) / columns
    } cases[] = {{2, 6, 92}, {3, 5, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns);
        const QString xml = QStringLiteral(R"(<report>
          <page left="10" top="10" right="10" bottom="10" columns="%1" column-gap="%2"/>
          <page-header height="17"><text w="190" h="5">Наклейки</text></page-header>
          <data dataset="Rows" height="10"><text w="60" h="10" frame="all">[Rows."text"]</text></data>
        </report>)")
                                .arg(c.columns)
                                .arg(c.gap);
        // 26 rows per column, times the number of columns.
        const int per_page = 26 * c.columns;
        const PreparedReport r = Lay(xml, {{QStringLiteral("Rows"), Numbered(per_page + 2)}});
        // Two rows beyond one full page are enough to force a second page.
        ASSERT_EQ(r.PageCount(), 2);
        const auto at = [&](int n) {
            const QString text = QStringLiteral("Строка %1").arg(n);
            return r.FindText(PageOf(r, text), text);
        };
        EXPECT_DOUBLE_EQ(at(1)->rect.left(), 10);
        // Top margin 10 + page header 17 = 27.
        EXPECT_DOUBLE_EQ(at(1)->rect.top(), 27);
        // 27 + 25 × 10 = 277, the last row of a column.
        EXPECT_DOUBLE_EQ(at(26)->rect.top(), 277);
        // Row 27 starts the second column at the top: 10 + 92 + 6 = 108 with two columns, or 10 +
        // 60 + 5 = 75 with three.
        EXPECT_DOUBLE_EQ(at(27)->rect.left(), 10 + c.width + c.gap);
        EXPECT_DOUBLE_EQ(at(27)->rect.top(), 27);
        // The last row of a page lies in the last column, (columns − 1) column steps right of the
        // left margin.
        EXPECT_DOUBLE_EQ(at(per_page)->rect.left(), 10 + (c.columns - 1) * (c.width + c.gap));
        EXPECT_EQ(PageOf(r, QStringLiteral("Строка %1").arg(per_page)), 0);
        EXPECT_EQ(PageOf(r, QStringLiteral("Строка %1").arg(per_page + 1)), 1);
        // The first row on page 2 returns to the first column, below the repeated page header.
        EXPECT_DOUBLE_EQ(at(per_page + 1)->rect.left(), 10);
        EXPECT_NE(r.FindText(1, QStringLiteral("Наклейки")), nullptr);
    }
}

TEST(BandLayout, PicturesKeepTheirProportionsCentredInTheirObject) {
    const QString xml = QStringLiteral(R"(<report>
      <page left="0" top="0" right="0" bottom="0"/>
      <data dataset="Maps" height="100">
        <picture x="0" y="0" w="200" h="100" source='Maps."map_image"' frame="all"/>
        <picture x="0" y="0" w="200" h="100" source='Maps."map_image"' fit="stretch"/>
      </data>
    </report>)");
    const auto maps = Rows({"map_image"}, {{BmpOf(400, 100)}});
    const PreparedReport r = Lay(xml, {{QStringLiteral("Maps"), maps}});
    std::vector<const PreparedItem*> pictures;
    const PreparedItem* frame = nullptr;
    for (const PreparedItem& item : r.pages[0].items) {
        if (item.kind == ReportObject::Kind::Picture) {
            pictures.push_back(&item);
        } else if (item.kind == ReportObject::Kind::Frame) {
            frame = &item;
        }
    }
    ASSERT_EQ(pictures.size(), 2u);
    // A 400 × 100 image (ratio 4:1) in a 200 × 100 object scales to 200 × 50 and is centred
    // vertically: (100 − 50) / 2 = 25.
    EXPECT_EQ(pictures[0]->rect, QRectF(0, 25, 200, 50));
    // With fit="stretch" the picture fills the whole object and gives up its proportions.
    EXPECT_EQ(pictures[1]->rect, QRectF(0, 0, 200, 100));
    ASSERT_NE(frame, nullptr);
    // The frame follows the object's rectangle, not the scaled image inside it.
    EXPECT_EQ(frame->rect, QRectF(0, 0, 200, 100));
    EXPECT_FALSE(pictures[0]->picture.isEmpty());
}

TEST(BandLayout, AGrowingTextPushesWhatLiesBelowIt) {
    const QString xml = QStringLiteral(R"(<report>
      <page left="10" top="10" right="10" bottom="10"/>
      <title height="12">
        <text w="190" h="5" stretch="true">[header]</text>
        <text y="6" w="190" h="5">Ниже</text>
      </title>
      <data dataset="Rows" height="5"><text w="190" h="5">[Rows."text"]</text></data>
    </report>)");
    // The variable callback resolves only "header" and returns nullopt for any other name, leaving
    // it to the report's own lookup.
    const auto variables = [](const QString& name, const ReportCursor&) -> std::optional<QVariant> {
        if (name == QLatin1String("header")) {
            return QStringLiteral("Заказ: №1\r\nЗаказ: №2\r\nЗаказ: №3");
        }
        return std::nullopt;
    };
    const PreparedReport r = Lay(xml, {{QStringLiteral("Rows"), Numbered(1)}}, variables);
    const PreparedItem* header = r.FindText(0, QStringLiteral("Заказ: №1"));
    ASSERT_NE(header, nullptr);
    // The item is found by its first line alone, and the CRLF line ends are expected to come back
    // as plain LF.
    EXPECT_EQ(header->text, QStringLiteral("Заказ: №1\nЗаказ: №2\nЗаказ: №3"));
    // Growth is the item's height beyond its declared 5 mm; three lines need more than 10 mm in
    // all.
    const double grown = header->rect.height() - 5;
    EXPECT_GT(grown, 5);
    // "Ниже" starts at 10 + 6 = 16 and moves down by exactly the growth; the tolerance covers
    // floating-point sums.
    EXPECT_NEAR(Top(r, QStringLiteral("Ниже")), 16 + grown, 1e-9);
    // The title band grows as well, so the row that started at 10 + 12 = 22 moves down by the same
    // amount.
    EXPECT_NEAR(Top(r, QStringLiteral("Строка 1")), 22 + grown, 1e-9);
}

TEST(BandLayout, UnknownNamesAreReportedWithTheTemplateLine) {
    const struct {
        const char* text;
        const char* named;
    } cases[] = {
        {"[Nothing.\"x\"]", "Nothing"},
        {"[Rows.\"nothing\"]", "nothing"},
        {"[no_such_variable]", "no_such_variable"},
    };
    for (const auto& c : cases) {
        // The newlines put the text object on the template's third line, the line number the error
        // must cite.
        const QString xml = QStringLiteral(
                                "<report>\n<data dataset=\"Rows\" height=\"5\">\n<text w=\"9\" "
                                "h=\"5\">%1</text>\n</data>\n</report>")
                                .arg(QString::fromUtf8(c.text));
        // An unknown dataset, an unknown field of a known dataset, and an unknown variable must
        // each throw ReportError; finishing the layout without one counts as a failure.
        try {
            Lay(xml, {{QStringLiteral("Rows"), Numbered(1)}});
            ADD_FAILURE() << c.text;
        } catch (const ReportError& e) {
            // The message must name the template line ("строка 3") and the unknown name itself.
            EXPECT_TRUE(e.message().contains(QStringLiteral("строка 3"))) << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.named))) << e.what();
        }
    }
}
