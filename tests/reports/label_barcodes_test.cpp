/*
 * Checks the barcodes on part and remainder labels built from the sample run. It compares them
 * first as the prepared report holds them and then as a reader sees them: the report is printed to
 * PDF, one page is rasterised at 300 dpi with pdftoppm, and the codes are decoded with zbarimg, so
 * both tools must be on the path. Part codes are parsed back into order, good, detail and piece.
 * Remainder labels are checked against a remainder stored in the database for that purpose. A last
 * test keeps a label format in an INI file and reads it back.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <algorithm>
#include <map>
#include <set>

#include "label_codes.h"
#include "label_format.h"
#include "labels_report.h"
#include "make_report.h"
#include "materials_store.h"
#include "report_fixture.h"
#include "report_render.h"
#include "report_test_support.h"
#include "report_text.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

class LabelBarcodes : public CutSampleTest {
protected:
    // A default LabelFormat{} leaves the inputs' format at its default; the chosen format is set
    // before MakeReport reads the inputs.
    std::optional<PreparedReport> Make(ReportKind kind, const LabelFormat& format = {}) {
        ReportInputs inputs = Inputs(QStringLiteral(KERFMATE_TEMPLATES_DIR));
        inputs.label_format = format;
        return MakeReport(kind, inputs);
    }

    // The codes zbarimg reads on a page (from 0) of the report as printed to
    // PDF and rasterised by pdftoppm; the page is kept as a picture to look
    // at when KERFMATE_SCREENSHOT_DIR is set.
    QStringList Decoded(const PreparedReport& report, int page, const QString& name) {
        const QString pdf = dir_.filePath(name + QStringLiteral(".pdf"));
        WritePdf(report, pdf, name);
        const QString png = dir_.filePath(name);
        QProcess raster;
        // pdftoppm numbers pages from 1, so page + 1 is both first and last page; with -singlefile
        // it writes png + ".png" without a page suffix.
        raster.start(
            QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("300"),
             QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page + 1),
             QStringLiteral("-l"), QString::number(page + 1), pdf, png});
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value; a failed wait still lets the test go on and fail on the missing picture.
        EXPECT_TRUE(raster.waitForFinished(60000));
        const QString picture = png + QStringLiteral(".png");
        EXPECT_TRUE(QFile::exists(picture));
        const QString shots = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            QFile::remove(QDir(shots).filePath(name + QStringLiteral(".png")));
            QFile::copy(picture, QDir(shots).filePath(name + QStringLiteral(".png")));
        }
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"),
                   {QStringLiteral("--quiet"), QStringLiteral("--raw"), picture});
        EXPECT_TRUE(zbar.waitForFinished(60000));
        // With --raw zbarimg prints each symbol's data on a line of its own; the list is sorted
        // because its reading order need not be the printed order.
        QStringList codes =
            QString::fromUtf8(zbar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        codes.sort();
        return codes;
    }
};

// Takes its list by value so the caller's list stays as printed.
QStringList Sorted(QStringList list) {
    list.sort();
    return list;
}

}  // namespace

// Every part's code names its order, good, detail and piece, and the codes
// on a printed page of A4 labels read back as they were printed.
TEST_F(LabelBarcodes, PartCodesNameTheirPartsAndReadBackFromAPrintedPage) {
    const std::vector<PartLabel> labels = PartLabels(db(), jobs_);
    ASSERT_FALSE(labels.empty());
    std::set<QString> seen;
    std::map<QString, int> pieces;  // by "good-detail"
    for (const PartLabel& label : labels) {
        SCOPED_TRACE(label.code.toStdString());
        // Each code must be new: insert reports false on a duplicate.
        EXPECT_TRUE(seen.insert(label.code).second);
        const std::optional<Vardel::PartCode> code =
            Vardel::ParsePartCode(label.code.toStdString());
        ASSERT_TRUE(code);
        EXPECT_EQ(code->order_no, sample_);
        EXPECT_EQ(QStringLiteral("%1-%2").arg(code->good_no).arg(code->detail_no), label.detail_no);
        // pieces is keyed by "good-detail", so the third label of detail "2-5" must carry piece 3.
        EXPECT_EQ(code->piece, ++pieces[label.detail_no]);  // 1, 2, ... through the run
    }
    const std::optional<PreparedReport> report = Make(ReportKind::PartLabels);
    ASSERT_TRUE(report);
    // Codes on the first page, in printed order; the i-th must be the i-th label's code, so the
    // labels fill the page in PartLabels order.
    const QStringList printed = report->PageBarcodes(0);
    ASSERT_GE(printed.size(), 3);
    for (int i = 0; i < printed.size(); ++i) {
        EXPECT_EQ(printed[i], labels[static_cast<std::size_t>(i)].code);
    }
    EXPECT_EQ(Decoded(*report, 0, QStringLiteral("part_labels_a4")), Sorted(printed));
}

// Roll labels: one label a page of the label's size, its code readable, no
// text larger than its box.
TEST_F(LabelBarcodes, RollLabelsHoldOneReadableLabelAPageWithTheirTextsFitting) {
    struct Case {
        const char* name;
        LabelFormat format;
        ReportKind kind;
    };
    LabelFormat custom;
    custom.paper = LabelPaper::Custom;
    custom.custom_width = 70;
    custom.custom_height = 30;
    LabelFormat qr;
    qr.paper = LabelPaper::Roll100x70;
    qr.qr = true;
    LabelFormat small;
    small.paper = LabelPaper::Roll58x40;
    // Three roll formats: 58x40, 100x70 with QR codes, and a custom 70 by 30.
    const Case cases[] = {
        {"label_58x40", small, ReportKind::PartLabels},
        {"label_100x70_qr", qr, ReportKind::PartLabels},
        {"label_70x30", custom, ReportKind::PartLabels},
    };
    const std::vector<PartLabel> labels = PartLabels(db(), jobs_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PreparedReport> report = Make(c.kind, c.format);
        ASSERT_TRUE(report);
        // One page per label.
        ASSERT_EQ(report->PageCount(), static_cast<int>(labels.size()));
        EXPECT_EQ(report->pages[0].size, c.format.LabelSize());
        // Needs at least two labels: the second page must carry the second label's code and
        // nothing else.
        EXPECT_EQ(report->PageBarcodes(1), QStringList{labels[1].code});
        for (const PreparedItem& item : report->pages[0].items) {
            EXPECT_LE(item.rect.right(), c.format.LabelSize().width());
            EXPECT_LE(item.rect.bottom(), c.format.LabelSize().height());
            if (item.kind == ReportObject::Kind::Text) {
                // The box is the item's rect less the text padding on both sides; the fitting font
                // size for that box must equal the item's own size, so no text needed shrinking to
                // fit.
                const QSizeF box(item.rect.width() - 2 * PreparedReport::kTextPadding,
                                 item.rect.height());
                EXPECT_EQ(FittingFontSize(item.text, item.font, box, item.align, item.wrap),
                          item.font.size)
                    << item.text.toStdString();
            }
        }
        EXPECT_EQ(Decoded(*report, 0, QString::fromLatin1(c.name)), QStringList{labels[0].code});
    }
}

// A remainder's label carries the key of its stored remainder; a size not
// stored gets no code and says why.
TEST_F(LabelBarcodes, RemainderLabelsCarryTheKeyOfTheirStoredRemainder) {
    // The first free area marked as a remainder in any job's maps, with its map's sheet material.
    const Vardel::plane_region* remainder = nullptr;
    std::string material;
    for (const Vardel::TKZCutter& job : jobs_) {
        for (const Vardel::TKZMap& map : job.maps) {
            for (const Vardel::plane_region& r : map.free_areas) {
                if (r.IsRemainder() && remainder == nullptr) {
                    remainder = &r;
                    material = map.sheet.material;
                }
            }
        }
    }
    ASSERT_NE(remainder, nullptr);
    // Stored turned, as a remainder may lie either way.
    const int32_t key = AddRemainder(db(), material, remainder->height, remainder->width, 1);
    // Built after the remainder is stored so that its label can find the key.
    const std::optional<PreparedReport> report = Make(ReportKind::Labels);
    ASSERT_TRUE(report);
    const QString code = QString::fromStdString(Vardel::RemainderCodeText(key));
    int page = -1;
    // Stops at the first page whose codes include the stored remainder's code.
    for (int p = 0; p < report->PageCount() && page < 0; ++p) {
        page = report->PageBarcodes(p).contains(code) ? p : -1;
    }
    ASSERT_GE(page, 0);
    EXPECT_EQ(Decoded(*report, page, QStringLiteral("remainder_labels_a4")),
              Sorted(report->PageBarcodes(page)));
    // Built without the database, so it knows no stored key; its first label must have an empty
    // code.
    const std::vector<label_info> unstored = RemainderLabels(jobs_);
    ASSERT_FALSE(unstored.empty());
    EXPECT_TRUE(unstored.front().code.isEmpty());
    bool said = false;
    for (int p = 0; p < report->PageCount(); ++p) {
        said = said || PageOf(*report, QStringLiteral("нет на складе")) >= 0;
    }
    // The "нет на складе" note is expected exactly when the found page carries fewer codes than
    // RemainderLabels has entries.
    EXPECT_EQ(said, report->PageBarcodes(page).size() < static_cast<int>(unstored.size()));
}

// The format is kept per user; what was kept wrong gives A4 sheets again.
TEST(LabelFormatSettings, KeepsTheChoiceAndRefusesImpossibleSizes) {
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("user.ini")), QSettings::IniFormat);
    // Settings with nothing kept read back as the default format.
    EXPECT_EQ(ReadLabelFormat(settings), LabelFormat{});
    LabelFormat custom;
    custom.paper = LabelPaper::Custom;
    custom.custom_width = 80;
    custom.custom_height = 25;
    custom.qr = true;
    WriteLabelFormat(settings, custom);
    EXPECT_EQ(ReadLabelFormat(settings), custom);
    custom.custom_height = 5;
    // A height of 5 is a size LabelFormatProblem refuses; once such a format is written, reading
    // it gives the default A4 format again.
    EXPECT_NE(LabelFormatProblem(custom), QString());
    WriteLabelFormat(settings, custom);
    EXPECT_EQ(ReadLabelFormat(settings), LabelFormat{});
}
