/*
 * Creates the cell editors for the order page's grids, limits the listed columns to digits, and
 * hands every editor to the tracking base.
 */
#include "cell_delegate.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace Kerfmate {

CellDelegate::CellDelegate(QList<int> digit_columns, QObject* parent)
    : TrackedCellDelegate(parent), digit_columns_(std::move(digit_columns)) {}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // Only line-edit editors get the validator. Any other editor, or any column not listed, passes
    // through unchanged.
    if (auto* line = qobject_cast<QLineEdit*>(editor);
        line != nullptr && digit_columns_.contains(index.column())) {
        // An empty cell and blanks around the digits are accepted, but signs and decimal points
        // are not. For example, " 12 " is valid and "1.5" is not.
        static const QRegularExpression kDigits(QStringLiteral("\\s*[0-9]*\\s*"));
        line->setValidator(new QRegularExpressionValidator(kDigits, line));
    }
    return Track(editor);
}

}  // namespace Kerfmate
