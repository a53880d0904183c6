#pragma once

#include <QSqlRecord>

#include "order_entries.h"

namespace Kerfmate {

// Reads a detail from a query row by column name: material, good_id,
// detail_id, order_id, good_no, width, height, cnt, is_rotatable, comment,
// name, good_name, is_processed, to_process. An empty (NULL) column gives 0,
// false or an empty text, not the record's default. A row without one of
// these columns throws StorageError naming it.
Vardel::DSDetail DetailFromRecord(const QSqlRecord& record);

}  // namespace Kerfmate
