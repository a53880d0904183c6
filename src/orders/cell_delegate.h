#pragma once

#include <QList>

#include "tracked_cell_delegate.h"

namespace Kerfmate {

// The cell editor of the order page's grids. In the numeric columns it takes
// digits only (blanks around them too, as a pasted number may carry them).
class CellDelegate : public TrackedCellDelegate {
    Q_OBJECT
public:
    CellDelegate(QList<int> digit_columns, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

private:
    QList<int> digit_columns_;
};

}  // namespace Kerfmate
