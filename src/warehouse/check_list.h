#pragma once

#include <QString>
#include <QStringList>

class QListWidget;

namespace Kerfmate {

// A list of names with a check box each, as the report dialogs offer them.

// Fills the list with the names, every box unchecked.
void FillCheckList(QListWidget* list, const QStringList& names);
// The texts of the checked lines, in list order.
QStringList CheckedTexts(const QListWidget* list);
void SetAllChecked(QListWidget* list, bool checked);
// Checks the lines whose text is one of the names.
void CheckTexts(QListWidget* list, const QStringList& names);

}  // namespace Kerfmate
