#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// Reads a job from JSON text. Throws JobFileError.
CuttingJob ParseCuttingJob(std::string_view text);
// Reads a job file; "-" reads standard input. Throws JobFileError.
CuttingJob ReadCuttingJob(const std::string& path);

// The job as a job file, as UTF-8 JSON text ending with a newline; reading
// it back gives the same job.
std::string JobFileJson(const CuttingJob& job);

// The result file of a solved job, as UTF-8 JSON text ending with a newline.
std::string ResultJson(const Vardel::TKZCutter& cutter, bool solved,
                       const std::vector<std::string>& messages);

}  // namespace Kerfmate
