#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

namespace Kerfmate {

// A cell delegate that knows the editor it has open, so that a command given
// while a cell is still being typed into (a key such as Ctrl+S, a menu) can
// finish the edit first and nothing typed is lost.
class TrackedCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    // Puts the open editor's text into its cell and closes the editor, as
    // Enter does.
    void FinishEdit();
    bool IsEditing() const { return !editor_.isNull(); }

protected:
    // Called by createEditor of a subclass with the editor it made.
    QWidget* Track(QWidget* editor) const {
        editor_ = editor;
        return editor;
    }

private:
    mutable QPointer<QWidget> editor_;
};

}  // namespace Kerfmate
