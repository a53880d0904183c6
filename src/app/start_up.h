#pragma once

#include <QString>

#include "database_files.h"

class QWidget;

namespace Kerfmate {

class TMainDM;
class UserDialogs;

// The end of the main window's caption while the data is open only for
// viewing.
extern const QString kViewOnlyCaption;

// Opens the shop's data before any window works with it.
//
// When another copy of the program works with the data, or the data cannot
// be written, the user is offered to open it only for viewing or to close the
// program. When the data is refused (a damaged or foreign file, a table or
// column missing, a folder that cannot be used), a failure says what is wrong,
// names the file and what to do. When the databases are made in the user's
// data folder, a message says where the data lives.
//
// Returns false when the program must close: the user chose to, or the data
// was refused.
bool OpenData(TMainDM& dm, UserDialogs& dialogs, const DataLocation& where,
              QWidget* parent = nullptr);

}  // namespace Kerfmate
