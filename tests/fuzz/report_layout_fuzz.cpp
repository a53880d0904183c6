// Report layouts: any bytes are read as a template without a crash; a
// layout that reads is prepared on a small dataset, so that its expressions
// are worked out, and its first pages are drawn on a small picture.

#include <QBuffer>
#include <QByteArray>
#include <QDate>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <memory>

#include "fuzz_target.h"
#include "report.h"
#include "report_error.h"
#include "report_render.h"
#include "template_reader.h"

using namespace Kerfmate;

namespace {

// Rows of every dataset. A detail band prints its rows under every row of
// its master, so the rows of nested bands multiply.
constexpr int kRows = 2;
// Data bands nested deeper than this are read but not prepared: 2^8 rows of
// the innermost band are plenty to work its expressions out.
constexpr int kDeepestPreparedNesting = 8;
// Pages drawn of a prepared report.
constexpr int kPagesDrawn = 2;

QByteArray SmallPicture() {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

int DataNesting(const ReportBand& band) {
    int inner = 0;
    for (const auto* bands : {&band.details, &band.inner}) {
        for (const ReportBand& b : *bands) {
            inner = std::max(inner, DataNesting(b));
        }
    }
    return inner + (band.kind == ReportBand::Kind::Data ? 1 : 0);
}

// Every word and every quoted text of the layout: the names its expressions
// may give to datasets and fields, so that they find something to read.
QStringList NamesIn(const QByteArray& bytes) {
    static const QRegularExpression names(QStringLiteral(R"("([^"\n]{1,40})\"|[\w#]{1,40})"));
    QStringList found;
    QSet<QString> seen;
    const QString text = QString::fromUtf8(bytes);
    for (auto it = names.globalMatch(text); it.hasNext() && found.size() < 300;) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1).isNull() ? m.captured(0) : m.captured(1);
        if (!seen.contains(name.toLower())) {
            seen.insert(name.toLower());
            found.push_back(name);
        }
    }
    return found;
}

// A value of each kind a report reads: numbers, texts, dates, NULL, pictures.
QVariant SampleValue(int row, const QString& field) {
    static const QByteArray picture = SmallPicture();
    switch ((qHash(field) + static_cast<size_t>(row)) % 6) {
        case 0:
            return row + 1;
        case 1:
            return 2.5 * (row + 1);
        case 2:
            return QStringLiteral("Текст %1").arg(row);
        case 3:
            return QVariant();
        case 4:
            return picture;
        default:
            return QDate(2024, 1, row + 1);
    }
}

}  // namespace

// Font look-ups that fontconfig keeps for the life of the process, with no
// pointer left to them once the application object is gone: not ours, and
// more of them the more font names the layouts ask for.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Fonts and pictures need the application object; it lives until the
    // process exits, and goes then, with the font caches it holds.
    static int argc = 1;
    static char name[] = "report_layout_fuzz";
    static char* argv[] = {name, nullptr};
    static const std::unique_ptr<QGuiApplication> app =
        std::make_unique<QGuiApplication>(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString source = QStringLiteral("Макет.fr3");
    ReportDefinition layout;
    try {
        layout = ReadTemplate(bytes, source);
    } catch (const ReportError& e) {
        if (!e.message().startsWith(QStringLiteral("Шаблон отчета \"Макет.fr3\""))) {
            fuzz::FuzzFault("a refusal that does not name the layout: " + std::string(e.what()));
        }
        return 0;
    }
    for (const ReportBand& band : layout.body) {
        if (DataNesting(band) > kDeepestPreparedNesting) {
            return 0;
        }
    }

    const QStringList names = NamesIn(bytes);
    Report report(std::move(layout), source);
    const auto dataset = std::make_shared<UserDataset>(
        names, kRows, [](int row, const QString& field) { return SampleValue(row, field); });
    for (const QString& name : names) {
        report.SetDataset(name, dataset);
    }
    report.SetVariables([](const QString& name, const ReportCursor& cursor) {
        return std::optional<QVariant>(cursor.CurrentRow(name) + static_cast<int>(name.size()));
    });
    try {
        report.Prepare();
    } catch (const ReportError&) {
        return 0;
    }

    const PreparedReport& prepared = report.Prepared();
    QImage image(160, 230, QImage::Format_RGB32);
    image.setDotsPerMeterX(800);  // about 20 dots per inch
    image.setDotsPerMeterY(800);
    for (int page = 0; page < std::min(prepared.PageCount(), kPagesDrawn); ++page) {
        prepared.PageTexts(page);
        image.fill(Qt::white);
        QPainter painter(&image);
        RenderPage(prepared, page, painter);
    }
    return 0;
}
