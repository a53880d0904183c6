#pragma once

#include <QSqlDatabase>
#include <cstdint>
#include <string>
#include <vector>

#include "material_data.h"

namespace Kerfmate {

// Uniform access to suppliers, materials, units, groups and stock. Each
// function runs its own small queries on the given connection and keeps
// nothing between calls. Names match exactly (case and every character).
// The free stock of a material or a stored sheet is its stock minus
// everything reserved for orders; reservations never change the stock.

// One row of Suppliers.
struct SSupplier {
    int32_t sup_id = 0;
    std::string sup_name;
};

// A supplier and the full name ("group name width x height") of a material
// it delivered, as the income documents show.
struct SSupplierMaterial {
    std::string supplier_name;
    std::string material_name;
};

std::vector<SSupplier> GetSuppliers(const QSqlDatabase& db);
std::vector<SSupplierMaterial> GetSuppliersToMaterials(const QSqlDatabase& db);

// Every material in table order, with its free stock in its unit and the
// names of its unit and group.
std::vector<Vardel::SMaterialData> GetAllMaterials(const QSqlDatabase& db);

// The material of exactly that name; a default record when there is none.
Vardel::SMaterialData GetMaterialByName(const QSqlDatabase& db, const std::string& name);

bool MaterialExists(const QSqlDatabase& db, const std::string& name);

// The unit's name, "-1" when there is no such unit.
std::string GetUnitName(const QSqlDatabase& db, int32_t unit_id);

// The unit with exactly that name, -1 when there is none.
int32_t GetUnitId(const QSqlDatabase& db, const std::string& unit_name);

// The group's name, "-1" when there is no such group.
std::string GetGroupName(const QSqlDatabase& db, int32_t group_id);

// Whole sheets of the material reserved for orders (0 when none), and its
// stock less those; 0 for a name that is not in the table.
double GetMaterialReservedCount(const QSqlDatabase& db, const std::string& name);
float GetMaterialFreeCount(const QSqlDatabase& db, const std::string& name);

// Pieces of the stored sheet (planes.plane_key) reserved for orders, and its
// count less those.
double GetPlaneReservedCount(const QSqlDatabase& db, int32_t plane_key);
float GetPlaneFreeCount(const QSqlDatabase& db, int32_t plane_key);

// Whether any order reserves whole sheets or a stored sheet of the material.
bool IsMaterialReserved(const QSqlDatabase& db, const std::string& name);

// The full name of a material: group name, name and sheet size in the form
// "%s %s %dx%d".
std::string MaterialFullName(const Vardel::SMaterialData& material);

}  // namespace Kerfmate
