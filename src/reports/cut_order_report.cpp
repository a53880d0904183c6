/*
 * Builds the sawyer's cut-order report. For each map of each job, it takes the job's cut sequences
 * and turns the map with its sequence into one CutMaps row, which includes a PNG of the numbered
 * cuts. Each cut of that sequence becomes one Cuts row, and both tables share a running map_id.
 * The two tables, the orders dataset and the orders variables are then bound to the CutOrder
 * template, which is prepared once.
 */
#include "cut_order_report.h"

#include "cut_drawing.h"
#include "cut_statistics.h"
#include "maps_report.h"
#include "orders_header.h"
#include "report_catalog.h"

namespace Kerfmate {

namespace {

const QString kCutMaps = QStringLiteral("CutMaps");
const QString kCuts = QStringLiteral("Cuts");

// What a cut parts: the piece taken off, and what stays after the last cut
// through a piece.
QString Separates(const Vardel::SawCut& cut, const Vardel::TKZMap& map) {
    // Joins the piece text and the remainder text with " | ". When the remainder text is empty,
    // only the piece text is returned, with no trailing separator.
    QString text = QString::fromStdString(Vardel::CutPieceText(cut.off, map));
    const std::string rest = Vardel::CutPieceText(cut.rest, map);
    if (!rest.empty()) {
        text += QStringLiteral(" | ") + QString::fromStdString(rest);
    }
    return text;
}

}  // namespace

QByteArray CutOrderImage(const Vardel::TKZMap& map, const Vardel::CutSequence& cuts) {
    // The callback draws the numbered cuts over the map picture at the report's fixed pixel size,
    // and the result is encoded as PNG.
    return MapPicture(map, kCutOrderMapWidth, kCutOrderMapHeight, "PNG",
                      [&cuts](Vardel::TKZMap& drawn, Vardel::Canvas& canvas) {
                          Vardel::DrawNumberedCuts(drawn, cuts.cuts, canvas);
                      });
}

std::optional<PreparedReport> MakeCutOrderReport(const ReportInputs& inputs) {
    if (!inputs.HasJobs()) {
        return std::nullopt;
    }
    std::vector<QVariantList> maps;
    std::vector<QVariantList> cuts;
    // map_id runs on across jobs rather than restarting per job, so each Cuts row can find its
    // map. For example, jobs of 3 and 2 maps give ids 1 to 5.
    int map_id = 0;
    for (const Vardel::TKZCutter& job : *inputs.jobs) {
        // sequences[m] is read for each map index m, so this list must hold one entry per map of
        // the job, in map order.
        const std::vector<Vardel::CutSequence> sequences = Vardel::JobCutSequences(job);
        for (std::size_t m = 0; m < job.maps.size(); ++m) {
            const Vardel::TKZMap& map = job.maps[m];
            const Vardel::CutSequence& sequence = sequences[m];
            ++map_id;
            // The values must follow the CutMaps field order given below. The length is divided by
            // 1000 to give metres, so a length of 12500 becomes 12.5.
            maps.push_back({map_id, QString::fromStdString(map.sheet.material), map.sheet.width,
                            map.sheet.height, map.repeat_count, CutOrderImage(map, sequence),
                            static_cast<int>(sequence.cuts.size()),
                            static_cast<double>(sequence.length) / 1000, sequence.stages,
                            QString::fromStdString(sequence.problem)});
            for (const Vardel::SawCut& cut : sequence.cuts) {
                // Stage 0 is shown as the word "обрезка", and every other stage as its number.
                cuts.push_back(
                    {map_id, cut.number,
                     cut.stage == 0 ? QStringLiteral("обрезка") : QString::number(cut.stage),
                     QString::fromStdString(Vardel::CutDirectionText(cut)), cut.offset, cut.length,
                     Separates(cut, map)});
            }
        }
    }
    Report report = LoadReport(ReportKind::CutOrder, inputs.template_folder);
    report.SetDataset(
        kCutMaps, std::make_shared<TableDataset>(
                      QStringList{"map_id", "mat_name", "plane_width", "plane_height", "map_count",
                                  "map_image", "cut_count", "cut_length", "stages", "cut_problem"},
                      std::move(maps)));
    report.SetDataset(
        kCuts, std::make_shared<TableDataset>(QStringList{"map_id", "cut_no", "stage", "direction",
                                                          "offset", "length", "separates"},
                                              std::move(cuts)));
    report.SetDataset(Datasets::kOrders, OrdersDataset(inputs.main, inputs.current_order_id));
    report.SetVariables(OrdersVariables(inputs.orders));
    report.Prepare();
    return report.TakePrepared();
}

}  // namespace Kerfmate
