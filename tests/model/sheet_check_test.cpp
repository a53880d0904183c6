/*
 * Checks SheetProblems against a table of single changes to a 2800 x 2070 sheet that is otherwise
 * valid. Each case expects either no problem or exactly one problem, with the fields it blames and
 * its message text. The table pins the limits: sides from 1 to 46340 mm, a kerf from 0 to 46340,
 * no negative trim, and opposite trims that leave at least 1 mm of their side.
 */
#include <gtest/gtest.h>

#include <functional>

#include "sheet_check.h"

namespace Vardel {
namespace {

// A sheet of 2800 x 2070 with 10 mm trims and a 4 mm kerf, changed by each
// case; what is found wrong, by the fields named.
TEST(SheetCheck, NamesTheFieldsThatKeepASheetFromBeingCut) {
    // change labels the case in failure output, and edit alters the fresh base sheet. An empty
    // fields list means the sheet must pass. SMaterialData::width is reported as the length field
    // and height as the width field.
    const struct {
        const char* change;
        std::function<void(SMaterialData&)> edit;
        std::vector<SheetField> fields;
        std::string text;
    } cases[] = {
        {"nothing", [](SMaterialData&) {}, {}, ""},
        {"the largest side", [](SMaterialData& m) { m.width = 46340; }, {}, ""},
        {"a side too long",
         [](SMaterialData& m) { m.width = 46341; },
         {SheetField::length},
         "Длина листа должна быть от 1 до 46340 мм, а не 46341"},
        {"no width",
         [](SMaterialData& m) { m.height = 0; },
         {SheetField::width},
         "Ширина листа должна быть от 1 до 46340 мм, а не 0"},
        {"a negative kerf",
         [](SMaterialData& m) { m.saw_width = -1; },
         {SheetField::kerf},
         "Пропил должен быть от 0 до 46340 мм, а не -1"},
        {"a negative trim",
         [](SMaterialData& m) { m.cut_right = -10; },
         {SheetField::trim_right},
         "Обрезка справа не может быть меньше 0: -10 мм"},
        {"the same negative trim on every side",
         [](SMaterialData& m) { m.cut_left = m.cut_right = m.cut_up = m.cut_down = -10; },
         {SheetField::trim_top, SheetField::trim_left, SheetField::trim_right,
          SheetField::trim_bottom},
         "Обрезка со всех сторон не может быть меньше 0: -10 мм"},
        {"trims leaving 1 mm",
         [](SMaterialData& m) {
             // 1400 + 1399 = 2799 of the 2800 mm length leaves 1 mm, which passes; the 4 mm kerf
             // plays no part in this limit.
             m.cut_left = 1400;
             m.cut_right = 1399;
         },
         {},
         ""},
        {"trims leaving nothing of the length",
         [](SMaterialData& m) {
             // 1400 + 1400 = 2800 leaves nothing, so left and right are blamed together in one
             // problem.
             m.cut_left = 1400;
             m.cut_right = 1400;
         },
         {SheetField::trim_left, SheetField::trim_right},
         "Обрезка слева и справа (1400 + 1400 мм) не оставляет ничего от длины листа 2800 мм"},
        {"trims longer than the width",
         [](SMaterialData& m) { m.cut_down = 2500; },
         {SheetField::trim_top, SheetField::trim_bottom},
         "Обрезка сверху и снизу (10 + 2500 мм) не оставляет ничего от ширины листа 2070 мм"},
    };
    // Each case starts from a new sheet, so no edit carries over into the next case.
    for (const auto& c : cases) {
        SMaterialData m;
        m.width = 2800;
        m.height = 2070;
        m.saw_width = 4;
        m.cut_left = m.cut_right = m.cut_up = m.cut_down = 10;
        c.edit(m);
        const std::vector<SheetProblem> problems = SheetProblems(m);
        if (c.fields.empty()) {
            EXPECT_TRUE(problems.empty()) << c.change;
            continue;
        }
        // ASSERT ends the whole test here and skips the later cases, so problems[0] is never read
        // from an empty or longer list.
        ASSERT_EQ(problems.size(), 1u) << c.change;
        EXPECT_EQ(problems[0].fields, c.fields) << c.change;
        EXPECT_EQ(problems[0].text, c.text) << c.change;
    }
}

}  // namespace
}  // namespace Vardel
