/*
 * A read-only table model over the picker materials it is given at construction. Each row is one
 * material, and the three columns give its id, group name and name as display text under fixed
 * Russian headers. RowOfName finds a row by its exact name.
 */
#include "material_choice_model.h"

namespace Kerfmate {

MaterialChoiceModel::MaterialChoiceModel(std::vector<PickerMaterial> rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(std::move(rows)) {}

int MaterialChoiceModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows, so any valid parent gets zero.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int MaterialChoiceModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant MaterialChoiceModel::data(const QModelIndex& index, int role) const {
    // Only display text is served; other roles and rows past the end give an empty variant.
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole) {
        return QVariant();
    }
    const PickerMaterial& r = Row(index.row());
    switch (index.column()) {
        case kCode:
            return r.material_id;
        case kGroup:
            return QString::fromStdString(r.group_name);
        case kName:
            return QString::fromStdString(r.name);
        default:
            return QVariant();
    }
}

QVariant MaterialChoiceModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        // Vertical headers and other roles are left to the base class.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
        case kCode:
            return QStringLiteral("Код");
        case kGroup:
            return QStringLiteral("Вид");
        case kName:
            return QStringLiteral("Наименование");
        default:
            return QVariant();
    }
}

int MaterialChoiceModel::RowOfName(const QString& name) const {
    // The name is converted once and then compared as a std::string, so the match is
    // case-sensitive and nothing is trimmed.
    const std::string wanted = name.toStdString();
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].name == wanted) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace Kerfmate
