/*
 * Turns the cut sequences of maps into billing figures. MapCutStatistics scales one map's cuts,
 * cut length and areas by its repeat_count. JobCutStatistics pairs each map with the sequence
 * JobCutSequences made for it at the same index, and RunCutStatistics adds the jobs up with
 * operator+=. The line builders then format those totals as report text.
 */
#include "cut_statistics.h"

#include "string_format.h"

namespace Vardel {

double CutStatistics::UsePercent() const {
    // A detail area of 720000 on 1000000 mm² of sheet gives 72.0. No sheet area gives 0 instead of
    // a division by zero.
    return sheet_area > 0 ? static_cast<double>(detail_area) / static_cast<double>(sheet_area) * 100
                          : 0.0;
}

CutStatistics& CutStatistics::operator+=(const CutStatistics& other) {
    maps += other.maps;
    sheets += other.sheets;
    cuts += other.cuts;
    cut_length += other.cut_length;
    maps_without_cuts += other.maps_without_cuts;
    sheet_area += other.sheet_area;
    detail_area += other.detail_area;
    remainder_area += other.remainder_area;
    return *this;
}

CutStatistics MapCutStatistics(const TKZMap& map, const CutSequence& sequence) {
    const int64_t sheets = map.repeat_count;
    CutStatistics s;
    s.maps = 1;
    s.sheets = map.repeat_count;
    if (sequence.Cuttable()) {
        // A map with 12 cuts totalling 25300 mm, cut 3 times, counts as 36 cuts and 75900 mm.
        s.cuts = static_cast<int64_t>(sequence.cuts.size()) * sheets;
        s.cut_length = sequence.length * sheets;
    } else {
        // An uncuttable map keeps zero cuts and zero length but still counts its sheets and areas.
        s.maps_without_cuts = 1;
    }
    // The width is widened to 64 bits before multiplying, so large sheets times many repeats do
    // not overflow int32.
    s.sheet_area = int64_t{map.sheet.width} * map.sheet.height * sheets;
    for (const plane_region& r : map.details) {
        s.detail_area += int64_t{r.width} * r.height * sheets;
    }
    for (const plane_region& r : map.free_areas) {
        if (r.IsRemainder()) {
            s.remainder_area += int64_t{r.width} * r.height * sheets;
        }
    }
    return s;
}

std::vector<CutSequence> JobCutSequences(const TKZCutter& job) {
    // The rules are worked out once per job and shared by all its maps.
    const SawRules rules = JobSawRules(job.material, job.optim_options);
    std::vector<CutSequence> sequences;
    sequences.reserve(job.maps.size());
    for (const TKZMap& map : job.maps) {
        sequences.push_back(MapCutSequence(map, rules));
    }
    return sequences;
}

CutStatistics JobCutStatistics(const TKZCutter& job) {
    const std::vector<CutSequence> sequences = JobCutSequences(job);
    CutStatistics s;
    for (std::size_t i = 0; i < job.maps.size(); ++i) {
        s += MapCutStatistics(job.maps[i], sequences[i]);
    }
    return s;
}

CutStatistics RunCutStatistics(const std::vector<TKZCutter>& jobs) {
    CutStatistics s;
    for (const TKZCutter& job : jobs) {
        s += JobCutStatistics(job);
    }
    return s;
}

std::vector<std::string> CutStatisticsLines(const CutStatistics& s) {
    std::vector<std::string> lines;
    lines.push_back(Format("Процент использования: %0.2f%%", s.UsePercent()));
    lines.push_back(Format("Количество резов: %lld шт.", static_cast<long long>(s.cuts)));
    // Format uses the C number format, so 25300 mm prints as 25.300, with a point.
    lines.push_back(Format("Длина резов: %0.3f м.", s.CutMetres()));
    if (s.maps_without_cuts > 0) {
        lines.push_back(Format("Карт, резы которых не определить: %d (их резы не посчитаны)",
                               s.maps_without_cuts));
    }
    return lines;
}

std::vector<std::string> RunStatisticsLines(const CutStatistics& s) {
    std::vector<std::string> lines = {"Всего по раскрою:",
                                      Format("Листов: %d шт., карт: %d", s.sheets, s.maps)};
    for (std::string& line : CutStatisticsLines(s)) {
        lines.push_back(std::move(line));
    }
    // Dividing mm² by 1e6 gives m²: 2500000 prints as 2.500.
    lines.push_back(Format("Площадь остатков: %0.3f кв. м.", s.remainder_area / 1e6));
    lines.push_back(Format("Площадь выброса: %0.3f кв. м.", s.WasteArea() / 1e6));
    return lines;
}

}  // namespace Vardel
