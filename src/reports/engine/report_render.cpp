/*
 * Paints prepared pages with QPainter on printers, PDF writers or images. RenderPages sets each
 * page's paper and calls RenderPage, which turns millimetres into device dots through Scale. It
 * draws items in list order, so later items cover earlier ones. DrawItem paints the fill, then the
 * content, then the frame on top. WritePdf first checks that the file can be created, then hands
 * it to QPdfWriter and RenderPages.
 */
#include "report_render.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "barcode.h"
#include "report_error.h"
#include "report_text.h"

namespace Kerfmate {

namespace {

using ObjectKind = ReportObject::Kind;

// Millimetres of the page to the device's dots.
struct Scale {
    // Dots per millimetre across the page. It also scales line widths and barcodes, so pens keep
    // the same thickness in both directions.
    double x;
    double y;
    // At 600 dpi one millimetre is 600 / 25.4 ≈ 23.6 dots, so a rectangle 10 mm wide becomes about
    // 236 dots wide.
    QRectF operator()(const QRectF& r) const {
        return QRectF(r.x() * x, r.y() * y, r.width() * x, r.height() * y);
    }
};

void DrawFrame(QPainter& painter, const PreparedItem& item, const QRectF& r, const Scale& s) {
    // With no sides set, or a zero or negative width, nothing is drawn.
    if (item.frame == 0 || item.line_width <= 0) {
        return;
    }
    QPen pen(item.line_color, item.line_width * s.x);
    // Square caps stretch each side by half the pen width, so adjoining sides meet at the corners.
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    if (item.frame & kFrameLeft) {
        painter.drawLine(r.topLeft(), r.bottomLeft());
    }
    if (item.frame & kFrameTop) {
        painter.drawLine(r.topLeft(), r.topRight());
    }
    if (item.frame & kFrameRight) {
        painter.drawLine(r.topRight(), r.bottomRight());
    }
    if (item.frame & kFrameBottom) {
        painter.drawLine(r.bottomLeft(), r.bottomRight());
    }
}

void DrawItem(const PreparedReport& report, const PreparedItem& item, QPainter& painter,
              const Scale& s) {
    const QRectF r = s(item.rect);
    // A line has no area to fill. A Frame object gets its inside painted here, since its own case
    // draws nothing.
    if (item.fill.isValid() && item.kind != ObjectKind::Line) {
        painter.fillRect(r, item.fill);
    }
    switch (item.kind) {
        case ObjectKind::Text: {
            painter.setFont(ToQFont(item.font));
            painter.setPen(item.color);
            const double pad = PreparedReport::kTextPadding;
            // 0.5 mm comes off the left and right, in millimetres before scaling. Top and bottom
            // keep no padding.
            painter.drawText(s(item.rect.adjusted(pad, 0, -pad, 0)),
                             TextFlags(item.align, item.wrap), report.ItemText(item));
            break;
        }
        case ObjectKind::Picture:
            if (!item.picture.isEmpty()) {
                // Bytes that fail to decode give a null image.
                painter.drawImage(r, QImage::fromData(item.picture));
            }
            break;
        case ObjectKind::Line: {
            QPen pen(item.line_color, item.line_width * s.x);
            // Flat caps end the stroke exactly at the end points.
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            // The line runs from the top-left to the bottom-right corner, so a zero height gives a
            // horizontal line. Returning here skips DrawFrame for lines.
            painter.drawLine(r.topLeft(), r.bottomRight());
            return;
        }
        case ObjectKind::Barcode:
            PaintBarcode(painter, r, s.x, item.text, item.barcode, item.human_text, item.font);
            break;
        case ObjectKind::Frame:
            break;
    }
    DrawFrame(painter, item, r, s);
}

}  // namespace

QPageLayout PaperLayout(const QSizeF& size) {
    // A square page counts as portrait.
    const bool landscape = size.width() > size.height();
    // QPageSize always gets the narrower side as width, and the orientation turns the sheet: a
    // 297×210 page becomes a 210×297 size marked Landscape.
    const QSizeF portrait = landscape ? size.transposed() : size;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void RenderPage(const PreparedReport& report, int page, QPainter& painter) {
    if (page < 0 || page >= report.PageCount()) {
        return;
    }
    const QPaintDevice* device = painter.device();
    // Logical dots per inch divided by 25.4 gives dots per millimetre.
    const Scale s{device->logicalDpiX() / 25.4, device->logicalDpiY() / 25.4};
    // save and restore leave the caller's pen, font and render hints as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const PreparedItem& item : report.pages[static_cast<std::size_t>(page)].items) {
        DrawItem(report, item, painter, s);
    }
    painter.restore();
}

void RenderPages(const PreparedReport& report, QPagedPaintDevice& device, bool page_sizes) {
    // An empty report never begins a painter, so no print job or file is started.
    if (report.PageCount() == 0) {
        return;
    }
    if (page_sizes) {
        // The first page's paper must be set before begin(). Later pages set theirs before
        // newPage().
        device.setPageLayout(PaperLayout(report.pages.front().size));
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        throw ReportError(QStringLiteral("Не удается начать печать отчета."));
    }
    for (int i = 0; i < report.PageCount(); ++i) {
        if (i > 0) {
            if (page_sizes) {
                device.setPageLayout(PaperLayout(report.pages[static_cast<std::size_t>(i)].size));
            }
            // A new page is started only between pages, so no blank page trails the last one.
            device.newPage();
        }
        RenderPage(report, i, painter);
    }
    painter.end();
}

void WritePdf(const PreparedReport& report, const QString& path, const QString& title) {
    // Native separators are used only in the message shown to the user.
    const QString shown = QDir::toNativeSeparators(path);
    {
        // The PDF writer says nothing when it cannot make the file.
        QFile probe(path);
        // Opening for writing creates or empties the file. The probe closes at the end of this
        // scope, before the writer opens the same path.
        if (!probe.open(QIODevice::WriteOnly)) {
            throw ReportError(QStringLiteral("Не удается записать файл \"%1\": %2")
                                  .arg(shown, probe.errorString()));
        }
    }
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Brivex Раскрой 2.0"));
    // At this resolution a millimetre is about 23.6 dots in Scale.
    writer.setResolution(600);
    // page_sizes defaults to true, so each page gets its own paper in the file.
    RenderPages(report, writer);
}

}  // namespace Kerfmate
