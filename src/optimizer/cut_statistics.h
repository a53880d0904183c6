#pragma once

#include <cstdint>
#include <vector>

#include "cut_sequence.h"
#include "cutter.h"

// What cutting takes, counted from the saw cuts of the maps: the figures a
// shop bills cutting by, per map and for a whole run. Every map counts as
// many times as sheets are cut to it; the edge trims count as cuts.

namespace Vardel {

struct CutStatistics {
    int32_t maps = 0;
    int32_t sheets = 0;
    int64_t cuts = 0;
    int64_t cut_length = 0;  // mm
    // Maps whose cuts could not be worked out (see CutSequence::problem):
    // their sheets and areas count, their cuts do not.
    int32_t maps_without_cuts = 0;
    int64_t sheet_area = 0;  // mm²
    int64_t detail_area = 0;
    int64_t remainder_area = 0;

    // Whatever is neither a part nor a remainder: trims, kerfs and waste, mm².
    int64_t WasteArea() const { return sheet_area - detail_area - remainder_area; }
    // The part of the sheets' area the parts take, in percent.
    double UsePercent() const;
    double CutMetres() const { return static_cast<double>(cut_length) / 1000; }

    CutStatistics& operator+=(const CutStatistics& other);
};

// The figures of one map with its cuts.
CutStatistics MapCutStatistics(const TKZMap& map, const CutSequence& sequence);

// The cuts of every map of a job, in map order, by the job's rules.
std::vector<CutSequence> JobCutSequences(const TKZCutter& job);

// The figures of a job's maps, and of a run's jobs.
CutStatistics JobCutStatistics(const TKZCutter& job);
CutStatistics RunCutStatistics(const std::vector<TKZCutter>& jobs);

// The lines of the express report on a job: "Процент использования: 72.06%",
// "Количество резов: 12 шт.", "Длина резов: 25.300 м." and a line naming the
// maps without cuts when there are any.
std::vector<std::string> CutStatisticsLines(const CutStatistics& statistics);

// The lines on a whole run: "Всего по раскрою:", the sheets and maps, then
// the lines above and the remainder and waste areas.
std::vector<std::string> RunStatisticsLines(const CutStatistics& statistics);

}  // namespace Vardel
