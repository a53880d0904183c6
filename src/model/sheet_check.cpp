/*
 * Checks a material's sheet fields and collects problems for the user, each naming the fields at
 * fault. The sides and the kerf are checked first, then the trims. If any trim is negative, the
 * function returns before comparing the trims of each side with that side.
 */
#include "sheet_check.h"

#include "job_limits.h"

namespace Vardel {

namespace {

std::string Mm(int64_t value) {
    return std::to_string(value) + " мм";
}

}  // namespace

std::vector<SheetProblem> SheetProblems(const SMaterialData& m) {
    std::vector<SheetProblem> problems;
    const auto side = [&](SheetField field, const char* name, int32_t value) {
        if (value < kMinSideMm || value > kMaxSideMm) {
            problems.push_back({{field},
                                std::string(name) + " листа должна быть от " +
                                    std::to_string(kMinSideMm) + " до " + Mm(kMaxSideMm) +
                                    ", а не " + std::to_string(value)});
        }
    };
    // The material's width is checked as the sheet's length and its height as the sheet's width.
    side(SheetField::length, "Длина", m.width);
    side(SheetField::width, "Ширина", m.height);
    // The kerf may be 0, and its upper bound is the same as for a side.
    if (m.saw_width < 0 || m.saw_width > kMaxSideMm) {
        problems.push_back({{SheetField::kerf},
                            "Пропил должен быть от 0 до " + Mm(kMaxSideMm) + ", а не " +
                                std::to_string(m.saw_width)});
    }
    // The trims are listed top, left, right, bottom, which is the order their problems are
    // reported in.
    const struct {
        SheetField field;
        const char* name;
        int32_t value;
    } trims[] = {{SheetField::trim_top, "сверху", m.cut_up},
                 {SheetField::trim_left, "слева", m.cut_left},
                 {SheetField::trim_right, "справа", m.cut_right},
                 {SheetField::trim_bottom, "снизу", m.cut_down}};
    // Four equal negative trims give one combined problem naming all four fields instead of four
    // separate ones, and the check stops there.
    if (m.cut_up < 0 && m.cut_up == m.cut_left && m.cut_up == m.cut_right &&
        m.cut_up == m.cut_down) {
        problems.push_back({{SheetField::trim_top, SheetField::trim_left, SheetField::trim_right,
                             SheetField::trim_bottom},
                            "Обрезка со всех сторон не может быть меньше 0: " + Mm(m.cut_up)});
        return problems;
    }
    bool negative = false;
    for (const auto& trim : trims) {
        if (trim.value < 0) {
            negative = true;
            problems.push_back({{trim.field},
                                std::string("Обрезка ") + trim.name +
                                    " не может быть меньше 0: " + Mm(trim.value)});
        }
    }
    // The sums of trims are compared only when every trim is 0 or more.
    if (negative) {
        return problems;
    }
    // Left and right trims come off the length, top and bottom off the width.
    const auto pair = [&](SheetField first, const char* first_name, int32_t a, SheetField second,
                          const char* second_name, int32_t b, const char* side_name,
                          int32_t side_value) {
        // A side below kMinSideMm has already been reported and is skipped here, and the sum is
        // taken in 64 bits. Example: trims of 1400 + 1400 on a 2800 mm length leave nothing and
        // are reported.
        if (side_value >= kMinSideMm && int64_t{a} + b >= side_value) {
            problems.push_back({{first, second},
                                std::string("Обрезка ") + first_name + " и " + second_name + " (" +
                                    std::to_string(a) + " + " + Mm(b) +
                                    ") не оставляет ничего от " + side_name + " листа " +
                                    Mm(side_value)});
        }
    };
    pair(SheetField::trim_left, "слева", m.cut_left, SheetField::trim_right, "справа", m.cut_right,
         "длины", m.width);
    pair(SheetField::trim_top, "сверху", m.cut_up, SheetField::trim_bottom, "снизу", m.cut_down,
         "ширины", m.height);
    return problems;
}

}  // namespace Vardel
