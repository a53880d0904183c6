#pragma once

#include <QDialog>

class QRadioButton;

namespace Kerfmate {

// "Заказ изменен.": what to do with the changed order, opened by the order
// page's "OK" button.
class TOrderChangedForm : public QDialog {
    Q_OBJECT
public:
    enum Choice { kAccept, kSaveAs, kSaveToFile };

    explicit TOrderChangedForm(QWidget* parent = nullptr);

    Choice SelectedChoice() const;
    void SetChoice(Choice choice);
    // Whether writing to a file can be chosen.
    void SetFileChoiceEnabled(bool enabled);

private:
    QRadioButton* accept_ = nullptr;
    QRadioButton* save_as_ = nullptr;
    QRadioButton* to_file_ = nullptr;
};

}  // namespace Kerfmate
