/*
 * Reads each material together with its group name, unit name and free stock, computed in one SQL
 * query. StockInUnit then picks one of the three stock figures, chosen by the exact text of the
 * unit name.
 */
#include "picker_materials.h"

#include <QSqlQuery>

#include "sql_exec.h"

namespace Kerfmate {

// Free stock is cnt less the TOTAL of the requests whose material_name equals the material's name;
// TOTAL gives 0.0 when there are none, so free is then cnt, and it can fall below zero. Running
// metres use width in millimetres, e.g. width 2800 and free 3 give 8.4. Square metres use both
// sides, e.g. 2800 × 2070 × 1 gives 5.796. The inner joins drop materials that lack a group or a
// unit.
std::vector<PickerMaterial> ReadPickerMaterials(const QSqlDatabase& db) {
    // The free stock: what is in stock less what orders reserved.
    QSqlQuery query =
        RunSql(db,
               "SELECT material_id, group_name, name, width, height, free, "
               "width * free / 1000.0, width * height * free / 1000000.0, unit_name, saw_width "
               "FROM (SELECT materials.material_id, mat_group.name AS group_name, materials.name, "
               "materials.width, materials.height, materials.cnt - (SELECT TOTAL(cnt) FROM "
               "materials_requests WHERE material_name = materials.name) AS free, "
               "MeasurementUnits.unit_name, materials.saw_width "
               "FROM materials "
               "JOIN mat_group ON mat_group.id = materials.\"group\" "
               "JOIN MeasurementUnits ON MeasurementUnits.unit_id = materials.measurement_unit) "
               "ORDER BY material_id");
    std::vector<PickerMaterial> rows;
    while (query.next()) {
        PickerMaterial m;
        // The value indexes follow the SELECT list; a change to that list must shift them.
        m.material_id = query.value(0).toInt();
        m.group_name = ToStd(query.value(1));
        m.name = ToStd(query.value(2));
        m.width = query.value(3).toInt();
        m.height = query.value(4).toInt();
        m.pieces = query.value(5).toDouble();
        m.running_metres = query.value(6).toDouble();
        m.square_metres = query.value(7).toDouble();
        m.unit_name = ToStd(query.value(8));
        m.saw_width = query.value(9).toInt();
        rows.push_back(m);
    }
    return rows;
}

// The comparison is by exact string, so any other spelling of a unit falls through to 0.
double StockInUnit(const PickerMaterial& material) {
    if (material.unit_name == "шт.") {
        return material.pieces;
    }
    if (material.unit_name == "м. п.") {
        return material.running_metres;
    }
    if (material.unit_name == "м. кв.") {
        return material.square_metres;
    }
    return 0;
}

}  // namespace Kerfmate
