/*
 * Builds the cut-order report from the sample run's solved jobs and checks it against the cut
 * sequences computed from those jobs. The first test walks every job's maps in order and finds
 * each map's page by its heading. On that page it checks the map's summary line and the table row
 * of the map's last cut, then checks the run's totals on the last page and prints the report to
 * PDF. The second test renders one map's picture with and without its cuts and counts strongly red
 * pixels in each.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "cut_order_report.h"
#include "cut_statistics.h"
#include "make_report.h"
#include "report_fixture.h"
#include "report_render.h"
#include "report_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

// Adds nothing of its own: jobs_, dir_ and Inputs come from CutSampleTest.
class CutOrderReport : public CutSampleTest {};

}  // namespace

// The sample order's maps, each on a page of its own with its picture and its
// cuts in order, then the run's totals; read back from the PDF as printed.
TEST_F(CutOrderReport, ListsTheCutsOfEveryMapInOrderWithTheRunsTotals) {
    const std::optional<PreparedReport> report =
        MakeReport(ReportKind::CutOrder, Inputs(QStringLiteral(KERFMATE_TEMPLATES_DIR)));
    ASSERT_TRUE(report);
    // Counts maps through all jobs and never restarts per job, so the heading "Карта № N" is
    // expected to number maps across the whole run.
    int map_no = 0;
    for (const Vardel::TKZCutter& job : jobs_) {
        // sequences[m] is taken to belong to job.maps[m], so the cut sequences must come back in
        // the maps' order.
        const std::vector<Vardel::CutSequence> sequences = Vardel::JobCutSequences(job);
        for (std::size_t m = 0; m < job.maps.size(); ++m) {
            ++map_no;
            SCOPED_TRACE(map_no);
            const Vardel::CutSequence& cuts = sequences[m];
            ASSERT_TRUE(cuts.Cuttable()) << cuts.problem;
            // A negative page means no page of the report holds the map's heading.
            const int page = PageOf(*report, QStringLiteral("Карта № %1").arg(map_no));
            ASSERT_GE(page, 0);
            // The length is divided by 1000 and printed with three decimals, so a total of 12345
            // reads "12.345 м.".
            EXPECT_NE(report->FindText(page, QStringLiteral("Резов на лист: %1, длина резов на "
                                                            "лист: %2 м., этапов: %3")
                                                 .arg(cuts.cuts.size())
                                                 .arg(cuts.length / 1000.0, 0, 'f', 3)
                                                 .arg(cuts.stages)),
                      nullptr);
            // The rows of the table follow the cuts, each naming what it parts.
            const QStringList texts = report->PageTexts(page);
            // Only the last cut's row is checked: the first page text equal to its number starts
            // the row, and the six texts from there must be its cells in order.
            const Vardel::SawCut& last = cuts.cuts.back();
            const int row = texts.indexOf(QString::number(last.number));
            ASSERT_GE(row, 0);
            // What stays after the cut is named only when it is something.
            QString separates = QString::fromStdString(CutPieceText(last.off, job.maps[m]));
            const std::string rest = CutPieceText(last.rest, job.maps[m]);
            if (!rest.empty()) {
                separates += QStringLiteral(" | ") + QString::fromStdString(rest);
            }
            // For example, a last cut of stage 0 whose rest names a piece expects "обрезка" in the
            // second cell and "off | rest" in the last.
            EXPECT_EQ(texts.mid(row, 6),
                      (QStringList{
                          QString::number(last.number),
                          last.stage == 0 ? QStringLiteral("обрезка") : QString::number(last.stage),
                          QString::fromStdString(Vardel::CutDirectionText(last)),
                          QString::number(last.offset), QString::number(last.length), separates}));
        }
    }
    const Vardel::CutStatistics run = Vardel::RunCutStatistics(jobs_);
    // Run totals are looked for on the last page only.
    const int last = report->PageCount() - 1;
    EXPECT_NE(report->FindText(
                  last, QStringLiteral("Листов: %1 шт., карт: %2").arg(run.sheets).arg(run.maps)),
              nullptr);
    EXPECT_NE(report->FindText(last, QStringLiteral("Резов на всех листах: %1").arg(run.cuts)),
              nullptr);
    EXPECT_NE(
        report->FindText(
            last,
            QStringLiteral("Длина резов на всех листах (м.): %1").arg(run.CutMetres(), 0, 'f', 3)),
        nullptr);

    // The PDF, and its pages as pictures to look at.
    const QString pdf = dir_.filePath(QStringLiteral("cut_order.pdf"));
    WritePdf(*report, pdf, QStringLiteral("Порядок резов"));
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Порядок резов")));
    const QString pictures = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
    if (!pictures.isEmpty()) {
        // The old copy is removed first because QFile::copy does not overwrite an existing file.
        QFile::remove(QDir(pictures).filePath(QStringLiteral("cut_order.pdf")));
        QFile::copy(pdf, QDir(pictures).filePath(QStringLiteral("cut_order.pdf")));
    }
}

// The picture shows the map with its cuts drawn over it in red.
TEST_F(CutOrderReport, ThePictureCarriesTheCuts) {
    const Vardel::TKZMap& map = jobs_[0].maps[0];
    // The sequence is built from the first job's material and optimisation options, the same saw
    // rules that the report's jobs were cut under.
    const Vardel::CutSequence cuts =
        Vardel::MapCutSequence(map, Vardel::JobSawRules(jobs_[0].material, jobs_[0].optim_options));
    // An empty sequence gives the map without cuts; both pictures are decoded from the bytes
    // CutOrderImage returns.
    QImage plain = QImage::fromData(CutOrderImage(map, {}));
    QImage marked = QImage::fromData(CutOrderImage(map, cuts));
    ASSERT_FALSE(plain.isNull());
    // Equal sizes mean the two pictures differ only by what is drawn on them.
    ASSERT_EQ(plain.size(), marked.size());
    EXPECT_LE(plain.width(), kCutOrderMapWidth);
    const auto reds = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // A pixel counts as red only when red is above 200 and green and blue are below
                // 60: (230, 20, 20) counts, (255, 128, 128) does not.
                count += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            }
        }
        return count;
    };
    EXPECT_EQ(reds(plain), 0);
    // The plain map must have no red at all, and the marked one more than 100 red pixels.
    EXPECT_GT(reds(marked), 100);
}
