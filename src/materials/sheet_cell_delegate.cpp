#include "sheet_cell_delegate.h"

#include <QLineEdit>

#include "field_marks.h"

namespace Kerfmate {

SheetCellDelegate::SheetCellDelegate(Check check, QObject* parent)
    : QStyledItemDelegate(parent), check_(std::move(check)) {}

QWidget* SheetCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const int column = index.column();
        // Making an editor changes nothing of the delegate; the editor's
        // signals are another matter.
        auto* self = const_cast<SheetCellDelegate*>(this);
        connect(line, &QLineEdit::textEdited, self, [self, line, column](const QString& text) {
            const QString problem = self->check_(column, text);
            MarkField(line, problem);
            emit self->Typed(problem);
        });
    }
    editor_ = editor;
    return editor;
}

void SheetCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (editor_ == editor) {
        editor_.clear();
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

void SheetCellDelegate::FinishEdit() {
    if (editor_.isNull()) {
        return;
    }
    QWidget* editor = editor_;
    emit commitData(editor);
    // Committing may have closed the editor already.
    if (!editor_.isNull()) {
        emit closeEditor(editor_, QAbstractItemDelegate::NoHint);
    }
    editor_.clear();
}

}  // namespace Kerfmate
