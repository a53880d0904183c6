#pragma once

#include <QSqlDatabase>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "production_store.h"

namespace Kerfmate {

// The sheets a set of maps is cut from: whole sheets by material and pieces
// of stored sheets (planes.plane_key), each map counted repeat_count times.
struct SheetUse {
    std::map<std::string, double> whole_sheets;
    std::map<int32_t, double> stored_sheets;
};

// A map's sheet counts as a stored sheet when table planes holds a row with
// its plane_key, material, size and remainder flag; any other sheet (a whole
// stock sheet, or one cut although it was not in stock) counts as a whole
// sheet of the job's material.
SheetUse UsedSheets(const QSqlDatabase& db, const std::vector<ProductionJob>& jobs);

// Reserves for the order what its maps use, in one transaction: the order's
// earlier reservation is replaced by one materials_requests row per material
// and one planes_requests row per stored sheet, and the order is marked
// reserved. Stock itself does not change.
void ReserveMaterials(const QSqlDatabase& db, int32_t order_id,
                      const std::vector<ProductionJob>& jobs);

// Deletes the order's reservation rows and clears its flag; the caller owns
// the transaction.
void ReleaseReservationRows(const QSqlDatabase& db, int32_t order_id);

}  // namespace Kerfmate
