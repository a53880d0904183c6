#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "order_entries.h"

class QLabel;
class QPushButton;

namespace Kerfmate {

class SelectGrid;

// "Редактирование параметров детали": one detail in a one-row grid of six
// columns (name, material, length, width, count, texture). The material is
// chosen in the material picker and the texture toggled by selecting its
// cell; the other cells are typed, the numeric ones digits only. "OK" is
// enabled only while the row holds a detail that can be cut: a name, a
// material, sizes and a count the order page takes. A line under the grid
// says what is missing.
class TDetailAddForm : public QDialog {
    Q_OBJECT
public:
    enum Column { kName, kMaterial, kLength, kWidth, kCount, kTexture, kColumnCount };
    using Picker = std::function<std::optional<QString>(const QString& current)>;

    TDetailAddForm(const Vardel::DSDetail& preset, Picker pick_material, QWidget* parent = nullptr);

    // The detail with the dialog's values; read it after "OK".
    const Vardel::DSDetail& Detail() const { return detail_; }

    SelectGrid* Grid() const { return grid_; }
    QPushButton* OkButton() const { return ok_; }
    // Why "OK" waits; empty when it does not.
    QLabel* ProblemLabel() const { return problem_; }

    // Selecting a cell: the material opens the picker, the texture toggles.
    void CellSelected(int row, int column);
    // Whether the row holds a detail that can be cut.
    bool RowIsComplete() const { return RowProblem().isEmpty(); }
    // What the row still lacks; empty when it is complete.
    QString RowProblem() const;

    void accept() override;

private:
    QString Cell(int column) const;
    void UpdateOk();

    Vardel::DSDetail detail_;
    Picker pick_material_;
    SelectGrid* grid_ = nullptr;
    QPushButton* ok_ = nullptr;
    QLabel* problem_ = nullptr;
};

}  // namespace Kerfmate
