/*
 * Turns a canvas font description into a QFont. A positive height is treated as the whole cell:
 * the em size is estimated from a per-family cell-to-em ratio, measured once at a 1000-pixel probe
 * and cached, then stepped down until Qt's integer metrics fit. The style bits map one to one onto
 * bold, italic, underline and strike-out.
 */
#include "qt_font.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <algorithm>
#include <cmath>

namespace Kerfmate {

namespace {

// The cell height (ascent plus descent) of a family per pixel of em size.
double CellPerEm(const QString& family) {
    // Function-static and keyed by family name, so each family is measured only once; later calls
    // return the stored ratio.
    static QHash<QString, double> cache;
    const auto found = cache.constFind(family);
    if (found != cache.constEnd()) {
        return *found;
    }
    constexpr int kProbe = 1000;
    QFont probe(family);
    probe.setPixelSize(kProbe);
    const double height = QFontMetricsF(probe).height();
    // A family whose metrics report no height gets ratio 1, so ToQFont uses the asked height as
    // the em size and never divides by zero.
    const double ratio = height > 0 ? height / kProbe : 1.0;
    cache.insert(family, ratio);
    return ratio;
}

}  // namespace

QFont ToQFont(const Vardel::CanvasFont& font) {
    const QString family = QString::fromStdString(font.name);
    QFont result(family);
    if (font.height > 0) {
        // The largest em size whose cell is not taller than asked.
        int em = std::max(1, static_cast<int>(std::lround(font.height / CellPerEm(family))));
        result.setPixelSize(em);
        // Rounding in the integer metrics can make the estimate overshoot, so the em size drops
        // one pixel at a time until the cell fits, but never below 1.
        while (em > 1 && QFontMetrics(result).height() > font.height) {
            result.setPixelSize(--em);
        }
    } else if (font.height < 0) {
        result.setPixelSize(-font.height);
    }
    result.setBold((font.style & Vardel::font_bold) != 0);
    result.setItalic((font.style & Vardel::font_italic) != 0);
    result.setUnderline((font.style & Vardel::font_underline) != 0);
    result.setStrikeOut((font.style & Vardel::font_strike_out) != 0);
    return result;
}

}  // namespace Kerfmate
