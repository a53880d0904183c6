/*
 * Checks how view options JSON is merged into a MapLook: ParseMapLook takes text, ReadMapLook
 * takes a file path, and both throw ViewOptionsFileError naming the field at fault. Fields present
 * replace values and absent ones keep theirs. Colours written as #RRGGBB are stored with red in
 * the low byte, and a refused text leaves the MapLook as it was.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "view_options_json.h"

namespace Kerfmate {
namespace {

TEST(ViewOptionsJson, FieldsPresentReplaceTheOthersStay) {
    MapLook look;
    // Preset to a value the text does not give, to show that the merge leaves it alone.
    look.view.show_sizes = 0;
    ParseMapLook(R"({
        "view_options": {"coloring": 2, "show_names": true, "hatch_remainders": 1,
                         "show_remainder_word": true, "info_mode": 1, "color_by_order": false,
                         "advice_panel": {"font_name": "Tahoma", "font_style": 3}},
        "color_options": {"free_hatch": "#00A0FF", "cut_color": 255},
        "color_mode": 1
    })",
                 look);
    EXPECT_EQ(look.view.coloring, 2);
    // true and false are stored as 1 and 0.
    EXPECT_EQ(look.view.show_names, 1);
    EXPECT_EQ(look.view.hatch_remainders, 1);
    EXPECT_EQ(look.view.show_remainder_word, 1);
    EXPECT_EQ(look.view.info_mode, 1);
    EXPECT_EQ(look.view.color_by_order, 0);
    EXPECT_EQ(look.view.show_sizes, 0) << "a missing field keeps its value";
    EXPECT_EQ(look.view.advice_panel.font_name, "Tahoma");
    EXPECT_EQ(look.view.advice_panel.font_style, 3);
    // font_size is not in the text, so 12 is the value MapLook starts with.
    EXPECT_EQ(look.view.advice_panel.font_size, 12);
    // #00A0FF reads red 00, green A0 and blue FF, so it is stored as 0xFFA000; an integer such as
    // 255 is kept as given.
    EXPECT_EQ(look.colors.free_hatch, 0xFFA000) << "#RRGGBB becomes 0x00BBGGRR";
    EXPECT_EQ(look.colors.cut_color, 0x0000FF);
    EXPECT_EQ(look.colors.free_background, 0xFFFFFF);
    EXPECT_EQ(look.color_mode, 1);
}

// Each refusal names the field by its dotted path. 16777216 is refused as one past 0xFFFFFF, the
// largest colour, and #12345 for having only five digits.
TEST(ViewOptionsJson, UnusableFilesAreRefusedNamingTheField) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"view_options": {"colouring": 2}})", "view_options.colouring: unknown field"},
        {R"({"view_options": {"coloring": 3}})",
         "view_options.coloring: expected a value from 0 to 2"},
        {R"({"view_options": {"show_names": "yes"}})",
         "view_options.show_names: expected true or false"},
        {R"({"view_options": {"show_names": 2}})",
         "view_options.show_names: expected a value from 0"},
        {R"({"color_options": {"cut_color": "#12345"}})",
         "color_options.cut_color: expected a colour"},
        {R"({"color_options": {"cut_color": 16777216}})",
         "color_options.cut_color: expected a value"},
        {R"({"color_mode": 2})", "color_mode: expected a value from 0 to 1"},
        {R"({"view_options": {"advice_panel": {"font_name": 5}}})",
         "view_options.advice_panel.font_name: expected a string"},
        {R"([1, 2])", "view options: expected an object"},
        {R"({"view_options": )", "malformed JSON"},
    };
    for (const auto& c : cases) {
        MapLook look;
        // Preset to 1, so any partial write made before the refusal would show at the final check.
        look.view.coloring = 1;
        try {
            ParseMapLook(c.text, look);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const ViewOptionsFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(look.view.coloring, 1) << "a refused file changes nothing";
    }
}

TEST(ViewOptionsJson, FileErrorsNameTheFile) {
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("look.json")).toStdString();
    // info_mode must be an integer, so the string "full" is refused.
    std::ofstream(path) << R"({"view_options": {"info_mode": "full"}})";
    MapLook look;
    try {
        ReadMapLook(path, look);
        ADD_FAILURE();
    } catch (const ViewOptionsFileError& e) {
        // A message from a file is the path, a colon, then the same field message ParseMapLook
        // gives.
        EXPECT_EQ(std::string(e.what()), path + ": view_options.info_mode: expected an integer");
    }
    // A missing file is refused with the same exception type.
    EXPECT_THROW(ReadMapLook(path + ".missing", look), ViewOptionsFileError);
}

}  // namespace
}  // namespace Kerfmate
