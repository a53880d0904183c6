/*
 * Maps the optimization options to and from their 52-byte little-endian blob and derives each
 * job's kerf and turning rule from them. ForEachStoredValue names every stored field with its byte
 * offset once, and both ToBlob and FromBlob walk that one list, so the write and read layouts
 * always match.
 */
#include "optim_options.h"

#include <stdexcept>
#include <string>

#include "little_endian.h"

namespace Vardel {

namespace {

// The thirteen values in their stored order.
template <typename Options, typename Visit>
void ForEachStoredValue(Options& o, Visit visit) {
    visit(0, o.cut_direction);
    visit(4, o.max_machine_length);
    visit(8, o.kerf);
    visit(12, o.min_remainder);
    // The five reserved values fill offsets 16 to 32, so kerf_from_material lands at 36.
    for (std::size_t i = 0; i < o.reserved.size(); ++i) {
        visit(16 + 4 * i, o.reserved[i]);
    }
    visit(36, o.kerf_from_material);
    visit(40, o.consider_texture);
    visit(44, o.texture_from_material);
    visit(48, o.tech_size);
}

}  // namespace

OptimOptions::Blob OptimOptions::ToBlob() const {
    Blob blob{};
    ForEachStoredValue(
        *this, [&](std::size_t offset, int32_t value) { PutInt32LE(blob.data() + offset, value); });
    return blob;
}

OptimOptions OptimOptions::FromBlob(const uint8_t* data, std::size_t size) {
    // Only a shorter buffer is refused; any bytes past the first 52 are ignored.
    if (data == nullptr || size < kBlobSize) {
        throw std::invalid_argument("optimization options: expected " + std::to_string(kBlobSize) +
                                    " bytes, got " + std::to_string(data == nullptr ? 0 : size));
    }
    OptimOptions options;
    ForEachStoredValue(
        options, [&](std::size_t offset, int32_t& value) { value = GetInt32LE(data + offset); });
    return options;
}

bool OptimOptions::operator==(const OptimOptions& o) const {
    return cut_direction == o.cut_direction && max_machine_length == o.max_machine_length &&
           kerf == o.kerf && min_remainder == o.min_remainder &&
           kerf_from_material == o.kerf_from_material && consider_texture == o.consider_texture &&
           texture_from_material == o.texture_from_material && tech_size == o.tech_size;
}

int32_t JobKerf(const OptimOptions& options, const SMaterialData& material) {
    // Any value other than 1 takes the options' own kerf.
    return options.kerf_from_material == 1 ? material.saw_width : options.kerf;
}

bool JobDetailRotatable(const OptimOptions& options, bool detail_is_rotatable) {
    // With texture_from_material 0 every detail follows the same rule and is rotatable only when
    // consider_texture is 0; any non-zero value defers to the detail's own flag.
    if (options.texture_from_material == 0) {
        return options.consider_texture == 0;
    }
    return detail_is_rotatable;
}

OptimOptions FirstStartOptimOptions() {
    OptimOptions options;
    options.cut_direction = 0;
    options.max_machine_length = 4200;
    options.kerf = 4;
    options.min_remainder = 100;
    options.kerf_from_material = 1;
    options.consider_texture = 1;
    options.texture_from_material = 1;
    options.tech_size = 0;
    return options;
}

}  // namespace Vardel
