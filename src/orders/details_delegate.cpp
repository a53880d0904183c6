/*
 * Gives the details grid its delegate: CellDelegate is built with every column DetailsModel marks
 * as numeric, and checkable cells of check columns are toggled by a left-button release, Space or
 * Select, with no check box drawn.
 */
#include "details_delegate.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "details_model.h"

namespace Kerfmate {

namespace {

QList<int> NumberColumns() {
    QList<int> columns;
    for (int c = 0; c < DetailsModel::kColumnCount; ++c) {
        if (DetailsModel::IsNumberColumn(c)) {
            columns.push_back(c);
        }
    }
    return columns;
}

}  // namespace

DetailsDelegate::DetailsDelegate(QObject* parent) : CellDelegate(NumberColumns(), parent) {}

bool DetailsDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
    // Every other cell, and a check-column cell whose flags lack the check, is handled by
    // CellDelegate.
    if (!DetailsModel::IsCheckColumn(index.column()) ||
        !(index.flags() & Qt::ItemIsUserCheckable)) {
        return CellDelegate::editorEvent(event, model, option, index);
    }
    bool toggle = false;
    switch (event->type()) {
        case QEvent::MouseButtonRelease:
            toggle = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            break;
        case QEvent::MouseButtonDblClick:
            // The second click of a double click toggles again, as any click.
            return true;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            toggle = key == Qt::Key_Space || key == Qt::Key_Select;
            break;
        }
        default:
            break;
    }
    // Other events, the mouse press included, are reported as unhandled.
    if (!toggle) {
        return false;
    }
    // A partly checked cell counts as off and becomes Checked; setData's result is returned as
    // whether the event was handled.
    const bool on = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

void DetailsDelegate::initStyleOption(QStyleOptionViewItem* option,
                                      const QModelIndex& index) const {
    CellDelegate::initStyleOption(option, index);
    // The state is shown by the word alone, as the operator types it.
    option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
}

}  // namespace Kerfmate
