#include "import_good_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Kerfmate {

TImportGoodForm::TImportGoodForm(Picker pick_material, QWidget* parent)
    : QDialog(parent), pick_material_(std::move(pick_material)) {
    setObjectName(QStringLiteral("importGoodForm"));
    setWindowTitle(QStringLiteral("Добавление нового изделия"));

    name_ = new QLineEdit(QStringLiteral("Изделие №1"), this);
    name_->setObjectName(QStringLiteral("nameLineEdit"));
    name_->setMaxLength(100);
    comment_ = new QLineEdit(QStringLiteral(" "), this);
    comment_->setObjectName(QStringLiteral("commentLineEdit"));
    material_ = new QLineEdit(this);
    material_->setObjectName(QStringLiteral("materialLineEdit"));
    material_->setReadOnly(true);
    material_->setPlaceholderText(QStringLiteral("щелкните, чтобы выбрать"));
    material_->setCursor(Qt::PointingHandCursor);
    material_->installEventFilter(this);
    count_ = new QSpinBox(this);
    count_->setObjectName(QStringLiteral("countSpinBox"));
    count_->setRange(1, 32767);
    count_->setValue(1);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Наименование"), name_);
    form->addRow(QStringLiteral("Примечание"), comment_);
    form->addRow(QStringLiteral("Материал по умолчанию"), material_);
    count_label_ = new QLabel(QStringLiteral("Количество"), this);
    form->addRow(count_label_, count_);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setEnabled(false);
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
    setMinimumWidth(420);
}

void TImportGoodForm::SetCountVisible(bool visible) {
    count_label_->setVisible(visible);
    count_->setVisible(visible);
}

void TImportGoodForm::PickMaterial() {
    if (!pick_material_) {
        return;
    }
    const std::optional<QString> picked = pick_material_(material_->text());
    if (picked) {
        material_->setText(*picked);
        ok_->setEnabled(true);
    }
}

QString TImportGoodForm::GoodName() const {
    return name_->text();
}
QString TImportGoodForm::Comment() const {
    return comment_->text();
}
QString TImportGoodForm::Material() const {
    return material_->text();
}
int TImportGoodForm::Count() const {
    return count_->value();
}

bool TImportGoodForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == material_) {
        if (event->type() == QEvent::MouseButtonRelease) {
            PickMaterial();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter ||
                key == Qt::Key_F4) {
                PickMaterial();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace Kerfmate
