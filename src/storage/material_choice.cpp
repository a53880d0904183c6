/*
 * Reads the rows of the material picker: one query joins each material with its group name and its
 * unit name and computes its stock in metres and square metres. The loop then copies each result
 * row, by column position, into a MaterialChoiceRow.
 */
#include "material_choice.h"

#include <QSqlQuery>
#include <QVariant>

#include "sql_exec.h"

namespace Kerfmate {

// The join in the WHERE clause drops any material whose group or unit has no row. Dividing by
// 1000.0 forces floating point: a 3500 x 1750 sheet with cnt 2 gives 7.0 metres and 12.25 square
// metres.
QList<MaterialChoiceRow> MaterialChoiceRows(const QSqlDatabase& db) {
    QSqlQuery q = RunSql(db,
                         "SELECT material_id AS Код, mat_group.name AS Группа, "
                         "materials.name AS Наименование, width AS Длина, height AS Ширина, "
                         "cnt AS КоличествоШтуки, (width * cnt / 1000.0) AS КоличествоМетры, "
                         "(width * height * cnt / 1000000.0) AS КоличествоКвМетры, "
                         "MeasurementUnits.unit_name AS ЕдиницаИзмерения, saw_width AS Рез "
                         "FROM materials, mat_group, MeasurementUnits "
                         "WHERE materials.\"group\" = mat_group.id "
                         "AND MeasurementUnits.unit_id = materials.measurement_unit "
                         "ORDER BY materials.material_id");
    QList<MaterialChoiceRow> rows;
    while (q.next()) {
        MaterialChoiceRow r;
        // Columns are read by position, so this order must follow the SELECT list.
        r.code = q.value(0).toInt();
        r.group = q.value(1).toString();
        r.name = q.value(2).toString();
        r.width = q.value(3).toInt();
        r.height = q.value(4).toInt();
        r.count_pieces = q.value(5).toDouble();
        r.count_metres = q.value(6).toDouble();
        r.count_square_metres = q.value(7).toDouble();
        r.unit_name = q.value(8).toString();
        r.saw_width = q.value(9).toInt();
        rows.push_back(r);
    }
    return rows;
}

}  // namespace Kerfmate
