/*
 * Checks the order-level reports: header lines, order details, the express summary, remainder and
 * part labels, the details-per-map table and template loading. Some tests add a second order to
 * the main database and cut it together with the sample, using the same fixture. Helpers such as
 * MultipleOrdersHeader, ExpressLines, RemainderLabels and PartLabels are checked on their own
 * first, then through the printed report built by MakeReport. OneMapOnThreeSheets is a hand-made
 * job, linked to no order, that separates remainders, waste and details. Expected counts are
 * summed from the solved jobs_ independently of the report code.
 */
#include <QDir>
#include <QFile>

#include "cut_statistics.h"
#include "cutter.h"
#include "details_per_map.h"
#include "express_report.h"
#include "labels_report.h"
#include "make_report.h"
#include "orders_header.h"
#include "report_error.h"
#include "report_fixture.h"
#include "report_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

class OrderReports : public CutSampleTest {
protected:
    // A second order of two details of the sample's chipboard, due on 20.05.2024.
    int AddSecondOrder() {
        // db() is the main database, which holds the orders, goods and details tables.
        const QSqlDatabase d = db();
        const int order = RunSql(d,
                                 "INSERT INTO orders (order_no, name, creation_date, "
                                 "completion_date, customer, status, comment) VALUES (7, "
                                 "'Прихожая', '2024-05-02', '2024-05-20', 'Петров', "
                                 "'В разработке', ' ')")
                              .lastInsertId()
                              .toInt();
        // The new order's id goes into both good_id and order_id. The good's own key, returned by
        // lastInsertId, is what the details rows point at.
        const int good = RunSql(d,
                                "INSERT INTO goods (good_id, order_id, name, comment, cnt) "
                                "VALUES (?, ?, 'Вешалка', 'нет', 1)",
                                {order, order})
                             .lastInsertId()
                             .toInt();
        // Takes the lowest material_id, so the new details are cut from the same material as the
        // sample's.
        const QString chipboard =
            Value("SELECT name FROM materials ORDER BY material_id").toString();
        for (int i = 1; i <= 2; ++i) {
            // Adds two rotatable 900 x 300 details under good number 1, with detail ids 1 and 2.
            RunSql(d,
                   "INSERT INTO details (detail_id, good_id, good_no, material, width, height, "
                   "cnt, is_rotatable, name, comment) VALUES (?, ?, 1, ?, 900, 300, 1, 1, ?, '')",
                   {i, good, chipboard, QStringLiteral("Полка %1").arg(i)});
        }
        return order;
    }

    std::optional<PreparedReport> Make(ReportKind kind, const QString& templates = {}) {
        // An empty templates string makes Inputs fall back to the fixture's own folder.
        return MakeReport(kind, Inputs(templates));
    }
};

// One map cut on 3 sheets with one remainder of 800 x 300, a waste strip and
// a detail.
std::vector<Vardel::TKZCutter> OneMapOnThreeSheets() {
    Vardel::TKZCutter job;
    Vardel::TKZMap map;
    map.sheet.material = "ДСП 16 мм";
    map.sheet.width = 2800;
    map.sheet.height = 2070;
    // With a repeat count of 3, every piece on this map counts three times.
    map.repeat_count = 3;
    Vardel::plane_region detail(1, 2000, 1700, 1);
    detail.kind = Vardel::region_detail;
    map.details.push_back(detail);
    Vardel::plane_region remainder(0, 800, 300, 1);
    remainder.is_full_sheet = false;
    map.free_areas.push_back(remainder);
    Vardel::plane_region waste(0, 2800, 40, 1);
    waste.is_full_sheet = false;
    // The strip is a free area flagged as waste, so it must not count as a remainder.
    waste.is_waste = true;
    map.free_areas.push_back(waste);
    job.maps.push_back(map);
    return {job};
}

}  // namespace

