/*
 * Shows one material's sheet fields in a one-row grid, with four trim edits, a common trim and a
 * texture box. Typed values go to edits_ (MaterialEdits), and each field is marked with the
 * problems edits_ reports. LoadGrid fills the widgets from edits_; SaveGrid/TakeFields sends them
 * back and re-shows the texts edits_ keeps; both end in ShowProblems. Every block of programmatic
 * widget changes sits between ++quiet_ and --quiet_. Remainders are read from the database by
 * material name, and adding or deleting one writes to the database at once and refills the table.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>
#include <algorithm>

#include "dalayer.h"
#include "field_marks.h"
#include "materials_base_form.h"
#include "materials_base_nodes.h"
#include "russian_texts.h"
#include "sheet_cell_delegate.h"
#include "user_dialogs.h"
#include "whc_asker_form.h"

// The materials base: the sheet fields of the material shown, which wait in
// MaterialEdits until they are stored, their checks, and the remainders,
// which are stored at once.

namespace Kerfmate {

using namespace MaterialsBaseNodes;

namespace {

// The typed field behind a column of the sheet grid.
std::optional<MaterialField> ColumnField(int column) {
    // Only the five typed sheet columns map to a field; kQuantity, kUnit and any other column give
    // nullopt, which is what CellProblem uses to refuse them.
    switch (column) {
        case TMaterialsBase::kLength:
            return MaterialField::kLength;
        case TMaterialsBase::kWidth:
            return MaterialField::kWidth;
        case TMaterialsBase::kKerf:
            return MaterialField::kKerf;
        case TMaterialsBase::kMinStore:
            return MaterialField::kMinStore;
        case TMaterialsBase::kMaxStore:
            return MaterialField::kMaxStore;
        default:
            return std::nullopt;
    }
}

// Every entry here has a case in ColumnField, so the loops below can dereference
// *ColumnField(column) without a check.
constexpr int kTypedColumns[] = {TMaterialsBase::kLength, TMaterialsBase::kWidth,
                                 TMaterialsBase::kKerf, TMaterialsBase::kMinStore,
                                 TMaterialsBase::kMaxStore};

// The trim fields in the order of TMaterialsBase::Trim.
constexpr MaterialField kTrimFields[] = {MaterialField::kTopTrim, MaterialField::kLeftTrim,
                                         MaterialField::kRightTrim, MaterialField::kBottomTrim};

QString StockText(const Vardel::SMaterialData& m) {
    return QLocale().toString(static_cast<double>(m.available_in_units), 'f', 2);
}

}  // namespace

// Clears the sheet side when no material is current. Texts are reset under quiet_, while the
// widgets are disabled only after it is lowered. ShowProblems then runs with no current id, so
// every mark and the problem label are emptied.
void TMaterialsBase::ShowNoMaterial() {
    current_material_id_.reset();
    setWindowTitle(kCaption);
    ++quiet_;
    // Clears the seven cells of row 0: the five typed columns plus quantity and unit.
    for (int column = 0; column < 7; ++column) {
        sheet_grid_->item(0, column)->setText(QString());
    }
    texture_->setChecked(false);
    for (QLineEdit* edit : trims_) {
        edit->setText(QStringLiteral("0"));
        edit->setEnabled(false);
    }
    common_trim_->setText(QStringLiteral("0"));
    common_trim_->setEnabled(false);
    all_sides_->setEnabled(false);
    remainders_->setRowCount(0);
    --quiet_;
    remainders_->setEnabled(false);
    sheet_grid_->setEnabled(false);
    texture_->setEnabled(false);
    ShowProblems();
}

// Reloads edits_ from the database. If the shown material is no longer there the sheet is cleared;
// otherwise the grid is refilled from the fresh data. With no current material nothing is redrawn.
void TMaterialsBase::ReloadMaterials() {
    edits_.Reload(GetAllMaterials(db_));
    if (current_material_id_ && edits_.Shown(*current_material_id_) == nullptr) {
        ShowNoMaterial();
    } else if (current_material_id_) {
        LoadGrid();
    }
}

// Reads every shown value from edits_, not straight from the database, so text still waiting for
// OK is what appears.
void TMaterialsBase::LoadGrid() {
    if (!current_material_id_) {
        return;
    }
    const int32_t id = *current_material_id_;
    const Vardel::SMaterialData* m = edits_.Shown(id);
    if (m == nullptr) {
        dialogs_.Message(
            this, Caption::kProgram,
            QStringLiteral("Требуемый материал не найден в UpdateWPD(false). Код: %1").arg(id));
        return;
    }
    ++quiet_;
    for (const int column : kTypedColumns) {
        sheet_grid_->item(0, column)->setText(edits_.FieldText(id, *ColumnField(column)));
    }
    sheet_grid_->item(0, kQuantity)->setText(StockText(*m));
    sheet_grid_->item(0, kUnit)->setText(QString::fromStdString(m->unit_name));
    texture_->setChecked(m->has_texture);
    QStringList trims;
    for (int i = 0; i < 4; ++i) {
        trims << edits_.FieldText(id, kTrimFields[i]);
        trims_[i]->setText(trims.back());
    }
    // The four sides count as equal when every text matches the first, e.g. "5","5","5","5" gives
    // common 5 with the box ticked, while "5","5","3","5" gives common "0" unticked.
    const bool equal = trims.count(trims.front()) == trims.size();
    common_trim_->setText(equal ? trims.front() : QStringLiteral("0"));
    all_sides_->setEnabled(true);
    all_sides_->setChecked(equal);
    // ApplyTrimRule must run after all_sides_ is enabled and set, since it reads both states.
    ApplyTrimRule();
    --quiet_;
    ShowProblems();
}

// Three cases: box enabled and ticked enables only the common trim; enabled and unticked enables
// only the four sides; box disabled disables all five edits.
void TMaterialsBase::ApplyTrimRule() {
    const bool all = all_sides_->isChecked() && all_sides_->isEnabled();
    for (QLineEdit* edit : trims_) {
        edit->setEnabled(all_sides_->isEnabled() && !all);
    }
    common_trim_->setEnabled(all);
}

// The open cell editor is finished first so its text is in the grid before TakeFields reads the
// cells.
void TMaterialsBase::SaveGrid() {
    // Its commit comes back as an edit of the cell.
    cells_->FinishEdit();
    TakeFields();
}

// Sends every typed cell, the four trims and the texture to edits_ for the current material, then
// rewrites the cells with the text edits_ keeps.
void TMaterialsBase::TakeFields() {
    if (!current_material_id_) {
        return;
    }
    const int32_t id = *current_material_id_;
    if (edits_.Shown(id) == nullptr) {
        dialogs_.Message(
            this, Caption::kProgram,
            QStringLiteral("Требуемый материал не найден в UpdateWPD(true). Код: %1").arg(id));
        return;
    }
    for (const int column : kTypedColumns) {
        edits_.Type(id, *ColumnField(column), sheet_grid_->item(0, column)->text());
    }
    // With "Для всех сторон" ticked, each side takes the common trim text, whatever its own edit
    // holds.
    for (int i = 0; i < 4; ++i) {
        edits_.Type(id, kTrimFields[i],
                    all_sides_->isChecked() ? common_trim_->text() : trims_[i]->text());
    }
    edits_.SetTexture(id, texture_->isChecked());
    ++quiet_;
    // The cells show the number taken ("-60" is taken as 60); "Кол-во" is
    // not typed: the stock stays what it is, and its figure in the unit
    // follows a new sheet size.
    for (const int column : kTypedColumns) {
        QTableWidgetItem* cell = sheet_grid_->item(0, column);
        const QString shown = edits_.FieldText(id, *ColumnField(column));
        if (cell->text() != shown) {
            cell->setText(shown);
        }
    }
    sheet_grid_->item(0, kQuantity)->setText(StockText(*edits_.Shown(id)));
    // The four sides show the common trim, so that unticking "Для всех
    // сторон" starts from it.
    if (all_sides_->isChecked()) {
        for (QLineEdit* edit : trims_) {
            edit->setText(common_trim_->text());
        }
    }
    --quiet_;
    ShowProblems();
}

// Groups problem texts by field for the marks and keeps a second list with each text once for the
// label. For example, one problem naming kLength and kWidth marks both cells but appears once
// below.
void TMaterialsBase::ShowProblems() {
    std::map<MaterialField, QStringList> by_field;
    QStringList all;
    if (current_material_id_) {
        for (const FieldProblem& problem : edits_.Problems(*current_material_id_)) {
            for (const MaterialField field : problem.fields) {
                by_field[field] << problem.text;
            }
            if (!all.contains(problem.text)) {
                all << problem.text;
            }
        }
    }
    const auto reasons = [&by_field](MaterialField field) {
        const auto found = by_field.find(field);
        return found == by_field.end() ? QString() : found->second.join(QLatin1Char('\n'));
    };
    ++quiet_;
    for (const int column : kTypedColumns) {
        MarkCell(sheet_grid_->item(0, column), reasons(*ColumnField(column)));
    }
    QStringList trim_reasons;
    for (int i = 0; i < 4; ++i) {
        const QString text = reasons(kTrimFields[i]);
        MarkField(trims_[i], text);
        // A text shared by several sides is collected once, so the common trim does not repeat it.
        if (!text.isEmpty() && !trim_reasons.contains(text)) {
            trim_reasons << text;
        }
    }
    // The common trim only carries the sides' reasons while it is the edit in use, i.e. with the
    // box ticked.
    MarkField(common_trim_,
              all_sides_->isChecked() ? trim_reasons.join(QLatin1Char('\n')) : QString());
    --quiet_;
    ShowReasons(problem_label_, all.join(QLatin1Char('\n')));
}

// Gives an empty text for columns without a typed field and when no material is current; otherwise
// it hands the column's field and the candidate text to edits_.ProblemIfTyped.
QString TMaterialsBase::CellProblem(int column, const QString& text) const {
    const std::optional<MaterialField> field = ColumnField(column);
    if (!current_material_id_ || !field) {
        return {};
    }
    return edits_.ProblemIfTyped(*current_material_id_, *field, text);
}

// ---------------------------------------------------------- remainders

void TMaterialsBase::FillRemainders() {
    ++quiet_;
    remainders_->setRowCount(0);
    const Vardel::SMaterialData* m =
        current_material_id_ ? edits_.Shown(*current_material_id_) : nullptr;
    if (m != nullptr) {
        // Pieces are looked up by the material's name. Each of the three cells in a row carries
        // the piece's plane_key under kIdRole, and deletion reads it from column 0.
        const std::vector<StoredPiece> pieces = ReadStoredPieces(db_, m->name);
        remainders_->setRowCount(static_cast<int>(pieces.size()));
        for (int row = 0; row < static_cast<int>(pieces.size()); ++row) {
            const StoredPiece& piece = pieces[static_cast<size_t>(row)];
            const QString texts[] = {QString::number(piece.width), QString::number(piece.height),
                                     TwoDecimalsText(piece.cnt)};
            for (int column = 0; column < 3; ++column) {
                auto* cell = new QTableWidgetItem(texts[column]);
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                cell->setData(kIdRole, piece.plane_key);
                remainders_->setItem(row, column, cell);
            }
        }
    }
    --quiet_;
}

void TMaterialsBase::AddRemainderClick() {
    // Typed sheet fields are taken first, so the problem check and the size bound below see the
    // current text.
    SaveGrid();
    const Vardel::SMaterialData* m =
        current_material_id_ ? edits_.Shown(*current_material_id_) : nullptr;
    if (m == nullptr) {
        return;
    }
    const std::string material = m->name;
    TWHCAskerForm form(this);
    // A remainder is a piece of the sheet shown; a sheet size that is itself
    // wrong sets no bound.
    const std::vector<FieldProblem> problems = edits_.Problems(*current_material_id_);
    // The dialog is bounded by the sheet's width and height only when no problem names the length
    // or the width.
    if (std::none_of(problems.begin(), problems.end(), [](const FieldProblem& p) {
            return p.Names(MaterialField::kLength) || p.Names(MaterialField::kWidth);
        })) {
        form.LimitToSheet(m->width, m->height);
    }
    if (dialogs_.RunModal(&form) != QDialog::Accepted) {
        return;
    }
    AddRemainder(db_, material, form.Length(), form.Width(), form.Count());
    FillRemainders();
    // After refilling, the cursor goes to the last row.
    remainders_->setCurrentCell(remainders_->rowCount() - 1, 0);
}

void TMaterialsBase::DeleteRemainderClick() {
    const int row = remainders_->currentRow();
    // Needs a current row with a cell in column 0. The single delete asks for no confirmation.
    if (!current_material_id_ || row < 0 || remainders_->item(row, 0) == nullptr) {
        return;
    }
    DeleteStoredPieces(db_, {remainders_->item(row, 0)->data(kIdRole).toInt()});
    FillRemainders();
}

void TMaterialsBase::DeleteAllRemaindersClick() {
    if (!current_material_id_ || remainders_->rowCount() == 0) {
        return;
    }
    if (dialogs_.Ask(this, Caption::kConfirm,
                     QStringLiteral("Действительно ли вы хотите удалить все остатки?"),
                     DialogButtons::OkCancel) != DialogAnswer::Ok) {
        return;
    }
    // The keys of every row are gathered from column 0 and deleted in one call after the user
    // confirms.
    std::vector<int32_t> keys;
    for (int row = 0; row < remainders_->rowCount(); ++row) {
        keys.push_back(remainders_->item(row, 0)->data(kIdRole).toInt());
    }
    DeleteStoredPieces(db_, keys);
    FillRemainders();
}

}  // namespace Kerfmate
