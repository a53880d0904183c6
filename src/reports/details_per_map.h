#pragma once

#include <QSqlDatabase>
#include <vector>

#include "cutter.h"
#include "reporting_tables.h"

namespace Kerfmate {

// The rows of the hidden report "Детали по картам": every job's region rows
// (a row per placed detail, then per remainder, of every map), in job order.
std::vector<DetailsPerMapRow> DetailsPerMapRows(const std::vector<Vardel::TKZCutter>& jobs);

// Rewrites table report_details_per_map of the main database with them.
void FillDetailsPerMap(const QSqlDatabase& main, const std::vector<Vardel::TKZCutter>& jobs);

}  // namespace Kerfmate
