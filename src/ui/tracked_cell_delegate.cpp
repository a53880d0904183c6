#include "tracked_cell_delegate.h"

namespace Kerfmate {

void TrackedCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (editor_ == editor) {
        editor_.clear();
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

void TrackedCellDelegate::FinishEdit() {
    if (editor_.isNull()) {
        return;
    }
    QWidget* editor = editor_;
    emit commitData(editor);
    // Committing may have changed the grid so much that the editor is gone.
    if (!editor_.isNull()) {
        emit closeEditor(editor_, QAbstractItemDelegate::NoHint);
    }
    editor_.clear();
}

}  // namespace Kerfmate
