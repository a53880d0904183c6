#pragma once

#include <QSqlDatabase>
#include <cstdint>
#include <string>
#include <vector>

namespace Kerfmate {

// One line of the material picker: a material with its group and unit and
// its free stock (stock less every order's reservation) in pieces, running
// metres and square metres.
struct PickerMaterial {
    int32_t material_id = 0;
    std::string group_name;
    std::string name;
    int32_t width = 0;
    int32_t height = 0;
    double pieces = 0;
    double running_metres = 0;
    double square_metres = 0;
    std::string unit_name;
    int32_t saw_width = 0;
};

// The materials that have a group and a unit, in table order.
std::vector<PickerMaterial> ReadPickerMaterials(const QSqlDatabase& db);

// The stock in the material's own unit: pieces for "шт.", running metres for
// "м. п.", square metres for "м. кв.", 0 for any other unit.
double StockInUnit(const PickerMaterial& material);

}  // namespace Kerfmate
