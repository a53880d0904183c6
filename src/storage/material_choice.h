#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <cstdint>

namespace Kerfmate {

// One row of the material picker: a material with its group, sheet size,
// stock in the three units and kerf.
struct MaterialChoiceRow {
    int32_t code = 0;  // material_id
    QString group;
    QString name;
    int32_t width = 0;
    int32_t height = 0;
    double count_pieces = 0;
    double count_metres = 0;         // width * cnt / 1000
    double count_square_metres = 0;  // width * height * cnt / 1000000
    QString unit_name;
    int32_t saw_width = 0;
};

// Every material that has a group and a measurement unit, in table order.
QList<MaterialChoiceRow> MaterialChoiceRows(const QSqlDatabase& db);

}  // namespace Kerfmate
