/*
 * Tests the report command, which renders a named template into a PDF for a database folder,
 * usually for one order. Each test starts from FreshDatabases and takes the sample order from it.
 * The PDF is turned into text by the external pdftotext tool and searched for expected strings.
 * The tests cover every report for the sample order, arguments and templates that must be refused
 * with status 2, and the stock-state report, which needs no order.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <filesystem>
#include <fstream>
#include <string>

#include "command_run.h"
#include "database_folder.h"
#include "report_command.h"
#include "warehouse_rows.h"

namespace Kerfmate {
namespace {

namespace fs = std::filesystem;

std::string PdfText(const fs::path& pdf) {
    QProcess process;
    // "-enc UTF-8" keeps the Russian text comparable; "-" writes the text to standard output.
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                   QString::fromStdString(pdf.string()), QStringLiteral("-")});
    // Waits up to 60 seconds; if pdftotext cannot run, the text is empty and every search below
    // fails.
    process.waitForFinished(60000);
    return process.readAllStandardOutput().toStdString();
}

// Every report of the reports page comes out of a new database for the
// sample order, with the texts a foreman looks for.
TEST(ReportCommand, MakesEveryReportOfTheSampleOrder) {
    const fs::path folder = FreshDatabases("report_sample");
    const std::string sample = SampleOrderId(folder);
    const struct {
        const char* name;
        // Two texts per report, each of which must appear in its PDF.
        const char* texts[2];
    } reports[] = {
        {"Карты раскроя - Подробно", {"Номер карты: 1", "Итоговая информация:"}},
        {"Карты раскроя - Крупно", {"Карта № 1", "Итоговая информация:"}},
        {"Детали в заказе", {"Наименование заказа: №0", "Наименование изделия: Пенал 400"}},
        {"Выходная информация", {"Заказ № 0: Кухня (демонстрационный заказ)", "Итоги:"}},
        {"Наклейки", {"Наименование материала:", " x "}},
        {"Наклейки на детали", {"Кухня (демонстрационный заказ)", "Карта 1"}},
    };
    for (const auto& r : reports) {
        const fs::path pdf = folder / (std::string(r.name) + ".pdf");
        const CommandRun run =
            RunCommand(ReportCommand, {folder.string(), "--order", sample, "--template", r.name,
                                       "-o", pdf.string(), "--templates", KERFMATE_TEMPLATES_DIR});
        ASSERT_EQ(run.status, 0) << r.name << ": " << run.err;
        // The output reports how many pages were written.
        EXPECT_NE(run.out.find(" page"), std::string::npos) << run.out;
        const std::string text = PdfText(pdf);
        for (const char* expected : r.texts) {
            EXPECT_NE(text.find(expected), std::string::npos) << r.name << ": " << expected;
        }
    }
}

TEST(ReportCommand, UnusableArgumentsAndTemplatesExitTwo) {
    const fs::path folder = FreshDatabases("report_refusals");
    const std::string sample = SampleOrderId(folder);
    const fs::path broken = folder / "templates";
    fs::create_directories(broken);
    std::ofstream(broken / "Наклейки.fr3") << "<report>\n<title height=\"5\">\n";
    const std::string pdf = (folder / "out.pdf").string();
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{folder.string(), "--order", sample, "-o", pdf}, "no --template NAME"},
        {{folder.string(), "--order", sample, "--template", "Карты", "-o", pdf},
         "no report \"Карты\"; the reports are:\n  Карты раскроя - Подробно\n"},
        {{folder.string(), "--order", sample, "--template", "Наклейки"}, "no PDF file"},
        {{folder.string(), "--template", "Наклейки", "-o", pdf}, "no --order"},
        {{(folder / "missing").string(), "--template", "Отчет по состоянию склада", "-o", pdf},
         "Нет файла базы данных"},
        {{folder.string(), "--order", "99999", "--template", "Наклейки", "-o", pdf},
         "no order 99999"},
        {{folder.string(), "--order", sample, "--template", "Наклейки", "-o", pdf, "--templates",
          broken.string()},
         "Наклейки.fr3\" поврежден: строка 3"},
    };
    for (const auto& c : cases) {
        const CommandRun run = RunCommand(ReportCommand, c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // No refused case may leave the PDF behind.
    EXPECT_FALSE(fs::exists(pdf));
}

// The month-end stock state from a script: every material, its reservations
// and free remainders, without an order.
TEST(ReportCommand, MakesTheStockStateReportWithoutAnOrder) {
    const fs::path folder = FreshDatabases("report_stock_state");
    {
        // dm and rows are destroyed at the closing brace, before the command opens the same folder
        // itself.
        TMainDM dm;
        dm.Connect(QString::fromStdString(folder.string()));
        const testing::WarehouseRows rows(dm.Main());
    }
    const fs::path pdf = folder / "stock.pdf";
    const CommandRun run = RunCommand(
        ReportCommand,
        {folder.string(), "--template", "Отчет по состоянию склада", "-o", pdf.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // The stock state must fit on one page.
    EXPECT_NE(run.out.find("stock.pdf: 1 page"), std::string::npos) << run.out;
    const std::string text = PdfText(pdf);
    for (const char* expected :
         {"Отчет по состоянию склада на", "Плиты ДСП Белый 2800x2070", "40,57",
          "№ 15 от 10.12.2026", "Плиты ДВП 2745x1700", "Плиты Кромка 'Люкс' 1000x20"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

}  // namespace
}  // namespace Kerfmate
