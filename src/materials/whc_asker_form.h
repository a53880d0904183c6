#pragma once

#include <QDialog>
#include <QSet>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Kerfmate {

// "Новый лист": the length, width and count of a remainder to store, each
// starting at "0"; "OK" is enabled only while all three are whole numbers
// greater than 0 and the piece is no larger than the sheet it was cut from.
// A field typed wrong is marked, and the line under the fields says why.
class TWHCAskerForm : public QDialog {
    Q_OBJECT
public:
    explicit TWHCAskerForm(QWidget* parent = nullptr);

    // The sheet the remainder is a piece of: its length and width bound the
    // remainder's, side by side.
    void LimitToSheet(int32_t length, int32_t width);

    int32_t Length() const;
    int32_t Width() const;
    int32_t Count() const;

    QLineEdit* LengthEdit() const { return length_; }
    QLineEdit* WidthEdit() const { return width_; }
    QLineEdit* CountEdit() const { return count_; }
    QPushButton* OkButton() const { return ok_; }
    QLabel* ProblemLabel() const { return problem_label_; }

private:
    void UpdateOk();
    // What is wrong with a field; "" when nothing.
    QString Problem(const QLineEdit* edit) const;

    QLineEdit* length_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* count_ = nullptr;
    QPushButton* ok_ = nullptr;
    QLabel* problem_label_ = nullptr;
    int32_t sheet_length_ = 0;
    int32_t sheet_width_ = 0;
    // The fields changed since the window opened: only their reasons show.
    QSet<const QLineEdit*> touched_;
};

}  // namespace Kerfmate
