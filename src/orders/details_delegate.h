#pragma once

#include "cell_delegate.h"

namespace Kerfmate {

// The cell editor of a good's details. Numbers take digits only; the check
// columns show "да"/"нет" as text and change with Space or a click on the
// cell, or by typing the word. Moving onto a cell never changes it.
class DetailsDelegate : public CellDelegate {
    Q_OBJECT
public:
    explicit DetailsDelegate(QObject* parent);

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace Kerfmate
