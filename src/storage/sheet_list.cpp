#include "sheet_list.h"

#include <QSqlQuery>
#include <algorithm>

#include "sql_exec.h"

namespace Kerfmate {

namespace {

// Reservations of the orders being cut in this run are what those orders set
// aside for exactly this cutting: the run may use them. Reservations of every
// other order are not free.
const char* const kOtherOrders =
    "order_id NOT IN (SELECT order_id FROM details_to_process WHERE order_id IS NOT NULL)";

// The stock of one row less the reservations of other orders. `stock` and
// `requests` are the stock table and its requests table, each with the start
// of its condition on the key, e.g. "planes WHERE plane_key".
double FreeCount(const QSqlDatabase& db, const char* stock, const char* requests,
                 const QVariant& key) {
    QSqlQuery query = RunSql(db,
                             QStringLiteral("SELECT TOTAL(cnt) - (SELECT TOTAL(cnt) FROM %2 = ? "
                                            "AND %3) FROM %1 = ?")
                                 .arg(QString::fromLatin1(stock), QString::fromLatin1(requests),
                                      QString::fromLatin1(kOtherOrders)),
                             {key, key});
    return query.next() ? query.value(0).toDouble() : 0;
}

bool Listed(const std::vector<Vardel::plane>& sheets, int32_t plane_key) {
    return std::any_of(sheets.begin(), sheets.end(),
                       [&](const Vardel::plane& p) { return p.plane_key == plane_key; });
}

void AppendStoredSheets(const QSqlDatabase& db, std::vector<Vardel::plane>& sheets) {
    QSqlQuery query = RunSql(db,
                             "SELECT planes.material, planes.width, planes.height, planes.is_crap, "
                             "planes.plane_key, materials.has_texture, materials.material_id "
                             "FROM planes, details_to_process, materials "
                             "WHERE details_to_process.material = planes.material "
                             "AND planes.material = materials.name ORDER BY planes.plane_key");
    while (query.next()) {
        Vardel::plane p;
        p.plane_key = query.value(4).toInt();
        if (Listed(sheets, p.plane_key)) {
            continue;  // the join repeats a sheet once per detail of its material
        }
        p.material = ToStd(query.value(0));
        p.width = query.value(1).toInt();
        p.height = query.value(2).toInt();
        p.is_crap = query.value(3).toBool();
        p.has_texture = query.value(5).toBool();
        p.material_id = query.value(6).toInt();
        p.cnt = static_cast<int32_t>(
            std::max(0.0, FreeCount(db, "planes WHERE plane_key", "planes_requests WHERE plane_id",
                                    p.plane_key)));
        p.enabled = true;
        sheets.push_back(p);
    }
}

void AppendWholeSheets(const QSqlDatabase& db, std::vector<Vardel::plane>& sheets) {
    QSqlQuery query = RunSql(db,
                             "SELECT DISTINCT materials.material_id, materials.width, "
                             "materials.height, materials.name, materials.has_texture "
                             "FROM materials, details_to_process "
                             "WHERE details_to_process.material = materials.name "
                             "ORDER BY materials.material_id");
    while (query.next()) {
        Vardel::plane p;
        p.material_id = query.value(0).toInt();
        p.width = query.value(1).toInt();
        p.height = query.value(2).toInt();
        p.material = ToStd(query.value(3));
        p.has_texture = query.value(4).toBool();
        p.plane_key = Vardel::NextWholeSheetKey();
        p.cnt = static_cast<int32_t>(
            std::max(0.0, FreeCount(db, "materials WHERE name",
                                    "materials_requests WHERE material_name", query.value(3))));
        p.is_crap = false;
        p.enabled = true;
        if (!Listed(sheets, p.plane_key)) {
            sheets.push_back(p);
        }
    }
}

}  // namespace

std::vector<Vardel::plane> LoadSheetList(const QSqlDatabase& db) {
    std::vector<Vardel::plane> sheets;
    AppendStoredSheets(db, sheets);
    AppendWholeSheets(db, sheets);
    return sheets;
}

}  // namespace Kerfmate
