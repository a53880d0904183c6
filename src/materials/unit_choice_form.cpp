/*
 * Lists the given measurement units by name, one row per unit in the vector's order, so a row
 * number indexes units_ directly. OK, a double click and "Отмена" close the dialog, and
 * ChosenUnitId maps the current row back to its unit.
 */
#include "unit_choice_form.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace Kerfmate {

TUnitChoiceForm::TUnitChoiceForm(std::vector<MeasurementUnit> units, QWidget* parent)
    : QDialog(parent), units_(std::move(units)) {
    setObjectName(QStringLiteral("unitChoiceForm"));
    setWindowTitle(QStringLiteral("Укажите единицу измерения"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("unitsListWidget"));
    for (const MeasurementUnit& unit : units_) {
        list_->addItem(QString::fromStdString(unit.unit_name));
    }
    // With no units there is no row to make current and OK stays disabled below, so the dialog can
    // only be cancelled.
    if (!units_.empty()) {
        list_->setCurrentRow(0);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!units_.empty());
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(260, 200);
}

int32_t TUnitChoiceForm::ChosenUnitId() const {
    const int row = list_->currentRow();
    // currentRow is -1 when no row is current; the bounds test turns that into -1 as well.
    return row >= 0 && row < static_cast<int>(units_.size()) ? units_[row].unit_id : -1;
}

}  // namespace Kerfmate
