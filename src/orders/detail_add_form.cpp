/*
 * Edits one detail in a dialog whose single grid row holds the name, material, length, width,
 * count and texture. The row is filled from the preset: the detail's width is shown as the length,
 * its height as the width, and a rotatable detail shows texture "нет". RowProblem finds the first
 * thing still missing; UpdateOk shows it under the grid and enables "OK" only when nothing is
 * missing. It runs after every edit, pick or texture toggle. accept copies the row back into the
 * preset, so fields the row does not show keep the preset's values.
 */
#include "detail_add_form.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "cell_delegate.h"
#include "detail_checks.h"
#include "job_limits.h"
#include "problem_label.h"
#include "russian_texts.h"
#include "select_grid.h"

namespace Kerfmate {

namespace {

const QString kYes = QStringLiteral("да");
const QString kNo = QStringLiteral("нет");

}  // namespace

TDetailAddForm::TDetailAddForm(const Vardel::DSDetail& preset, Picker pick_material,
                               QWidget* parent)
    : QDialog(parent), detail_(preset), pick_material_(std::move(pick_material)) {
    setObjectName(QStringLiteral("detailAddForm"));
    setWindowTitle(QStringLiteral("Редактирование параметров детали"));

    grid_ = new SelectGrid(1, kColumnCount, this);
    grid_->setObjectName(QStringLiteral("detailTableWidget"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Наименование"), QStringLiteral("Материал"),
                                      QStringLiteral("Длина"), QStringLiteral("Ширина"),
                                      QStringLiteral("Количество"), QStringLiteral("Текстура")});
    grid_->verticalHeader()->hide();
    grid_->SetReadOnlyColumns({kMaterial, kTexture});
    grid_->setItemDelegate(new CellDelegate({kLength, kWidth, kCount}, grid_));
    grid_->SetRows(1);
    grid_->SetText(0, kName, QString::fromStdString(preset.name));
    grid_->SetText(0, kMaterial, QString::fromStdString(preset.material));
    grid_->SetText(0, kLength, QString::number(preset.width));
    grid_->SetText(0, kWidth, QString::number(preset.height));
    grid_->SetText(0, kCount, QString::number(preset.cnt));
    // Texture "да" means the detail must not be rotated, so the flag is shown inverted here and
    // inverted back in accept.
    grid_->SetText(0, kTexture, preset.is_rotatable ? kNo : kYes);
    // The name and the material share what the four narrow columns leave:
    // the row always fits, with no scroll bar over it.
    QHeaderView* columns = grid_->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setSectionResizeMode(kName, QHeaderView::Stretch);
    columns->setSectionResizeMode(kMaterial, QHeaderView::Stretch);
    // The four narrow columns are 80 each, so narrow ends at 320. The minimum width below leaves
    // at least 380 for the two stretched columns to share.
    int narrow = 0;
    for (int column : {kLength, kWidth, kCount, kTexture}) {
        grid_->setColumnWidth(column, 80);
        narrow += 80;
    }
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->ApplyRowHeight();
    // The height is fixed to the header plus one row plus the frame, so the grid never shows empty
    // space or scrolls.
    grid_->setFixedHeight(grid_->horizontalHeader()->height() + grid_->RowHeight() +
                          2 * grid_->frameWidth());
    grid_->setMinimumWidth(narrow + 380 + 2 * grid_->frameWidth());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    problem_ = NewProblemLabel(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addWidget(problem_);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &TDetailAddForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TDetailAddForm::reject);
    connect(grid_, &SelectGrid::cellSelected, this, &TDetailAddForm::CellSelected);
    // A fresh detail has no size, count or material yet: "OK" waits for them
    // from the start, so an empty detail never reaches a list or the catalog.
    connect(grid_, &SelectGrid::cellEdited, this, [this](int, int, const QString&) { UpdateOk(); });
    // Called once here so that the button and the problem line match the preset before any edit is
    // made.
    UpdateOk();
}

QString TDetailAddForm::Cell(int column) const {
    return grid_->Text(0, column);
}

QString TDetailAddForm::RowProblem() const {
    // The checks run in a fixed order: name, length, width, count, material, texture. Only the
    // first failure is reported, so a row missing both a length and a material asks for the length
    // first.
    if (Cell(kName).trimmed().isEmpty()) {
        return QStringLiteral("Введите наименование детали.");
    }
    struct Number {
        NumberCell cell;
        int column;
        QString missing;
        QString limits;
    };
    const Number numbers[] = {
        {NumberCell::kLength, kLength, QStringLiteral("Введите длину детали."),
         QStringLiteral("Длина - целое число миллиметров от %1 до %2.")
             .arg(Vardel::kMinSideMm)
             .arg(Vardel::kMaxSideMm)},
        {NumberCell::kWidth, kWidth, QStringLiteral("Введите ширину детали."),
         QStringLiteral("Ширина - целое число миллиметров от %1 до %2.")
             .arg(Vardel::kMinSideMm)
             .arg(Vardel::kMaxSideMm)},
        {NumberCell::kCount, kCount, QStringLiteral("Введите количество деталей."),
         QStringLiteral("Количество - целое число от 1 до %1.").arg(Vardel::kMaxPieceCount)},
    };
    for (const Number& n : numbers) {
        const NumberReading reading = ReadNumberCell(n.cell, Cell(n.column));
        // "0" asks for a number as an empty cell does.
        if (reading.status == NumberReading::kEmpty || LeadingInt(Cell(n.column)) == 0) {
            return n.missing;
        }
        // Anything that is neither empty nor within the limits, such as letters or a too-large
        // number, gets the message stating the limits.
        if (reading.status != NumberReading::kValid) {
            return n.limits;
        }
    }
    if (Cell(kMaterial).isEmpty()) {
        return QStringLiteral("Выберите материал: щелкните по ячейке \"Материал\".");
    }
    if (Cell(kTexture).isEmpty()) {
        return QStringLiteral("Укажите текстуру: щелкните по ячейке \"Текстура\".");
    }
    return QString();
}

void TDetailAddForm::UpdateOk() {
    const QString problem = RowProblem();
    problem_->setText(problem);
    ok_->setEnabled(problem.isEmpty());
}

void TDetailAddForm::CellSelected(int row, int column) {
    if (row != 0) {
        return;
    }
    if (column == kMaterial && pick_material_) {
        // A picker that returns no value (for example when it is cancelled) leaves the cell and
        // the button state unchanged.
        if (const std::optional<QString> picked = pick_material_(Cell(kMaterial))) {
            grid_->SetText(0, kMaterial, *picked);
            UpdateOk();
        }
    } else if (column == kTexture) {
        // Any text other than "да", including an empty cell, toggles to "да".
        grid_->SetText(0, kTexture, Cell(kTexture) == kYes ? kNo : kYes);
        UpdateOk();
    }
}

void TDetailAddForm::accept() {
    // The row is checked again here, so the dialog can never be accepted with an incomplete row,
    // even when accept is called while "OK" is disabled.
    if (!RowIsComplete()) {
        return;
    }
    detail_.name = Cell(kName).toStdString();
    detail_.material = Cell(kMaterial).toStdString();
    detail_.width = LeadingInt(Cell(kLength));
    detail_.height = LeadingInt(Cell(kWidth));
    detail_.cnt = LeadingInt(Cell(kCount));
    detail_.is_rotatable = Cell(kTexture) != kYes;
    QDialog::accept();
}

}  // namespace Kerfmate
