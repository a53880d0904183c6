/*
 * Parses report template XML into a ReportDefinition in one pass of a QXmlStreamReader and rejects
 * anything the format does not define. Read walks the children of <report> and hands each band
 * element to ReadBand. ReadBand reads the band's attributes, its objects through ReadObject and
 * its nested bands through itself, so the reader's position is the only state passed between
 * methods. Each reading method starts on a start element and returns with the reader on that
 * element's end element. Every problem throws through Fail, which names the source and the current
 * line.
 */
#include "template_reader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>
#include <initializer_list>

#include "report_error.h"

namespace Kerfmate {

namespace {

using Kind = ReportBand::Kind;

// How deep bands may nest in one another (a detail band in its master, a
// group in a group). Reading and laying out go one level deeper for each.
constexpr int kMaxBandNesting = 100;

// The largest length, size or width a template may give, in millimetres
// or points.
constexpr double kMaxNumber = 10000;

class TemplateReader {
public:
    // The reader parses the given bytes itself; source is used only in Fail's message.
    TemplateReader(const QByteArray& xml, const QString& source) : xml_(xml), source_(source) {}

    ReportDefinition Read() {
        // readNextStartElement skips the prolog and comments; false means there is no root
        // element, either because of an XML error or because the document is empty.
        if (!xml_.readNextStartElement()) {
            Fail(xml_.hasError() ? xml_.errorString() : QStringLiteral("файл пуст"));
        }
        if (xml_.name() != QLatin1String("report")) {
            Fail(QStringLiteral("ожидается элемент <report>"));
        }
        // version is accepted but never read; any other attribute on <report> fails.
        CheckAttributes({"name", "version"});
        ReportDefinition report;
        report.name = Attribute("name");
        // Each child reader must consume through its element's end so the next NextChild sees a
        // sibling. Title, page header, page footer and summary may appear once, while data and
        // group bands may repeat and keep their order in body. A second <page> replaces the first.
        while (NextChild()) {
            const QStringView name = xml_.name();
            if (name == QLatin1String("page")) {
                report.page = ReadPage();
            } else if (name == QLatin1String("title")) {
                Single(report.title, Kind::Title);
            } else if (name == QLatin1String("page-header")) {
                Single(report.page_header, Kind::PageHeader);
            } else if (name == QLatin1String("page-footer")) {
                Single(report.page_footer, Kind::PageFooter);
            } else if (name == QLatin1String("summary")) {
                Single(report.summary, Kind::Summary);
            } else if (name == QLatin1String("data")) {
                report.body.push_back(ReadBand(Kind::Data));
            } else if (name == QLatin1String("group")) {
                report.body.push_back(ReadBand(Kind::Group));
            } else {
                UnknownElement();
            }
        }
        // NextChild returned false on </report>. Stepping past it and scanning the rest rejects a
        // second element or stray text after the root, while comments, processing instructions and
        // whitespace are passed over.
        xml_.readNext();
        while (!xml_.atEnd() && !xml_.hasError()) {
            if (xml_.isStartElement() || (xml_.isCharacters() && !xml_.isWhitespace())) {
                Fail(QStringLiteral("после </report> ничего не должно быть"));
            }
            xml_.readNext();
        }
        // The loop also stops on a parse error, which is reported here.
        CheckXml();
        return report;
    }

private:
    // The line is the reader's current one, so callers fail before reading on to keep the message
    // pointing at the offending element.
    [[noreturn]] void Fail(const QString& reason) const {
        throw ReportError(QStringLiteral("Шаблон отчета \"%1\" поврежден: строка %2: %3")
                              .arg(source_)
                              .arg(xml_.lineNumber())
                              .arg(reason));
    }

    void CheckXml() const {
        if (xml_.hasError()) {
            Fail(xml_.errorString());
        }
    }

    [[noreturn]] void UnknownElement() const {
        Fail(QStringLiteral("неизвестный элемент <%1>").arg(xml_.name()));
    }

    // Moves to the next child element of the current one; false at its end.
    // Text between child elements must be blank.
    bool NextChild() {
        // Comments and processing instructions fall through and the loop reads on; character data
        // made only of whitespace is allowed so templates can be indented.
        for (;;) {
            xml_.readNext();
            CheckXml();
            if (xml_.isStartElement()) {
                return true;
            }
            // An end element met here closes the current element, since any child start would have
            // returned first.
            if (xml_.isEndElement() || xml_.atEnd()) {
                return false;
            }
            if (xml_.isCharacters() && !xml_.isWhitespace()) {
                Fail(QStringLiteral("лишний текст \"%1\"").arg(xml_.text().trimmed()));
            }
        }
    }

