#include "barcode.h"

#include <zint.h>

#include <QByteArray>
#include <algorithm>
#include <memory>

#include "report_text.h"

namespace Kerfmate {

namespace {

// The light margins a reader needs on each side, in modules.
double QuietZone(BarcodeKind kind) {
    return kind == BarcodeKind::Qr ? 4 : 10;
}

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

}  // namespace

BarcodeSymbol EncodeBarcode(const QString& data, BarcodeKind kind) {
    BarcodeSymbol result;
    if (data.isEmpty()) {
        result.error = QStringLiteral("нет данных");
        return result;
    }
    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        result.error = QStringLiteral("нет памяти");
        return result;
    }
    symbol->symbology = kind == BarcodeKind::Qr ? BARCODE_QRCODE : BARCODE_CODE128;
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;  // the text is drawn by us, shrunk to fit
    symbol->whitespace_width = 0;
    symbol->border_width = 0;
    symbol->scale = 1;
    const QByteArray bytes = data.toUtf8();
    const int encoded =
        ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                        static_cast<int>(bytes.size()));
    if (encoded >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR ||
        symbol->vector == nullptr) {
        result.error = QString::fromUtf8(symbol->errtxt);
        if (result.error.isEmpty()) {
            result.error = QStringLiteral("данные не кодируются");
        }
        return result;
    }
    // The narrowest dark rectangle is one module wide: every Code 128 symbol
    // ends in bars of one module, every QR code has lone modules.
    const zint_vector& vector = *symbol->vector;
    double unit = vector.width;
    for (const zint_vector_rect* r = vector.rectangles; r != nullptr; r = r->next) {
        if (r->width > 0) {
            unit = std::min(unit, static_cast<double>(r->width));
        }
    }
    if (unit <= 0) {
        result.error = QStringLiteral("данные не кодируются");
        return result;
    }
    result.width = vector.width / unit;
    result.height = vector.height / unit;
    for (const zint_vector_rect* r = vector.rectangles; r != nullptr; r = r->next) {
        if (r->colour == -1 || r->colour == 7) {  // the foreground, or black
            result.bars.emplace_back(r->x / unit, r->y / unit, r->width / unit, r->height / unit);
        }
    }
    return result;
}

void PaintBarcode(QPainter& painter, const QRectF& box, double dots_per_mm, const QString& data,
                  BarcodeKind kind, bool human_text, const ReportFont& font) {
    const BarcodeSymbol symbol = EncodeBarcode(data, kind);
    QRectF bars_box = box;
    if (human_text || !symbol.Ok()) {
        // The text takes at most a third of the box, and at least enough
        // room for its smallest size.
        const QSizeF box_mm(box.width() / dots_per_mm, box.height() / dots_per_mm / 3);
        ReportFont shown = font;
        shown.size = FittingFontSize(data, font, box_mm, Qt::AlignHCenter, false);
        painter.setFont(ToQFont(shown));
        painter.setPen(Qt::black);
        const double text_height = std::min(
            box.height(),
            TextHeightMm(data, shown, box_mm.width(), Qt::AlignHCenter, false) * dots_per_mm);
        const QRectF text_box(box.left(), box.bottom() - text_height, box.width(), text_height);
        painter.drawText(text_box, TextFlags(Qt::AlignHCenter | Qt::AlignBottom, false), data);
        bars_box.setBottom(text_box.top());
    }
    if (!symbol.Ok() || bars_box.height() <= 0) {
        return;
    }
    const double quiet = QuietZone(kind);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (kind == BarcodeKind::Qr) {
        // Square modules, as large as the box allows, centred.
        const double side = std::min(bars_box.width(), bars_box.height());
        const double module = side / (symbol.width + 2 * quiet);
        const QPointF origin(bars_box.center().x() - symbol.width * module / 2,
                             bars_box.center().y() - symbol.height * module / 2);
        for (const QRectF& r : symbol.bars) {
            painter.drawRect(QRectF(origin.x() + r.x() * module, origin.y() + r.y() * module,
                                    r.width() * module, r.height() * module));
        }
    } else {
        // The bars run the box's whole height, the modules as wide as the
        // width allows.
        const double module = bars_box.width() / (symbol.width + 2 * quiet);
        const double left = bars_box.left() + quiet * module;
        for (const QRectF& r : symbol.bars) {
            painter.drawRect(QRectF(left + r.x() * module, bars_box.top(), r.width() * module,
                                    bars_box.height()));
        }
    }
    painter.restore();
}

}  // namespace Kerfmate
