/*
 * Builds the editors of the sheet grid's cells. Each starts as the default editor for the cell.
 * When it is a line edit, every text typed into it goes through the check for that column, and the
 * editor is marked with the reason and Typed() emits it. Each editor, line edit or not, passes
 * through Track before it is returned.
 */
#include "sheet_cell_delegate.h"

#include <QLineEdit>

#include "field_marks.h"

namespace Kerfmate {

SheetCellDelegate::SheetCellDelegate(Check check, QObject* parent)
    : TrackedCellDelegate(parent), check_(std::move(check)) {}

QWidget* SheetCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const int column = index.column();
        // Making an editor changes nothing of the delegate; the editor's
        // signals are another matter.
        auto* self = const_cast<SheetCellDelegate*>(this);
        // textEdited fires on the user's typing but not on setText, so the value the model first
        // puts into the editor is not checked until the user changes it.
        connect(line, &QLineEdit::textEdited, self, [self, line, column](const QString& text) {
            const QString problem = self->check_(column, text);
            MarkField(line, problem);
            emit self->Typed(problem);
        });
    }
    return Track(editor);
}

}  // namespace Kerfmate
