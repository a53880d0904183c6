#pragma once

#include <cstdint>
#include <string>

#include "plane_region.h"

namespace Vardel {

// Measurement units with a meaning in computations.
enum MeasurementUnitId : int32_t {
    unit_pieces = 1,         // "шт."
    unit_running_metre = 2,  // "м. п."
    unit_square_metre = 4,   // "м. кв."
};

// One material with its cutting parameters (a row of table materials).
struct SMaterialData {
    int32_t material_id = 0;
    int32_t width = 0;
    int32_t height = 0;
    float cnt = 0;
    float available_in_units = 0;
    int32_t saw_width = 0;  // kerf, mm
    bool has_texture = false;
    int32_t cut_left = 0;  // edge trims, mm
    int32_t cut_right = 0;
    int32_t cut_down = 0;
    int32_t cut_up = 0;
    int32_t min_store = 0;
    int32_t max_store = 0;
    int32_t measurement_unit = 0;
    int32_t group_id = 0;
    std::string unit_name;
    std::string name;
    std::string group_name;
};

// A number of sheets in the material's unit: pieces, running metres
// (width x q / 1000) or square metres (width x height x q / 10^6); 0 for any
// other unit.
double SheetsToUnits(const SMaterialData& material, double sheets);

// The inverse: a quantity in the material's unit as a number of sheets; 0 for
// any other unit or a sheet without size.
double UnitsToSheets(const SMaterialData& material, double quantity);

// Cuts the material's edge trims off a free region: left, right, top, bottom
// in this order, each only when the region is larger than the trim.
void TrimRegion(plane_region& region, const SMaterialData& material);

}  // namespace Vardel
