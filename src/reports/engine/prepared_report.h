#pragma once

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

#include "report_definition.h"

namespace Kerfmate {

// One thing drawn on a prepared page, with every expression already worked
// out. Rectangles are millimetres from the page's top-left corner.
struct PreparedItem {
    ReportObject::Kind kind = ReportObject::Kind::Text;
    QRectF rect;
    QString text;  // may hold TotalPagesMark(); ItemText() fills it in
    ReportFont font;
    QColor color = Qt::black;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = true;
    int frame = 0;
    double line_width = 0.2;
    QColor line_color = Qt::black;
    QColor fill;
    QByteArray picture;  // the picture file's bytes (BMP, PNG, ...)
    bool keep_aspect = true;
    BarcodeKind barcode = BarcodeKind::Code128;  // a barcode's symbol; its data is `text`
    bool human_text = true;
};

struct PreparedPage {
    QSizeF size;  // millimetres
    std::vector<PreparedItem> items;
};

// The pages of a prepared report, ready to be shown, printed or written.
class PreparedReport {
public:
    // Stands for [TotalPages#] until every page is known.
    static QString TotalPagesMark();
    // Space between a text and the sides of its object, millimetres.
    static constexpr double kTextPadding = 0.5;

    std::vector<PreparedPage> pages;

    int PageCount() const { return static_cast<int>(pages.size()); }
    // The text as printed, with the number of pages filled in.
    QString ItemText(const PreparedItem& item) const;
    // The texts of a page in the order they were laid out.
    QStringList PageTexts(int page) const;
    // The data of the barcodes of a page in the order they were laid out.
    QStringList PageBarcodes(int page) const;
    // The first text item of a page that contains the text; null when none.
    const PreparedItem* FindText(int page, const QString& text) const;
};

}  // namespace Kerfmate
