#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <cstdint>
#include <string>
#include <vector>

#include "cutting_map.h"
#include "storage_error.h"

namespace Kerfmate {

// The maps of one material of an order as production keeps them.
struct ProductionJob {
    std::string material;
    std::vector<Vardel::TKZMap> maps;
};

// The texts of the issue document a hand-over writes.
inline constexpr const char* kProductionActor = "Brivex Раскрой 2.0";
inline constexpr const char* kProductionDestination = "Производство";

// A hand-over the data does not allow: the order is already in production,
// is a sample or is gone. The message says which.
class ProductionRefusal : public StorageError {
public:
    using StorageError::StorageError;
};

// Hands the order over to production in one transaction; on any failure
// nothing of it stays and the error is thrown:
// - its earlier production rows are replaced by one in_production_cutters
//   row per job, one in_production_maps row per map and one
//   in_production_regions row per placed detail ("деталь") and remainder
//   ("остаток"), in the jobs' order, and each map kept whole beside them
//   (production_layouts.h); its status becomes "В производстве";
// - the stored sheets the maps were cut from (table planes) lose the sheets
//   used, a row left with none is removed;
// - the remainders not marked for deletion become remainder rows of planes,
//   one piece per sheet cut to their map, equal sizes of one material counted
//   in one row (an existing remainder row of that size included);
// - the whole sheets used are issued from stock by an issue document
//   (Outcomes of type 1 to the destination "Производство", one
//   OutcomeDetails line per material in its unit), which lowers
//   materials.cnt; no document when no whole sheet was used;
// - the order's reservation is released.
// Throws ProductionRefusal when the order is in production already, is a
// sample or does not exist.
void HandOverToProduction(const QSqlDatabase& db, int32_t order_id,
                          const std::vector<ProductionJob>& jobs, const QDate& today);

// The maps of an order in production, read back through the chained queries
// (jobs, their maps, the maps' regions) in the order they were written, each
// map as it was handed over (every region with every field, waste
// included) with its number and repeat count; a map handed over before maps
// were kept whole has its sheet, its details and its remainders. Empty when
// production holds none.
std::vector<ProductionJob> ReadProductionJobs(const QSqlDatabase& db, int32_t order_id);

}  // namespace Kerfmate
