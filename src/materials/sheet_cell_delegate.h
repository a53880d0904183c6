#pragma once

#include <functional>

#include "tracked_cell_delegate.h"

namespace Kerfmate {

// The editor of a cell of the materials base's sheet grid, which checks the
// text as it is typed: a wrong value turns the editor red, its tooltip says
// why, and Typed() passes the reason on.
class SheetCellDelegate : public TrackedCellDelegate {
    Q_OBJECT
public:
    // The reason a text typed into a column is wrong, or "".
    using Check = std::function<QString(int column, const QString& text)>;

    SheetCellDelegate(Check check, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

signals:
    void Typed(const QString& problem);

private:
    Check check_;
};

}  // namespace Kerfmate
