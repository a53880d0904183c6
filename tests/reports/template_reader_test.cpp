/*
 * Tests ReadTemplate, which turns XML bytes and a template name into a ReportDefinition, and
 * Report::LoadFromFile, which reads one from disk. Reading errors come out as ReportError. Its
 * message starts with the template name and the line of the fault. ErrorOf turns that into a
 * string, so the tests compare messages rather than catch exceptions. The nesting test also lays
 * out an allowed deep template with Lay, to show that a depth the reader accepts still lays out
 * and prints its text.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "report.h"
#include "report_error.h"
#include "report_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

// Returns the error message, or an empty string when the XML reads. A case that unexpectedly reads
// then fails its startsWith check. Every expected message quotes the name given here.
QString ErrorOf(const QString& xml) {
    try {
        ReadTemplate(xml.toUtf8(), QStringLiteral("Отчет.fr3"));
    } catch (const ReportError& e) {
        return e.message();
    }
    return {};
}

// ASSERT_TRUE in a void helper returns only from the helper, so a failed open is reported but the
// calling test goes on. The file is closed when QFile leaves scope.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

TEST(TemplateReader, ReadsPagesBandsAndObjects) {
    const ReportDefinition d = ReadTemplate(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="Проба">
  <page orientation="landscape" left="5" top="6" right="7" bottom="8" columns="2" column-gap="4"/>
  <page-header height="6" first-page="false"><line x="0" y="5" w="287" h="0" width="0.3"/></page-header>
  <data dataset="Maps" height="150" new-page="true">
    <text x="1" y="2" w="90" h="7" size="13" bold="true" align="right" valign="center" frame="left bottom"
          color="#D00000" stretch="true">Карта [Line#]<highlight condition='Maps."map_count" > 1' size="16"/></text>
    <picture x="0" y="20" w="200" h="117" source='Maps."map_image"' fit="stretch"/>
    <data dataset="Details" master-field="map_id" detail-field="Map_id" height="5">
      <header height="7" reprint="true"><frame w="10" h="5" fill="#E8E8E8"/></header>
    </data>
  </data>
</report>)")
                                                .toUtf8(),
                                            QStringLiteral("проба"));
    // The name comes from the report element's attribute, not from the name passed to
    // ReadTemplate.
    EXPECT_EQ(d.name, QStringLiteral("Проба"));
    // With no size given, a landscape page is A4 turned on its side: 297 x 210.
    EXPECT_EQ(d.page.width, 297);
    EXPECT_EQ(d.page.height, 210);
    EXPECT_EQ(d.page.columns, 2);
    // Column width is the page width less both side margins and one gap, split over the columns:
    // (297 - 5 - 7 - 4) / 2 = 140.5.
    EXPECT_DOUBLE_EQ(d.page.ColumnWidth(), (297 - 12 - 4) / 2.0);
    ASSERT_TRUE(d.page_header);
    EXPECT_FALSE(d.page_header->first_page);
    ASSERT_EQ(d.body.size(), 1u);
    const ReportBand& maps = d.body[0];
    EXPECT_EQ(maps.dataset, QStringLiteral("Maps"));
    EXPECT_TRUE(maps.new_page);
    ASSERT_EQ(maps.objects.size(), 2u);
    const ReportObject& text = maps.objects[0];
    EXPECT_EQ(text.rect, QRectF(1, 2, 90, 7));
    EXPECT_EQ(text.source_line, 7);
    EXPECT_TRUE(text.font.bold);
    // align and valign combine into one set of Qt alignment flags.
    EXPECT_EQ(text.align, Qt::AlignRight | Qt::AlignVCenter);
    // frame takes a blank-separated list of sides, read as a bit mask.
    EXPECT_EQ(text.frame, kFrameLeft | kFrameBottom);
    EXPECT_EQ(text.color, QColor(0xD0, 0, 0));
    EXPECT_TRUE(text.stretch);
    // The highlight child becomes an optional and keeps its own font size.
    ASSERT_TRUE(text.highlight);
    EXPECT_EQ(text.highlight->size, 16);
    // fit="stretch" means the picture is not kept to its aspect ratio.
    EXPECT_FALSE(maps.objects[1].keep_aspect);
    // The nested data element becomes a detail of the outer band, not a second body band. The body
    // therefore holds one band.
    ASSERT_EQ(maps.details.size(), 1u);
    EXPECT_EQ(maps.details[0].master_field, QStringLiteral("map_id"));
    ASSERT_EQ(maps.details[0].header.size(), 1u);
    EXPECT_TRUE(maps.details[0].header[0].reprint);
    EXPECT_EQ(maps.details[0].header[0].objects[0].fill, QColor(0xE8, 0xE8, 0xE8));
}

TEST(TemplateReader, AMalformedTemplateIsNamedWithItsLine) {
    const struct {
        const char* xml;
        int line;
        const char* reason;
    } cases[] = {
        {"<report>\n<title height=\"5\">\n<text>а</title>\n</report>", 3, ""},
        {"<report>\n<title height=\"5\">\n<texts/>\n</title>\n</report>", 3, "<texts>"},
        {"<report>\n<data height=\"5\"/>\n</report>", 2, "dataset"},
        {"<report>\n<title/>\n</report>", 2, "height"},
        {"<report>\n<title height=\"пять\"/>\n</report>", 2, "height"},
        {"<report>\n\n<title height=\"5\">\n<text>[1 +]</text>\n</title>\n</report>", 4, "1 +"},
        {"<report>\n<title height=\"5\">\n<text colour=\"red\"/>\n</title>\n</report>", 3,
         "colour"},
        {"<report>\n<group condition='a' height=\"5\"/>\n</report>", 2, "<data>"},
        {"<report>\n<page left=\"200\"/>\n</report>", 2, ""},
        {"<отчет/>", 1, "<report>"},
        {"", 1, ""},
    };
    for (const auto& c : cases) {
        const QString message = ErrorOf(QString::fromUtf8(c.xml));
        // Every message starts with the same frame: template name in quotes, "поврежден", then
        // "строка N:".
        EXPECT_TRUE(message.startsWith(
            QStringLiteral("Шаблон отчета \"Отчет.fr3\" поврежден: строка %1:").arg(c.line)))
            << c.xml << " -> " << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
    }
}

// Every length, size and count of a template is a finite number in its
// range; "nan" used to pass every range check.
TEST(TemplateReader, NumberAttributesMustBeFiniteNumbers) {
    const struct {
        const char* page;
        const char* object;
        const char* reason;
    } cases[] = {
        {"width=\"nan\"", "", "width=\"nan\": ожидается число"},
        {"height=\"NaN\"", "", "height=\"NaN\": ожидается число"},
        {"left=\"nan\"", "", "left=\"nan\": ожидается число"},
        {"columns=\"nan\"", "", "columns=\"nan\": ожидается число"},
        {"columns=\"2.5\"", "", "columns=\"2.5\": ожидается целое число"},
        {"column-gap=\"nan\"", "", "column-gap=\"nan\": ожидается число"},
        {"width=\"inf\"", "", "width=\"inf\": ожидается число"},
        {"", "<text x=\"nan\"/>", "x=\"nan\": ожидается число"},
        {"", "<text h=\"-nan\"/>", "h=\"-nan\": ожидается число"},
        {"", "<text size=\"nan\"/>", "size=\"nan\": ожидается число"},
        {"", "<text frame-width=\"nan\"/>", "frame-width=\"nan\": ожидается число"},
        {"", "<line width=\"nan\"/>", "width=\"nan\": ожидается число"},
        {"", "<picture source=\"1\" w=\"nan\"/>", "w=\"nan\": ожидается число"},
        {"", "<text><highlight condition=\"1\" size=\"nan\"/></text>",
         "size=\"nan\": ожидается число"},
        {"", "<data dataset=\"Rows\" height=\"nan\"/>", "height=\"nan\": ожидается число"},
    };
    for (const auto& c : cases) {
        const bool band = QByteArray(c.object).startsWith("<data");
        const QString xml = QStringLiteral("<report>\n<page %1/>\n%2\n</report>")
                                .arg(QString::fromUtf8(c.page),
                                     band ? QString::fromUtf8(c.object)
                                          : QStringLiteral("<title height=\"5\">%1</title>")
                                                .arg(QString::fromUtf8(c.object)));
        // <page> is on line 2, the band on line 3.
        const QString line = QStringLiteral("строка %1: ").arg(*c.page != 0 ? 2 : 3);
        EXPECT_TRUE(ErrorOf(xml).contains(line + QString::fromUtf8(c.reason)))
            << xml.toStdString() << " -> " << ErrorOf(xml).toStdString();
    }
}

// Bands nest as deep as any layout needs, and no deeper: reading and laying
// out go one level down per band.
TEST(TemplateReader, DeeplyNestedBandsAreRefusedWithTheirLine) {
    // Each band opens on a line of its own, so the k-th band from the outside sits on line k + 1.
    const auto nested = [](int depth) {
        QString xml = QStringLiteral("<report>\n");
        for (int i = 0; i < depth; ++i) {
            xml += QStringLiteral("<data dataset=\"Rows\" height=\"1\">\n");
        }
        xml += QStringLiteral("<text w=\"50\" h=\"1\">[Rows.\"n\"]</text>\n");
        for (int i = 0; i < depth; ++i) {
            xml += QStringLiteral("</data>\n");
        }
        return xml + QStringLiteral("</report>\n");
    };
    // Sixty levels read and lay out. The only row's "n" is 1, the single text on page 0.
    const PreparedReport report = Lay(nested(60), {{QStringLiteral("Rows"), Numbered(1)}});
    EXPECT_EQ(report.PageTexts(0), QStringList{QStringLiteral("1")});
    EXPECT_EQ(ErrorOf(nested(10000)),
              QStringLiteral("Шаблон отчета \"Отчет.fr3\" поврежден: строка 102: слишком глубокая "
                             "вложенность полос: больше 100 уровней"));
}

TEST(TemplateReader, AMissingFileKeepsTheLayoutAndABrokenOneIsRefused) {
    QTemporaryDir dir;
    // The report starts from a layout read from memory. The loads below show when it is replaced
    // and when it is kept.
    Report report(ReadTemplate("<report name=\"свой\"/>", QStringLiteral("свой")));
    EXPECT_FALSE(report.LoadFromFile(dir.filePath(QStringLiteral("нет.fr3"))));
    // A missing file and a folder both make LoadFromFile return false, without throwing, and leave
    // the layout as it was.
    EXPECT_FALSE(report.LoadFromFile(dir.path()));  // a folder is no template
    EXPECT_EQ(report.Layout().name, QStringLiteral("свой"));

    const QString broken = dir.filePath(QStringLiteral("Сломан.fr3"));
    Write(broken, "<report>\n<title height=\"5\">\n</report>\n");
    try {
        // A file that exists but does not read throws instead of returning false. The layout read
        // before stays in place.
        report.LoadFromFile(broken);
        ADD_FAILURE() << "a broken template was taken";
    } catch (const ReportError& e) {
        // The message names the file by its native path, with backslashes on Windows, and the line
        // of the fault.
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(broken))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("строка 3"))) << e.what();
    }
    EXPECT_EQ(report.Layout().name, QStringLiteral("свой"));

    const QString good = dir.filePath(QStringLiteral("Хорош.fr3"));
    Write(good, "<report name=\"из файла\"/>");
    // Only a file that reads replaces the layout.
    EXPECT_TRUE(report.LoadFromFile(good));
    EXPECT_EQ(report.Layout().name, QStringLiteral("из файла"));
}
