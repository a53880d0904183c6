#include "detail_add_form.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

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
    grid_->SetRows(1);
    grid_->SetText(0, kName, QString::fromStdString(preset.name));
    grid_->SetText(0, kMaterial, QString::fromStdString(preset.material));
    grid_->SetText(0, kLength, QString::number(preset.width));
    grid_->SetText(0, kWidth, QString::number(preset.height));
    grid_->SetText(0, kCount, QString::number(preset.cnt));
    grid_->SetText(0, kTexture, preset.is_rotatable ? kNo : kYes);
    grid_->setColumnWidth(kName, 180);
    grid_->setColumnWidth(kMaterial, 200);
    for (int column : {kLength, kWidth, kCount, kTexture}) {
        grid_->setColumnWidth(column, 80);
    }
    grid_->ApplyRowHeight();
    grid_->setFixedHeight(grid_->horizontalHeader()->sizeHint().height() + grid_->RowHeight() + 6);
    grid_->setMinimumWidth(640);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &TDetailAddForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TDetailAddForm::reject);
    connect(grid_, &SelectGrid::cellSelected, this, &TDetailAddForm::CellSelected);
    // A fresh detail keeps "OK" enabled until the first typed edit.
    connect(grid_, &SelectGrid::cellEdited, this,
            [this](int, int, const QString&) { ok_->setEnabled(RowIsComplete()); });
}

QString TDetailAddForm::Cell(int column) const {
    return grid_->Text(0, column);
}

bool TDetailAddForm::RowIsComplete() const {
    return LeadingInt(Cell(kLength)) > 0 && LeadingInt(Cell(kWidth)) > 0 &&
           LeadingInt(Cell(kCount)) > 0 && !Cell(kName).isEmpty() && !Cell(kMaterial).isEmpty() &&
           !Cell(kTexture).isEmpty();
}

void TDetailAddForm::CellSelected(int row, int column) {
    if (row != 0) {
        return;
    }
    if (column == kMaterial && pick_material_) {
        if (const std::optional<QString> picked = pick_material_(Cell(kMaterial))) {
            grid_->SetText(0, kMaterial, *picked);
            ok_->setEnabled(RowIsComplete());
        }
    } else if (column == kTexture) {
        grid_->SetText(0, kTexture, Cell(kTexture) == kYes ? kNo : kYes);
    }
}

void TDetailAddForm::accept() {
    detail_.name = Cell(kName).toStdString();
    detail_.material = Cell(kMaterial).toStdString();
    detail_.width = LeadingInt(Cell(kLength));
    detail_.height = LeadingInt(Cell(kWidth));
    detail_.cnt = LeadingInt(Cell(kCount));
    detail_.is_rotatable = Cell(kTexture) != kYes;
    QDialog::accept();
}

}  // namespace Kerfmate
