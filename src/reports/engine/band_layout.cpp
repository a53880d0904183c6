/*
 * Lays a parsed report template out on pages. Layouter walks the body bands and prints each data
 * band once per row of its dataset, with group headers and footers where group keys change and
 * detail bands under each master row. Every evaluated band is placed into columns and pages. The
 * same object is the scope that template expressions evaluate against: fields come from each bound
 * dataset's current row, alongside built-in and caller variables, SUM over the rows a footer
 * closes, and caller functions. Position state and the reprint list are shared by all placing
 * methods, and LayOutReport makes one Layouter and runs it once.
 */
#include "band_layout.h"

#include <QBuffer>
#include <QDate>
#include <QImageReader>
#include <algorithm>

#include "report_error.h"
#include "report_text.h"

namespace Kerfmate {

namespace {

using BandKind = ReportBand::Kind;
using ObjectKind = ReportObject::Kind;

// Rounding of millimetre sums must not push a band that fits exactly on.
constexpr double kTolerance = 1e-6;

// A band worked out for one printing: its height and its items relative to
// the band's top-left.
struct BandInstance {
    // The template height plus the largest growth of its stretched texts; it stays 0 when the band
    // is hidden.
    double height = 0;
    // Rects are relative to the band's top-left; Put translates them to their place on the page.
    std::vector<PreparedItem> items;
};

// Keys of groups and master-detail links are equal when their texts are,
// numbers by value.
bool SameKey(const QVariant& a, const QVariant& b) {
    // A value counts as numeric when it is null or converts to double. Strings are then excluded
    // and fall to the text comparison, while int 1 and double 1.0 match, and null equals 0.
    const bool na = a.isNull() || a.canConvert<double>();
    const bool nb = b.isNull() || b.canConvert<double>();
    if (na && nb && a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString) {
        return (a.isNull() ? 0.0 : a.toDouble()) == (b.isNull() ? 0.0 : b.toDouble());
    }
    return ValueText(a) == ValueText(b);
}

// The rectangle a picture takes in its object at its own proportions, centred.
QRectF FittedRect(const QByteArray& bytes, const QRectF& box) {
    // Only the image header is read to get its size; an unreadable picture gives an invalid size,
    // and the whole box is returned.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QSize size = QImageReader(&buffer).size();
    if (!size.isValid() || size.isEmpty() || box.isEmpty()) {
        return box;
    }
    // The scale follows the tighter side. A 200x100 picture in an 80x80 box gets min(0.4, 0.8) =
    // 0.4, which gives 80x40, centred with 20 above and 20 below.
    const double scale = std::min(box.width() / size.width(), box.height() / size.height());
    const QSizeF drawn(size.width() * scale, size.height() * scale);
    return QRectF(box.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
}

// Holds the running position of one layout. As ExpressionScope, it is what expressions call back
// into; as ReportCursor, it is what the variables callback sees.
class Layouter final : public ExpressionScope, public ReportCursor {
public:
    Layouter(const ReportDefinition& report, const QString& source, const ReportDatasets& datasets,
             const ReportVariables& variables, const ReportFunctions& functions,
             PreparedReport& out)
        : report_(report),
          page_(report.page),
          source_(source),
          variables_(variables),
          functions_(functions),
          out_(out) {
        // Names are lower-cased so template names match regardless of case. Null datasets are
        // skipped and then count as unknown, and every dataset starts at row 0.
        for (const auto& [name, data] : datasets) {
            if (data) {
                bound_[name.toLower()] = Bound{data.get(), 0};
            }
        }
    }

    void Run() {
        // Pages already in `out` belong to earlier reports. first_page_ marks the page that gets
        // the title, while [Page#] keeps counting from the earlier pages.
        first_page_ = out_.PageCount();
        StartPage();
        for (const ReportBand& band : report_.body) {
            RunBand(band, nullptr);
        }
        // The summary sums the rows of the last top-level data band that ran. If none ran,
        // summary_bound_ is null and SUM evaluates its argument once.
        if (report_.summary) {
            const SumScope scope{summary_bound_, summary_rows_, 0,
                                 static_cast<int>(summary_rows_.size())};
            Place(Evaluate(*report_.summary, &scope));
        }
        // The last page gets its footer here; every other page got its footer when Advance or
        // NewPage left it.
        FinishPage();
    }

    // ExpressionScope.
    QVariant Field(const QString& dataset, const QString& field) override {
        // DatasetFor already fails for an unknown dataset, so only the field is checked here. The
        // value is read from that dataset's current row.
        Bound& bound = DatasetFor(dataset);
        const int index = bound.data->FieldIndex(field);
        if (index < 0) {
            Fail(QStringLiteral("в наборе данных \"%1\" нет поля \"%2\"").arg(dataset, field));
        }
        return bound.data->Value(bound.row, index);
    }

    QVariant Variable(const QString& name) override {
        if (name.compare(QLatin1String("Page#"), Qt::CaseInsensitive) == 0) {
            // StartPage pushes the page before any band is evaluated, so this count includes the
            // current page; the third page of `out` gives 3.
            return out_.PageCount();
        }
        if (name.compare(QLatin1String("TotalPages#"), Qt::CaseInsensitive) == 0) {
            return PreparedReport::TotalPagesMark();
        }
        if (name.compare(QLatin1String("Line#"), Qt::CaseInsensitive) == 0) {
            // RunBand sets line_ per row. Outside a data band, it holds the value restored after
            // the band, which is 0 at the start.
            return line_;
        }
        if (name.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0) {
            return QDate::currentDate();
        }
        // Built-in names take precedence over the caller's variables, and a name neither knows
        // ends in ReportError.
        if (variables_) {
            if (std::optional<QVariant> value = variables_(name, *this)) {
                return *value;
            }
        }
        Fail(QStringLiteral("неизвестная переменная \"%1\"").arg(name));
    }

    QVariant Sum(const Expression& expression) override {
        // Outside a footer or summary, or when the summary has no bound dataset, SUM evaluates its
        // argument once for the current row.
        if (sum_ == nullptr || sum_->bound == nullptr) {
            return expression.Evaluate(*this);
        }
        Bound& bound = *sum_->bound;
        // The row moves through the closed range and is put back afterwards, so later expressions
        // still see the footer's row. Null counts as 0, so values 2, null and 3.5 give 5.5.
        const int saved = bound.row;
        double total = 0;
        for (int i = sum_->from; i < sum_->to; ++i) {
            bound.row = sum_->rows[static_cast<std::size_t>(i)];
            const QVariant value = expression.Evaluate(*this);
            total += value.isNull() ? 0.0 : value.toDouble();
        }
        bound.row = saved;
        return total;
    }

    std::optional<QVariant> Function(const QString& name, const QVariantList& args) override {
        if (functions_) {
            return functions_(name, args);
        }
        return std::nullopt;
    }

    int CurrentRow(const QString& dataset) const override {
        const auto found = bound_.find(dataset.toLower());
        // An unknown dataset answers 0, the same as a dataset whose band has not printed yet.
        return found == bound_.end() ? 0 : found->second.row;
    }

private:
    struct Bound {
        // A dataset together with the row that expressions currently read from it; RunBand and Sum
        // move this row.
        const ReportDataset* data = nullptr;
        int row = 0;
    };
    // The rows from..to of a dataset that a footer or the summary closes.
    struct SumScope {
        Bound* bound = nullptr;
        // This is the running band's row list or summary_rows_, and each scope lives on the stack
        // only while its band is evaluated.
        const std::vector<int>& rows;
        // These are half-open indices into rows, not dataset rows: from 2 to 5 covers rows[2],
        // rows[3] and rows[4].
        int from = 0;
        int to = 0;
    };

    [[noreturn]] void Fail(const QString& reason) const {
        // line_in_template_ is the template line of the last step that set it, through Eval,
        // EvaluateObject, RowsOf or RunBand, before the work that may fail.
        throw ReportError(QStringLiteral("Шаблон отчета \"%1\": строка %2: %3")
                              .arg(source_)
                              .arg(line_in_template_)
                              .arg(reason));
    }

    Bound& DatasetFor(const QString& name) {
        const auto found = bound_.find(name.toLower());
        if (found == bound_.end()) {
            Fail(QStringLiteral("неизвестный набор данных \"%1\"").arg(name));
        }
        return found->second;
    }

    QVariant Eval(const Expression& expression, int line) {
        line_in_template_ = line;
        return expression.Evaluate(*this);
    }

    // ------------------------------------------------------------ pages

    double ColumnLeft() const {
        // Columns have equal widths with a gap between them. With left 10, column width 90 and gap
        // 5, column 1 starts at 105.
        return page_.left + column_ * (page_.ColumnWidth() + page_.column_gap);
    }

    void StartPage() {
        // The page is pushed first so that [Page#] in the title and page header already counts it.
        out_.pages.push_back(PreparedPage{QSizeF(page_.width, page_.height), {}});
        // This is true only for the first page this layout creates, never for pages of earlier
        // reports.
        const bool first = out_.PageCount() - 1 == first_page_;
        y_ = page_.top;
        column_ = 0;
        // bottom_ keeps the page footer's template height free, so data bands stop above it.
        bottom_ =
            page_.height - page_.bottom - (report_.page_footer ? report_.page_footer->height : 0.0);
        if (first && report_.title) {
            PutFullWidth(Evaluate(*report_.title));
        }
        // The page header is left off the first page unless its first_page flag is set.
        if (report_.page_header && (!first || report_.page_header->first_page)) {
            PutFullWidth(Evaluate(*report_.page_header));
        }
        // Every further column of this page starts at this y, below the title and page header.
        column_top_ = y_;
        StartColumn();
    }

    void StartColumn() {
        // A fresh column accepts one band even when it does not fit, so a band taller than the
        // page still lands, alone at the top.
        fresh_column_ = true;
        // Headers marked reprint, belonging to data bands still running, repeat at the top of each
        // new column. They are placed with Put, so the column still counts as fresh.
        for (const ReportBand* header : reprint_) {
            const BandInstance inst = Evaluate(*header);
            Put(inst, ColumnLeft(), y_);
            y_ += inst.height;
        }
    }

    void FinishPage() {
        if (!report_.page_footer) {
            return;
        }
        const BandInstance footer = Evaluate(*report_.page_footer);
        // The footer is measured upward from the bottom margin by its evaluated height.
        Put(footer, page_.left, page_.height - page_.bottom - footer.height);
    }

    // On to the next column, or to a new page after the last one.
    void Advance() {
        // The layout moves to the next column while one is left. With 2 columns, column 0 goes to
        // column 1, and column 1 goes to a new page.
        if (column_ + 1 < page_.columns) {
            ++column_;
            y_ = column_top_;
            StartColumn();
            return;
        }
        FinishPage();
        StartPage();
    }

    void NewPage() {
        FinishPage();
        StartPage();
    }

    void Put(const BandInstance& band, double x, double y) {
        // Items are always appended to the last page, the one StartPage pushed.
        std::vector<PreparedItem>& items = out_.pages.back().items;
        for (PreparedItem item : band.items) {
            item.rect.translate(x, y);
            items.push_back(std::move(item));
        }
    }

    void PutFullWidth(const BandInstance& band) {
        Put(band, page_.left, y_);
        y_ += band.height;
    }

    // Thanks to kTolerance, a y_ of 280.0000001 against a bottom_ of 280 still fits.
    bool Fits(double height) const { return y_ + height <= bottom_ + kTolerance; }

    // Places a band in the current column, moving on first when it does not
    // fit and the column already holds something.
    void Place(const BandInstance& band) {
        // A hidden band has no height and no items, so it takes no room and leaves the column
        // fresh.
        if (band.height <= 0 && band.items.empty()) {
            return;
        }
        if (!Fits(band.height) && !fresh_column_) {
            Advance();
        }
        Put(band, ColumnLeft(), y_);
        y_ += band.height;
        fresh_column_ = false;
    }

    // ------------------------------------------------------------ bands

    // Works out the band's objects for the current rows; `sum` is what SUM()
    // adds up in it.
    BandInstance Evaluate(const ReportBand& band, const SumScope* sum = nullptr) {
        BandInstance inst;
        // A band whose visible expression is false yields an empty instance, which Place skips.
        // This test runs before `sum` is installed, so a SUM inside it uses the outer scope.
        if (!band.visible.IsEmpty() && !IsTrue(Eval(band.visible, band.source_line))) {
            return inst;
        }
        // SUM in this band's objects uses `sum`, and the previous scope is restored before
        // returning.
        const SumScope* saved_sum = sum_;
        sum_ = sum;
        inst.height = band.height;
        std::vector<double> tops;        // the objects' tops as the template places them
        std::vector<QPointF> stretches;  // (bottom as placed, growth) of grown texts
        for (const ReportObject& object : band.objects) {
            if (!object.visible.IsEmpty() && !IsTrue(Eval(object.visible, object.source_line))) {
                continue;
            }
            PreparedItem item = EvaluateObject(object);
            if (object.kind == ObjectKind::Text && object.stretch) {
                // Only stretch texts grow. The needed height is measured at the object's width
                // less the padding on both sides.
                const double needed = TextHeightMm(
                    item.text, item.font, object.rect.width() - 2 * PreparedReport::kTextPadding,
                    item.align, item.wrap);
                if (needed > object.rect.height()) {
                    stretches.emplace_back(object.rect.bottom(), needed - object.rect.height());
                    item.rect.setHeight(needed);
                }
            }
            // tops keeps template positions, parallel to inst.items, so the shift test below
            // compares template coordinates rather than grown ones.
            tops.push_back(object.rect.top());
            inst.items.push_back(std::move(item));
        }
        // What lies below a grown text moves down with it; the band grows too.
        double growth = 0;
        for (std::size_t i = 0; i < inst.items.size(); ++i) {
            double shift = 0;
            for (const QPointF& s : stretches) {
                // An item moves down by the largest growth of any grown text whose template bottom
                // is at or above its top. A text at 0..10 that grew by 6 moves an item at top 10
                // down by 6, but leaves an item at top 5 in place.
                if (tops[i] >= s.x() - kTolerance) {
                    shift = std::max(shift, s.y());
                }
            }
            inst.items[i].rect.translate(0, shift);
        }
        for (const QPointF& s : stretches) {
            // The band grows by the largest growth, not the sum, so two texts growing side by side
            // count once.
            growth = std::max(growth, s.y());
        }
        inst.height += growth;
        sum_ = saved_sum;
        // Pictures are fitted after the shift, so their frames take the shifted rects.
        FitPictures(inst);
        return inst;
    }

    PreparedItem EvaluateObject(const ReportObject& object) {
        // This is set here so that a failure in this object's expressions names its line.
        line_in_template_ = object.source_line;
        PreparedItem item;
        item.kind = object.kind;
        item.rect = object.rect;
        item.font = object.font;
        item.color = object.color;
        item.align = object.align;
        item.wrap = object.wrap;
        item.frame = object.frame;
        item.line_width = object.line_width;
        item.line_color = object.line_color;
        item.fill = object.fill;
        item.keep_aspect = object.keep_aspect;
        if (object.kind == ObjectKind::Text) {
            item.text = object.text.Evaluate(*this);
            // Line breaks are normalised to \n, replacing CR LF pairs first so that each pair
            // becomes one break rather than two.
            item.text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            item.text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            // A highlight overrides only the properties it sets; the others keep the object's
            // values.
            if (object.highlight && IsTrue(Eval(object.highlight->condition, object.source_line))) {
                const ReportHighlight& h = *object.highlight;
                item.color = h.color.value_or(item.color);
                item.font.size = h.size.value_or(item.font.size);
                item.font.bold = h.bold.value_or(item.font.bold);
                item.fill = h.fill.value_or(item.fill);
            }
            // Shrinking runs after the highlight, so it starts from the highlighted size.
            if (object.shrink) {
                item.font.size =
                    FittingFontSize(item.text, item.font,
                                    QSizeF(object.rect.width() - 2 * PreparedReport::kTextPadding,
                                           object.rect.height()),
                                    item.align, item.wrap);
            }
        } else if (object.kind == ObjectKind::Barcode) {
            item.text = object.source.Evaluate(*this).toString();
            item.barcode = object.barcode;
            item.human_text = object.human_text;
        } else if (object.kind == ObjectKind::Picture) {
            const QVariant value = object.source.Evaluate(*this);
            // Only byte-array values become pictures; any other value leaves the picture empty,
            // and FitPictures skips it.
            if (value.typeId() == QMetaType::QByteArray) {
                item.picture = value.toByteArray();
            }
        }
        return item;
    }

    // A picture keeps its proportions inside its object; the frame stays on
    // the object.
    static void FitPictures(BandInstance& band) {
        std::vector<PreparedItem> frames;
        for (PreparedItem& item : band.items) {
            if (item.kind != ObjectKind::Picture || item.picture.isEmpty()) {
                continue;
            }
            if (item.frame != 0 || item.fill.isValid()) {
                // The frame and fill move to a separate Frame item that keeps the object's full
                // rect and is inserted at the front of the items. The picture loses them and may
                // then shrink to its proportions.
                PreparedItem frame = item;
                frame.kind = ObjectKind::Frame;
                frame.picture.clear();
                frames.push_back(frame);
                item.frame = 0;
                item.fill = QColor();
            }
            if (item.keep_aspect) {
                item.rect = FittedRect(item.picture, item.rect);
            }
        }
        band.items.insert(band.items.begin(), frames.begin(), frames.end());
    }

    // The rows of a data band: all rows, or a detail band's rows of the
    // master's current row.
    std::vector<int> RowsOf(const ReportBand& data, const Bound& bound, const Bound* master) {
        std::vector<int> rows;
        const int count = bound.data->RowCount();
        // Without a master field, every row of the dataset prints in dataset order.
        if (data.master_field.isEmpty()) {
            rows.resize(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) {
                rows[static_cast<std::size_t>(i)] = i;
            }
            return rows;
        }
        // Any failure below names the data band's template line.
        line_in_template_ = data.source_line;
        if (master == nullptr) {
            Fail(QStringLiteral("у полосы \"%1\" нет главной полосы для master-field")
                     .arg(data.dataset));
        }
        const int master_field = master->data->FieldIndex(data.master_field);
        const int detail_field = bound.data->FieldIndex(data.detail_field);
        if (master_field < 0 || detail_field < 0) {
            Fail(QStringLiteral("нет поля связи \"%1\" или \"%2\"")
                     .arg(data.master_field, data.detail_field));
        }
        // The key is read from the master's current row, which RunBand set before running its
        // details. Each detail row with the SameKey value is kept in dataset order.
        const QVariant key = master->data->Value(master->row, master_field);
        for (int i = 0; i < count; ++i) {
            if (SameKey(bound.data->Value(i, detail_field), key)) {
                rows.push_back(i);
            }
        }
        return rows;
    }

    // Prints a data band, or a group band with the groups and data band it
    // encloses, for the rows of its dataset (under the master's current row).
    void RunBand(const ReportBand& outer, const Bound* master) {
        std::vector<const ReportBand*> groups;
        const ReportBand* data = &outer;
        // Each group's first inner band is followed down until a non-group band is reached, which
        // is the data band; groups are listed outermost first.
        while (data->kind == BandKind::Group) {
            groups.push_back(data);
            data = &data->inner.front();
        }
        line_in_template_ = data->source_line;
        Bound& bound = DatasetFor(data->dataset);
        const std::vector<int> rows = RowsOf(*data, bound, master);
        // Only top-level bands set what the summary sums. The last one run wins, even when it has
        // no rows.
        if (master == nullptr) {
            summary_bound_ = &bound;
            summary_rows_ = rows;
        }
        if (rows.empty()) {
            return;
        }
        const std::size_t k = groups.size();
        std::vector<QVariant> keys(k);
        std::vector<QVariant> previous(k);
        // keys holds this row's group values and previous the last row's. group_start[j] is the
        // index in rows where group j's current run began.
        std::vector<int> group_start(k, 0);
        const int saved_line = line_;
        bool header_pushed = false;
        const int count = static_cast<int>(rows.size());
        for (int idx = 0; idx < count; ++idx) {
            bound.row = rows[static_cast<std::size_t>(idx)];
            for (std::size_t j = 0; j < k; ++j) {
                keys[j] = Eval(groups[j]->condition, groups[j]->source_line);
            }
            // changed is the outermost group whose key differs from the previous row, and k means
            // none changed. On the first row, all groups start. With groups (customer, order), a
            // new order of the same customer gives 1, and a new customer gives 0.
            std::size_t changed = idx == 0 ? 0 : k;
            for (std::size_t j = 0; idx > 0 && j < k; ++j) {
                if (!SameKey(keys[j], previous[j])) {
                    changed = j;
                    break;
                }
            }
            if (idx > 0 && changed < k) {
                // The groups that end close with the values of their last row.
                bound.row = rows[static_cast<std::size_t>(idx - 1)];
                // Footers close innermost first, each over the range from group_start[j] to idx. A
                // group begun at index 3 and ending before index 7 sums indices 3 to 6.
                for (std::size_t j = k; j-- > changed;) {
                    GroupFooter(*groups[j], bound, rows, group_start[j], idx);
                }
                bound.row = rows[static_cast<std::size_t>(idx)];
            }
            // This counts rows printed by the band across all its runs. With new_page, every row
            // after the first ever printed starts a page, including the rows of a detail band
            // under a later master row.
            bool new_page = data->new_page && rows_printed_[data] > 0;
            for (std::size_t j = changed; j < k; ++j) {
                group_start[j] = idx;
                // A group's new_page applies only when it restarts after the first row, so the
                // first row never forces a page break by itself.
                new_page = new_page || (idx > 0 && groups[j]->new_page);
            }
            // Rows count again in every innermost group.
            line_ = idx + 1 - (k > 0 ? group_start[k - 1] : 0);
            if (new_page) {
                NewPage();
            }
            // The bands before a row stay on one page with it.
            std::vector<BandInstance> before;
            for (std::size_t j = changed; j < k; ++j) {
                before.push_back(Evaluate(*groups[j]));
            }
            // The data band's header goes only before the first row, and together with it.
            if (idx == 0 && !data->header.empty()) {
                before.push_back(Evaluate(data->header.front()));
            }
            BandInstance row = Evaluate(*data);
            double together = row.height;
            for (const BandInstance& b : before) {
                together += b.height;
            }
            // The new group headers, the header and the row move on together when they do not fit
            // in a used column. If even a fresh column cannot hold them all, Place may still
            // spread them over columns.
            if (!Fits(together) && !fresh_column_) {
                Advance();
            }
            for (const BandInstance& b : before) {
                Place(b);
            }
            // A reprint header is registered only after it is placed, so its first page does not
            // get it twice. From then on, each new column repeats it until this band's rows end.
            if (idx == 0 && !data->header.empty() && data->header.front().reprint) {
                reprint_.push_back(&data->header.front());
                header_pushed = true;
            }
            Place(row);
            ++rows_printed_[data];
            for (const ReportBand& detail : data->details) {
                // Detail bands run under this row with `bound` as their master, so their rows
                // follow this row's key.
                RunBand(detail, &bound);
                line_ = idx + 1 - (k > 0 ? group_start[k - 1] : 0);
            }
            previous = keys;
        }
        // Closing footers read the last row. All open groups close innermost first, over their
        // ranges up to count.
        bound.row = rows.back();
        for (std::size_t j = k; j-- > 0;) {
            GroupFooter(*groups[j], bound, rows, group_start[j], count);
        }
        if (header_pushed) {
            // The header stops reprinting before the footer is placed, so a column break for the
            // footer does not repeat it.
            reprint_.erase(std::find(reprint_.begin(), reprint_.end(), &data->header.front()));
        }
        if (!data->footer.empty()) {
            // The data band's footer sums all rows of this run.
            const SumScope scope{&bound, rows, 0, count};
            Place(Evaluate(data->footer.front(), &scope));
        }
        // This restores the [Line#] of an enclosing band once a detail band ends.
        line_ = saved_line;
    }

    void GroupFooter(const ReportBand& group, Bound& bound, const std::vector<int>& rows, int from,
                     int to) {
        if (group.footer.empty()) {
            return;
        }
        const SumScope scope{&bound, rows, from, to};
        Place(Evaluate(group.footer.front(), &scope));
    }

    // These refer to the caller's objects, which must outlive Run; LayOutReport keeps the Layouter
    // within one statement.
    const ReportDefinition& report_;
    const ReportPage& page_;
    const QString& source_;
    const ReportVariables& variables_;
    const ReportFunctions& functions_;
    PreparedReport& out_;
    // Maps lower-cased dataset names to their dataset and current row.
    std::map<QString, Bound> bound_;

    int first_page_ = 0;
    // The top of the free space in the current column, in millimetres.
    double y_ = 0;
    double bottom_ = 0;
    double column_top_ = 0;
    int column_ = 0;
    bool fresh_column_ = true;
    int line_ = 0;
    int line_in_template_ = 0;
    const SumScope* sum_ = nullptr;
    // The headers that StartColumn repeats; RunBand adds and removes them as bands nest.
    std::vector<const ReportBand*> reprint_;
    // Rows printed per data band over the whole layout, used by the band's new_page rule.
    std::map<const ReportBand*, int> rows_printed_;
    Bound* summary_bound_ = nullptr;
    std::vector<int> summary_rows_;
};

}  // namespace

void LayOutReport(const ReportDefinition& report, const QString& source,
                  const ReportDatasets& datasets, const ReportVariables& variables,
                  PreparedReport& out, const ReportFunctions& functions) {
    // The Layouter lives only for this call, and its references to the arguments end with it.
    Layouter(report, source, datasets, variables, functions, out).Run();
}

}  // namespace Kerfmate
