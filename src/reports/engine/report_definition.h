#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "expression.h"

// What a report template describes: the page, the bands and the objects on
// them. Lengths are millimetres, font sizes points. The template files hold
// the same in XML (template_reader.h).

namespace Kerfmate {

struct ReportFont {
    QString family = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// The sides of an object that carry a frame line.
enum ReportFrameSide { kFrameLeft = 1, kFrameTop = 2, kFrameRight = 4, kFrameBottom = 8 };
inline constexpr int kFrameAll = kFrameLeft | kFrameTop | kFrameRight | kFrameBottom;

// A change of look while a condition holds ("red and larger when ...").
struct ReportHighlight {
    Expression condition;
    std::optional<QColor> color;
    std::optional<double> size;
    std::optional<bool> bold;
    std::optional<QColor> fill;
};

// The symbol of a barcode object.
enum class BarcodeKind { Code128, Qr };

struct ReportObject {
    enum class Kind { Text, Picture, Line, Frame, Barcode };

    Kind kind = Kind::Text;
    QRectF rect;          // relative to the band's top-left
    int source_line = 0;  // line in the template file, for messages
    Expression visible;   // empty: always shown
    // Text.
    TextTemplate text;
    ReportFont font;
    QColor color = Qt::black;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = true;
    bool stretch = false;  // grows downwards to hold all its lines
    bool shrink = false;   // its font gets smaller until the whole text fits
    std::optional<ReportHighlight> highlight;
    // Frames of texts and pictures; the outline of a Frame, the stroke of a Line.
    int frame = 0;  // ReportFrameSide bits (a Frame object always has all)
    double line_width = 0.2;
    QColor line_color = Qt::black;
    QColor fill;  // invalid: none
    // Picture: an expression giving the picture's bytes (a blob field).
    Expression source;
    bool keep_aspect = true;  // centred in the rectangle at its own proportions
    // Barcode: `source` gives the data, printed under the bars in the
    // object's font when human_text is set.
    BarcodeKind barcode = BarcodeKind::Code128;
    bool human_text = true;
};

// A band: a strip of the page, printed once (title, summary), on every page
// (page header and footer), or once per row of a dataset (data).
struct ReportBand {
    enum class Kind { Title, PageHeader, PageFooter, Summary, Data, Header, Footer, Group };

    Kind kind = Kind::Title;
    double height = 0;
    int source_line = 0;
    Expression visible;  // empty: always printed
    std::vector<ReportObject> objects;

    // PageHeader: printed on the first page of the report too.
    bool first_page = true;
    // Header: printed again at the top of every page and column its rows go on to.
    bool reprint = false;

    // Data: the dataset, and for a detail band the link to its master: the
    // rows whose detail_field equals the master's master_field.
    QString dataset;
    QString master_field;
    QString detail_field;
    // Data: every row but the first starts a new page; Group: every group
    // but the first does.
    bool new_page = false;
    // Data: column captions before the first row, a band after the last row,
    // and the detail bands printed under each row. Group: its footer.
    std::vector<ReportBand> header;  // at most one
    std::vector<ReportBand> footer;  // at most one
    std::vector<ReportBand> details;

    // Group: printed whenever the condition's value changes from one row to
    // the next; `inner` is the group or data band it encloses (exactly one).
    Expression condition;
    std::vector<ReportBand> inner;
};

struct ReportPage {
    double width = 210;  // A4 portrait
    double height = 297;
    double left = 10;
    double top = 10;
    double right = 10;
    double bottom = 10;
    int columns = 1;  // the data bands flow down one column, then the next
    double column_gap = 0;

    double PrintWidth() const { return width - left - right; }
    double ColumnWidth() const { return (PrintWidth() - column_gap * (columns - 1)) / columns; }
};

struct ReportDefinition {
    QString name;
    ReportPage page;
    std::optional<ReportBand> title;
    std::optional<ReportBand> page_header;
    std::optional<ReportBand> page_footer;
    std::vector<ReportBand> body;  // data and group bands, in order
    std::optional<ReportBand> summary;
};

}  // namespace Kerfmate
