#pragma once

#include <QByteArray>
#include <optional>

#include "cut_sequence.h"
#include "cutter.h"
#include "prepared_report.h"
#include "report_inputs.h"

// "Порядок резов": for the sawyer, every map of the last run with a small
// picture of its numbered cuts and the table of the cuts in the order they
// are made, then the cut statistics of the run.

namespace Kerfmate {

// The rectangle the maps are drawn into for this report, in pixels.
inline constexpr int kCutOrderMapWidth = 640;
inline constexpr int kCutOrderMapHeight = 300;

// The map drawn with its cuts numbered, as a PNG file; the job's map is left
// as it was.
QByteArray CutOrderImage(const Vardel::TKZMap& map, const Vardel::CutSequence& cuts);

// The report; nothing when nothing was cut. Its datasets: "CutMaps" (map_id
// from 1 through the jobs, mat_name, plane_width, plane_height, map_count,
// map_image, cut_count and cut_length in m per sheet, stages, cut_problem)
// and "Cuts" (map_id, cut_no, stage, direction, offset, length, separates).
std::optional<PreparedReport> MakeCutOrderReport(const ReportInputs& inputs);

}  // namespace Kerfmate
