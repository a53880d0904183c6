/*
 * Checks the maps report's reporting tables and printed layouts against the jobs the fixture
 * solves for the sample order. The MapsReport fixture reads the map rows and the per-map detail
 * rows back as QueryRows, and At fetches a cell by column name. Each test either fills the tables
 * with FillMapsTables or builds a whole report with MakeReport. It then walks jobs_ map by map in
 * the order the rows are expected to appear, so a row index and a map stay in step. Areas are
 * compared after rounding to hundredths.
 */
#include <QImage>
#include <QSqlQuery>
#include <cmath>

#include "cut_statistics.h"
#include "make_report.h"
#include "map_detail_counts.h"
#include "maps_report.h"
#include "report_fixture.h"
#include "report_rows.h"
#include "report_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

// Rounds to two decimals: 0.125 becomes 12.5, std::round takes it away from zero to 13, giving
// 0.13; 3.14159 gives 314.159, then 314, then 3.14.
double Round2(double v) {
    return std::round(v * 100) / 100;
}

class MapsReport : public CutSampleTest {
protected:
    // Both read from the reporting database, where FillMapsTables and MakeReport write their rows.
    QueryRows Maps() const { return ReadReportMaps(dm_.Reporting()); }
    QueryRows Kinds() const { return ReadReportDetailKinds(dm_.Reporting()); }
    // Columns are found by name, so the checks do not depend on the order of the columns in the
    // table.
    static QVariant At(const QueryRows& rows, std::size_t row, const char* column) {
        return rows.rows[row][rows.columns.indexOf(QLatin1String(column))];
    }
};

}  // namespace

