#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>
#include <vector>

#include "report_definition.h"

// Barcodes for labels, made by libzint and drawn as filled rectangles, so
// that a PDF or a printer gets them as sharp vectors at any size.

namespace Kerfmate {

// A symbol as libzint lays it out: its dark modules in units of one module,
// and the size of the whole symbol without its quiet zone.
struct BarcodeSymbol {
    double width = 0;
    double height = 0;
    std::vector<QRectF> bars;
    QString error;  // why the data could not be encoded; empty when it could

    bool Ok() const { return error.isEmpty() && !bars.empty(); }
};

BarcodeSymbol EncodeBarcode(const QString& data, BarcodeKind kind);

// Draws the data's symbol into the box (in the painter's units, `dots_per_mm`
// of them to a millimetre), with its quiet zone inside the box, and the data
// in plain text under it when `human_text` is set, at the font's size or
// smaller so that it fits the width. Data that cannot be encoded is printed
// as text only.
void PaintBarcode(QPainter& painter, const QRectF& box, double dots_per_mm, const QString& data,
                  BarcodeKind kind, bool human_text, const ReportFont& font);

}  // namespace Kerfmate