TEST_F(OrderReports, TwoOrdersMakeTwoHeaderLinesAndBothOrdersDetailPages) {
    const int second = AddSecondOrder();
    Cut({sample_, second});
    const ReportInputs inputs = Inputs();
    ASSERT_EQ(inputs.orders.size(), 2u);
    // The sample's acceptance date is created along with the database, so it is read back and
    // formatted as the header prints it.
    const QString today = OrderDate(inputs.orders[0].creation_date).toString("dd.MM.yyyy");
    // One line per order, joined by CR LF, in the order of the cutting list.
    EXPECT_EQ(MultipleOrdersHeader(inputs.orders),
              QStringLiteral("Заказ: №0  Кухня (демонстрационный заказ)   Принят: %1\r\n"
                             "Заказ: №7  Прихожая   Принят: 02.05.2024")
                  .arg(today));
    EXPECT_EQ(OrdersVariable(inputs.orders, QStringLiteral("orders_count")), QVariant(2));

    const std::optional<PreparedReport> details = Make(ReportKind::DetailsInOrder);
    ASSERT_TRUE(details);
    // PageOf gives the index of the page that holds the text.
    const int first_title = PageOf(*details, QStringLiteral("Наименование заказа: №0  Кухня"));
    const int second_title = PageOf(*details, QStringLiteral("Наименование заказа: №7  Прихожая"));
    EXPECT_EQ(first_title, 0);
    EXPECT_GT(second_title, first_title);
    // The second order's title sits on the last page, after all of the sample's pages.
    EXPECT_EQ(second_title, details->PageCount() - 1);
    EXPECT_NE(details->FindText(second_title, QStringLiteral("Дата сдачи: 20.05.2024")), nullptr);
    EXPECT_NE(details->FindText(second_title, QStringLiteral("Наименование изделия: Вешалка")),
              nullptr);
    // Both shelves of the second order are listed on its page.
    EXPECT_EQ(details->PageTexts(second_title).filter(QStringLiteral("Полка ")).size(), 2);
    // The sample's goods, by good and material, each detail with its count.
    EXPECT_NE(details->FindText(0, QStringLiteral("Наименование изделия: Шкаф навесной 600")),
              nullptr);
    EXPECT_NE(details->FindText(0, QStringLiteral("Количество изделий в заказе: 2")), nullptr);
    EXPECT_NE(details->FindText(0, QStringLiteral("Материал: ДСП 16 мм (демо)")), nullptr);
    EXPECT_NE(details->FindText(0, QStringLiteral("2 шт.")), nullptr);
}

TEST_F(OrderReports, ExpressLinesAreTheOrdersThenTheJobSummaries) {
    const int second = AddSecondOrder();
    Cut({sample_, second});
    const ReportInputs inputs = Inputs();
    const QString today = OrderDate(inputs.orders[0].creation_date).toString("dd.MM.yyyy");
    // Each order gives its title, an acceptance line, a due-date line when there is a due date,
    // and a 67-dash rule.
    QStringList expected = {
        QStringLiteral("Заказ № 0: Кухня (демонстрационный заказ)"),
        QStringLiteral("Дата принятия: ") + today,
        QString(67, QLatin1Char('-')),  // the sample has no due date
        QStringLiteral("Заказ № 7: Прихожая"),
        QStringLiteral("Дата принятия: 02.05.2024"),
        QStringLiteral("Дата сдачи: 20.05.2024"),
        QString(67, QLatin1Char('-')),
    };
    const auto add = [&expected](const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            expected << QString::fromStdString(line);
        }
    };
    // For each job, its summary lines come first. The job's cut statistics are inserted before the
    // closing rule, which is moved to the end.
    for (const Vardel::TKZCutter& job : jobs_) {
        // Each job's use and cuts close its totals, above their rule.
        std::vector<std::string> lines;
        job.SummaryLines(lines);
        const std::string rule = lines.back();
        lines.pop_back();
        add(lines);
        add(Vardel::CutStatisticsLines(Vardel::JobCutStatistics(job)));
        expected << QString::fromStdString(rule);
    }
    // A blank line separates the jobs from the run totals.
    expected << QString();
    add(Vardel::RunStatisticsLines(Vardel::RunCutStatistics(jobs_)));
    EXPECT_EQ(ExpressLines(inputs.orders, jobs_), expected);
    EXPECT_TRUE(expected.contains(QStringLiteral("Всего по раскрою:")));

    const std::optional<PreparedReport> report = Make(ReportKind::Express);
    ASSERT_TRUE(report);
    // The printed text, minus page footers and the title, must equal the expected lines in order,
    // so the layout adds no other text.
    QStringList printed;
    for (int p = 0; p < report->PageCount(); ++p) {
        for (const QString& text : report->PageTexts(p)) {
            if (!text.startsWith(QStringLiteral("- Страница")) &&
                text != QStringLiteral("Выходная информация")) {
                printed << text;
            }
        }
    }
    EXPECT_EQ(printed, expected);
}

