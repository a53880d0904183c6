#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

#include "cutting_map.h"

// The whole of a map handed over to production, kept in a table of the
// program's own, production_map_layouts, beside the production tables:
// those keep only the placed details and the remainders of a map, so a map
// rebuilt from them alone lost its waste (drawn as sheet, cut lengths
// shorter), its colours, which parts lie turned and which details the sheets
// cut to it hold. A map is kept as one JSON text per in_production_maps row,
// every region with every field, and goes with that row.

namespace Kerfmate {

// The statement that makes the table; run on every database that can be
// written, since databases made before it lack the table. A temporary
// table stands in while the data is open for viewing only.
QString ProductionLayoutsTableStatement(bool temporary);

// The map as kept: its sheet, its number and every region.
QByteArray MapLayoutText(const Vardel::TKZMap& map);

// The map kept in the text; nothing when the text is not such a map. The
// repeat count and the shared settings are not part of it.
std::optional<Vardel::TKZMap> MapFromLayoutText(const QByteArray& text);

// Keeps the map of the in_production_maps row.
void WriteMapLayout(const QSqlDatabase& db, const QVariant& map_id, const Vardel::TKZMap& map);

// The map kept for the in_production_maps row; nothing when none is kept
// (a hand-over made before maps were kept whole) or it cannot be read.
std::optional<Vardel::TKZMap> ReadMapLayout(const QSqlDatabase& db, const QVariant& map_id);

}  // namespace Kerfmate
