/*
 * Renders small laid-out reports to PDF and reads their text back page by page. Lay builds a
 * PreparedReport from template XML and named datasets, WritePdf writes it to a file, and PdfText
 * returns the text with pages separated by form feeds. An unwritable path must raise a ReportError
 * naming the file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "report.h"
#include "report_error.h"
#include "report_render.h"
#include "report_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

TEST(PdfOutput, CyrillicTextsComeBackFromTheFileOnTheirPages) {
    QTemporaryDir dir;
    // Numbered(2) supplies two rows, and new-page puts each row on its own page, so the footer
    // reads "of 2".
    const PreparedReport r = Lay(QStringLiteral(R"(<report>
      <page orientation="landscape"/>
      <page-footer height="8"><text w="200" h="6">- Страница [Page#] из [TotalPages#] -</text></page-footer>
      <data dataset="Rows" height="40" new-page="true">
        <text w="200" h="8" size="14" bold="true" frame="all">[Rows."text"]: Карты раскроя, ЛДСП Дуб 16 мм</text>
      </data>
    </report>)"),
                                 {{QStringLiteral("Rows"), Numbered(2)}});
    const QString pdf = dir.filePath(QStringLiteral("Отчет.pdf"));
    WritePdf(r, pdf, QStringLiteral("Проба"));
    // Pages are split at form feeds, and empty pieces are dropped.
    const QStringList pages = PdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Строка 1: Карты раскроя, ЛДСП Дуб 16 мм")))
        << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("- Страница 1 из 2 -")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Строка 2")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Строка 1")));
}

TEST(PdfOutput, AFileThatCannotBeWrittenIsNamed) {
    QTemporaryDir dir;
    const PreparedReport r = Lay(QStringLiteral("<report><title height=\"5\"/></report>"), {});
    // None of these folders exist, so writing the file must fail.
    const QString path = dir.filePath(QStringLiteral("нет/такой/папки.pdf"));
    try {
        WritePdf(r, path, QStringLiteral("Проба"));
        ADD_FAILURE() << "no error";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("папки.pdf"))) << e.what();
    }
}
