#pragma once

#include <QDialog>

#include "optim_options.h"
#include "solver_settings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QTabWidget;

namespace Kerfmate {

// "Настройки оптимизации": edits the program's optimization options in place,
// and with solver settings given also which solvers a cutting run uses and
// how long the second one searches. The controls show the records when the
// window is made; "OK" writes every control back, "Отмена" leaves the records
// as they were.
class TOptimOptionsForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptimOptionsForm(Vardel::OptimOptions& options, QWidget* parent = nullptr,
                               Vardel::SolverSettings* solver = nullptr);

    // Writes the controls into the record and closes with "OK".
    void accept() override;

private:
    void LoadControls();
    void WriteControls();
    // "Брать из базы" disables the kerf edit; "Брать данные из базы" disables
    // "Учитывать текстуру"; the built-in solver alone needs no search time.
    void ApplyEnabling();
    QWidget* MakeSolverBox(QWidget* parent);

    Vardel::OptimOptions& options_;
    QTabWidget* pages_ = nullptr;
    QCheckBox* texture_from_material_ = nullptr;
    QCheckBox* consider_texture_ = nullptr;
    QLineEdit* kerf_ = nullptr;
    QCheckBox* kerf_from_material_ = nullptr;
    QLineEdit* min_remainder_ = nullptr;
    QLineEdit* max_machine_length_ = nullptr;
    QLineEdit* tech_size_ = nullptr;
    QGroupBox* cut_direction_box_ = nullptr;
    QButtonGroup* cut_direction_ = nullptr;
    Vardel::SolverSettings* solver_ = nullptr;
    QComboBox* solver_mode_ = nullptr;
    QDoubleSpinBox* time_limit_ = nullptr;
};

}  // namespace Kerfmate
