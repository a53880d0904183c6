#pragma once

#include <QSqlDatabase>

#include "optim_options.h"
#include "solver_settings.h"
#include "view_options.h"

namespace Kerfmate {

// Name of the settings row of table system_one.
inline constexpr const char* kSettingsRowName = "kestrel";

// Name of the row of table system_one that holds the solver settings, in its
// optim_options column; it is made when they are first saved.
inline constexpr const char* kSolverSettingsRowName = "kestrel_solver";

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

// Fills the solver settings from their row; without the row they are left as
// they are and false is returned. A stored record that is too short leaves
// them unchanged and throws StorageError.
bool LoadSolverSettings(const QSqlDatabase& db, Vardel::SolverSettings& settings);
// Writes the solver settings into their row, making it when it is missing.
void SaveSolverSettings(const QSqlDatabase& db, const Vardel::SolverSettings& settings);

}  // namespace Kerfmate
