/*
 * Builds the save-as dialog: a read-only field with the number passed in, a name field preset to
 * the current name, and OK and Cancel buttons wired to accept and reject. The caller runs it
 * modally and reads Number and OrderName after it is accepted.
 */
#include "order_save_as_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Kerfmate {

TOrderSaveAsForm::TOrderSaveAsForm(int number, const QString& name, QWidget* parent)
    : QDialog(parent), preset_name_(name) {
    setObjectName(QStringLiteral("orderSaveAsForm"));
    setWindowTitle(QStringLiteral("Сохранить заказ как..."));

    auto* hint = new QLabel(
        QStringLiteral("Измените номер заказа.\nТакже вы можете изменить наименование заказа."),
        this);
    number_ = new QLineEdit(QString::number(number), this);
    number_->setObjectName(QStringLiteral("numberLineEdit"));
    number_->setMaxLength(5);
    number_->setReadOnly(true);
    name_ = new QLineEdit(name, this);
    name_->setObjectName(QStringLiteral("nameLineEdit"));
    name_->setMaxLength(100);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Номер"), number_);
    form->addRow(QStringLiteral("Наименование"), name_);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    // OK starts disabled and is enabled only while the name differs from the preset; typing the
    // old name back disables it again.
    ok_->setEnabled(false);
    ok_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(name_, &QLineEdit::textChanged, this,
            [this](const QString& text) { ok_->setEnabled(text != preset_name_); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(400);
}

QString TOrderSaveAsForm::Number() const {
    // Returned as text; the caller takes its leading integer.
    return number_->text();
}
QString TOrderSaveAsForm::OrderName() const {
    return name_->text();
}

}  // namespace Kerfmate
