#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <cstdint>
#include <optional>

#include "order_store.h"

namespace Kerfmate {

// Copying a good of the order page into the goods catalog.

// Number of goods in the catalog.
int32_t CatalogGoodCount(const QSqlDatabase& db);

// The number for a good added to the catalog: the number of goods + 1, or
// above the highest number when the numbers are not dense (after an
// overwrite gave a good the number count + 1, until the catalog renumbers).
int32_t NextCatalogGoodId(const QSqlDatabase& db);

// The good_id of the catalog good with exactly that name, if there is one.
std::optional<int32_t> FindCatalogGoodByName(const QSqlDatabase& db, const QString& name);

// Writes a good into the catalog under the number new_id, in one
// transaction. With `replace` the catalog good of that number keeps its row
// but loses its details and takes the new number, name and comment;
// otherwise a row is appended. The details are numbered 1, 2, ... in order.
void ExportGoodToCatalog(const QSqlDatabase& db, std::optional<int32_t> replace, int32_t new_id,
                         const QString& name, const QString& comment,
                         const QList<StoredDetail>& details);

}  // namespace Kerfmate
