// The report layouts that once broke the report engine (found by fuzzing
// it), each put in place of "Детали в заказе" and made into a report of the
// sample order: refused with exit status 2 and the template's line, or
// printed with what its table says.

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "command_run.h"
#include "database_folder.h"
#include "fixture_folder.h"
#include "report_command.h"

namespace Kerfmate {
namespace {

namespace fs = std::filesystem;

struct Expected {
    std::string refusal;               // status 2 and this in the message; "" for status 0
    std::vector<std::string> printed;  // texts of the report when it is made
    std::vector<std::string> not_printed;
};

const std::map<std::string, Expected>& ExpectedResults() {
    static const std::map<std::string, Expected> expected = {
        {"paren-10000.fr3",
         {"Детали в заказе.fr3\" поврежден: строка 4: Ошибка в выражении \"" +
              std::string(60, '(') + "…\": слишком глубокая вложенность: больше 200 уровней",
          {},
          {}}},
        {"page-nan.fr3",
         {"Детали в заказе.fr3\" поврежден: строка 4: width=\"nan\": ожидается число", {}, {}}},
        {"band-height-nan.fr3",
         {"Детали в заказе.fr3\" поврежден: строка 31: height=\"nan\": ожидается число", {}, {}}},
        {"columns-nan.fr3",
         {"Детали в заказе.fr3\" поврежден: строка 4: columns=\"nan\": ожидается число", {}, {}}},
        {"int-overflow.fr3", {"", {"9.22337203685e+18"}, {"-9223372036854775808"}}},
        // The comment of the sample goods ("нет") twice, then [1/0] and
        // [NUM2STR(1/0,2)] print nothing, and NUM2STR's decimals go into
        // 0..10: "1" and "2.0000000000".
        {"div0-num2str.fr3", {"", {"Комментарий: нетнет12.0000000000"}, {"0.00"}}},
    };
    return expected;
}

std::string PdfText(const fs::path& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                   QString::fromStdString(pdf.string()), QStringLiteral("-")});
    process.waitForFinished(60000);
    return process.readAllStandardOutput().toStdString();
}

TEST(LayoutFixtures, EachFileGivesWhatItsTableSays) {
    const fs::path fixtures = FixtureFolder("layouts");
    const fs::path folder = FreshDatabases("layout_fixtures");
    const std::string sample = SampleOrderId(folder);
    const fs::path templates = folder / "templates";
    const fs::path layout = templates / "Детали в заказе.fr3";
    fs::create_directories(templates);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(fixtures)) {
        if (entry.path().extension() != ".fr3") {
            continue;
        }
        ++files;
        const std::string name = entry.path().filename().string();
        const auto expected = ExpectedResults().find(name);
        if (expected == ExpectedResults().end()) {
            ADD_FAILURE() << name << ": a new fixture; say what it must give";
            continue;
        }
        fs::copy_file(entry.path(), layout, fs::copy_options::overwrite_existing);
        const fs::path pdf = folder / (name + ".pdf");
        const CommandRun run = RunCommand(
            ReportCommand, {folder.string(), "--order", sample, "--template", "Детали в заказе",
                            "-o", pdf.string(), "--templates", templates.string()});
        const Expected& e = expected->second;
        if (!e.refusal.empty()) {
            EXPECT_EQ(run.status, 2) << name;
            EXPECT_NE(run.err.find(e.refusal), std::string::npos) << name << ": " << run.err;
            EXPECT_FALSE(fs::exists(pdf)) << name;
            continue;
        }
        ASSERT_EQ(run.status, 0) << name << ": " << run.err;
        const std::string text = PdfText(pdf);
        for (const std::string& printed : e.printed) {
            EXPECT_NE(text.find(printed), std::string::npos) << name << ": " << printed << "\n"
                                                             << text;
        }
        for (const std::string& absent : e.not_printed) {
            EXPECT_EQ(text.find(absent), std::string::npos) << name << ": " << absent << "\n"
                                                            << text;
        }
    }
    EXPECT_GT(files, 0) << fixtures;
}

}  // namespace
}  // namespace Kerfmate
