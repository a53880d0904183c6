#pragma once

#include <QDialog>
#include <cstdint>

class QLineEdit;
class QPushButton;

namespace Kerfmate {

// "Новый лист": the length, width and count of a remainder to store, each
// starting at "0"; "OK" is enabled only while all three are whole numbers
// greater than 0.
class TWHCAskerForm : public QDialog {
    Q_OBJECT
public:
    explicit TWHCAskerForm(QWidget* parent = nullptr);

    int32_t Length() const;
    int32_t Width() const;
    int32_t Count() const;

    QLineEdit* LengthEdit() const { return length_; }
    QLineEdit* WidthEdit() const { return width_; }
    QLineEdit* CountEdit() const { return count_; }
    QPushButton* OkButton() const { return ok_; }

private:
    void UpdateOk();

    QLineEdit* length_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* count_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace Kerfmate
