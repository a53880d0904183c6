#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "material_data.h"

namespace Vardel {

// The optimization options shared by every cutting job, solver and map.
// Stored as a 52-byte blob: thirteen little-endian int32 values.
struct OptimOptions {
    int32_t cut_direction = 0;  // 0 across, 1 along, 2 mixed; kept, not used
    int32_t max_machine_length = 0;
    int32_t kerf = 0;
    int32_t min_remainder = 0;
    std::array<int32_t, 5> reserved{};  // carried unchanged
    int32_t kerf_from_material = 0;
    int32_t consider_texture = 0;
    int32_t texture_from_material = 0;
    int32_t tech_size = 0;

    static constexpr std::size_t kBlobSize = 52;
    using Blob = std::array<uint8_t, kBlobSize>;

    Blob ToBlob() const;
    // Reads the first 52 bytes; throws std::invalid_argument when fewer are given.
    static OptimOptions FromBlob(const uint8_t* data, std::size_t size);

    // Equal when every field but the reserved ones is equal.
    bool operator==(const OptimOptions& other) const;
};

// The options a new database starts with: a 4200 mm machine, a 4 mm kerf,
// remainders from 100 mm, no technological size, kerf and turning taken from
// the material data. A job file's missing options take them too.
OptimOptions FirstStartOptimOptions();

// The kerf used for a material's cutting job: the material's saw width when
// the options say to take it from the material, else the options' kerf.
int32_t JobKerf(const OptimOptions& options, const SMaterialData& material);

// Whether a detail of the cutting list may be turned once its job is built:
// its own flag when turning is taken from the material data, else the
// opposite of "consider texture".
bool JobDetailRotatable(const OptimOptions& options, bool detail_is_rotatable);

}  // namespace Vardel
