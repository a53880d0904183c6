#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "picker_materials.h"

namespace Kerfmate {

// The picker's list: the columns "Код" (hidden by the picker), "Вид" (the
// group) and "Наименование".
class MaterialChoiceModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kCode, kGroup, kName, kColumnCount };

    explicit MaterialChoiceModel(std::vector<PickerMaterial> rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const PickerMaterial& Row(int row) const { return rows_.at(static_cast<size_t>(row)); }
    // The first row with exactly that name, -1 when there is none.
    int RowOfName(const QString& name) const;

private:
    std::vector<PickerMaterial> rows_;
};

}  // namespace Kerfmate