    // Only names are compared: an allowed attribute may still be absent, and callers read it with
    // a fallback.
    void CheckAttributes(std::initializer_list<const char*> allowed) const {
        for (const QXmlStreamAttribute& a : xml_.attributes()) {
            bool known = false;
            for (const char* name : allowed) {
                known = known || a.name() == QLatin1String(name);
            }
            if (!known) {
                Fail(QStringLiteral("неизвестный атрибут %1 у <%2>").arg(a.name(), xml_.name()));
            }
        }
    }

    bool Has(const char* name) const { return xml_.attributes().hasAttribute(QLatin1String(name)); }

    QString Attribute(const char* name) const {
        return xml_.attributes().value(QLatin1String(name)).toString();
    }

    // Only presence is checked; an empty value passes here and is left to the typed reader.
    QString Required(const char* name) const {
        if (!Has(name)) {
            Fail(QStringLiteral("у <%1> нет атрибута %2").arg(xml_.name(), QLatin1String(name)));
        }
        return Attribute(name);
    }

    // A number from `low` to kMaxNumber; "nan" and "inf" are no numbers here.
    double Number(const char* name, double fallback, double low = 0) const {
        // An absent attribute returns the fallback unchecked, so a fallback outside the range,
        // such as -1 for a band height, comes back as is.
        if (!Has(name)) {
            return fallback;
        }
        bool ok = false;
        const double value = Attribute(name).toDouble(&ok);
        // Example: w="12.5" gives 12.5, w="-1" fails against low 0, and a page width of "15" fails
        // against low 20.
        if (!ok || !std::isfinite(value) || value < low || value > kMaxNumber) {
            Fail(QStringLiteral("%1=\"%2\": ожидается число")
                     .arg(QLatin1String(name), Attribute(name)));
        }
        return value;
    }

    int WholeNumber(const char* name, int fallback, int low) const {
        // The range check is done by Number; this only rejects fractions, so columns="2.5" fails
        // and columns="2.0" gives 2.
        const double value = Number(name, fallback, low);
        if (value != std::floor(value)) {
            Fail(QStringLiteral("%1=\"%2\": ожидается целое число")
                     .arg(QLatin1String(name), Attribute(name)));
        }
        return static_cast<int>(value);
    }

    bool Bool(const char* name, bool fallback) const {
        if (!Has(name)) {
            return fallback;
        }
        const QString value = Attribute(name);
        // Only these four spellings are accepted; "yes" or "True" fail.
        if (value == QLatin1String("true") || value == QLatin1String("1")) {
            return true;
        }
        if (value == QLatin1String("false") || value == QLatin1String("0")) {
            return false;
        }
        Fail(QStringLiteral("%1=\"%2\": ожидается true или false").arg(QLatin1String(name), value));
    }

    QColor Color(const char* name, const QColor& fallback) const {
        if (!Has(name)) {
            return fallback;
        }
        const QColor color = QColor::fromString(Attribute(name));
        if (!color.isValid()) {
            Fail(QStringLiteral("%1=\"%2\": ожидается цвет вида #RRGGBB")
                     .arg(QLatin1String(name), Attribute(name)));
        }
        return color;
    }

    // An absent attribute gives a default Expression. Parse errors are rethrown through Fail so
    // they carry the template source and line.
    Expression Expr(const char* name) const {
        if (!Has(name)) {
            return {};
        }
        try {
            return Expression::Parse(Attribute(name));
        } catch (const ReportError& e) {
            Fail(e.message());
        }
    }

    ReportPage ReadPage() {
        CheckAttributes({"width", "height", "orientation", "left", "top", "right", "bottom",
                         "columns", "column-gap"});
        ReportPage page;
        // Width and height are read as given and swapped afterwards for landscape, so width="210"
        // height="297" orientation="landscape" yields a 297 by 210 page. An absent or empty
        // orientation means portrait.
        page.width = Number("width", page.width, 20);
        page.height = Number("height", page.height, 20);
        const QString orientation = Attribute("orientation");
        if (orientation == QLatin1String("landscape")) {
            std::swap(page.width, page.height);
        } else if (!orientation.isEmpty() && orientation != QLatin1String("portrait")) {
            Fail(QStringLiteral("orientation=\"%1\": ожидается portrait или landscape")
                     .arg(orientation));
        }
        // Margins default to ReportPage's own values; columns defaults to 1 and the gap to 0.
        page.left = Number("left", page.left);
        page.top = Number("top", page.top);
        page.right = Number("right", page.right);
        page.bottom = Number("bottom", page.bottom);
        page.columns = WholeNumber("columns", 1, 1);
        page.column_gap = Number("column-gap", 0);
        // The space left after the margins must be positive both ways, and ColumnWidth must stay
        // positive once columns and gaps share the print width.
        if (page.left + page.right >= page.width || page.top + page.bottom >= page.height ||
            page.ColumnWidth() <= 0) {
            Fail(QStringLiteral("поля и колонки не оставляют места на странице"));
        }
        // <page> takes no children.
        if (NextChild()) {
            UnknownElement();
        }
        return page;
    }

