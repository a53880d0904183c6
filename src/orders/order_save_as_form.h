#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace Kerfmate {

// "Сохранить заказ как...": the number of the copy (read-only, the next
// number of the month) and its name; "OK" is enabled only while the name
// differs from the open order's.
class TOrderSaveAsForm : public QDialog {
    Q_OBJECT
public:
    TOrderSaveAsForm(int number, const QString& name, QWidget* parent = nullptr);

    QString Number() const;
    QString OrderName() const;

    QLineEdit* NameEdit() const { return name_; }
    QPushButton* OkButton() const { return ok_; }

private:
    QString preset_name_;
    QLineEdit* number_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace Kerfmate
