#include "report_text.h"

#include <QFontMetricsF>
#include <QImage>

namespace Kerfmate {

namespace {

constexpr double kMeasureDpi = 1200;
constexpr double kMmPerInch = 25.4;

// A tiny image that reports a printer's resolution: fonts are measured on it
// as the PDF writer and the printer lay them out, without a screen's hinting.
const QImage& MeasuringDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dots_per_metre = static_cast<int>(kMeasureDpi / 0.0254 + 0.5);
        image.setDotsPerMeterX(dots_per_metre);
        image.setDotsPerMeterY(dots_per_metre);
        return image;
    }();
    return device;
}

}  // namespace

QFont ToQFont(const ReportFont& font) {
    QFont f(font.family);
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    return f;
}

int TextFlags(Qt::Alignment align, bool wrap) {
    return static_cast<int>(align) | (wrap ? Qt::TextWordWrap : 0);
}

double TextHeightMm(const QString& text, const ReportFont& font, double width_mm,
                    Qt::Alignment align, bool wrap) {
    const QFontMetricsF metrics(ToQFont(font), &MeasuringDevice());
    const double dots_per_mm = kMeasureDpi / kMmPerInch;
    const QRectF box(0, 0, std::max(width_mm, 0.0) * dots_per_mm, 1e7);
    const QRectF used = metrics.boundingRect(box, TextFlags(align, wrap), text);
    return used.height() / dots_per_mm;
}

double FittingFontSize(const QString& text, const ReportFont& font, const QSizeF& box_mm,
                       Qt::Alignment align, bool wrap) {
    const double dots_per_mm = kMeasureDpi / kMmPerInch;
    const QRectF box(0, 0, std::max(box_mm.width(), 0.0) * dots_per_mm, 1e7);
    const auto fits = [&](double size) {
        ReportFont trial = font;
        trial.size = size;
        const QFontMetricsF metrics(ToQFont(trial), &MeasuringDevice());
        const QRectF used = metrics.boundingRect(box, TextFlags(align, wrap), text);
        return used.width() <= box.width() + 0.5 &&
               used.height() <= box_mm.height() * dots_per_mm + 0.5;
    };
    double size = font.size;
    // Steps of a twentieth keep the text as large as it can be; a label's
    // text takes a few steps at most.
    while (size > kSmallestFitSize && !fits(size)) {
        size = std::max(kSmallestFitSize, size * 0.95);
    }
    return size;
}

}  // namespace Kerfmate