    void Single(std::optional<ReportBand>& band, Kind kind) {
        // A second title, page header, page footer or summary is an error rather than a
        // replacement.
        if (band) {
            Fail(QStringLiteral("второй элемент <%1>").arg(xml_.name()));
        }
        band = ReadBand(kind);
    }

    ReportBand ReadBand(Kind kind) {
        // The depth is checked before this band is counted, so a top-level band reads at depth 1
        // and the 101st nested level fails. A throw leaves the counter raised, but it also
        // abandons the whole read.
        if (band_depth_ == kMaxBandNesting) {
            Fail(QStringLiteral("слишком глубокая вложенность полос: больше %1 уровней")
                     .arg(kMaxBandNesting));
        }
        ++band_depth_;
        ReportBand band = ReadBandElement(kind);
        --band_depth_;
        return band;
    }

    ReportBand ReadBandElement(Kind kind) {
        ReportBand band;
        band.kind = kind;
        // The line is taken before any child is read, so it is the line of the opening tag.
        band.source_line = static_cast<int>(xml_.lineNumber());
        // The allowed attributes depend on the kind. first-page is allowed only on a page header,
        // reprint only on a header, and dataset with the master/detail pair only on data bands.
        // condition is allowed only on groups, and every other kind takes just height and visible.
        switch (kind) {
            case Kind::PageHeader:
                CheckAttributes({"height", "visible", "first-page"});
                break;
            case Kind::Header:
                CheckAttributes({"height", "visible", "reprint"});
                break;
            case Kind::Data:
                CheckAttributes(
                    {"height", "visible", "dataset", "master-field", "detail-field", "new-page"});
                break;
            case Kind::Group:
                CheckAttributes({"height", "visible", "condition", "new-page"});
                break;
            default:
                CheckAttributes({"height", "visible"});
                break;
        }
        // Every band needs a height. Getting back the impossible -1 means the attribute is absent,
        // so Required fails with its message.
        band.height = Number("height", -1);
        if (band.height < 0) {
            Required("height");
        }
        band.visible = Expr("visible");
        // These are read for every kind; where CheckAttributes forbade the attribute it is absent,
        // so the fallback applies.
        band.first_page = Bool("first-page", true);
        band.reprint = Bool("reprint", false);
        if (kind == Kind::Data) {
            band.dataset = Required("dataset");
            band.master_field = Attribute("master-field");
            band.detail_field = Attribute("detail-field");
            // Master-detail linking needs both fields; an empty value counts as absent.
            if (band.master_field.isEmpty() != band.detail_field.isEmpty()) {
                Fail(QStringLiteral("master-field и detail-field задаются вместе"));
            }
            band.new_page = Bool("new-page", false);
        }
        if (kind == Kind::Group) {
            // Required fails first, so the message is about the missing attribute rather than an
            // empty expression.
            Required("condition");
            band.condition = Expr("condition");
            band.new_page = Bool("new-page", false);
        }
        // Objects, header, footer and nested bands may come in any order; objects keep document
        // order.
        while (NextChild()) {
            const QStringView name = xml_.name();
            if (name == QLatin1String("text")) {
                band.objects.push_back(ReadObject(ReportObject::Kind::Text));
            } else if (name == QLatin1String("picture")) {
                band.objects.push_back(ReadObject(ReportObject::Kind::Picture));
            } else if (name == QLatin1String("line")) {
                band.objects.push_back(ReadObject(ReportObject::Kind::Line));
            } else if (name == QLatin1String("frame")) {
                band.objects.push_back(ReadObject(ReportObject::Kind::Frame));
            } else if (name == QLatin1String("header") && kind == Kind::Data) {
                Nested(band.header, Kind::Header);
            } else if (name == QLatin1String("footer") &&
                       (kind == Kind::Data || kind == Kind::Group)) {
                Nested(band.footer, Kind::Footer);
            } else if ((name == QLatin1String("data") || name == QLatin1String("group")) &&
                       (kind == Kind::Data || kind == Kind::Group)) {
                const Kind child = name == QLatin1String("data") ? Kind::Data : Kind::Group;
                // A group holds exactly one inner band, data or group, while a data band gathers
                // any number of detail bands.
                if (kind == Kind::Group && !band.inner.empty()) {
                    Fail(QStringLiteral("в <group> может быть только одна <data> или <group>"));
                }
                (kind == Kind::Group ? band.inner : band.details).push_back(ReadBand(child));
            } else {
                UnknownElement();
            }
        }
        // A group's one inner band is also required.
        if (kind == Kind::Group && band.inner.empty()) {
            Fail(QStringLiteral("в <group> нет <data> или <group>"));
        }
        return band;
    }

