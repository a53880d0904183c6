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

    const Found& operator()(const Vardel::plane_region& detail) {
        static const Found kNone;
        // Only details of orders carry a good number.
        if (detail.good_no <= 0 || detail.good_id <= 0) {
            return kNone;
        }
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
        return known_.emplace(key, std::move(result)).first->second;
    }

private:
    QSqlDatabase main_;
    std::map<std::pair<int32_t, int32_t>, Found> known_;
};

// What a part's label names it by. Kept in this one place: the order by its
// key, the good by its number in the order, the detail by its number in the
// good.
Vardel::PartCode PartCodeOf(const Vardel::plane_region& detail,
                            const std::optional<OrderRow>& order) {
    Vardel::PartCode code;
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
            const QString material = QString::fromStdString(map.sheet.material);
            for (const Vardel::plane_region& r : map.free_areas) {
                if (!r.IsRemainder()) {
                    continue;
                }
                QString code;
                if (key_of) {
                    if (const std::optional<int32_t> key =
                            key_of(map.sheet.material, r.width, r.height)) {
                        code = QString::fromStdString(Vardel::RemainderCodeText(*key));
                    }
                }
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
                            if (!main.isValid()) {
                                return std::nullopt;
                            }
                            return FindRemainderKey(main, material, width, height);
                        });
    Report report = LoadReport(ReportKind::Labels, inputs.template_folder);
    report.SetLayout(LabelLayout(report.Layout(), inputs.label_format));
    report.SetDataset(
        Datasets::kLabels,
        std::make_shared<UserDataset>(
            QStringList{QStringLiteral("text_line"), QStringLiteral("mat_group"),
                        QStringLiteral("code")},
            static_cast<int>(labels.size()), [&labels](int row, const QString& field) {
                const label_info& label = labels[static_cast<std::size_t>(row)];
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
    int map_no = 0;
    for (const Vardel::TKZCutter& job : jobs) {
        for (const Vardel::TKZMap& map : job.maps) {
            ++map_no;
            for (const Vardel::plane_region& r : map.details) {
                PartLabel label;
                const OrderOfDetail::Found& ordered = order_of(r);
                if (ordered.order) {
                    label.order_no = ordered.order->order_no;
                    label.order_name = QString::fromStdString(ordered.order->name);
                }
                label.good_name = QString::fromStdString(r.good_name);
                Vardel::PartCode code = PartCodeOf(r, ordered.order);
                label.detail_no = QStringLiteral("%1-%2").arg(code.good_no).arg(code.detail_no);
                label.detail_name = QString::fromStdString(r.name);
                // Length and width as ordered, whichever way the part lies on the map.
                const bool turned = ordered.width == r.height && ordered.height == r.width;
                label.size =
                    turned ? SizeText(ordered.width, ordered.height) : SizeText(r.width, r.height);
                label.material = QString::fromStdString(map.sheet.material);
                label.map_no = map_no;
                int32_t& cut = pieces_cut[{code.order_no, code.good_no, code.detail_no}];
                const int64_t pieces = int64_t{r.cnt} * map.repeat_count;
                for (int64_t i = 0; i < pieces; ++i) {
                    code.piece = ++cut;
                    label.code = QString::fromStdString(Vardel::PartCodeText(code));
                    labels.push_back(label);
                }
            }
        }
    }
    return labels;
}

PreparedReport MakePartLabelsReport(const ReportInputs& inputs) {
    const std::vector<PartLabel> labels = PartLabels(inputs.main, JobsOf(inputs));
    static const QStringList kFields = {"order_no",  "order_name",  "good_name",
                                        "detail_no", "detail_name", "size",
                                        "material",  "map_no",      "code"};
    Report report = LoadReport(ReportKind::PartLabels, inputs.template_folder);
    report.SetLayout(LabelLayout(report.Layout(), inputs.label_format));
    report.SetDataset(
        Datasets::kPartLabels,
        std::make_shared<UserDataset>(
            kFields, static_cast<int>(labels.size()), [&labels](int row, const QString& field) {
                const PartLabel& l = labels[static_cast<std::size_t>(row)];
                const QVariant values[] = {
                    l.order_no == 0 && l.order_name.isEmpty() ? QVariant() : QVariant(l.order_no),
                    l.order_name,
                    l.good_name,
                    l.detail_no,
                    l.detail_name,
                    l.size,
                    l.material,
                    l.map_no,
                    l.code};
                return values[kFields.indexOf(field)];
            }));
    report.SetVariables(OrdersVariables(inputs.orders));
    report.Prepare();
    return report.TakePrepared();
}

}  // namespace Kerfmate
