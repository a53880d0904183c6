#pragma once

#include <QDialog>
#include <cstdint>
#include <vector>

#include "materials_store.h"

class QListWidget;

namespace Kerfmate {

// "Укажите единицу измерения": the measurement units in a list, the first
// one chosen at the start; "OK" gives the chosen unit.
class TUnitChoiceForm : public QDialog {
    Q_OBJECT
public:
    explicit TUnitChoiceForm(std::vector<MeasurementUnit> units, QWidget* parent = nullptr);

    // The unit of the chosen row; -1 when the list is empty.
    int32_t ChosenUnitId() const;
    QListWidget* List() const { return list_; }

private:
    std::vector<MeasurementUnit> units_;
    QListWidget* list_ = nullptr;
};

}  // namespace Kerfmate
