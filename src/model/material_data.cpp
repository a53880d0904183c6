/*
 * Converts sheet counts to and from a material's measurement unit, and cuts a material's edge
 * trims off a free region; UnitsToSheets divides by what SheetsToUnits gives for one sheet.
 */
#include "material_data.h"

#include "int32_arith.h"

namespace Vardel {

double SheetsToUnits(const SMaterialData& material, double sheets) {
    switch (material.measurement_unit) {
        case unit_pieces:
            return sheets;
        case unit_running_metre:
            return material.width * sheets * 0.001;
        case unit_square_metre:
            // Example: two sheets of 2800 x 2070 mm give 2800 x 2 x 2070 x 1e-6 = 11.592 m².
            return material.width * sheets * material.height * 1e-6;
        default:
            return 0;
    }
}

double UnitsToSheets(const SMaterialData& material, double quantity) {
    const double per_sheet = SheetsToUnits(material, 1.0);
    // An unknown unit or a sheet with a zero side gives 0 per sheet, and returning 0 here avoids
    // dividing by it.
    if (per_sheet == 0) {
        return 0;
    }
    return quantity / per_sheet;
}

void TrimRegion(plane_region& r, const SMaterialData& m) {
    if (r.width > m.cut_left) {
        // Each sum is taken in 64 bits and passed through Checked32 to come back to int32.
        r.x = Checked32(int64_t{r.x} + m.cut_left);
        r.width = Checked32(int64_t{r.width} - m.cut_left);
    }
    if (r.width > m.cut_right) {
        r.width = Checked32(int64_t{r.width} - m.cut_right);
    }
    if (r.height > m.cut_up) {
        r.y = Checked32(int64_t{r.y} + m.cut_up);
        r.height = Checked32(int64_t{r.height} - m.cut_up);
    }
    if (r.height > m.cut_down) {
        r.height = Checked32(int64_t{r.height} - m.cut_down);
    }
}

}  // namespace Vardel
