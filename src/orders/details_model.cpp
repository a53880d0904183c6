/*
 * Serves one good's details to Qt views as a table driven by a single column table: each column's
 * kind decides what data() shows, what setData() accepts and which flags() a cell gets. The member
 * pointers in a column's entry reach the DetailEntry field it shows. The row past the last detail
 * is the input row; it shows a default DetailEntry, and a setData() that leaves it non-empty
 * appends a detail, which brings a fresh input row. Cell problems sit in a hash keyed by (row,
 * column) and feed the tooltip, the problem role and the background.
 */
#include "details_model.h"

#include <QColor>
#include <iterator>
#include <optional>

namespace Kerfmate {

namespace {

// These words are both the check cells' display text and the only words YesNo accepts, so text
// shown in a cell can be typed back into it.
const QString kYesText = QStringLiteral("да");
const QString kNoText = QStringLiteral("нет");

// What a column shows and how it is changed.
enum class Kind {
    kPosition,  // the detail's number
    kText,      // typed
    kNumber,    // typed, digits only
    kMaterial,  // chosen in the material picker
    kCheck,     // "да"/"нет": Space, a click or the word typed
    kArea,      // worked out from the row
};

// A column's header, its kind, and a member pointer to the DetailEntry field it shows. Typed,
// number and material columns set text and check columns set flag; position and area columns set
// neither.
struct ColumnInfo {
    const char* title;
    Kind kind;
    QString DetailEntry::*text = nullptr;
    bool DetailEntry::*flag = nullptr;
};

// The order must follow DetailsModel::Column, because InfoOf indexes this array by column number;
// the static_assert below checks only the count.
const ColumnInfo kColumns[] = {
    {"№", Kind::kPosition},
    {"Наименование", Kind::kText, &DetailEntry::name},
    {"Длина", Kind::kNumber, &DetailEntry::length},
    {"Ширина", Kind::kNumber, &DetailEntry::width},
    {"Кол-во", Kind::kNumber, &DetailEntry::count},
    {"Материал", Kind::kMaterial, &DetailEntry::material},
    {"Текстура", Kind::kCheck, nullptr, &DetailEntry::texture},
    {"Площадь", Kind::kArea},
    {"В раскрой?", Kind::kCheck, nullptr, &DetailEntry::to_process},
};
static_assert(std::size(kColumns) == DetailsModel::kColumnCount);

// No range check here: data, setData and flags call it after checkIndex, and IsNumberColumn and
// IsCheckColumn test the range first.
const ColumnInfo& InfoOf(int column) {
    return kColumns[column];
}

// "да" or "нет" as typed; nullopt for any other text.
std::optional<bool> YesNo(const QString& text) {
    // Case and surrounding blanks are ignored, so " Да " gives true and "ok" gives nullopt.
    const QString t = text.trimmed().toLower();
    if (t == kYesText) {
        return true;
    }
    if (t == kNoText) {
        return false;
    }
    return std::nullopt;
}

}  // namespace

const QColor DetailsModel::kMarkColour(0xFF, 0xB4, 0xB4);

DetailsModel::DetailsModel(GoodEntry& good, QObject* parent)
    : QAbstractTableModel(parent), good_(good) {}

bool DetailsModel::IsNumberColumn(int column) {
    return column >= 0 && column < kColumnCount && InfoOf(column).kind == Kind::kNumber;
}

bool DetailsModel::IsCheckColumn(int column) {
    return column >= 0 && column < kColumnCount && InfoOf(column).kind == Kind::kCheck;
}

QString DetailsModel::Title(int column) {
    return QString::fromUtf8(InfoOf(column).title);
}

int DetailsModel::rowCount(const QModelIndex& parent) const {
    // One row per detail plus the input row, so a good with no details still has one row.
    return parent.isValid() ? 0 : InputRow() + 1;
}

int DetailsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant DetailsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const int row = index.row();
    const int column = index.column();
    // The input row shows what a new detail starts with.
    static const DetailEntry kNewDetail;
    const DetailEntry& d = IsInputRow(row) ? kNewDetail : good_.details[row];
    const ColumnInfo& info = InfoOf(column);
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            switch (info.kind) {
                case Kind::kPosition:
                    // Positions count from 1: row 0 shows "1", and the input row shows the number
                    // the next detail will get.
                    return QString::number(row + 1);
                case Kind::kText:
                case Kind::kNumber:
                case Kind::kMaterial:
                    // Every text, number and material entry in kColumns sets text, so this member
                    // pointer is set whenever it is dereferenced here.
                    return d.*info.text;
                case Kind::kCheck:
                    return d.*info.flag ? kYesText : kNoText;
                case Kind::kArea: {
                    // The input row has no area. When DetailArea gives nullopt the cell stays
                    // blank; otherwise two decimals are shown, e.g. an area of 0.5 shows "0.50".
                    const std::optional<float> area =
                        IsInputRow(row) ? std::nullopt : DetailArea(d);
                    return area ? QString::asprintf("%0.2f", static_cast<double>(*area))
                                : QString();
                }
            }
            return {};
        case Qt::CheckStateRole:
            // The input row gets no check box, so it cannot be ticked before it is a detail.
            if (info.kind == Kind::kCheck && !IsInputRow(row)) {
                return d.*info.flag ? Qt::Checked : Qt::Unchecked;
            }
            return {};
        case Qt::ToolTipRole:
        // The tooltip and the problem role carry the same text; with no problem the value is an
        // invalid QVariant, not an empty string.
        case kProblemRole: {
            const QString problem = Problem(row, column);
            return problem.isEmpty() ? QVariant() : QVariant(problem);
        }
        case Qt::BackgroundRole:
            return Problem(row, column).isEmpty() ? QVariant() : QVariant(kMarkColour);
        default:
            return {};
    }
}

