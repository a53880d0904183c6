#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cut_statistics.h"
#include "cutter.h"
#include "cutting_job.h"

// Cutting job files: reading a job from JSON and writing a solved job's result.

namespace Kerfmate {

// A cutting job file that cannot be used: unreadable, not JSON, or a field of
// the wrong type or value. The text names the file or the field.
class JobFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest job file the tool reads.
inline constexpr std::size_t kMaxJobFileBytes = std::size_t{64} * 1024 * 1024;

// Reads a job from JSON text: one JSON value and nothing after it but white
// space, with every value of the types and within the limits a cutting job
// accepts (JobLimitProblem). Throws JobFileError.
CuttingJob ParseCuttingJob(std::string_view text);
// Reads a job file of at most kMaxJobFileBytes; "-" reads standard input.
// Throws JobFileError.
CuttingJob ReadCuttingJob(const std::string& path);

// The job as a job file, as UTF-8 JSON text ending with a newline; reading
// it back gives the same job.
std::string JobFileJson(const CuttingJob& job);

// The result file of a solved job, as UTF-8 JSON text ending with a newline.
// The cut statistics of a job or a run: counts, lengths in mm, areas in mm².
nlohmann::ordered_json CutStatisticsJson(const Vardel::CutStatistics& statistics);

std::string ResultJson(const Vardel::TKZCutter& cutter, bool solved,
                       const std::vector<std::string>& messages);

}  // namespace Kerfmate
