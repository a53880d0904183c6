#include "cell_delegate.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace Kerfmate {

CellDelegate::CellDelegate(QList<int> digit_columns, QObject* parent)
    : QStyledItemDelegate(parent), digit_columns_(std::move(digit_columns)) {}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor);
        line != nullptr && digit_columns_.contains(index.column())) {
        static const QRegularExpression kDigits(QStringLiteral("\\s*[0-9]*\\s*"));
        line->setValidator(new QRegularExpressionValidator(kDigits, line));
    }
    editor_ = editor;
    return editor;
}

void CellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (editor_ == editor) {
        editor_.clear();
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

void CellDelegate::FinishEdit() {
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
