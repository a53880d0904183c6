#pragma once

#include <QSqlDatabase>

#include "optim_options.h"
#include "view_options.h"

namespace Kerfmate {

// Name of the settings row of table system_one.
inline constexpr const char* kSettingsRowName = "kestrel";

// Fills the three records from the settings row, byte for byte. When the row
// is missing or its use_stored_options is false the records are left as they
// are (the defaults they were made with) and false is returned. A stored
// record that is too short leaves all three unchanged and throws StorageError.
bool LoadSettings(const QSqlDatabase& db, Vardel::ViewOptions& view, Vardel::OptimOptions& optim,
                  Vardel::ColorOptions& colors);

// Writes the three records into the settings row and sets its
// use_stored_options. Without the row nothing is saved, no row is made, and
// false is returned.
bool SaveSettings(const QSqlDatabase& db, const Vardel::ViewOptions& view,
                  const Vardel::OptimOptions& optim, const Vardel::ColorOptions& colors);

// Adds the settings row of a new database: the records above and the view
// and colour defaults, marked as valid.
void InsertFirstStartSettings(const QSqlDatabase& db);

}  // namespace Kerfmate
