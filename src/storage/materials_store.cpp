/*
 * Edits the materials catalog and the stock pieces kept for each material. New and renamed groups
 * and materials get a name made unique by appending a number. Renaming a material rewrites the
 * name text in every table that stores it, because those tables refer to a material by name, not
 * by id. Deleting a material or a group first counts its uses in orders, the catalog, remainders,
 * reservations and production, and deletes only when there are none. Each read-then-write
 * operation runs its check and its change inside one Transaction that is committed only at the
 * end.
 */
#include "materials_store.h"

#include <QSqlQuery>
#include <algorithm>

#include "dalayer.h"
#include "sql_exec.h"
#include "stock_quantity.h"
#include "string_format.h"

namespace Kerfmate {

namespace {

// These are base names for new rows; UniqueName appends a number when one is already taken.
const char* const kNewMaterialName = "Новый материал";
const char* const kNewGroupName = "Новая группа";

// The tables and columns that name a material. Renaming a material changes
// them all, so its remainders, orders, reservations and documents stay its
// own.
const char* const kMaterialNameColumns[][2] = {
    {"planes", "material"},
    {"details", "material"},
    {"temporary_details", "material"},
    {"details_to_process", "material"},
    {"details_base", "material"},
    {"materials_requests", "material_name"},
    {"in_production_cutters", "ipc_material"},
    {"IncomeDetails", "incdet_material"},
    {"OutcomeDetails", "outdet_material"},
};

// The query takes the name and one id to ignore, and yields a single boolean. An empty result
// counts as not taken.
bool NameTaken(const QSqlDatabase& db, const QString& sql, const std::string& name,
               int32_t except_id) {
    QSqlQuery query = RunSql(db, sql, {ToQ(name), except_id});
    return query.next() && query.value(0).toBool();
}

// "base", else "base 2", "base 3", ... while `sql` finds the name taken.
std::string UniqueName(const QSqlDatabase& db, const QString& sql, const std::string& base,
                       int32_t except_id) {
    std::string name = base;
    // The loop stops at the first free name. For example, with "Oak" and "Oak 2" taken, "Oak"
    // fails, n=2 gives "Oak 2", which also fails, and n=3 gives "Oak 3", which is returned. The
    // loop has no upper bound on n.
    for (int n = 2; NameTaken(db, sql, name, except_id); ++n) {
        name = Vardel::Format("%s %d", base.c_str(), n);
    }
    return name;
}

// The second parameter excludes one row by its id. This way, a material or group renamed to its
// own current name finds that name free. EXISTS yields 0 or 1.
const QString kMaterialNameTaken =
    QStringLiteral("SELECT EXISTS (SELECT 1 FROM materials WHERE name = ? AND material_id <> ?)");
const QString kGroupNameTaken =
    QStringLiteral("SELECT EXISTS (SELECT 1 FROM mat_group WHERE name = ? AND id <> ?)");

// Inserts a material with fixed starting values: kerf 4, a 3500 x 1750 sheet, no stock, texture
// on, no edge trims and no store limits. It then reads the material back by its name. Because the
// name was just made unique, the read-back finds this row. The callers provide the transaction.
Vardel::SMaterialData InsertMaterial(const QSqlDatabase& db, int32_t group_id, int32_t unit_id) {
    const std::string name = UniqueMaterialName(db, kNewMaterialName);
    RunSql(db,
           "INSERT INTO materials (\"group\", name, saw_width, width, height, cnt, has_texture, "
           "cut_left, cut_right, cut_up, cut_down, min_store, max_store, measurement_unit) "
           "VALUES (?, ?, 4, 3500, 1750, 0, 1, 0, 0, 0, 0, 0, 0, ?)",
           {group_id, ToQ(name), unit_id});
    return GetMaterialByName(db, name);
}

// Returns an empty string when the id has no row.
std::string MaterialName(const QSqlDatabase& db, int32_t material_id) {
    QSqlQuery query = RunSql(db, "SELECT name FROM materials WHERE material_id = ?", {material_id});
    return query.next() ? ToStd(query.value(0)) : std::string();
}

// Returns 0 when the query yields no row.
int CountOf(const QSqlDatabase& db, const QString& sql, std::initializer_list<QVariant> values) {
    QSqlQuery query = RunSql(db, sql, values);
    return query.next() ? query.value(0).toInt() : 0;
}

std::vector<int32_t> GroupMaterialIds(const QSqlDatabase& db, int32_t group_id) {
    QSqlQuery query =
        RunSql(db, "SELECT material_id FROM materials WHERE \"group\" = ? ORDER BY material_id",
               {group_id});
    std::vector<int32_t> ids;
    while (query.next()) {
        ids.push_back(query.value(0).toInt());
    }
    return ids;
}

// Deletes the material's stored pieces by name first, then the material row itself. Planes refers
// to materials by name text with no foreign key, so no cascade would remove those pieces. Callers
// must check that the material is unused.
void DeleteUnusedMaterial(const QSqlDatabase& db, int32_t material_id, const std::string& name) {
    RunSql(db, "DELETE FROM planes WHERE material = ?", {ToQ(name)});
    RunSql(db, "DELETE FROM materials WHERE material_id = ?", {material_id});
}

}  // namespace

// Groups appear in the order of their lowest material id, because the rows come sorted by material
// id and a group is added on its first row. Materials inside each group stay in id order. A group
// with no materials is absent from the result, and so is a material whose group row is missing.
std::vector<MaterialGroupEntry> ReadMaterialsTree(const QSqlDatabase& db) {
    QSqlQuery query = RunSql(db,
                             "SELECT mat_group.id, mat_group.name, materials.material_id, "
                             "materials.name FROM materials "
                             "JOIN mat_group ON materials.\"group\" = mat_group.id "
                             "ORDER BY materials.material_id");
    std::vector<MaterialGroupEntry> groups;
    while (query.next()) {
        const int32_t group_id = query.value(0).toInt();
        auto group = std::find_if(groups.begin(), groups.end(), [&](const MaterialGroupEntry& g) {
            return g.group_id == group_id;
        });
        if (group == groups.end()) {
            groups.push_back({group_id, ToStd(query.value(1)), {}});
            // The iterator is taken anew here because push_back may have reallocated the vector,
            // which would leave the old iterator invalid.
            group = groups.end() - 1;
        }
        group->materials.push_back({query.value(2).toInt(), ToStd(query.value(3))});
    }
    return groups;
}

std::vector<MeasurementUnit> ReadMeasurementUnits(const QSqlDatabase& db) {
    QSqlQuery query =
        RunSql(db, "SELECT unit_id, unit_name FROM MeasurementUnits ORDER BY unit_id");
    std::vector<MeasurementUnit> units;
    while (query.next()) {
        units.push_back({query.value(0).toInt(), ToStd(query.value(1))});
    }
    return units;
}

std::string UniqueMaterialName(const QSqlDatabase& db, const std::string& base, int32_t except_id) {
    return UniqueName(db, kMaterialNameTaken, base, except_id);
}

std::string UniqueGroupName(const QSqlDatabase& db, const std::string& base, int32_t except_id) {
    return UniqueName(db, kGroupNameTaken, base, except_id);
}

// The insert and its read-back by name run in one transaction, committed only after both succeed.
Vardel::SMaterialData AddMaterial(const QSqlDatabase& db, int32_t group_id, int32_t unit_id) {
    Transaction transaction(db, Transaction::Start::Immediate);
    Vardel::SMaterialData material = InsertMaterial(db, group_id, unit_id);
    transaction.Commit();
    return material;
}

NewGroup AddGroupWithMaterial(const QSqlDatabase& db, int32_t unit_id) {
    Transaction transaction(db, Transaction::Start::Immediate);
    NewGroup added;
    added.group_name = UniqueGroupName(db, kNewGroupName);
    // The new group's id comes from lastInsertId of this insert, and InsertMaterial files the
    // material under that id.
    added.group_id = RunSql(db, "INSERT INTO mat_group (name) VALUES (?)", {ToQ(added.group_name)})
                         .lastInsertId()
                         .toInt();
    added.material = InsertMaterial(db, added.group_id, unit_id);
    transaction.Commit();
    return added;
}

// Reads the current name, then makes the typed name unique among the other materials. The material
// itself is excluded, so retyping its own name gives that name back and nothing is written.
// Otherwise the new name goes to materials and then to every column in kMaterialNameColumns that
// holds the old text. For example, renaming "Oak" to a "Pine" that already exists stores "Pine 2"
// everywhere. The return value is the name actually stored.
std::string RenameMaterial(const QSqlDatabase& db, int32_t material_id, const std::string& typed) {
    Transaction transaction(db, Transaction::Start::Immediate);
    const std::string old_name = MaterialName(db, material_id);
    const std::string name = UniqueMaterialName(db, typed, material_id);
    if (name != old_name) {
        RunSql(db, "UPDATE materials SET name = ? WHERE material_id = ?", {ToQ(name), material_id});
        for (const auto& [table, column] : kMaterialNameColumns) {
            // The table and column names come from the fixed array, not from input. They are
            // placed with arg because SQL cannot bind identifiers.
            RunSql(db,
                   QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?")
                       .arg(QString::fromLatin1(table), QString::fromLatin1(column)),
                   {ToQ(name), ToQ(old_name)});
        }
    }
    transaction.Commit();
    return name;
}

// Groups are referred to by id, so only the group row changes.
std::string RenameGroup(const QSqlDatabase& db, int32_t group_id, const std::string& typed) {
    Transaction transaction(db, Transaction::Start::Immediate);
    const std::string name = UniqueGroupName(db, typed, group_id);
    RunSql(db, "UPDATE mat_group SET name = ? WHERE id = ?", {ToQ(name), group_id});
    transaction.Commit();
    return name;
}

MaterialUse ReadMaterialUse(const QSqlDatabase& db, int32_t material_id) {
    MaterialUse use;
    QSqlQuery query = RunSql(db,
                             "SELECT name, cnt, width, height, measurement_unit FROM materials "
                             "WHERE material_id = ?",
                             {material_id});
    // An unknown id yields a default MaterialUse, with every count left at its default.
    if (!query.next()) {
        return use;
    }
    use.name = ToStd(query.value(0));
    // The stock counts as the operator sees it, in the material's unit with
    // two decimals: what shows as nothing cannot be written off either.
    Vardel::SMaterialData units;
    units.width = query.value(2).toInt();
    units.height = query.value(3).toInt();
    units.measurement_unit = query.value(4).toInt();
    // A negative stock counts as zero.
    const double sheets = std::max(0.0, query.value(1).toDouble());
    // The result of converting one sheet into the unit decides how the stock is shown. If it is
    // positive, the stock is shown in the unit and the unit name is looked up; if not, the stock
    // is shown as a plain quantity with no unit name.
    const bool counted = Vardel::SheetsToUnits(units, 1) > 0;
    use.stock = counted ? Vardel::ShownStock(units, sheets) : Vardel::ShownQuantity(sheets);
    // The raw sheet count is kept only when the rounded stock shown is above zero.
    use.sheets = use.stock > 0 ? sheets : 0;
    use.unit_name = counted ? GetUnitName(db, units.measurement_unit) : std::string();
    // Orders are counted through goods, because a detail links to its good by good_key and only
    // the good carries the order.
    use.orders = CountOf(db,
                         "SELECT COUNT(DISTINCT goods.order_id) FROM details "
                         "JOIN goods ON goods.good_key = details.good_id "
                         "WHERE details.material = ?",
                         {ToQ(use.name)});
    use.catalog_goods = CountOf(
        db, "SELECT COUNT(DISTINCT good_id) FROM details_base WHERE material = ?", {ToQ(use.name)});
    use.remainders =
        CountOf(db, "SELECT COUNT(*) FROM planes WHERE material = ? AND cnt > 0", {ToQ(use.name)});
    // UNION removes duplicates, so an order that reserves both the material and one of its pieces
    // counts only once.
    use.reserving_orders = CountOf(db,
                                   "SELECT COUNT(*) FROM (SELECT order_id FROM materials_requests "
                                   "WHERE material_name = ? UNION SELECT planes_requests.order_id "
                                   "FROM planes_requests JOIN planes "
                                   "ON planes.plane_key = planes_requests.plane_id "
                                   "WHERE planes.material = ?)",
                                   {ToQ(use.name), ToQ(use.name)});
    use.production_orders = CountOf(
        db, "SELECT COUNT(DISTINCT ipc_order_id) FROM in_production_cutters WHERE ipc_material = ?",
        {ToQ(use.name)});
    return use;
}

// Returns only the materials of the group for which InUse holds. An empty list means none of the
// group's materials blocks deletion.
std::vector<MaterialUse> ReadGroupUse(const QSqlDatabase& db, int32_t group_id) {
    std::vector<MaterialUse> uses;
    for (const int32_t id : GroupMaterialIds(db, group_id)) {
        MaterialUse use = ReadMaterialUse(db, id);
        if (use.InUse()) {
            uses.push_back(std::move(use));
        }
    }
    return uses;
}

// If the material is in use, this returns before Commit and deletes nothing. Otherwise it deletes
// the material and returns the use that was read just before.
MaterialUse DeleteMaterial(const QSqlDatabase& db, int32_t material_id) {
    Transaction transaction(db, Transaction::Start::Immediate);
    MaterialUse use = ReadMaterialUse(db, material_id);
    if (use.InUse()) {
        return use;
    }
    DeleteUnusedMaterial(db, material_id, use.name);
    transaction.Commit();
    return use;
}

// An empty result means the group and all of its materials were deleted. A non-empty result lists
// the blocking materials, and in that case nothing is deleted.
std::vector<MaterialUse> DeleteGroup(const QSqlDatabase& db, int32_t group_id) {
    Transaction transaction(db, Transaction::Start::Immediate);
    std::vector<MaterialUse> uses = ReadGroupUse(db, group_id);
    if (!uses.empty()) {
        return uses;
    }
    for (const int32_t id : GroupMaterialIds(db, group_id)) {
        // The name is fetched for each id because DeleteUnusedMaterial removes the stored pieces
        // by name.
        DeleteUnusedMaterial(db, id, MaterialName(db, id));
    }
    RunSql(db, "DELETE FROM mat_group WHERE id = ?", {group_id});
    transaction.Commit();
    return uses;
}

std::vector<StoredPiece> ReadStoredPieces(const QSqlDatabase& db, const std::string& material) {
    QSqlQuery query = RunSql(db,
                             "SELECT plane_key, width, height, cnt FROM planes "
                             "WHERE material = ? ORDER BY plane_key",
                             {ToQ(material)});
    std::vector<StoredPiece> pieces;
    while (query.next()) {
        pieces.push_back({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(),
                          query.value(3).toDouble()});
    }
    return pieces;
}

int32_t AddRemainder(const QSqlDatabase& db, const std::string& material, int32_t width,
                     int32_t height, double cnt) {
    // Each new piece is stored with is_crap set to 1. The function returns the new plane_key taken
    // from lastInsertId.
    return RunSql(db,
                  "INSERT INTO planes (material, width, height, cnt, is_crap) "
                  "VALUES (?, ?, ?, ?, 1)",
                  {ToQ(material), width, height, cnt})
        .lastInsertId()
        .toInt();
}

// All the deletions commit together. An empty list still opens a transaction and commits it.
void DeleteStoredPieces(const QSqlDatabase& db, const std::vector<int32_t>& plane_keys) {
    Transaction transaction(db);
    for (const int32_t key : plane_keys) {
        RunSql(db, "DELETE FROM planes WHERE plane_key = ?", {key});
    }
    transaction.Commit();
}

// One prepared UPDATE is reused for every material. Each pass binds eleven values by position, in
// the order of the placeholders, with cut_down before cut_up, and then runs the update. Name,
// count and unit are not written.
void SaveMaterialParameters(const QSqlDatabase& db,
                            const std::vector<Vardel::SMaterialData>& materials) {
    Transaction transaction(db);
    QSqlQuery update = Prepare(db,
                               "UPDATE materials SET width = ?, height = ?, saw_width = ?, "
                               "has_texture = ?, cut_left = ?, cut_right = ?, cut_down = ?, "
                               "cut_up = ?, min_store = ?, max_store = ? WHERE material_id = ?");
    for (const Vardel::SMaterialData& m : materials) {
        for (const QVariant& value :
             {QVariant(m.width), QVariant(m.height), QVariant(m.saw_width), QVariant(m.has_texture),
              QVariant(m.cut_left), QVariant(m.cut_right), QVariant(m.cut_down), QVariant(m.cut_up),
              QVariant(m.min_store), QVariant(m.max_store), QVariant(m.material_id)}) {
            update.addBindValue(value);
        }
        RunSql(update);
    }
    transaction.Commit();
}

// Lists the ids in after whose size, texture, edge trims or kerf differ from before, and also the
// ids missing from before. Store limits are not compared. Materials that are only in before are
// ignored.
std::vector<int32_t> ChangedMaterialIds(const std::vector<Vardel::SMaterialData>& before,
                                        const std::vector<Vardel::SMaterialData>& after) {
    std::vector<int32_t> changed;
    for (const Vardel::SMaterialData& now : after) {
        const auto was = std::find_if(
            before.begin(), before.end(),
            [&](const Vardel::SMaterialData& m) { return m.material_id == now.material_id; });
        const bool same = was != before.end() && was->width == now.width &&
                          was->height == now.height && was->has_texture == now.has_texture &&
                          was->cut_left == now.cut_left && was->cut_right == now.cut_right &&
                          was->cut_down == now.cut_down && was->cut_up == now.cut_up &&
                          was->saw_width == now.saw_width;
        if (!same) {
            changed.push_back(now.material_id);
        }
    }
    return changed;
}

// Reads the distinct material ids used by the order's details, matched by name, and returns true
// at the first one that is in material_ids. Returns false when the order has no details or none of
// them match.
bool OrderUsesMaterials(const QSqlDatabase& db, int32_t order_id,
                        const std::vector<int32_t>& material_ids) {
    QSqlQuery query = RunSql(db,
                             "SELECT DISTINCT materials.material_id FROM materials "
                             "JOIN details ON details.material = materials.name "
                             "JOIN goods ON goods.good_key = details.good_id "
                             "WHERE goods.order_id = ?",
                             {order_id});
    while (query.next()) {
        const int32_t id = query.value(0).toInt();
        if (std::find(material_ids.begin(), material_ids.end(), id) != material_ids.end()) {
            return true;
        }
    }
    return false;
}

}  // namespace Kerfmate
