#pragma once

#include <QString>

class QLabel;
class QTableWidgetItem;
class QWidget;

namespace Kerfmate {

// How the materials windows show a wrong value: the field or cell turns red
// and its tooltip says why; an empty reason clears the mark.
void MarkField(QWidget* field, const QString& problem);
void MarkCell(QTableWidgetItem* cell, const QString& problem);

// The line that gathers the reasons under the fields: dark red, wrapped,
// hidden while it has nothing to say.
QLabel* NewReasonLabel(QWidget* parent);
void ShowReasons(QLabel* label, const QString& reasons);

}  // namespace Kerfmate
