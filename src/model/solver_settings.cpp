/*
 * Writes the solver settings as two little-endian int32 values and reads them back, keeping the
 * defaults for values out of range.
 */
#include "solver_settings.h"

#include <stdexcept>
#include <string>

#include "little_endian.h"

namespace Vardel {

SolverSettings::Blob SolverSettings::ToBlob() const {
    Blob blob{};
    PutInt32LE(blob.data(), mode);
    PutInt32LE(blob.data() + 4, time_limit_ms);
    return blob;
}

SolverSettings SolverSettings::FromBlob(const uint8_t* data, std::size_t size) {
    // Only a shorter buffer is refused; any bytes past the first eight are ignored.
    if (data == nullptr || size < kBlobSize) {
        throw std::invalid_argument("solver settings: expected " + std::to_string(kBlobSize) +
                                    " bytes, got " + std::to_string(data == nullptr ? 0 : size));
    }
    SolverSettings settings;
    const int32_t mode = GetInt32LE(data);
    const int32_t time_limit_ms = GetInt32LE(data + 4);
    // Each value is checked on its own: a bad mode keeps built_in while a valid time limit is
    // still taken, and the other way round.
    if (mode >= built_in && mode <= compare) {
        settings.mode = mode;
    }
    if (time_limit_ms >= kMinTimeLimitMs && time_limit_ms <= kMaxTimeLimitMs) {
        settings.time_limit_ms = time_limit_ms;
    }
    return settings;
}

}  // namespace Vardel
