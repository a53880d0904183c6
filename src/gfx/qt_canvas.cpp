/*
 * Adapts the Vardel canvas drawing calls to Qt. QtCanvas draws through a given QPainter with the
 * canvas's pen, brush and font fields, converting colours stored as 0x00BBGGRR. ImageCanvas owns a
 * white RGB32 QImage together with the painter that draws on it; NewPicture returns one, and
 * CopyPicture reads one back. ImageSurface comes first among the bases, so its painter exists and
 * has begun on the image before QtCanvas stores a reference to it. TakeImage ends the painting and
 * returns the image.
 */
#include "qt_canvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPalette>
#include <QString>

#include "colors.h"
#include "qt_font.h"

namespace Kerfmate {

using Vardel::BrushStyle;
using Vardel::PenStyle;

// Red is the low byte: for example, 0x0080FF gives QColor(255, 128, 0).
QColor ToQColor(int32_t color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

int32_t FromQColor(const QColor& color) {
    return Vardel::MakeColor(color.red(), color.green(), color.blue());
}

namespace {

// clear, and any style not listed, give no brush.
QBrush ToQBrush(const Vardel::CanvasBrush& brush) {
    const QColor color = ToQColor(brush.color);
    switch (brush.style) {
        case BrushStyle::solid:
            return QBrush(color, Qt::SolidPattern);
        case BrushStyle::backward_diagonal:
            return QBrush(color, Qt::BDiagPattern);
        case BrushStyle::diagonal_cross:
            return QBrush(color, Qt::DiagCrossPattern);
        case BrushStyle::clear:
            break;
    }
    return QBrush(Qt::NoBrush);
}

}  // namespace

QtCanvas::QtCanvas(QPainter& painter) : painter_(painter) {}

// Falls back to kDefaultDpi when the painter has no device or the device reports a DPI of zero or
// less.
int32_t QtCanvas::Dpi() const {
    const QPaintDevice* device = painter_.device();
    return device != nullptr && device->logicalDpiY() > 0 ? device->logicalDpiY()
                                                          : Vardel::kDefaultDpi;
}

// Reads the application palette, so a QGuiApplication must exist.
int32_t QtCanvas::DialogColor() const {
    return FromQColor(QGuiApplication::palette().color(QPalette::Window));
}

void QtCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // Right and bottom are exclusive, so an empty or inverted rectangle, or an inactive painter,
    // draws nothing. save and restore keep the caller's painter state.
    if (!painter_.isActive() || right <= left || bottom <= top) {
        return;
    }
    painter_.save();
    // With antialiasing off, fills land on whole pixels and the outline bands do not blur.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    // Hatched brushes leave the pixels between their lines as they were.
    painter_.setBackgroundMode(Qt::TransparentMode);
    const QRect area(left, top, right - left, bottom - top);
    if (brush.style != BrushStyle::clear) {
        painter_.fillRect(area, ToQBrush(brush));
    }
    if (pen.style != PenStyle::clear && pen.width > 0) {
        // A 1-pixel outline covers the outermost pixels of the rectangle; a
        // wider pen grows around them, inwards first, so that neighbouring
        // regions keep the kerf between them visible.
        const int w = pen.width;
        // For example, with w = 2, outward is 0 and inward is 1. With w = 3 and left 10, right 20,
        // outward and inward are both 1, so l = 9 and r = 18. The top band then covers columns 9
        // to 20, and span_x is 18 + 3 - 9 = 12.
        const int outward = (w - 1) / 2;
        const int inward = (w - 1) - outward;
        const QColor color = ToQColor(pen.color);
        const int l = left - outward;
        const int t = top - outward;
        const int r = right - 1 - inward;  // first column of the right band
        const int b = bottom - 1 - inward;
        // The spans run from l through r + w - 1, so the horizontal and vertical bands meet at the
        // corners.
        const int span_x = r + w - l;
        const int span_y = b + w - t;
        painter_.fillRect(QRect(l, t, span_x, w), color);
        painter_.fillRect(QRect(l, b, span_x, w), color);
        painter_.fillRect(QRect(l, t, w, span_y), color);
        painter_.fillRect(QRect(r, t, w, span_y), color);
    }
    painter_.restore();
}

void QtCanvas::WriteText(int32_t x, int32_t y, const std::string& text, bool upwards) {
    if (!painter_.isActive() || text.empty()) {
        return;
    }
    const QString q = QString::fromStdString(text);
    const QFont qfont = ToQFont(font);
    const QFontMetrics metrics(qfont, painter_.device());
    painter_.save();
    painter_.translate(x, y);
    if (upwards) {
        painter_.rotate(-90);
    }
    // A solid brush paints a box the size of the text's advance and height behind it. Since the
    // box is drawn after the rotation, upward text gets an upward box too.
    if (brush.style == BrushStyle::solid) {
        painter_.fillRect(QRect(0, 0, metrics.horizontalAdvance(q), metrics.height()),
                          ToQColor(brush.color));
    }
    painter_.setFont(qfont);
    painter_.setPen(ToQColor(font.color));
    // Drawing at the ascent puts the top of the text, not its baseline, at (x, y). After the -90
    // degree rotation the text runs upwards from that point.
    painter_.drawText(0, metrics.ascent(), q);
    painter_.restore();
}

void QtCanvas::TextOut(int32_t x, int32_t y, const std::string& text) {
    WriteText(x, y, text, false);
}

void QtCanvas::TextOutUp(int32_t x, int32_t y, const std::string& text) {
    WriteText(x, y, text, true);
}

// Measures on the painter's device, so the sizes match the DPI used for drawing; without a device
// it uses QFontMetrics without one.
Vardel::TextSize QtCanvas::TextExtent(const std::string& text) {
    const QFont qfont = ToQFont(font);
    const QFontMetrics metrics =
        painter_.device() != nullptr ? QFontMetrics(qfont, painter_.device()) : QFontMetrics(qfont);
    return Vardel::TextSize{metrics.horizontalAdvance(QString::fromStdString(text)),
                            metrics.height()};
}

void QtCanvas::InvertRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (!painter_.isActive() || right <= left || bottom <= top) {
        return;
    }
    painter_.save();
    // Difference with white gives 255 - d, the same as d xor 255, and keeps
    // the image opaque.
    painter_.setCompositionMode(QPainter::CompositionMode_Difference);
    painter_.fillRect(QRect(left, top, right - left, bottom - top), Qt::white);
    painter_.restore();
}