TEST_F(MapsReport, EveryMapGetsItsRowWithAreasCountsTotalsAndPicture) {
    // The loops below expect the sample to have been cut into three jobs, one per material.
    ASSERT_EQ(jobs_.size(), 3u);
    // The last argument is false here, so Edge_cut_left is expected to stay null on every row.
    FillMapsTables(dm_.Reporting(), jobs_, false);
    const QueryRows maps = Maps();
    const QueryRows kinds = Kinds();
    // There is one row per entry of each job's maps list; a sheet cut several times keeps one row,
    // and its repeats go into map_count.
    ASSERT_EQ(static_cast<int>(maps.rows.size()), MapCount());
    std::size_t row = 0;
    std::size_t kind_row = 0;
    for (const Vardel::TKZCutter& job : jobs_) {
        // The job's totals are expected to repeat on every map row of that job.
        const Vardel::JobAreas totals = job.Areas();
        for (const Vardel::TKZMap& map : job.maps) {
            SCOPED_TRACE(row);
            // Sheet sizes are in millimetres, and 1e-6 turns mm² into m²: 2800 x 2070 gives 5.796.
            const double sheet_area = map.sheet.width * map.sheet.height * 1e-6;
            EXPECT_EQ(At(maps, row, "mat_name").toString(),
                      QString::fromStdString(job.material.name));
            EXPECT_EQ(At(maps, row, "plane_width").toDouble(), map.sheet.width);
            EXPECT_EQ(At(maps, row, "plane_height").toDouble(), map.sheet.height);
            EXPECT_DOUBLE_EQ(At(maps, row, "det_square").toDouble(), Round2(map.DetailArea()));
            EXPECT_DOUBLE_EQ(At(maps, row, "free_square").toDouble(), Round2(map.RemainderArea()));
            // Waste is the share of the sheet covered by neither details nor remainders, in
            // percent. For example, 4.0 and 1.2 m² on 5.796 m² give (1 - 5.2/5.796) * 100 ≈ 10.28.
            // The tolerance allows one step of 0.01 between the stored and the recomputed
            // rounding.
            EXPECT_NEAR(At(maps, row, "waste_rate").toDouble(),
                        Round2((1 - (map.DetailArea() + map.RemainderArea()) / sheet_area) * 100),
                        0.0100001);
            EXPECT_EQ(At(maps, row, "map_count").toInt(), map.repeat_count);
            EXPECT_DOUBLE_EQ(At(maps, row, "Total_plane").toDouble(), Round2(totals.sheet_area));
            EXPECT_DOUBLE_EQ(At(maps, row, "Total_used").toDouble(), Round2(totals.detail_area));
            EXPECT_DOUBLE_EQ(At(maps, row, "Total_free").toDouble(), Round2(totals.remainder_area));
            EXPECT_TRUE(At(maps, row, "Edge_cut_left").isNull());
            // The sheet drawn into 706 x 412, never larger than 1 pixel a millimetre.
            const double scale = std::min({706.0 / map.sheet.width, 412.0 / map.sheet.height, 1.0});
            const QImage picture =
                QImage::fromData(At(maps, row, "map_image").toByteArray(), "BMP");
            // The static_cast truncates, so the expected picture size is rounded down.
            EXPECT_EQ(picture.width(), static_cast<int>(map.sheet.width * scale));
            EXPECT_EQ(picture.height(), static_cast<int>(map.sheet.height * scale));

            // Its details, a row per detail, point at its row, with the
            // detail's number, name and length and width as ordered.
            const int map_id = At(maps, row, "map_id").toInt();
            // One entry is produced per detail kind of this map. Kind rows must follow in the same
            // order, and kind_row runs on from one map to the next.
            for (const Vardel::MapDetailCount& count : Vardel::CountDetailsBySheet(map)) {
                ASSERT_LT(kind_row, kinds.rows.size());
                EXPECT_EQ(At(kinds, kind_row, "map_id").toInt(), map_id);
                EXPECT_EQ(At(kinds, kind_row, "reg_count").toInt(), count.per_sheet);
                EXPECT_EQ(At(kinds, kind_row, "reg_type").toInt(), 1);
                const int good_no = At(kinds, kind_row, "good_id").toInt();
                const int detail_id = At(kinds, kind_row, "reg_id").toInt();
                // Looks the detail up in the main database by its good number and detail number
                // within the sample order, to get the sizes and name as ordered.
                QSqlQuery ordered = RunSql(
                    dm_.Main(),
                    "SELECT details.width, details.height, details.name FROM details JOIN goods "
                    "ON good_key = details.good_id WHERE goods.order_id = ? AND good_no = ? AND "
                    "detail_id = ?",
                    {sample_, good_no, detail_id});
                ASSERT_TRUE(ordered.next()) << good_no << "-" << detail_id;
                EXPECT_EQ(At(kinds, kind_row, "reg_width").toInt(), ordered.value(0).toInt());
                EXPECT_EQ(At(kinds, kind_row, "reg_height").toInt(), ordered.value(1).toInt());
                // Uses startsWith because the stored name may carry text after the ordered name,
                // such as the turned mark checked next.
                EXPECT_TRUE(At(kinds, kind_row, "reg_name")
                                .toString()
                                .startsWith(ordered.value(2).toString()));
                // The mark must appear exactly when the detail was placed turned on this map, and
                // be absent otherwise.
                EXPECT_EQ(At(kinds, kind_row, "reg_name")
                              .toString()
                              .contains(QStringLiteral("(повернута")),
                          count.credit.turned);
                ++kind_row;
            }
            ++row;
        }
    }
    // No kind rows may be left over beyond the details of all maps.
    EXPECT_EQ(kind_row, kinds.rows.size());
}

TEST_F(MapsReport, RunningItTwiceLeavesOnlyTheLastRunsRows) {
    // The first fill runs without trims; its kind-row count is the reference for the second fill.
    FillMapsTables(dm_.Reporting(), jobs_, false);
    const int first_kinds = static_cast<int>(Kinds().rows.size());
    // The second fill, with trims on, must replace the first fill's rows rather than add to them.
    FillMapsTables(dm_.Reporting(), jobs_, true);
    const QueryRows maps = Maps();
    EXPECT_EQ(static_cast<int>(maps.rows.size()), MapCount());
    EXPECT_EQ(static_cast<int>(Kinds().rows.size()), first_kinds);
    // Each detail row must point at a map row that still exists, so the second fill also cleared
    // the first fill's detail rows.
    QSqlQuery orphans = RunSql(dm_.Reporting(),
                               "SELECT COUNT(*) FROM tblDetPerMap WHERE map_id NOT IN "
                               "(SELECT map_id FROM tblMaps)");
    ASSERT_TRUE(orphans.next());
    EXPECT_EQ(orphans.value(0).toInt(), 0);
    // The trims of the demo materials (10 mm, 5 mm for fibreboard) when asked for.
    for (std::size_t i = 0; i < maps.rows.size(); ++i) {
        EXPECT_GT(maps.rows[i][maps.columns.indexOf(QStringLiteral("Edge_cut_top"))].toInt(), 0);
    }
}

