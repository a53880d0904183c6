/*
 * Checks the optimisation options: their fixed 52-byte serialised form and its round trip, the
 * refusal of short or null input, an equality that skips the reserved values, and the kerf and
 * turning rules that combine the options with material data.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "optim_options.h"

namespace Vardel {
namespace {

OptimOptions Sample() {
    OptimOptions o;
    o.cut_direction = 2;
    o.max_machine_length = 4200;
    o.kerf = 4;
    o.min_remainder = -100;  // negative values keep their two's complement bytes
    o.reserved = {11, 12, 13, 14, 15};
    o.kerf_from_material = 1;
    o.consider_texture = 0;
    o.texture_from_material = 1;
    o.tech_size = 0x01020304;
    return o;
}

// Thirteen 32-bit values, least significant byte first: four leading fields at offsets 0 to 12,
// five reserved values at 16 to 32, three flags at 36 to 44, and tech_size at 48.
TEST(OptimOptions, BlobLayoutIsThirteenLittleEndianValues) {
    const OptimOptions::Blob blob = Sample().ToBlob();
    ASSERT_EQ(blob.size(), 52u);
    auto at = [&](int offset) {
        return static_cast<uint32_t>(blob[offset]) |
               (static_cast<uint32_t>(blob[offset + 1]) << 8) |
               (static_cast<uint32_t>(blob[offset + 2]) << 16) |
               (static_cast<uint32_t>(blob[offset + 3]) << 24);
    };
    EXPECT_EQ(at(0), 2u);
    EXPECT_EQ(at(4), 4200u);
    EXPECT_EQ(at(8), 4u);
    EXPECT_EQ(at(12), static_cast<uint32_t>(-100));
    EXPECT_EQ(at(16), 11u);
    EXPECT_EQ(at(32), 15u);
    EXPECT_EQ(at(36), 1u);
    EXPECT_EQ(at(40), 0u);
    EXPECT_EQ(at(44), 1u);
    // 0x01020304 stored low byte first puts 0x04 at offset 48 and 0x01 at 51.
    EXPECT_EQ(blob[48], 0x04);
    EXPECT_EQ(blob[51], 0x01);

    // The bytes are compared after the round trip because equality alone would not check the
    // reserved values.
    const OptimOptions back = OptimOptions::FromBlob(blob.data(), blob.size());
    EXPECT_EQ(back.ToBlob(), blob);
    EXPECT_EQ(back.reserved, Sample().reserved);
}

TEST(OptimOptions, ShortBlobIsRefused) {
    const OptimOptions::Blob blob = Sample().ToBlob();
    // A blob one byte short and a null pointer both throw.
    EXPECT_THROW(OptimOptions::FromBlob(blob.data(), 51), std::invalid_argument);
    EXPECT_THROW(OptimOptions::FromBlob(nullptr, 52), std::invalid_argument);
}

TEST(OptimOptions, EqualityIgnoresTheReservedValues) {
    OptimOptions changed = Sample();
    changed.reserved[2] = 99;
    EXPECT_EQ(changed, Sample());
    changed.tech_size = 1;
    EXPECT_NE(changed, Sample());
    changed = Sample();
    changed.cut_direction = 0;
    EXPECT_NE(changed, Sample());
}

TEST(OptimOptions, JobKerfAndTurningRule) {
    SMaterialData material;
    material.saw_width = 5;
    OptimOptions o;
    o.kerf = 4;
    // With kerf_from_material set, the material's saw width 5 replaces the option's kerf 4.
    EXPECT_EQ(JobKerf(o, material), 4);
    o.kerf_from_material = 1;
    EXPECT_EQ(JobKerf(o, material), 5);

    // texture_from_material, consider_texture, detail flag -> may turn
    const struct {
        int32_t from_material, consider, detail;
        bool expected;
    } cases[] = {
        {0, 0, 0, true},
        {0, 1, 1, false},
        {1, 1, 1, true},
        {1, 0, 0, false},
    };
    // In these rows, flags 0,0 let a detail turn, and 0,1 with the detail flag set forbid it; with
    // texture_from_material set, detail flag 1 allows turning and 0 forbids it.
    for (const auto& c : cases) {
        o.texture_from_material = c.from_material;
        o.consider_texture = c.consider;
        EXPECT_EQ(JobDetailRotatable(o, c.detail != 0), c.expected)
            << c.from_material << c.consider << c.detail;
    }
}

}  // namespace
}  // namespace Vardel