// This always returns an ImageCanvas, which is the only kind CopyPicture draws from.
std::unique_ptr<Vardel::Canvas> QtCanvas::NewPicture(int32_t width, int32_t height) {
    return std::make_unique<ImageCanvas>(width, height);
}

void QtCanvas::CopyPicture(Vardel::Canvas& picture, const Vardel::CanvasRect& source, int32_t x,
                           int32_t y) {
    // Any other kind of Canvas is ignored without a message.
    auto* image_canvas = dynamic_cast<ImageCanvas*>(&picture);
    if (image_canvas == nullptr || !painter_.isActive()) {
        return;
    }
    painter_.drawImage(QPoint(x, y), image_canvas->Image(),
                       QRect(source.left, source.top, source.Width(), source.Height()));
}

namespace detail {

ImageSurface::ImageSurface(int32_t width, int32_t height)
    : image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32) {
    if (!image.isNull()) {
        image.fill(Qt::white);
        surface_painter.begin(&image);
    }
}

}  // namespace detail

ImageCanvas::ImageCanvas(int32_t width, int32_t height)
    : detail::ImageSurface(width, height), QtCanvas(surface_painter) {}

// The painter ends here, before the base ImageSurface and its image are destroyed.
ImageCanvas::~ImageCanvas() {
    if (surface_painter.isActive()) {
        surface_painter.end();
    }
}

// Ending the painter completes the drawing before the image is returned. Drawing calls after this
// find the painter inactive and do nothing.
QImage ImageCanvas::TakeImage() {
    if (surface_painter.isActive()) {
        surface_painter.end();
    }
    return image;
}

}  // namespace Kerfmate
