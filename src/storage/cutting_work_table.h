#pragma once

#include <QSqlDatabase>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

#include "cutting_list.h"
#include "order_entries.h"

namespace Kerfmate {

// The cutting work table details_to_process: one row per detail of the
// entries of the cutting list that take part in the next run.

// Empties the work table and fills it, in one transaction, from the included
// entries in list order: an order gives its details with the counts
// multiplied by their goods' counts, a catalog good its temporary details the
// same way, a single detail one row of its own. Rows keep that order.
void FillWorkTable(const QSqlDatabase& db, const Vardel::CuttingList& list);

// Removes a catalog good of the cutting list from the temporary goods (its
// details go with it).
void DeleteTemporaryGood(const QSqlDatabase& db, int32_t good_id);

// The materials of the work table that are not in table materials, each once.
QStringList MissingMaterials(const QSqlDatabase& db);

// The names of the materials of the work table that are in table materials,
// by material_id: the order of the cutting jobs. A material whose unit is
// missing from MeasurementUnits still gets its job: its details must not
// drop out of the run without a word.
std::vector<std::string> WorkTableMaterials(const QSqlDatabase& db);

// A row of the work table as read, with its sizes and count as stored: a
// count multiplied by a good's count may be larger than the detail record
// holds, so the checks look at these.
struct WorkTableDetail {
    Vardel::DSDetail detail;
    int64_t width = 0;
    int64_t height = 0;
    int64_t cnt = 0;
};

// Every row of the work table with that material, in table order.
std::vector<WorkTableDetail> WorkTableDetails(const QSqlDatabase& db, const std::string& material);

// The rows of the work table that name no material at all (NULL, as a
// database changed by another program may hold), in table order. No job
// takes them, so the run must say so.
std::vector<WorkTableDetail> WorkTableDetailsWithoutMaterial(const QSqlDatabase& db);

}  // namespace Kerfmate