TEST_F(MapsReport, TheReportShowsEveryMapOnItsOwnPageAndTheTotals) {
    // Built from the shipped template folder instead of the built-in layouts.
    const std::optional<PreparedReport> report =
        MakeReport(ReportKind::MapsDetailed, Inputs(QStringLiteral(KERFMATE_TEMPLATES_DIR)));
    ASSERT_TRUE(report);
    const int maps = MapCount();
    // There must be at least one page per map; the totals may take more pages.
    ASSERT_GE(report->PageCount(), maps);
    EXPECT_NE(report->FindText(0, QStringLiteral("Отчет по листам в раскрое")), nullptr);
    EXPECT_NE(report->FindText(0, QStringLiteral("Заказ: №0  Кухня")), nullptr);
    EXPECT_NE(report->FindText(0, QStringLiteral("Статус: В разработке")), nullptr);
    for (int n = 1; n <= maps; ++n) {
        // Map n is expected on page n - 1, because pages count from 0, so each map opens its own
        // page in numbering order.
        EXPECT_EQ(PageOf(*report, QStringLiteral("Номер карты: %1").arg(n)), n - 1) << n;
    }
    const Vardel::TKZMap& first = jobs_[0].maps[0];
    EXPECT_NE(report->FindText(0, QStringLiteral("Наименование материала: %1")
                                      .arg(QString::fromStdString(first.sheet.material))),
              nullptr);
    EXPECT_NE(report->FindText(0, QStringLiteral("Длина: %1 мм.").arg(first.sheet.width)), nullptr);
    double sheets = 0;
    for (const Vardel::TKZCutter& job : jobs_) {
        sheets += job.Areas().sheet_area;
    }
    // The totals are on the last page; the footer counts pages from 1, hence last + 1.
    const int last = report->PageCount() - 1;
    EXPECT_NE(report->FindText(last, QStringLiteral("Итоговая информация:")), nullptr);
    // The total is the sum of the sheet area of every job, printed with two decimals: 5.796 + 2.9
    // prints as 8.70.
    EXPECT_NE(report->FindText(
                  last, QStringLiteral("Общая площадь листов (кв. м.): %1").arg(sheets, 0, 'f', 2)),
              nullptr);
    EXPECT_NE(report->FindText(last, QStringLiteral("- Страница %1 -").arg(last + 1)), nullptr);

    // The saw cuts: per sheet under each map, for all the sheets in the totals.
    const Vardel::CutSequence first_cuts = Vardel::MapCutSequence(
        first, Vardel::JobSawRules(jobs_[0].material, jobs_[0].optim_options));
    ASSERT_TRUE(first_cuts.Cuttable()) << first_cuts.problem;
    // Cut length is kept in millimetres and printed in metres with three decimals: 12345 mm prints
    // as 12.345.
    const QString first_line = QStringLiteral("Резов на лист: %1, длина резов: %2 м.")
                                   .arg(first_cuts.cuts.size())
                                   .arg(first_cuts.length / 1000.0, 0, 'f', 3);
    EXPECT_NE(report->FindText(0, first_line), nullptr);
    const Vardel::CutStatistics run = Vardel::RunCutStatistics(jobs_);
    // Every map must have had its cuts counted, so the run totals cover all sheets.
    EXPECT_EQ(run.maps_without_cuts, 0);
    EXPECT_NE(report->FindText(last, QStringLiteral("Общее количество резов: %1").arg(run.cuts)),
              nullptr);
    EXPECT_NE(
        report->FindText(
            last, QStringLiteral("Общая длина резов (м.): %1").arg(run.CutMetres(), 0, 'f', 3)),
        nullptr);
    // The large layout must show the same per-sheet cut line on its first page.
    const std::optional<PreparedReport> large =
        MakeReport(ReportKind::MapsLarge, Inputs(QStringLiteral(KERFMATE_TEMPLATES_DIR)));
    ASSERT_TRUE(large);
    EXPECT_NE(large->FindText(0, first_line), nullptr);
}

TEST_F(MapsReport, NothingIsShownWithoutACuttingRun) {
    jobs_.clear();
    // With jobs_ empty there is nothing to print, so MakeReport returns an empty optional.
    EXPECT_FALSE(MakeReport(ReportKind::MapsLarge, Inputs()));
}
