/*
 * Turns cutting jobs into the rows of the two label reports. RemainderLabels expands every
 * remainder of every map into one label per piece and gets each stored-remainder code through a
 * callback. PartLabels expands every detail into one label per piece and numbers the pieces of
 * each part code across the whole run. OrderOfDetail reads each detail's order from the main
 * database once and caches it. MakeLabelsReport and MakePartLabelsReport load a template, refit
 * its layout to the chosen LabelFormat, and serve the label vector through a UserDataset whose
 * callback reads fields by name.
 */
#include "labels_report.h"

#include <map>
#include <optional>
#include <tuple>

#include "label_codes.h"
#include "label_format.h"
#include "orders_header.h"
#include "orders_table.h"
#include "report_catalog.h"
#include "report_rows.h"
#include "stored_remainders.h"

namespace Kerfmate {

namespace {

// A run without jobs reads as empty; the static empty vector lets this return a reference without
// allocating anything.
const std::vector<Vardel::TKZCutter>& JobsOf(const ReportInputs& inputs) {
    static const std::vector<Vardel::TKZCutter> kNoJobs;
    return inputs.jobs ? *inputs.jobs : kNoJobs;
}

QString SizeText(int32_t width, int32_t height) {
    return QStringLiteral("%1 x %2").arg(width).arg(height);
}

// What the order says of a detail of the cutting run: its order and its
// length and width as ordered. Details of catalog goods and single details
// have no order.
class OrderOfDetail {
public:
    struct Found {
        std::optional<OrderRow> order;
        int32_t width = 0;
        int32_t height = 0;
    };

    explicit OrderOfDetail(const QSqlDatabase& main) : main_(main) {}