    void Nested(std::vector<ReportBand>& slot, Kind kind) {
        // Header and footer are held in vectors but take at most one band.
        if (!slot.empty()) {
            Fail(QStringLiteral("второй элемент <%1>").arg(xml_.name()));
        }
        slot.push_back(ReadBand(kind));
    }

    void ReadGeometry(ReportObject& object) {
        // Absent geometry attributes default to zero.
        object.rect = QRectF(Number("x", 0), Number("y", 0), Number("w", 0), Number("h", 0));
        object.visible = Expr("visible");
    }

    void ReadFrame(ReportObject& object) {
        // "all" sets every side at once. A list such as "left, bottom" or "left bottom" ORs the
        // named sides into the object's frame, and "none" or an absent attribute leaves the frame
        // untouched.
        const QString sides = Attribute("frame").trimmed();
        if (sides == QLatin1String("all")) {
            object.frame = kFrameAll;
        } else if (!sides.isEmpty() && sides != QLatin1String("none")) {
            const QStringList parts =
                sides.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
            for (const QString& side : parts) {
                if (side == QLatin1String("left")) {
                    object.frame |= kFrameLeft;
                } else if (side == QLatin1String("top")) {
                    object.frame |= kFrameTop;
                } else if (side == QLatin1String("right")) {
                    object.frame |= kFrameRight;
                } else if (side == QLatin1String("bottom")) {
                    object.frame |= kFrameBottom;
                } else {
                    Fail(QStringLiteral("frame=\"%1\": ожидается all, none или left, top, "
                                        "right, bottom")
                             .arg(sides));
                }
            }
        }
        object.line_width = Number("frame-width", object.line_width);
        object.line_color = Color("frame-color", object.line_color);
        // An absent fill gives an invalid QColor.
        object.fill = Color("fill", QColor());
    }

    // An absent or empty align means left, and an absent valign means top. The two are ORed, so
    // align="center" valign="bottom" gives AlignHCenter | AlignBottom.
    Qt::Alignment Align() const {
        Qt::Alignment align;
        const QString h = Attribute("align");
        if (h.isEmpty() || h == QLatin1String("left")) {
            align = Qt::AlignLeft;
        } else if (h == QLatin1String("center")) {
            align = Qt::AlignHCenter;
        } else if (h == QLatin1String("right")) {
            align = Qt::AlignRight;
        } else if (h == QLatin1String("justify")) {
            align = Qt::AlignJustify;
        } else {
            Fail(QStringLiteral("align=\"%1\": ожидается left, center, right или justify").arg(h));
        }
        const QString v = Attribute("valign");
        if (v.isEmpty() || v == QLatin1String("top")) {
            return align | Qt::AlignTop;
        }
        if (v == QLatin1String("center")) {
            return align | Qt::AlignVCenter;
        }
        if (v == QLatin1String("bottom")) {
            return align | Qt::AlignBottom;
        }
        Fail(QStringLiteral("valign=\"%1\": ожидается top, center или bottom").arg(v));
    }

