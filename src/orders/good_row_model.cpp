/*
 * Shows one good's own fields as a single-row table for the order page. Name, count and comment
 * are read from and written straight into the GoodEntry the model refers to. The good's number and
 * any count problem are held only in the model, set by its owner. An edit emits dataChanged and
 * then edited, and only when the stored text really changes. While the model is locked it refuses
 * every edit and marks no cell editable.
 */
#include "good_row_model.h"

#include <QColor>

#include "details_model.h"

namespace Kerfmate {

GoodRowModel::GoodRowModel(GoodEntry& good, QObject* parent)
    : QAbstractTableModel(parent), good_(good) {}

// Emits only on a real change, so renumbering the same good again does not repaint its cell.
void GoodRowModel::SetNumber(int number) {
    if (number != number_) {
        number_ = number;
        emit dataChanged(index(0, kGoodNo), index(0, kGoodNo));
    }
}

void GoodRowModel::SetCountProblem(const QString& problem) {
    if (problem != count_problem_) {
        count_problem_ = problem;
        emit dataChanged(index(0, kGoodCount), index(0, kGoodCount));
    }
}

int GoodRowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

int GoodRowModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant GoodRowModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const int column = index.column();
    // Display and edit give the same text, so the editor opens with what the cell shows.
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (column) {
            case kGoodNo:
                return QString::number(number_);
            case kGoodName:
                return good_.name;
            case kGoodCount:
                return good_.count;
            case kGoodComment:
                return good_.comment;
            default:
                return {};
        }
    }
    // Only the count column is ever marked, and only while a problem is set: its text goes to the
    // tooltip and the problem role, and the background takes the colour used for detail cells.
    if (column == kGoodCount && !count_problem_.isEmpty()) {
        if (role == Qt::ToolTipRole || role == DetailsModel::kProblemRole) {
            return count_problem_;
        }
        if (role == Qt::BackgroundRole) {
            return DetailsModel::kMarkColour;
        }
    }
    return {};
}

bool GoodRowModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Returns false when locked, for any role but EditRole, or for an invalid index, so the view
    // keeps the old text.
    if (locked_ || role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return false;
    }
    QString* field = nullptr;
    QString text = value.toString();
    switch (index.column()) {
        case kGoodName:
            field = &good_.name;
            break;
        case kGoodCount:
            field = &good_.count;
            // Only the count is trimmed: " 12 " is stored as "12", while a name or comment is kept
            // exactly as typed.
            text = text.trimmed();
            break;
        case kGoodComment:
            field = &good_.comment;
            break;
        default:
            return false;
    }
    // Equal text still returns true but emits nothing, so leaving a cell without typing reports no
    // edit.
    if (*field != text) {
        *field = text;
        emit dataChanged(index, index);
        emit edited();
    }
    return true;
}

Qt::ItemFlags GoodRowModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The number column is never editable, locked or not.
    if (!locked_ && index.column() != kGoodNo) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

QVariant GoodRowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The titles follow the Column enum in order; any other section or role falls back to the base
    // class.
    static const char* const kTitles[] = {"№", "Наименование", "Кол-во", "Примечание"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < kColumnCount) {
        return QString::fromUtf8(kTitles[section]);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace Kerfmate
