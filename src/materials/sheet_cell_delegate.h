#pragma once

#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

namespace Kerfmate {

// The editor of a cell of the materials base's sheet grid, which checks the
// text as it is typed: a wrong value turns the editor red, its tooltip says
// why, and Typed() passes the reason on.
class SheetCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The reason a text typed into a column is wrong, or "".
    using Check = std::function<QString(int column, const QString& text)>;

    SheetCellDelegate(Check check, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    // The text of an open editor goes into its cell and the editor closes,
    // as Enter does: a command from a menu, which leaves the editor open,
    // then works on what was typed.
    void FinishEdit();

signals:
    void Typed(const QString& problem);

private:
    Check check_;
    mutable QPointer<QWidget> editor_;
};

}  // namespace Kerfmate
