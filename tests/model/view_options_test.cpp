/*
 * Pins the byte layouts that ViewOptions and ColorOptions write with ToBlob and read with
 * FromBlob. The tests cover the defaults and the offset of each field, and round trips that must
 * give back equal objects and identical bytes. They also check how a stored font handle and
 * overlong names are treated, and that a buffer one byte short is rejected.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "view_options.h"

namespace Vardel {
namespace {

// Reads four bytes at offset as a little-endian unsigned value, the way the blobs store each
// field.
uint32_t At(const uint8_t* blob, int offset) {
    return static_cast<uint32_t>(blob[offset]) | (static_cast<uint32_t>(blob[offset + 1]) << 8) |
           (static_cast<uint32_t>(blob[offset + 2]) << 16) |
           (static_cast<uint32_t>(blob[offset + 3]) << 24);
}

// Every field differs from its default, so a field written at the wrong offset shows up.
ViewOptions SampleView() {
    ViewOptions o;
    o.show_sizes = 0;
    o.show_names = 1;
    o.show_detail_number = 0;
    o.coloring = 2;
    o.hatch_remainders = 1;
    o.show_remainder_word = 1;
    o.info_mode = 1;
    o.color_by_order = 1;
    o.report_edge_trims = 1;
    o.advice_panel.placement = 1;
    o.advice_panel.font_name = "Liberation Serif";
    o.advice_panel.font_size = -14;
    o.advice_panel.font_color = 0x00A1B2C3;
    o.advice_panel.font_style = font_bold | font_strike_out;
    return o;
}

TEST(ViewOptions, DefaultsAndBlobOffsets) {
    const ViewOptions::Blob defaults = ViewOptions().ToBlob();
    // Ten 4-byte fields from offset 0 to 36: nine view flags and the advice panel placement.
    const uint32_t expected_defaults[] = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(At(defaults.data(), 4 * i), expected_defaults[i]) << "offset " << 4 * i;
    }
    // The font name starts at 40 and the font size at 140, so the name field is 100 bytes
    // including its terminating zero.
    EXPECT_STREQ(reinterpret_cast<const char*>(defaults.data() + 40), "Arial");
    EXPECT_EQ(At(defaults.data(), 140), 12u);

    const ViewOptions::Blob blob = SampleView().ToBlob();
    // 156 bytes: the ten fields, the name up to byte 139, the size at 140, the colour at 144, the
    // style byte at 148, and zeros from 149 to 155.
    ASSERT_EQ(blob.size(), 156u);
    const uint32_t expected[] = {0, 1, 0, 2, 1, 1, 1, 1, 1};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(At(blob.data(), 4 * i), expected[i]) << "offset " << 4 * i;
    }
    EXPECT_EQ(At(blob.data(), 36), 1u);  // advice panel placement
    EXPECT_STREQ(reinterpret_cast<const char*>(blob.data() + 40), "Liberation Serif");
    EXPECT_EQ(At(blob.data(), 140), static_cast<uint32_t>(-14));
    EXPECT_EQ(At(blob.data(), 144), 0x00A1B2C3u);
    EXPECT_EQ(blob[148], font_bold | font_strike_out);
    for (int i = 149; i < 156; ++i) {
        EXPECT_EQ(blob[i], 0) << "padding and the font object are written as zeros, byte " << i;
    }

    const ViewOptions back = ViewOptions::FromBlob(blob.data(), blob.size());
    EXPECT_EQ(back, SampleView());
    EXPECT_EQ(back.ToBlob(), blob);
}

TEST(ViewOptions, StoredFontObjectAndLongNamesAreHandled) {
    ViewOptions::Blob blob = SampleView().ToBlob();
    // A record saved by a running program carries a font handle; it is ignored.
    blob[152] = 0x78;
    // Bytes 152 and 155 lie in the font handle area; changing them must not change what FromBlob
    // reads.
    blob[155] = 0x12;
    EXPECT_EQ(ViewOptions::FromBlob(blob.data(), blob.size()), SampleView());

    // A name field without its terminating zero reads at most 99 characters.
    std::memset(blob.data() + 40, 'x', 100);
    // All 100 bytes of the name are 'x' with no zero, so the reader stops after 99.
    EXPECT_EQ(ViewOptions::FromBlob(blob.data(), blob.size()).advice_panel.font_name,
              std::string(99, 'x'));

    ViewOptions long_name;
    long_name.advice_panel.font_name = std::string(150, 'y');
    const ViewOptions::Blob written = long_name.ToBlob();
    // A 150-character name is cut to 99 characters, plus the zero at byte 139.
    EXPECT_EQ(written[40 + 98], 'y');
    EXPECT_EQ(written[40 + 99], 0) << "the name keeps its terminating zero";
    EXPECT_EQ(At(written.data(), 140), 12u) << "a long name does not spill into the size";

    // One byte short of 156 throws instead of reading past the end.
    EXPECT_THROW(ViewOptions::FromBlob(blob.data(), 155), std::invalid_argument);
}

TEST(ColorOptions, DefaultsOffsetsAndRoundTrip) {
    const ColorOptions::Blob defaults = ColorOptions().ToBlob();
    ASSERT_EQ(defaults.size(), 20u);
    // Colours are stored with red in the low byte, so 0xFF0000 is blue and 0x008080 is olive.
    EXPECT_EQ(At(defaults.data(), 0), 0x000000u);   // font: black
    EXPECT_EQ(At(defaults.data(), 4), 0xFFFFFFu);   // free background: white
    EXPECT_EQ(At(defaults.data(), 8), 0x008000u);   // free hatch: green
    EXPECT_EQ(At(defaults.data(), 12), 0xFF0000u);  // cut: blue
    EXPECT_EQ(At(defaults.data(), 16), 0x008080u);  // deleted: olive

    ColorOptions custom;
    custom.font_color = 0x00010203;
    custom.free_background = 0x00040506;
    custom.free_hatch = 0x00070809;
    custom.cut_color = 0x000A0B0C;
    custom.deleted_color = 0x000D0E0F;
    const ColorOptions::Blob blob = custom.ToBlob();
    EXPECT_EQ(blob[0], 0x03) << "red is the low byte";
    EXPECT_EQ(blob[16], 0x0F);
    EXPECT_EQ(ColorOptions::FromBlob(blob.data(), blob.size()), custom);
    // Five 4-byte colours make 20 bytes, so 19 bytes are refused.
    EXPECT_THROW(ColorOptions::FromBlob(blob.data(), 19), std::invalid_argument);
}

}  // namespace
}  // namespace Vardel
