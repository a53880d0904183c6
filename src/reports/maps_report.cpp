/*
 * Builds the maps reports. It writes one reporting-table row per map, with its drawn picture, and
 * one row per kind of detail, then reads those tables back as datasets and appends the saw-cut
 * columns in memory. Pictures and statistics are always taken from a copy of the map sized to the
 * report rectangle, so the job's map keeps its own draw rectangle. FillMapsTables must run before
 * the tables are read, and AddCutColumns matches rows by position, so it relies on the maps rows
 * coming back in the job and map order they were written.
 */
#include "maps_report.h"

#include <QBuffer>
#include <QImage>
#include <cmath>

#include "cut_statistics.h"
#include "map_detail_counts.h"
#include "orders_header.h"
#include "qt_canvas.h"
#include "report_rows.h"

namespace Kerfmate {

namespace {

// Rounds to two decimals, for example 3.14159 → 314.159 → 314 → 3.14.
double Round2(double value) {
    return std::round(value * 100) / 100;
}

std::shared_ptr<ReportDataset> Dataset(QueryRows rows) {
    return std::make_shared<TableDataset>(std::move(rows.columns), std::move(rows.rows));
}

}  // namespace

QByteArray MapPicture(const Vardel::TKZMap& map, int width, int height, const char* format,
                      const MapOverlay& overlay) {
    // A copy is drawn: the job's map keeps its place on the maps page.
    Vardel::TKZMap copy = map;
    copy.SetDrawRect(0, 0, width, height);
    const Vardel::TKZMapStatistics s = copy.Statistics();
    // The bitmap has the sheet's size in the drawing scale, truncated: a 2800 × 2070 sheet at
    // scale 0.25 gives 700 × 517 pixels.
    const int image_width = static_cast<int>(std::trunc(s.sheet_width * s.scale_x));
    const int image_height = static_cast<int>(std::trunc(s.sheet_height * s.scale_y));
    if (image_width <= 0 || image_height <= 0) {
        return {};
    }
    ImageCanvas canvas(image_width, image_height);
    copy.Draw(canvas);
    // The overlay is drawn after the map, so it lies on top in the same scale.
    if (overlay) {
        overlay(copy, canvas);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The image is encoded into the byte array in the requested file format.
    canvas.TakeImage().save(&buffer, format);
    return bytes;
}

QByteArray MapImage(const Vardel::TKZMap& map) {
    return MapPicture(map, kReportMapWidth, kReportMapHeight, "BMP");
}

ReportMapRow MapRow(const Vardel::TKZCutter& job, const Vardel::TKZMap& map, bool edge_trims) {
    Vardel::TKZMap copy = map;
    copy.SetDrawRect(0, 0, kReportMapWidth, kReportMapHeight);
    // The statistics are taken from a copy set to the same rectangle as the picture, so the area
    // figures match what is drawn.
    const Vardel::TKZMapStatistics s = copy.Statistics();
    // The job's totals are repeated on every map row of that job.
    const Vardel::JobAreas totals = job.Areas();
    ReportMapRow row;
    row.mat_name = QString::fromStdString(map.sheet.material);
    row.plane_width = map.sheet.width;
    row.plane_height = map.sheet.height;
    row.det_square = Round2(s.detail_area);
    row.free_square = Round2(s.remainder_area);
    row.waste_rate = Round2(s.waste_percent);
    row.map_count = map.repeat_count;
    row.total_plane = Round2(totals.sheet_area);
    row.total_used = Round2(totals.detail_area);
    row.total_free = Round2(totals.remainder_area);
    // Without edge trims, edge_cuts keeps its default value.
    if (edge_trims) {
        const Vardel::SMaterialData& m = job.material;
        row.edge_cuts = std::array<int32_t, 4>{m.cut_left, m.cut_right, m.cut_down, m.cut_up};
    }
    row.map_image = MapImage(map);
    return row;
}

QString DetailKindName(const Vardel::MapDetailCount& count) {
    QString name = QString::fromStdString(count.credit.name);
    QStringList marks;
    if (count.credit.turned) {
        marks << QStringLiteral("повернута");
    }
    if (!count.all_sheets) {
        marks << QString::fromStdString(Vardel::SheetsText(count.sheets));
    }
    if (!marks.isEmpty()) {
        name += QStringLiteral(" (%1)").arg(marks.join(QStringLiteral("; ")));
    }
    return name;
}

std::vector<ReportDetailKindRow> DetailKinds(const Vardel::TKZMap& map) {
    std::vector<ReportDetailKindRow> kinds;
    for (const Vardel::MapDetailCount& count : Vardel::CountDetailsBySheet(map)) {
        ReportDetailKindRow kind;
        // The ordered length and width go into reg_width and reg_height, in that order.
        kind.reg_width = count.length;
        kind.reg_height = count.width;
        kind.reg_count = count.per_sheet;
        kind.reg_type = 1;
        // The numbers the map's corner labels show: good, then detail.
        kind.good_id = count.credit.good_no;
        kind.reg_id = count.credit.detail_id;
        kind.reg_name = DetailKindName(count);
        kinds.push_back(std::move(kind));
    }
    return kinds;
}

void AddCutColumns(QueryRows& maps, const std::vector<Vardel::TKZCutter>& jobs) {
    maps.columns << QStringLiteral("cut_count") << QStringLiteral("cut_length")
                 << QStringLiteral("cut_problem");
    std::size_t row = 0;
    for (const Vardel::TKZCutter& job : jobs) {
        for (const Vardel::CutSequence& cuts : Vardel::JobCutSequences(job)) {
            // If there are more cut sequences than rows, the function stops early; if there are
            // fewer, the rows left over are padded with zeros below.
            if (row >= maps.rows.size()) {
                return;
            }
            QVariantList& values = maps.rows[row++];
            // The length is divided by 1000 to give metres, for example 12500 → 12.5.
            values << static_cast<int>(cuts.cuts.size()) << static_cast<double>(cuts.length) / 1000
                   << QString::fromStdString(cuts.problem);
        }
    }
    // Every row gets the three columns, so the table stays rectangular for the dataset.
    for (; row < maps.rows.size(); ++row) {
        maps.rows[row] << 0 << 0.0 << QString();
    }
}

void FillMapsTables(const QSqlDatabase& reporting, const std::vector<Vardel::TKZCutter>& jobs,
                    bool edge_trims) {
    ReportMapsWriter writer(reporting);
    for (const Vardel::TKZCutter& job : jobs) {
        for (const Vardel::TKZMap& map : job.maps) {
            writer.Append(MapRow(job, map, edge_trims), DetailKinds(map));
        }
    }
    writer.Commit();
}

std::optional<PreparedReport> MakeMapsReport(ReportKind kind, const ReportInputs& inputs) {
    // Returns before any reporting table is written, so a run without jobs leaves the tables
    // untouched.
    if (!inputs.HasJobs()) {
        return std::nullopt;
    }
    FillMapsTables(inputs.reporting, *inputs.jobs, inputs.edge_trims);
    Report report = LoadReport(kind, inputs.template_folder);
    QueryRows maps = ReadReportMaps(inputs.reporting);
    // The cut columns are added after the rows are read back, because the reporting tables do not
    // store them.
    AddCutColumns(maps, *inputs.jobs);
    report.SetDataset(Datasets::kMaps, Dataset(std::move(maps)));
    report.SetDataset(Datasets::kDetails, Dataset(ReadReportDetailKinds(inputs.reporting)));
    report.SetDataset(Datasets::kOrders, OrdersDataset(inputs.main, inputs.current_order_id));
    report.SetVariables(OrdersVariables(inputs.orders));
    report.Prepare();
    return report.TakePrepared();
}

}  // namespace Kerfmate
