#pragma once

#include <QList>
#include <QPointer>
#include <QStyledItemDelegate>

namespace Kerfmate {

// The cell editor of the order page's grids. In the numeric columns it takes
// digits only (blanks around them too, as a pasted number may carry them).
// It also knows the editor it has open, so that a command given while a cell
// is still being typed into (a key such as Ctrl+S, a menu) can finish the
// edit first and nothing typed is lost.
class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    CellDelegate(QList<int> digit_columns, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    // Puts the open editor's text into its cell and closes the editor.
    void FinishEdit();
    bool IsEditing() const { return !editor_.isNull(); }

private:
    QList<int> digit_columns_;
    mutable QPointer<QWidget> editor_;
};

}  // namespace Kerfmate
