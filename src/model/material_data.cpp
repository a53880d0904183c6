#include "material_data.h"

namespace Vardel {

double SheetsToUnits(const SMaterialData& material, double sheets) {
    switch (material.measurement_unit) {
        case unit_pieces:
            return sheets;
        case unit_running_metre:
            return material.width * sheets * 0.001;
        case unit_square_metre:
            return material.width * sheets * material.height * 1e-6;
        default:
            return 0;
    }
}

double UnitsToSheets(const SMaterialData& material, double quantity) {
    const double per_sheet = SheetsToUnits(material, 1.0);
    if (per_sheet == 0) {
        return 0;
    }
    return quantity / per_sheet;
}

}  // namespace Vardel
