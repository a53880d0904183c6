#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

#include "report_definition.h"

namespace Kerfmate {

// The font of a report text; the painter's device turns its points into dots.
QFont ToQFont(const ReportFont& font);

// The drawing flags of a report text.
int TextFlags(Qt::Alignment align, bool wrap);

// The height in millimetres the text takes in a box of the given width,
// measured as a printer at high resolution lays it out.
double TextHeightMm(const QString& text, const ReportFont& font, double width_mm,
                    Qt::Alignment align, bool wrap);

// The largest font size, at most the font's own, at which the whole text fits
// a box of the given size, measured as above; never below kSmallestFitSize.
inline constexpr double kSmallestFitSize = 3;
double FittingFontSize(const QString& text, const ReportFont& font, const QSizeF& box_mm,
                       Qt::Alignment align, bool wrap);

}  // namespace Kerfmate
