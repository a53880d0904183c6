/*
 * Builds a dialog that asks what to do with a changed order: accept the changes in place, save
 * under another name, or save to an external file. The three radio buttons share one group box, so
 * Qt's auto-exclusivity keeps at most one checked. The first starts checked. The caller can preset
 * the choice and disable the file option, then reads SelectedChoice after the dialog closes.
 */
#include "order_changed_form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Kerfmate {

TOrderChangedForm::TOrderChangedForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("orderChangedForm"));
    setWindowTitle(QStringLiteral("Заказ изменен."));

    auto* group = new QGroupBox(QStringLiteral("Заказ изменен."), this);
    accept_ = new QRadioButton(QStringLiteral("Принять изменения в текущем заказе"), group);
    accept_->setObjectName(QStringLiteral("acceptRadioButton"));
    save_as_ = new QRadioButton(QStringLiteral("Сохранить под другим именем"), group);
    save_as_->setObjectName(QStringLiteral("saveAsRadioButton"));
    to_file_ = new QRadioButton(QStringLiteral("Сохранить во внешний файл"), group);
    to_file_->setObjectName(QStringLiteral("toFileRadioButton"));
    // Starting with one button checked means SelectedChoice always reflects a visible selection.
    accept_->setChecked(true);
    auto* choices = new QVBoxLayout(group);
    choices->addWidget(accept_);
    choices->addWidget(save_as_);
    choices->addWidget(to_file_);

    auto* ok = new QPushButton(QStringLiteral("ОК"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

// Checks the two alternatives in turn; anything else is read as kAccept.
TOrderChangedForm::Choice TOrderChangedForm::SelectedChoice() const {
    if (save_as_->isChecked()) {
        return kSaveAs;
    }
    if (to_file_->isChecked()) {
        return kSaveToFile;
    }
    return kAccept;
}

// Any value other than kSaveAs and kSaveToFile checks the accept button. Checking one button
// unchecks the others through auto-exclusivity.
void TOrderChangedForm::SetChoice(Choice choice) {
    (choice == kSaveAs ? save_as_ : choice == kSaveToFile ? to_file_ : accept_)->setChecked(true);
}

// Disabling does not uncheck the button; if it was checked, SelectedChoice still returns
// kSaveToFile.
void TOrderChangedForm::SetFileChoiceEnabled(bool enabled) {
    to_file_->setEnabled(enabled);
}

}  // namespace Kerfmate
