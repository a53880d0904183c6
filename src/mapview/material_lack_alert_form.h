#pragma once

#include <QDialog>

namespace Kerfmate {

class UserDialogs;

// "Внимание": the stock of the material runs out during a cutting run; the
// person chooses how to go on. The answers are those the solver expects
// (Vardel::MaterialLackAnswer).
class TMaterialLackAlertForm : public QDialog {
    Q_OBJECT
public:
    enum Answer { kCutWithStock = 0, kCutWithoutStock = 1, kCancelCutting = 2 };

    explicit TMaterialLackAlertForm(QWidget* parent = nullptr);

    // The button pressed; closing the window without a button counts as
    // "Раскрой с учетом материала".
    int ChosenAnswer() const { return answer_; }

    // Shows the window modally and gives the answer.
    static int Ask(UserDialogs& dialogs, QWidget* parent);

private:
    void Choose(int answer);

    int answer_ = kCutWithStock;
};

}  // namespace Kerfmate
