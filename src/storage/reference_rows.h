#pragma once

#include <QSqlDatabase>

namespace Kerfmate {

// The rows a new main database starts with: the measurement units the
// quantity conversions know (1 pieces, 2 running metres, 4 square metres),
// the two outcome types and the document kind of income documents.
void InsertReferenceRows(const QSqlDatabase& db);

}  // namespace Kerfmate