    ReportObject ReadObject(ReportObject::Kind kind) {
        ReportObject object;
        object.kind = kind;
        object.source_line = static_cast<int>(xml_.lineNumber());
        switch (kind) {
            case ReportObject::Kind::Text:
                CheckAttributes({"x", "y", "w", "h", "visible", "font", "size", "bold", "italic",
                                 "underline", "color", "fill", "align", "valign", "frame",
                                 "frame-width", "frame-color", "wrap", "stretch"});
                ReadGeometry(object);
                ReadFrame(object);
                // Font family, size and colour default to ReportObject's own values, while bold,
                // italic and underline default to off; wrap defaults to on and stretch to off.
                object.font.family = Has("font") ? Attribute("font") : object.font.family;
                object.font.size = Number("size", object.font.size, 1);
                object.font.bold = Bool("bold", false);
                object.font.italic = Bool("italic", false);
                object.font.underline = Bool("underline", false);
                object.color = Color("color", object.color);
                object.align = Align();
                object.wrap = Bool("wrap", true);
                object.stretch = Bool("stretch", false);
                // ReadText consumes through </text>, so this case returns here instead of reaching
                // the no-children check below, which would read past the end.
                ReadText(object);
                return object;
            case ReportObject::Kind::Picture: {
                CheckAttributes({"x", "y", "w", "h", "visible", "source", "fit", "frame",
                                 "frame-width", "frame-color", "fill"});
                ReadGeometry(object);
                ReadFrame(object);
                // source is mandatory and is an expression; an absent fit keeps the aspect ratio.
                Required("source");
                object.source = Expr("source");
                const QString fit = Attribute("fit");
                if (fit == QLatin1String("stretch")) {
                    object.keep_aspect = false;
                } else if (!fit.isEmpty() && fit != QLatin1String("keep-aspect")) {
                    Fail(QStringLiteral("fit=\"%1\": ожидается keep-aspect или stretch").arg(fit));
                }
                break;
            }
            case ReportObject::Kind::Line:
            case ReportObject::Kind::Frame:
                // Lines and frames take their stroke from width and color rather than frame-width
                // and frame-color. A frame always draws all four sides and may be filled.
                if (kind == ReportObject::Kind::Line) {
                    CheckAttributes({"x", "y", "w", "h", "visible", "width", "color"});
                } else {
                    CheckAttributes({"x", "y", "w", "h", "visible", "width", "color", "fill"});
                    object.frame = kFrameAll;
                    object.fill = Color("fill", QColor());
                }
                ReadGeometry(object);
                object.line_width = Number("width", object.line_width);
                object.line_color = Color("color", object.line_color);
                break;
        }
        // Pictures, lines and frames must be empty elements.
        if (NextChild()) {
            UnknownElement();
        }
        return object;
    }

    // The text of a <text> element, with its <highlight> if any.
    void ReadText(ReportObject& object) {
        // Character data before and after the highlight is joined, so the highlight may sit
        // anywhere inside the text. The loop ends on </text>, because ReadHighlight consumes its
        // own end. A second highlight or any other child fails.
        QString text;
        for (;;) {
            xml_.readNext();
            CheckXml();
            if (xml_.isCharacters()) {
                text += xml_.text();
            } else if (xml_.isStartElement()) {
                if (xml_.name() != QLatin1String("highlight") || object.highlight) {
                    UnknownElement();
                }
                object.highlight = ReadHighlight();
            } else if (xml_.isEndElement() || xml_.atEnd()) {
                break;
            }
        }
        try {
            // Whitespace, line breaks included, is kept as written and handed whole to
            // TextTemplate::Parse.
            object.text = TextTemplate::Parse(text);
        } catch (const ReportError& e) {
            Fail(e.message());
        }
    }

    ReportHighlight ReadHighlight() {
        // Only condition is required. Each other property is set only when its attribute is
        // present and otherwise stays unset, so the fallbacks passed here never apply.
        CheckAttributes({"condition", "color", "size", "bold", "fill"});
        ReportHighlight h;
        Required("condition");
        h.condition = Expr("condition");
        if (Has("color")) {
            h.color = Color("color", Qt::black);
        }
        if (Has("size")) {
            h.size = Number("size", 10, 1);
        }
        if (Has("bold")) {
            h.bold = Bool("bold", false);
        }
        if (Has("fill")) {
            h.fill = Color("fill", Qt::white);
        }
        if (NextChild()) {
            UnknownElement();
        }
        return h;
    }

    QXmlStreamReader xml_;
    QString source_;
    int band_depth_ = 0;  // bands open around the element being read
};

}  // namespace

// A fresh reader is made for each call.
ReportDefinition ReadTemplate(const QByteArray& xml, const QString& source) {
    return TemplateReader(xml, source).Read();
}

std::optional<ReportDefinition> ReadTemplateFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened or read gives nothing rather than throwing; only malformed
    // content throws, through ReadTemplate.
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    // Messages show the path with native separators.
    return ReadTemplate(bytes, QDir::toNativeSeparators(path));
}

}  // namespace Kerfmate
