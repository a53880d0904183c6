#pragma once

#include <QDialog>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QSpinBox;
class QLabel;

namespace Kerfmate {

// "Добавление нового изделия": the name, comment, default material and count
// of a new good of the order page. The material is not typed: a click on its
// field (or Space/Enter in it) opens the material picker, and "OK" is enabled
// only after a material was picked and while the count field holds a count
// it can take (1 to Vardel::kMaxPieceCount); otherwise a line under the
// fields says what is missing.
class TImportGoodForm : public QDialog {
    Q_OBJECT
public:
    using Picker = std::function<std::optional<QString>(const QString& current)>;

    explicit TImportGoodForm(Picker pick_material, QWidget* parent = nullptr);

    // Hides the count field (reading a goods file).
    void SetCountVisible(bool visible);

    // The material field's click.
    void PickMaterial();

    QString GoodName() const;
    QString Comment() const;
    QString Material() const;
    int Count() const;

    QLineEdit* NameEdit() const { return name_; }
    QLineEdit* CommentEdit() const { return comment_; }
    QSpinBox* CountSpinBox() const { return count_; }
    QPushButton* OkButton() const { return ok_; }
    // Why "OK" waits; empty when it does not.
    QLabel* ProblemLabel() const { return problem_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateOk();

    Picker pick_material_;
    bool material_picked_ = false;
    QLineEdit* name_ = nullptr;
    QLineEdit* comment_ = nullptr;
    QLineEdit* material_ = nullptr;
    QLabel* count_label_ = nullptr;
    QSpinBox* count_ = nullptr;
    QPushButton* ok_ = nullptr;
    QLabel* problem_ = nullptr;
};

}  // namespace Kerfmate