bool DetailsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // A locked model refuses every edit, ticks included.
    if (locked_ || !checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return false;
    }
    const int row = index.row();
    const ColumnInfo& info = InfoOf(index.column());
    // The new value as a detail, and whether anything changed.
    DetailEntry changed = IsInputRow(row) ? DetailEntry() : good_.details[row];
    if (info.kind == Kind::kCheck) {
        // A tick or a typed word cannot turn the input row into a detail; flags() likewise leaves
        // its check cells uncheckable.
        if (IsInputRow(row)) {
            return false;
        }
        std::optional<bool> on;
        // A tick comes as CheckStateRole and a typed "да"/"нет" as EditRole; any other word or
        // role leaves on empty and the edit is refused.
        if (role == Qt::CheckStateRole) {
            on = value.value<Qt::CheckState>() == Qt::Checked;
        } else if (role == Qt::EditRole) {
            on = YesNo(value.toString());
        }
        if (!on) {
            return false;
        }
        changed.*info.flag = *on;
    } else if (info.text != nullptr && role == Qt::EditRole) {
        // Blanks around a number go; the cell shows the number it holds.
        const QString text =
            info.kind == Kind::kNumber ? value.toString().trimmed() : value.toString();
        changed.*info.text = text;
    } else {
        // Position and area cells, and any role other than EditRole on a text cell, end here
        // unchanged.
        return false;
    }

    if (IsInputRow(row)) {
        // Typing only blanks into a number cell of the input row trims to an empty detail, so no
        // row is added.
        if (changed.IsEmpty()) {
            return false;
        }
        // A new detail with no material takes the one the good gives for this row.
        if (changed.material.isEmpty()) {
            changed.material = good_.MaterialForNewRow(row);
        }
        // Rows before row are untouched and the detail takes index row, so the view is told of one
        // new row at row + 1, the next input row; EditedRow then refreshes row, which now shows
        // the detail.
        beginInsertRows(QModelIndex(), row + 1, row + 1);
        good_.details.push_back(changed);
        endInsertRows();
        EditedRow(row);
        return true;
    }
    // An unchanged value is accepted, but nothing is emitted.
    if (changed == good_.details[row]) {
        return true;
    }
    // Clearing the last of name, sizes and count removes the detail; RemoveDetail emits no
    // edited() of its own, so it is emitted here.
    if (changed.IsEmpty()) {
        RemoveDetail(row);
        emit edited();
    } else {
        good_.details[row] = changed;
        EditedRow(row);
    }
    return true;
}

void DetailsModel::EditedRow(int row) {
    // The whole row is refreshed because the area cell is worked out from the other values of the
    // row.
    emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
    emit edited();
}

Qt::ItemFlags DetailsModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return Qt::NoItemFlags;
    }
    // Locked cells stay enabled and selectable, so the current cell can still move; only editing
    // is withheld.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (locked_) {
        return flags;
    }
    switch (InfoOf(index.column()).kind) {
        case Kind::kText:
        case Kind::kNumber:
            flags |= Qt::ItemIsEditable;
            break;
        // Check cells are both checkable and editable, so they take a tick and a typed word.
        case Kind::kCheck:
            if (!IsInputRow(index.row())) {
                flags |= Qt::ItemIsUserCheckable | Qt::ItemIsEditable;
            }
            break;
        // Position, area and material cells are never made editable here.
        default:
            break;
    }
    return flags;
}

QVariant DetailsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < kColumnCount) {
        return Title(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void DetailsModel::SetProblems(const QHash<QPair<int, int>, QString>& problems) {
    // An equal hash returns without a signal, so repeated checks with the same result cause no
    // refresh.
    if (problems == problems_) {
        return;
    }
    problems_ = problems;
    // Every cell is refreshed, but only for the three roles that problems affect.
    emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1),
                     {Qt::ToolTipRole, Qt::BackgroundRole, kProblemRole});
}

QString DetailsModel::Problem(int row, int column) const {
    // A missing key gives an empty QString, which data() treats as no problem.
    return problems_.value(qMakePair(row, column));
}

void DetailsModel::SwapSizes(int row) {
    // row == InputRow() is the input row, which has no detail to swap.
    if (locked_ || row < 0 || row >= InputRow()) {
        return;
    }
    DetailEntry& d = good_.details[row];
    // Only the two size fields change; the whole row is refreshed since its area cell is worked
    // out from them.
    std::swap(d.length, d.width);
    emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
}

void DetailsModel::RemoveDetail(int row) {
    if (locked_ || row < 0 || row >= InputRow()) {
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    good_.details.removeAt(row);
    endRemoveRows();
    // The rows below are numbered anew.
    if (row < rowCount()) {
        emit dataChanged(index(row, kNo), index(rowCount() - 1, kNo));
    }
}

void DetailsModel::SetMaterialForAll(const QString& material) {
    for (DetailEntry& d : good_.details) {
        // Empty details keep their material.
        if (!d.IsEmpty()) {
            d.material = material;
        }
    }
    good_.default_material = material;
    // Only the material column is refreshed, from row 0 through the input row.
    emit dataChanged(index(0, kMaterial), index(rowCount() - 1, kMaterial));
}

void DetailsModel::AppendDetails(const QList<DetailEntry>& details) {
    if (details.isEmpty()) {
        return;
    }
    // The new details go where the input row stands: with 4 details and 2 appended, rows 4 and 5
    // are announced and the input row moves to 6.
    const int first = InputRow();
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(details.size()) - 1);
    good_.details.append(details);
    endInsertRows();
}

void DetailsModel::Reload() {
    // The problems are dropped with the reset because their (row, column) keys refer to the old
    // rows.
    beginResetModel();
    problems_.clear();
    endResetModel();
}

}  // namespace Kerfmate