TEST_F(OrderReports, EveryRemainderPieceGetsALabelAndNothingElseDoes) {
    const std::vector<Vardel::TKZCutter> jobs = OneMapOnThreeSheets();
    // One remainder area with repeat count 3 gives three labels. The waste strip and the detail
    // give none.
    const std::vector<label_info> labels = RemainderLabels(jobs);
    ASSERT_EQ(labels.size(), 3u);
    for (const label_info& label : labels) {
        EXPECT_EQ(label.text_line, QStringLiteral("800 x 300"));
        EXPECT_EQ(label.mat_group, QStringLiteral("ДСП 16 мм"));
    }
    ReportInputs inputs = Inputs();
    inputs.jobs = &jobs;
    const std::optional<PreparedReport> report = MakeReport(ReportKind::Labels, inputs);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->PageTexts(0).filter(QStringLiteral("800 x 300")).size(), 3);
    EXPECT_NE(report->FindText(0, QStringLiteral("Наименование материала: ДСП 16 мм")), nullptr);

    // The sample's labels: one per remainder piece of every map.
    int pieces = 0;
    for (const Vardel::TKZCutter& job : jobs_) {
        for (const Vardel::TKZMap& map : job.maps) {
            for (const Vardel::plane_region& r : map.free_areas) {
                // Each remainder counts cnt times on each repeated sheet.
                pieces += r.IsRemainder() ? r.cnt * map.repeat_count : 0;
            }
        }
    }
    EXPECT_EQ(static_cast<int>(RemainderLabels(jobs_).size()), pieces);
}

TEST_F(OrderReports, EveryCutPartGetsALabelWithItsOrderAndMap) {
    const std::vector<PartLabel> labels = PartLabels(db(), jobs_);
    int pieces = 0;
    for (const Vardel::TKZCutter& job : jobs_) {
        for (const Vardel::TKZMap& map : job.maps) {
            for (const Vardel::plane_region& r : map.details) {
                // Every detail piece on every repeated sheet gets its own label.
                pieces += r.cnt * map.repeat_count;
            }
        }
    }
    ASSERT_EQ(static_cast<int>(labels.size()), pieces);
    const PartLabel& first = labels.front();
    EXPECT_EQ(first.order_no, 0);
    EXPECT_EQ(first.order_name, QStringLiteral("Кухня (демонстрационный заказ)"));
    EXPECT_EQ(first.map_no, 1);
    EXPECT_EQ(first.material, QString::fromStdString(jobs_[0].material.name));
    const Vardel::plane_region& region = jobs_[0].maps[0].details.front();
    // The detail number has the form good_no-detail_id, so good 1, detail 2 gives "1-2".
    EXPECT_EQ(first.detail_no, QStringLiteral("%1-%2").arg(region.good_no).arg(region.detail_id));
    // Sizes as ordered, also of parts turned on their map.
    for (const PartLabel& label : labels) {
        // Split back into good number and detail number to find the ordered size.
        const QStringList numbers = label.detail_no.split(QLatin1Char('-'));
        const QString ordered =
            Value(
                "SELECT width || ' x ' || height FROM details JOIN goods ON good_key = "
                "details.good_id WHERE good_no = ? AND detail_id = ?",
                {numbers[0].toInt(), numbers[1].toInt()})
                .toString();
        EXPECT_EQ(label.size, ordered) << label.detail_no.toStdString();
    }
    // Maps are numbered on through the materials, as in the maps reports.
    EXPECT_EQ(labels.back().map_no, MapCount());

    // A single detail of the cutting list belongs to no order.
    std::vector<Vardel::TKZCutter> single = OneMapOnThreeSheets();
    // The hand-made detail has no order behind it, so the order name is empty; the repeat count of
    // 3 gives three labels.
    const std::vector<PartLabel> loose = PartLabels(db(), single);
    ASSERT_EQ(loose.size(), 3u);
    EXPECT_TRUE(loose[0].order_name.isEmpty());
}

