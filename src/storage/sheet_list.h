#pragma once

#include <QSqlDatabase>
#include <vector>

#include "plane.h"

namespace Kerfmate {

// The sheets offered to the cutting jobs of the materials in the cutting
// work table (details_to_process): first every stored sheet (table planes)
// of those materials, then one whole-sheet record per material with a
// synthetic key. Each carries its free count cut to a whole number: its stock
// less what other orders reserved. The reservations of the orders in the work
// table are theirs to use in this run. A sheet reserved in full by another
// order is still listed, with count 0.
std::vector<Vardel::plane> LoadSheetList(const QSqlDatabase& db);

}  // namespace Kerfmate
