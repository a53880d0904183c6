/*
 * Chooses the paper for labels and turns a label template into a layout for it. LabelFormat
 * carries the paper kind, the custom size and the QR switch. LabelFormatNamed parses it from a
 * name, and ReadLabelFormat and WriteLabelFormat keep it in QSettings; LabelFormatProblem checks
 * custom sizes for the first two. LabelLayout copies the template, can switch its barcodes to QR,
 * and for roll paper rebuilds it as one scaled label band printed a page at a time.
 */
#include "label_format.h"

#include <algorithm>

namespace Kerfmate {

namespace {

// The printer's margin around a roll label, millimetres.
constexpr double kRollMargin = 1.5;

const char* const kPaperKey = "labels/paper";
const char* const kWidthKey = "labels/width";
const char* const kHeightKey = "labels/height";
const char* const kQrKey = "labels/qr";

// The band that prints one label: the innermost data band of the body.
const ReportBand* LabelBand(const ReportDefinition& sheet) {
    // Only the first inner band of each group is followed, and the first top-level band that ends
    // in a data band wins; a body with none gives null.
    for (const ReportBand& band : sheet.body) {
        const ReportBand* b = &band;
        while (b->kind == ReportBand::Kind::Group && !b->inner.empty()) {
            b = &b->inner.front();
        }
        if (b->kind == ReportBand::Kind::Data) {
            return b;
        }
    }
    return nullptr;
}

// Every barcode in the bands and in all their header, footer, detail and inner bands, at any
// depth, becomes a QR code.
void UseQr(std::vector<ReportBand>& bands) {
    for (ReportBand& band : bands) {
        for (ReportObject& object : band.objects) {
            if (object.kind == ReportObject::Kind::Barcode) {
                object.barcode = BarcodeKind::Qr;
            }
        }
        UseQr(band.header);
        UseQr(band.footer);
        UseQr(band.details);
        UseQr(band.inner);
    }
}

}  // namespace

QSizeF LabelFormat::LabelSize() const {
    switch (paper) {
        case LabelPaper::SheetA4:
            return {210, 297};
        case LabelPaper::Roll58x40:
            return {58, 40};
        case LabelPaper::Roll100x70:
            return {100, 70};
        case LabelPaper::Custom:
            return {custom_width, custom_height};
    }
    // A paper value outside the enumerators falls back to the A4 size.
    return {210, 297};
}

QString LabelFormatProblem(const LabelFormat& format) {
    // Preset papers always pass; only a custom width and height are checked, both ends of the
    // range included.
    if (format.paper != LabelPaper::Custom) {
        return {};
    }
    const auto in_range = [](double v) { return v >= kSmallestLabel && v <= kLargestLabel; };
    if (!in_range(format.custom_width) || !in_range(format.custom_height)) {
        return QStringLiteral("Ширина и высота наклейки должны быть от %1 до %2 мм.")
            .arg(kSmallestLabel)
            .arg(kLargestLabel);
    }
    return {};
}

std::optional<LabelFormat> LabelFormatNamed(const QString& name) {
    LabelFormat format;
    const QString text = name.trimmed().toLower();
    if (text == QLatin1String("a4")) {
        return format;
    }
    if (text == QLatin1String("58x40")) {
        format.paper = LabelPaper::Roll58x40;
        return format;
    }
    if (text == QLatin1String("100x70")) {
        format.paper = LabelPaper::Roll100x70;
        return format;
    }
    const QStringList sides = text.split(QLatin1Char('x'));
    bool width_ok = false;
    bool height_ok = false;
    if (sides.size() == 2) {
        format.paper = LabelPaper::Custom;
        format.custom_width = sides[0].toDouble(&width_ok);
        format.custom_height = sides[1].toDouble(&height_ok);
    }
    if (!width_ok || !height_ok || !LabelFormatProblem(format).isEmpty()) {
        return std::nullopt;
    }
    return format;
}

ReportDefinition LabelLayout(const ReportDefinition& sheet, const LabelFormat& format) {
    ReportDefinition layout = sheet;
    if (format.qr) {
        UseQr(layout.body);
    }
    const ReportBand* label = LabelBand(layout);
    // Sheet paper, or a template without a data band, keeps the template's own layout apart from
    // the QR switch.
    if (!format.IsRoll() || label == nullptr) {
        return layout;
    }
    // The label as the template draws it: what its objects cover, frames
    // left out (the roll's label is the frame).
    ReportBand band = *label;
    band.objects.clear();
    QRectF covered;
    for (const ReportObject& object : label->objects) {
        if (object.kind != ReportObject::Kind::Frame && object.kind != ReportObject::Kind::Line) {
            covered = covered.isNull() ? object.rect : covered.united(object.rect);
        }
    }
    const QSizeF size = format.LabelSize();
    ReportDefinition roll;
    roll.name = sheet.name;
    roll.page.width = size.width();
    roll.page.height = size.height();
    // Every margin is kRollMargin, so the usable height is the paper height less 3 mm, which is 37
    // mm on 58x40 paper.
    roll.page.left = roll.page.right = roll.page.top = roll.page.bottom = kRollMargin;
    const double width = roll.page.PrintWidth();
    const double height = size.height() - 2 * kRollMargin;
    // With nothing covered there is nothing to scale, and the roll layout has no body.
    if (covered.width() <= 0 || covered.height() <= 0) {
        return roll;
    }
    // Each axis scales on its own to fill the label, while fonts use the smaller factor. For
    // example, a covered area of 100 by 50 mm on a 55 by 37 mm area gives sx 0.55, sy 0.74 and
    // fonts at 0.55 of their size.
    const double sx = width / covered.width();
    const double sy = height / covered.height();
    const double font_scale = std::min(sx, sy);
    for (ReportObject object : label->objects) {
        if (object.kind == ReportObject::Kind::Frame || object.kind == ReportObject::Kind::Line) {
            continue;
        }
        const QRectF r = object.rect;
        // Positions are shifted so the covered area's top-left corner becomes the band origin,
        // then scaled.
        object.rect = QRectF((r.x() - covered.x()) * sx, (r.y() - covered.y()) * sy, r.width() * sx,
                             r.height() * sy);
        object.font.size *= font_scale;
        object.frame = 0;
        object.stretch = false;  // one label a page: the text shrinks instead
        object.shrink = true;
        // A highlight with its own size scales with the font.
        if (object.highlight && object.highlight->size) {
            *object.highlight->size *= font_scale;
        }
        band.objects.push_back(std::move(object));
    }
    // The band fills the usable height and starts a new page, and its header, footer and detail
    // bands are dropped, so each data row prints as one label page. The template's title, page
    // bands and summary are not carried over.
    band.height = height;
    band.new_page = true;
    band.header.clear();
    band.footer.clear();
    band.details.clear();
    roll.body.push_back(std::move(band));
    return roll;
}

LabelFormat ReadLabelFormat(QSettings& settings) {
    LabelFormat format;
    // A stored paper outside the enumerators gives the default format and the other keys are
    // ignored; an invalid custom size also resets everything, the QR switch included.
    const int paper = settings.value(kPaperKey, 0).toInt();
    if (paper < 0 || paper > static_cast<int>(LabelPaper::Custom)) {
        return format;
    }
    format.paper = static_cast<LabelPaper>(paper);
    format.custom_width = settings.value(kWidthKey, format.custom_width).toDouble();
    format.custom_height = settings.value(kHeightKey, format.custom_height).toDouble();
    format.qr = settings.value(kQrKey, false).toBool();
    if (!LabelFormatProblem(format).isEmpty()) {
        return LabelFormat{};
    }
    return format;
}

void WriteLabelFormat(QSettings& settings, const LabelFormat& format) {
    settings.setValue(kPaperKey, static_cast<int>(format.paper));
    settings.setValue(kWidthKey, format.custom_width);
    settings.setValue(kHeightKey, format.custom_height);
    settings.setValue(kQrKey, format.qr);
    // sync writes the values out at once.
    settings.sync();
}

}  // namespace Kerfmate
