#pragma once

class QLabel;
class QWidget;

namespace Kerfmate {

// The line under a dialog's fields that says why "OK" waits: dark red,
// wrapped, object name "problemLabel".
QLabel* NewProblemLabel(QWidget* parent);

}  // namespace Kerfmate
