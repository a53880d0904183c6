#include "material_choice_model.h"

namespace Kerfmate {

MaterialChoiceModel::MaterialChoiceModel(QList<MaterialChoiceRow> rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(std::move(rows)) {}

int MaterialChoiceModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int MaterialChoiceModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant MaterialChoiceModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size() || role != Qt::DisplayRole) {
        return QVariant();
    }
    const MaterialChoiceRow& r = rows_.at(index.row());
    switch (index.column()) {
        case kCode:
            return r.code;
        case kGroup:
            return r.group;
        case kName:
            return r.name;
        default:
            return QVariant();
    }
}

QVariant MaterialChoiceModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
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
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        if (rows_.at(i).name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace Kerfmate
