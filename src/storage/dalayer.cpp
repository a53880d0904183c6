/*
 * Reads suppliers, materials, units, groups and stock figures, one short query each, and builds
 * full material records. SingleValue serves the one-value lookups and returns an invalid QVariant
 * when no row comes back, so callers can fall back to -1 or "-1". MaterialFromRecord turns a
 * materials row into a record and calls the free-count, unit and group lookups for it, so each
 * material read runs 4 more queries. Free counts are stock totals minus request totals and are
 * never written back.
 */
#include "dalayer.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "sql_exec.h"
#include "string_format.h"

namespace Kerfmate {

namespace {

// The first column of the first row of a one-value query, e.g. a sum.
QVariant SingleValue(const QSqlDatabase& db, const QString& sql, const QVariant& argument) {
    QSqlQuery query = RunSql(db, sql, {argument});
    return query.next() ? query.value(0) : QVariant();
}

// Fills a material from the current row of a query on table materials.
Vardel::SMaterialData MaterialFromRecord(const QSqlDatabase& db, const QSqlRecord& row) {
    Vardel::SMaterialData m;
    // Columns are read by name, so their order in the table does not matter.
    m.has_texture = row.value("has_texture").toBool();
    m.material_id = row.value("material_id").toInt();
    m.measurement_unit = row.value("measurement_unit").toInt();
    m.width = row.value("width").toInt();
    m.height = row.value("height").toInt();
    m.name = ToStd(row.value("name"));
    const float free = GetMaterialFreeCount(db, m.name);
    // Vardel::SheetsToUnits turns the free sheets into the material's unit. The name must already
    // be set, since the free count is looked up by it.
    m.available_in_units = static_cast<float>(Vardel::SheetsToUnits(m, free));
    m.cnt = row.value("cnt").toFloat();
    m.cut_down = row.value("cut_down").toInt();
    m.cut_left = row.value("cut_left").toInt();
    m.cut_right = row.value("cut_right").toInt();
    m.cut_up = row.value("cut_up").toInt();
    m.max_store = row.value("max_store").toInt();
    m.min_store = row.value("min_store").toInt();
    m.saw_width = row.value("saw_width").toInt();
    m.group_id = row.value("group").toInt();
    m.unit_name = GetUnitName(db, m.measurement_unit);
    m.group_name = GetGroupName(db, m.group_id);
    return m;
}

}  // namespace

std::vector<SSupplier> GetSuppliers(const QSqlDatabase& db) {
    QSqlQuery query = RunSql(db, "SELECT sup_id, sup_name FROM Suppliers ORDER BY sup_id");
    std::vector<SSupplier> suppliers;
    while (query.next()) {
        suppliers.push_back({query.value(0).toInt(), ToStd(query.value(1))});
    }
    return suppliers;
}

std::vector<SSupplierMaterial> GetSuppliersToMaterials(const QSqlDatabase& db) {
    // The view is read by its column names, not by column position.
    QSqlQuery query = RunSql(db, "SELECT * FROM _useGetSuppliersToMaterials");
    std::vector<SSupplierMaterial> pairs;
    while (query.next()) {
        pairs.push_back({ToStd(query.value(QStringLiteral("НаименованиеПоставщика"))),
                         ToStd(query.value(QStringLiteral("НаименованиеМатериала")))});
    }
    return pairs;
}

std::vector<Vardel::SMaterialData> GetAllMaterials(const QSqlDatabase& db) {
    QSqlQuery query = RunSql(db, "SELECT * FROM materials ORDER BY material_id");
    std::vector<Vardel::SMaterialData> materials;
    while (query.next()) {
        materials.push_back(MaterialFromRecord(db, query.record()));
    }
    return materials;
}

Vardel::SMaterialData GetMaterialByName(const QSqlDatabase& db, const std::string& name) {
    // Among rows sharing the name, the lowest material_id wins; when no row matches, a default
    // record is returned.
    QSqlQuery query = RunSql(
        db, "SELECT * FROM materials WHERE name = ? ORDER BY material_id LIMIT 1", {ToQ(name)});
    if (!query.next()) {
        return {};
    }
    return MaterialFromRecord(db, query.record());
}

bool MaterialExists(const QSqlDatabase& db, const std::string& name) {
    // EXISTS always yields exactly one row, holding 0 or 1.
    return SingleValue(db, "SELECT EXISTS (SELECT 1 FROM materials WHERE name = ?)", ToQ(name))
        .toBool();
}

std::string GetUnitName(const QSqlDatabase& db, int32_t unit_id) {
    const QVariant name =
        SingleValue(db, "SELECT unit_name FROM MeasurementUnits WHERE unit_id = ?", unit_id);
    return name.isValid() ? ToStd(name) : "-1";
}

int32_t GetUnitId(const QSqlDatabase& db, const std::string& unit_name) {
    const QVariant id = SingleValue(
        db, "SELECT unit_id FROM MeasurementUnits WHERE unit_name = ? ORDER BY unit_id LIMIT 1",
        ToQ(unit_name));
    return id.isValid() ? id.toInt() : -1;
}

std::string GetGroupName(const QSqlDatabase& db, int32_t group_id) {
    const QVariant name = SingleValue(db, "SELECT name FROM mat_group WHERE id = ?", group_id);
    return name.isValid() ? ToStd(name) : "-1";
}

double GetMaterialReservedCount(const QSqlDatabase& db, const std::string& name) {
    // TOTAL gives 0.0 when no row matches, where SUM would give NULL, so an unreserved material
    // reads 0.
    return SingleValue(db, "SELECT TOTAL(cnt) FROM materials_requests WHERE material_name = ?",
                       ToQ(name))
        .toDouble();
}

float GetMaterialFreeCount(const QSqlDatabase& db, const std::string& name) {
    const double stock =
        SingleValue(db, "SELECT TOTAL(cnt) FROM materials WHERE name = ?", ToQ(name)).toDouble();
    // For example, stock 10 with requests of 2 and 1.5 gives 10 - 3.5 = 6.5; more reserved than
    // stocked gives a negative value.
    return static_cast<float>(stock - GetMaterialReservedCount(db, name));
}

double GetPlaneReservedCount(const QSqlDatabase& db, int32_t plane_key) {
    return SingleValue(db, "SELECT TOTAL(cnt) FROM planes_requests WHERE plane_id = ?", plane_key)
        .toDouble();
}

float GetPlaneFreeCount(const QSqlDatabase& db, int32_t plane_key) {
    const double stock =
        SingleValue(db, "SELECT TOTAL(cnt) FROM planes WHERE plane_key = ?", plane_key).toDouble();
    return static_cast<float>(stock - GetPlaneReservedCount(db, plane_key));
}

bool IsMaterialReserved(const QSqlDatabase& db, const std::string& name) {
    // Stored sheets are tied to the material through planes.material, so planes_requests is joined
    // to planes on plane_key; the two EXISTS together give one 0/1 row.
    QSqlQuery query =
        RunSql(db,
               "SELECT EXISTS (SELECT 1 FROM materials_requests WHERE material_name = ?) "
               "OR EXISTS (SELECT 1 FROM planes_requests JOIN planes "
               "ON planes.plane_key = planes_requests.plane_id "
               "WHERE planes.material = ?)",
               {ToQ(name), ToQ(name)});
    return query.next() && query.value(0).toBool();
}

std::string MaterialFullName(const Vardel::SMaterialData& material) {
    // For example, group A, name B and a 2800 by 2070 sheet give "A B 2800x2070".
    return Vardel::Format("%s %s %dx%d", material.group_name.c_str(), material.name.c_str(),
                          material.width, material.height);
}

}  // namespace Kerfmate
