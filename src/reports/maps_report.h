#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <functional>
#include <optional>
#include <vector>

#include "canvas.h"
#include "cutter.h"
#include "map_detail_counts.h"
#include "prepared_report.h"
#include "report_catalog.h"
#include "report_inputs.h"
#include "report_rows.h"
#include "reporting_tables.h"

// The maps reports "Карты раскроя - Подробно" and "Карты раскроя - Крупно":
// one row of tblMaps per map with its picture, one row of tblDetPerMap per
// kind of detail on it, printed through the template.

namespace Kerfmate {

// The rectangle the maps are drawn into for the reports.
inline constexpr int kReportMapWidth = 706;
inline constexpr int kReportMapHeight = 412;

// The map as drawn for the reports: in a 706 x 412 rectangle, on a bitmap as
// large as the sheet comes out in it, stored as a BMP file. The job's map is
// left as it was.
QByteArray MapImage(const Vardel::TKZMap& map);

// What is drawn over a map's picture, in the picture's scale.
using MapOverlay = std::function<void(Vardel::TKZMap& map, Vardel::Canvas& canvas)>;

// A copy of the map drawn in a width x height rectangle, on a bitmap as large
// as the sheet comes out in it, with the overlay on top; empty for a sheet
// too small to draw. format is the image file's, "BMP" or "PNG".
QByteArray MapPicture(const Vardel::TKZMap& map, int width, int height, const char* format,
                      const MapOverlay& overlay = {});

// The row of tblMaps of a map of the job (its picture included). The edge
// trims are written only when the report shows them.
ReportMapRow MapRow(const Vardel::TKZCutter& job, const Vardel::TKZMap& map, bool edge_trims);

// The rows of tblDetPerMap of a map: a row per detail (never per size), with
// its length and width as ordered and its pieces on each sheet. The name
// says when the parts lie turned on the map, and, when the sheets cut to the
// map hold different details, which sheets the row speaks of:
// "Крыша (лист 1)", "Дверь (повернута; листы 2–3)".
std::vector<ReportDetailKindRow> DetailKinds(const Vardel::TKZMap& map);

// The name column of such a row.
QString DetailKindName(const Vardel::MapDetailCount& count);

// The saw cuts of every map beside its row of tblMaps (rows in job and map
// order): "cut_count" and "cut_length" (m) per sheet, and "cut_problem", why
// a map has none.
void AddCutColumns(QueryRows& maps, const std::vector<Vardel::TKZCutter>& jobs);

// Rewrites both reporting tables from the jobs, in job and map order.
void FillMapsTables(const QSqlDatabase& reporting, const std::vector<Vardel::TKZCutter>& jobs,
                    bool edge_trims);

// The maps report of the kind (MapsDetailed or MapsLarge); nothing when
// nothing was cut.
std::optional<PreparedReport> MakeMapsReport(ReportKind kind, const ReportInputs& inputs);

}  // namespace Kerfmate
