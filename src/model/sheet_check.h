#pragma once

#include <string>
#include <vector>

#include "material_data.h"

namespace Vardel {

// The fields of a material's whole sheet that can keep it from being cut.
enum class SheetField { length, width, kerf, trim_top, trim_left, trim_right, trim_bottom };

struct SheetProblem {
    // The fields at fault: one; both trims of a side when together they
    // leave nothing of it; all four trims when they are the same and below 0.
    std::vector<SheetField> fields;
    std::string text;  // UTF-8, for the user: names the field and the value
};

// Whether the material's sheet can be cut: each side 1 to 46340 mm, a kerf
// of 0 to 46340 mm, every trim 0 or more, and the trims of each side
// together shorter than that side (so that the trimmed sheet keeps at least
// 1 mm). The problems in the order of the fields; none when it can be cut.
std::vector<SheetProblem> SheetProblems(const SMaterialData& material);

}  // namespace Vardel