TEST_F(OrderReports, DetailsPerMapHoldsTheDetailsAndRemaindersOfTheRun) {
    // Filled twice, so the counts below hold only if the second fill replaces the first.
    FillDetailsPerMap(db(), jobs_);
    FillDetailsPerMap(db(), jobs_);
    int details = 0;
    int remainders = 0;
    for (const Vardel::TKZCutter& job : jobs_) {
        // A job writes its rows only while it has details left in its list.
        if (job.details.empty()) {
            continue;
        }
        for (const Vardel::TKZMap& map : job.maps) {
            // The table gets one row per region on the map, not multiplied by repeat_count or cnt.
            details += static_cast<int>(map.details.size());
            for (const Vardel::plane_region& r : map.free_areas) {
                remainders += r.IsRemainder() ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM report_details_per_map WHERE reg_type = 1").toInt(),
              details);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM report_details_per_map WHERE reg_type = 2").toInt(),
              remainders);
}

TEST_F(OrderReports, ATemplateFileReplacesTheBuiltInLayoutUnlessItIsBroken) {
    const QString folder = dir_.path();
    // No file: the layout built into the program.
    std::optional<PreparedReport> report = Make(ReportKind::Express, folder);
    ASSERT_TRUE(report);
    EXPECT_NE(report->FindText(0, QStringLiteral("Выходная информация")), nullptr);

    // A file in the folder named after the report title, with the .fr3 extension, takes the place
    // of the built-in layout.
    QFile own(QDir(folder).filePath(QStringLiteral("Выходная информация.fr3")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    // &gt; is the XML escape for '>', so each express line should print as "> " followed by its
    // text.
    own.write(
        "<report>\n<data dataset=\"frxExpressReportDataSet\" height=\"5\">\n"
        "<text w=\"90\" h=\"5\">&gt; [text_line]</text>\n</data>\n</report>\n");
    own.close();
    report = Make(ReportKind::Express, folder);
    ASSERT_TRUE(report);
    // The built-in title is gone, so the file replaced the layout as a whole.
    EXPECT_EQ(report->FindText(0, QStringLiteral("Выходная информация")), nullptr);
    EXPECT_NE(report->FindText(0, QStringLiteral("> Заказ № 0")), nullptr);

    ASSERT_TRUE(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The data element is never closed, so parsing fails inside the file.
    own.write("<report>\n<data dataset=\"frxExpressReportDataSet\" height=\"5\">\n</report>\n");
    own.close();
    try {
        Make(ReportKind::Express, folder);
        ADD_FAILURE() << "a broken template was used";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Выходная информация.fr3"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("строка 3"))) << e.what();
    }
}

TEST_F(OrderReports, EveryReportHasItsShippedTemplateAndDescription) {
    const QDir shipped(QStringLiteral(KERFMATE_TEMPLATES_DIR));
    for (const ReportInfo& info : AllReports()) {
        SCOPED_TRACE(info.name.toStdString());
        // For each report: the shipped template carries the report's name, the built-in layout
        // does too, a .txt description sits beside it, and the shipped template builds a report.
        QFile file(shipped.filePath(TemplateFileName(info.kind)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(ReadTemplate(file.readAll(), file.fileName()).name, info.name);
        EXPECT_EQ(BuiltInLayout(info.kind).name, info.name);
        EXPECT_TRUE(shipped.exists(info.name + QStringLiteral(".txt")));
        EXPECT_TRUE(Make(info.kind, shipped.path()).has_value());
    }
}
