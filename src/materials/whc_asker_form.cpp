#include "whc_asker_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "russian_texts.h"

namespace Kerfmate {

namespace {

int32_t PositiveValue(const QLineEdit* edit) {
    const QString text = edit->text();
    return IsWholeNumber(text) ? text.trimmed().toInt() : 0;
}

}  // namespace

TWHCAskerForm::TWHCAskerForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("whcAskerForm"));
    setWindowTitle(QStringLiteral("Новый лист"));
    const auto field = [this](const char* name) {
        auto* edit = new QLineEdit(QStringLiteral("0"), this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(9);
        connect(edit, &QLineEdit::textChanged, this, &TWHCAskerForm::UpdateOk);
        return edit;
    };
    length_ = field("lengthLineEdit");
    width_ = field("widthLineEdit");
    count_ = field("countLineEdit");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Длина"), length_);
    form->addRow(QStringLiteral("Ширина"), width_);
    form->addRow(QStringLiteral("Количество"), count_);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    UpdateOk();
}

void TWHCAskerForm::UpdateOk() {
    ok_->setEnabled(PositiveValue(length_) > 0 && PositiveValue(width_) > 0 &&
                    PositiveValue(count_) > 0);
}

int32_t TWHCAskerForm::Length() const {
    return PositiveValue(length_);
}
int32_t TWHCAskerForm::Width() const {
    return PositiveValue(width_);
}
int32_t TWHCAskerForm::Count() const {
    return PositiveValue(count_);
}

}  // namespace Kerfmate
