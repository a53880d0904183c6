#pragma once

#include <cstdint>
#include <string>

namespace Vardel {

// One stock sheet, or a stack of equal sheets of one material.
struct plane {
    int32_t width = 0;      // first dimension, mm ("Длина")
    int32_t height = 0;     // second dimension, mm ("Ширина")
    int32_t plane_key = 0;  // row of table planes, or a synthetic key for whole sheets
    int32_t material_id = 0;
    int32_t sheet_index = 0;  // running number of a single sheet inside a cutting job
    std::string material;
    bool enabled = false;
    bool is_crap = false;  // a stored remainder rather than a whole sheet
    bool has_texture = true;
    int32_t cnt = 0;  // sheets available
};

// Synthetic keys for the whole-sheet records of materials. The counter starts
// once per program run at 1500000 plus a random number in 0..99 and grows by
// one with every call.
int32_t NextWholeSheetKey();

}  // namespace Vardel