    // Returns a reference into one of the two caches or to the static empty result. References
    // into a std::map stay valid as later entries are added, so a caller may hold one across
    // further calls.
    const Found& operator()(const Vardel::plane_region& detail) {
        static const Found kNone;
        // On this path width and height stay 0, so LabelOf judges turning only by the part's own
        // flag.
        if (detail.order_id > 0) {
            const auto found = by_order_.find(detail.order_id);
            if (found != by_order_.end()) {
                return found->second;
            }
            Found result;
            // The result is cached even when no order is read, so a missing order is queried only
            // once.
            result.order = ReadOrder(main_, detail.order_id);
            return by_order_.emplace(detail.order_id, std::move(result)).first->second;
        }
        // Parts that do not name their order (maps handed over to production
        // before parts did) find it through their good; only details of
        // orders carry a good number.
        if (detail.good_no <= 0 || detail.good_id <= 0) {
            return kNone;
        }
        // Keyed by good and detail, so every piece of the same detail shares one database lookup.
        const std::pair<int32_t, int32_t> key{detail.good_id, detail.detail_id};
        const auto found = known_.find(key);
        if (found != known_.end()) {
            return found->second;
        }
        Found result;
        if (const std::optional<OrderedDetail> ordered =
                FindOrderedDetail(main_, detail.good_id, detail.detail_id)) {
            result.order = ReadOrder(main_, ordered->order_id);
            result.width = ordered->width;
            result.height = ordered->height;
        }
        // A failed lookup is cached as well, with no order and sizes of 0.
        return known_.emplace(key, std::move(result)).first->second;
    }

private:
    QSqlDatabase main_;
    std::map<int32_t, Found> by_order_;
    std::map<std::pair<int32_t, int32_t>, Found> known_;
};

// The label of a part credited to its detail; its map is filled in by the caller.
PartLabel LabelOf(const Vardel::plane_region& part, OrderOfDetail& order_of) {
    PartLabel label;
    const OrderOfDetail::Found& ordered = order_of(part);
    if (ordered.order) {
        label.order_no = ordered.order->order_no;
        label.order_name = QString::fromStdString(ordered.order->name);
    }
    label.good_name = QString::fromStdString(part.good_name);
    label.detail_no = QStringLiteral("%1-%2").arg(part.good_no).arg(part.detail_id);
    label.detail_name = QString::fromStdString(part.name);
    // Length and width as ordered, whichever way the part lies on the map.
    // The order tells it for parts that do not say whether they lie turned.
    label.turned = part.turned || (part.width != part.height && ordered.width == part.height &&
                                   ordered.height == part.width);
    // By the rule above, a part lying 600 × 400 whose order says width 400 and height 600 counts
    // as turned. A square part counts as turned only by its own flag.
    const Vardel::OrderedSize size = Vardel::OrderedSizeOf(part, label.turned);
    label.size = SizeText(size.length, size.width);
    return label;
}

// What a part's label names it by. Kept in this one place: the order by its
// key, the good by its number in the order, the detail by its number in the
// good.
Vardel::PartCode PartCodeOf(const Vardel::plane_region& detail,
                            const std::optional<OrderRow>& order) {
    Vardel::PartCode code;
    // Parts of no order get order 0 in their code, so in PartLabels they share one piece counter
    // per good and detail.
    code.order_no = order ? order->order_id : 0;
    code.good_no = detail.good_no;
    code.detail_no = detail.detail_id;
    return code;
}

}  // namespace

std::vector<label_info> RemainderLabels(const std::vector<Vardel::TKZCutter>& jobs,
                                        const RemainderKeyLookup& key_of) {
    std::vector<label_info> labels;
    for (const Vardel::TKZCutter& job : jobs) {
        for (const Vardel::TKZMap& map : job.maps) {
            // Every remainder of the map is labelled with the material of the map's sheet.
            const QString material = QString::fromStdString(map.sheet.material);
            for (const Vardel::plane_region& r : map.free_areas) {
                if (!r.IsRemainder()) {
                    continue;
                }
                QString code;
                // Without key_of, every code stays empty.
                if (key_of) {
                    // The lookup runs once per remainder, not once per piece, and all pieces of
                    // that remainder share the code.
                    if (const std::optional<int32_t> key =
                            key_of(map.sheet.material, r.width, r.height)) {
                        code = QString::fromStdString(Vardel::RemainderCodeText(*key));
                    }
                }
                // The pieces are counted in 64 bits so that cnt times repeat_count cannot
                // overflow; a product of zero or less yields no labels.
                const int64_t pieces = int64_t{r.cnt} * map.repeat_count;
                for (int64_t i = 0; i < pieces; ++i) {
                    labels.push_back({SizeText(r.width, r.height), material, code});
                }
            }
        }
    }
    return labels;
}

PreparedReport MakeLabelsReport(const ReportInputs& inputs) {
    const QSqlDatabase main = inputs.main;
    const std::vector<label_info> labels =
        RemainderLabels(JobsOf(inputs),
                        [&main](const std::string& material, int32_t width,
                                int32_t height) -> std::optional<int32_t> {
                            // An invalid main database gives no keys, so the labels print without
                            // codes rather than running a query.
                            if (!main.isValid()) {
                                return std::nullopt;
                            }
                            return FindRemainderKey(main, material, width, height);
                        });
    Report report = LoadReport(ReportKind::Labels, inputs.template_folder);
    // The layout is refit to the chosen label format before the dataset is bound.
    report.SetLayout(LabelLayout(report.Layout(), inputs.label_format));
    report.SetDataset(
        Datasets::kLabels,
        std::make_shared<UserDataset>(
            QStringList{QStringLiteral("text_line"), QStringLiteral("mat_group"),
                        QStringLiteral("code")},
            static_cast<int>(labels.size()), [&labels](int row, const QString& field) {
                // The callback captures labels by reference, so it may only be called while this
                // function runs.
                const label_info& label = labels[static_cast<std::size_t>(row)];
                // Any field other than text_line and code answers mat_group.
                return QVariant(field == QLatin1String("text_line") ? label.text_line
                                : field == QLatin1String("code")    ? label.code
                                                                    : label.mat_group);
            }));
    report.SetVariables(OrdersVariables(inputs.orders));
    report.Prepare();
    return report.TakePrepared();
}

std::vector<PartLabel> PartLabels(const QSqlDatabase& main,
                                  const std::vector<Vardel::TKZCutter>& jobs) {
    std::vector<PartLabel> labels;
    OrderOfDetail order_of(main);
    // The pieces cut so far of each part, by its code without the piece.
    std::map<std::tuple<int32_t, int32_t, int32_t>, int32_t> pieces_cut;
    // map_no counts maps across all jobs, which matches the numbering of the maps reports.
    int map_no = 0;
    for (const Vardel::TKZCutter& job : jobs) {
        for (const Vardel::TKZMap& map : job.maps) {
            ++map_no;
            // Where the sheets of a map hold different details, each label
            // says which sheet its part is cut from.
            const bool by_sheet = map.SheetsDiffer();
            // With repeat_count 3, differing sheets give 3 passes of 1 copy each, labelled sheets
            // 1–3; identical sheets give 1 pass of 3 copies, with sheet_no 0.
            const int32_t sheets = by_sheet ? map.repeat_count : 1;
            const int64_t copies = by_sheet ? 1 : map.repeat_count;
            for (const Vardel::plane_region& r : map.details) {
                for (int32_t sheet = 0; sheet < sheets; ++sheet) {
                    Vardel::plane_region part = r;
                    // The copy is credited to the detail it is cut for on this sheet before it is
                    // labelled, as LabelOf expects.
                    Vardel::GiveCredit(part, Vardel::CreditOnSheet(r, sheet));
                    PartLabel label = LabelOf(part, order_of);
                    label.material = QString::fromStdString(map.sheet.material);
                    label.map_no = map_no;
                    label.sheet_no = by_sheet ? sheet + 1 : 0;
                    // This second call to order_of is answered from the cache that LabelOf's call
                    // filled.
                    Vardel::PartCode code = PartCodeOf(part, order_of(part).order);
                    // The counter is a reference into pieces_cut, so it carries on across maps and
                    // sheets: a detail cut twice on map 1 and three times on map 4 gets pieces
                    // 1–5.
                    int32_t& cut = pieces_cut[{code.order_no, code.good_no, code.detail_no}];
                    const int64_t pieces = int64_t{r.cnt} * copies;
                    for (int64_t i = 0; i < pieces; ++i) {
                        code.piece = ++cut;
                        label.code = QString::fromStdString(Vardel::PartCodeText(code));
                        labels.push_back(label);
                    }
                }
            }
        }
    }
    return labels;
}

QString PartLabel::MapText() const {
    return sheet_no > 0 ? QStringLiteral("Карта %1, лист %2").arg(map_no).arg(sheet_no)
                        : QStringLiteral("Карта %1").arg(map_no);
}

PreparedReport MakePartLabelsReport(const ReportInputs& inputs) {
    const std::vector<PartLabel> labels = PartLabels(inputs.main, JobsOf(inputs));
    // The callback picks a value by the field's position in kFields, so the values array below
    // must list the fields in exactly this order.
    static const QStringList kFields = {"order_no",    "order_name", "good_name", "detail_no",
                                        "detail_name", "size",       "material",  "map_no",
                                        "map_text",    "turned",     "code"};
    Report report = LoadReport(ReportKind::PartLabels, inputs.template_folder);
    report.SetLayout(LabelLayout(report.Layout(), inputs.label_format));
    report.SetDataset(
        Datasets::kPartLabels,
        std::make_shared<UserDataset>(
            kFields, static_cast<int>(labels.size()), [&labels](int row, const QString& field) {
                const PartLabel& l = labels[static_cast<std::size_t>(row)];
                // order_no is a null QVariant for a part of no order (0 with an empty name), so
                // the template can print it blank; an order numbered 0 that has a name still shows
                // 0.
                const QVariant values[] = {
                    l.order_no == 0 && l.order_name.isEmpty() ? QVariant() : QVariant(l.order_no),
                    l.order_name,
                    l.good_name,
                    l.detail_no,
                    l.detail_name,
                    l.size,
                    l.material,
                    l.map_no,
                    l.MapText(),
                    l.turned ? QStringLiteral("повернута на карте") : QString(),
                    l.code};
                return values[kFields.indexOf(field)];
            }));
    report.SetVariables(OrdersVariables(inputs.orders));
    report.Prepare();
    return report.TakePrepared();
}

}  // namespace Kerfmate
