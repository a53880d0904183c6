#pragma once

#include <QSqlDatabase>
#include <cstdint>
#include <string>
#include <vector>

#include "material_data.h"

namespace Kerfmate {

// The writes and reads of the materials base: groups and materials with
// names that stay unique, their remainders (table planes), and what keeps a
// material from being deleted. Every value is bound; each change that takes
// several statements runs in one transaction.

struct MaterialEntry {
    int32_t material_id = 0;
    std::string name;
};

struct MaterialGroupEntry {
    int32_t group_id = 0;
    std::string name;
    std::vector<MaterialEntry> materials;
};

// The groups with their materials, in the order of the materials' keys; a
// group appears where its first material does. Groups without materials do
// not appear. Groups are told apart by their key, so two groups that share a
// name stay two.
std::vector<MaterialGroupEntry> ReadMaterialsTree(const QSqlDatabase& db);

struct MeasurementUnit {
    int32_t unit_id = 0;
    std::string unit_name;
};
std::vector<MeasurementUnit> ReadMeasurementUnits(const QSqlDatabase& db);

// `base` when no other material has that name, else "base 2", "base 3", ...
// The material `except_id` (its own name when renamed) does not count.
std::string UniqueMaterialName(const QSqlDatabase& db, const std::string& base,
                               int32_t except_id = -1);
// The same among the names of the groups.
std::string UniqueGroupName(const QSqlDatabase& db, const std::string& base,
                            int32_t except_id = -1);

// A new material in the group, named "Новый материал" made unique, with a
// sheet of 3500 x 1750, kerf 4, no stock, texture, no trims or limits, in the
// unit. Returns it as the material reader would.
Vardel::SMaterialData AddMaterial(const QSqlDatabase& db, int32_t group_id, int32_t unit_id);

// A new group "Новая группа" (made unique) with one new material in it, in
// one transaction.
struct NewGroup {
    int32_t group_id = 0;
    std::string group_name;
    Vardel::SMaterialData material;
};
NewGroup AddGroupWithMaterial(const QSqlDatabase& db, int32_t unit_id);

// Renames a material to `typed` made unique and carries the new name into
// every table that refers to the material by its name (remainders, details
// of orders and of the goods catalog, the cutting list, reservations,
// production and the warehouse documents), in one transaction. Returns the
// name given.
std::string RenameMaterial(const QSqlDatabase& db, int32_t material_id, const std::string& typed);
// Renames a group to `typed` made unique among the groups; returns the name.
std::string RenameGroup(const QSqlDatabase& db, int32_t group_id, const std::string& typed);

// What keeps a material from being deleted: its name in details of orders
// or of the goods catalog, stock of whole sheets or stored pieces, its
// reservations, orders in production cut from it.
struct MaterialUse {
    std::string name;
    int orders = 0;         // orders with details of the material
    int catalog_goods = 0;  // goods of the goods catalog with such details
    double sheets = 0;      // whole sheets in stock; 0 when the stock shows as nothing
    double stock = 0;       // the stock in the material's unit, as shown (two decimals)
    std::string unit_name;  // the material's unit
    int remainders = 0;     // stored pieces (rows of planes with a count)
    int reserving_orders = 0;
    int production_orders = 0;

    bool InUse() const {
        return orders > 0 || catalog_goods > 0 || sheets > 0 || remainders > 0 ||
               reserving_orders > 0 || production_orders > 0;
    }
};
MaterialUse ReadMaterialUse(const QSqlDatabase& db, int32_t material_id);
// The uses of the group's materials, only those in use.
std::vector<MaterialUse> ReadGroupUse(const QSqlDatabase& db, int32_t group_id);

// Deletes a material that is not in use, with its empty stored pieces, in
// one transaction. Returns the uses and deletes nothing when it is in use.
MaterialUse DeleteMaterial(const QSqlDatabase& db, int32_t material_id);
// Deletes a group whose materials are not in use, with those materials and
// their empty stored pieces, in one transaction. Returns the materials in
// use and deletes nothing when there are any.
std::vector<MaterialUse> DeleteGroup(const QSqlDatabase& db, int32_t group_id);

// One stored piece of a material (a row of planes).
struct StoredPiece {
    int32_t plane_key = 0;
    int32_t width = 0;
    int32_t height = 0;
    double cnt = 0;
};
// The stored pieces of the material, in the order they were stored.
std::vector<StoredPiece> ReadStoredPieces(const QSqlDatabase& db, const std::string& material);
// Stores a remainder of the material; returns its key.
int32_t AddRemainder(const QSqlDatabase& db, const std::string& material, int32_t width,
                     int32_t height, double cnt);
// Deletes stored pieces by their keys, in one transaction.
void DeleteStoredPieces(const QSqlDatabase& db, const std::vector<int32_t>& plane_keys);

// Writes the whole-sheet parameters of the materials (size, kerf, texture,
// trims, stock limits; not the stock) by material_id, in one transaction.
void SaveMaterialParameters(const QSqlDatabase& db,
                            const std::vector<Vardel::SMaterialData>& materials);

// The materials of `after` that differ from the same material in `before`
// in size, texture, trims or kerf, and those `before` lacks; in the order of
// `after`. The stock is no parameter: a warehouse document changes none.
std::vector<int32_t> ChangedMaterialIds(const std::vector<Vardel::SMaterialData>& before,
                                        const std::vector<Vardel::SMaterialData>& after);

// Whether a saved order has a detail of one of the materials.
bool OrderUsesMaterials(const QSqlDatabase& db, int32_t order_id,
                        const std::vector<int32_t>& material_ids);

}  // namespace Kerfmate
