/*
 * Builds the report text of a cutting job. SummaryLines appends to the caller's line list, in
 * order: the material, the used sheets with their total area, the unplaced details and the
 * remainders. It then calls TotalsBlock, which appends the totals and returns them as one line.
 * WriteRegionRows hands every placed detail and every remainder of each map to a row sink. Sheet,
 * piece and remainder counts are multiplied by each map's repeat count, since one map stands for
 * that many cut sheets.
 */
#include <string>
#include <vector>

#include "cutter.h"
#include "string_format.h"
#include "thing_collector.h"

// The texts and rows the reports take from a cutting job.

namespace Vardel {

namespace {

// Closes the totals block as a separator line.
constexpr const char* kRule =
    "//-------------------------------------------------------------------";

}  // namespace

std::string TKZCutter::SummaryLines(std::vector<std::string>& lines) const {
    // With no sheet records nothing is appended and the returned summary is empty. The material
    // name is taken from the first sheet record.
    if (sheets.empty()) {
        return {};
    }
    lines.push_back("");
    lines.push_back("Материал: " + sheets.front().material);

    lines.push_back(Format("Использованные листы(%d):", SheetsUsed()));
    // The sheet is added once per repetition, so a map repeated 3 times makes 3 additions of its
    // sheet.
    SheetCollector used_sheets;
    for (const auto& map : maps) {
        for (int32_t i = 0; i < map.repeat_count; ++i) {
            used_sheets.Add(map.sheet);
        }
    }
    // Each group's area in m², in double, summed in group order: the printed
    // last digit depends on it on rounding boundaries.
    double used_area = 0;
    int number = 1;
    for (const plane& s : used_sheets) {
        lines.push_back(Format("%d: %s [ %dx%d ], %d шт.", number++, s.material.c_str(), s.width,
                               s.height, s.cnt));
        // Example: 3 sheets of 2800x2070 give 2800*2070*3*1e-6 = 17.388 m².
        used_area += static_cast<double>(s.width) * s.height * s.cnt * 1e-6;
    }
    lines.push_back("");
    lines.push_back(Format("Общая площадь листов: %0.2f кв.м.", used_area));
    lines.push_back("");

    lines.push_back("Нераскроенные детали:");
    bool any_uncut = false;
    // Only details with a positive count are listed. If none qualify, the line saying there are no
    // uncut details is printed instead.
    for (const auto& d : details) {
        if (d.cnt > 0) {
            lines.push_back(
                Format("%s  [ %dx%d ], количество - %d", d.name.c_str(), d.width, d.height, d.cnt));
            any_uncut = true;
        }
    }
    if (!any_uncut) {
        lines.push_back("Нераскроенных деталей нет.");
    }

    lines.push_back("");
    lines.push_back("Остатки:");
    RegionCollector remainders;
    for (const auto& map : maps) {
        for (const auto& r : map.free_areas) {
            // Each remainder stands for cnt pieces on every sheet cut to the map.
            const int32_t pieces = r.cnt * map.repeat_count;
            // Free areas that are not remainders are skipped, as are those whose total comes to
            // zero or less.
            if (r.IsRemainder() && pieces > 0) {
                plane_region group = r;
                group.cnt = pieces;
                remainders.Add(group);
            }
        }
    }
    // Numbering restarts at 1 for the remainder list.
    number = 1;
    for (const plane_region& r : remainders) {
        lines.push_back(Format("%d: [ %dx%d ]  %d шт.", number++, r.width, r.height, r.cnt));
    }

    lines.push_back("");
    lines.push_back("Итоги:");
    // The totals are appended under this heading, and their one-line form becomes this method's
    // result.
    return TotalsBlock(lines);
}

std::string TKZCutter::TotalsBlock(std::vector<std::string>& lines) const {
    // Pieces are counted per sheet: a map holding 2 details of cnt 1 and repeated 5 times adds 10.
    int32_t detail_pieces = 0;
    int32_t remainder_pieces = 0;
    for (const auto& map : maps) {
        for (const auto& r : map.details) {
            detail_pieces += r.cnt * map.repeat_count;
        }
        for (const auto& r : map.free_areas) {
            if (r.IsRemainder()) {
                remainder_pieces += r.cnt * map.repeat_count;
            }
        }
    }
    const AreasMm2 a = AreasInMm2();
    const double detail_area = a.detail / 1e6;
    const double remainder_area = a.remainder / 1e6;
    // Waste is the sheet area not taken by details or remainders. AreasInMm2 gives mm², so
    // dividing by 1e6 yields m².
    const double waste_area = (a.sheet - a.detail - a.remainder) / 1e6;
    // The cut length is that of the first map alone.
    const double cut_length = maps.empty() ? 0.0 : maps.front().CutLength();

    lines.push_back(Format("Общее количество деталей: %d шт.", detail_pieces));
    lines.push_back(Format("Общая площадь деталей: %2.3f кв.м.", detail_area));
    lines.push_back(Format("Общее количество остатков: %d шт.", remainder_pieces));
    lines.push_back(Format("Общая площадь остатков: %2.3f кв.м.", remainder_area));
    lines.push_back(Format("Длина пропила: %2.3f м.", cut_length));
    lines.push_back(Format("Площадь выброса: %0.3f кв. м.", waste_area));
    lines.push_back(kRule);

    // The one-line form repeats the four area and length values without the piece counts. Each
    // part carries its own trailing separator.
    return Format("площадь деталей: %2.3f кв.м., ", detail_area) +
           Format("площадь остатков: %2.3f кв.м., ", remainder_area) +
           Format("длина пропила: %2.3f м, ", cut_length) +
           Format(" Площадь выброса: %0.3f кв. м. ", waste_area);
}

void TKZCutter::WriteRegionRows(RegionRowSink& sink) const {
    if (details.empty()) {
        return;
    }
    for (const auto& map : maps) {
        // The sheet is the map's own: the sheet it was cut from.
        auto row_for = [&](const plane_region& r, int32_t type) {
            RegionRow row;
            // map_id comes from the region's own sheet_index, while the sheet size and material
            // come from the map.
            row.map_id = r.sheet_index;
            row.mat_name = map.sheet.material;
            row.map_width = map.sheet.width;
            row.map_height = map.sheet.height;
            // A detail's length and width as ordered, also when it lies turned.
            const OrderedSize size = OrderedSizeOf(r, type == kRowDetail && r.turned);
            row.reg_width = size.length;
            row.reg_height = size.width;
            row.reg_type = type;
            return row;
        };
        for (const auto& r : map.details) {
            sink.AppendRow(row_for(r, kRowDetail));
        }
        // Only remainders are written after the details; other free areas get no row.
        for (const auto& r : map.free_areas) {
            if (r.IsRemainder()) {
                sink.AppendRow(row_for(r, kRowRemainder));
            }
        }
    }
}

}  // namespace Vardel
