#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Vardel {

// Which solvers a cutting run uses, as the operator set it in the options
// dialog. Kept in a record of its own beside the optimization options, so
// that their stored form stays as it is.
// Stored as an 8-byte blob: two little-endian int32 values.
struct SolverSettings {
    // What "Раскройщик" offers, in the order of the list.
    enum Mode : int32_t {
        built_in = 0,  // "Встроенный": the built-in solver alone
        best = 1,      // "Лучший": both, the one with fewer sheets is taken
        compare = 2,   // "Сравнить": both, the operator picks
    };
    static constexpr int32_t kDefaultTimeLimitMs = 2000;
    static constexpr int32_t kMinTimeLimitMs = 100;
    static constexpr int32_t kMaxTimeLimitMs = 600000;

    int32_t mode = built_in;
    int32_t time_limit_ms = kDefaultTimeLimitMs;  // the second solver's search per material

    static constexpr std::size_t kBlobSize = 8;
    using Blob = std::array<uint8_t, kBlobSize>;

    Blob ToBlob() const;
    // Reads the first 8 bytes; throws std::invalid_argument when fewer are
    // given. A mode or time out of range reads as the default, so that a
    // damaged record never stops a cutting run.
    static SolverSettings FromBlob(const uint8_t* data, std::size_t size);

    bool operator==(const SolverSettings& other) const = default;
};

}  // namespace Vardel
