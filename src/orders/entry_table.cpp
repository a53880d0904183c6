/*
 * Table view that reports each way a cell becomes current as cellReached with a Reach value, and
 * turns Delete, paste and right clicks into request signals. quiet_ stops the move report while
 * code sets the current cell, and left_down_ keeps a left press from also reporting a move, so the
 * release reports it as a click instead. Keys are taken over only while no editor is open.
 */
#include "entry_table.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "select_grid.h"

namespace Kerfmate {

EntryTable::EntryTable(QWidget* parent) : QTableView(parent) {
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setMinimumSectionSize(8);
    // The row height comes from the font, as SelectGrid works it out; the header is made 4 pixels
    // taller.
    row_height_ = SelectGrid::RowHeightFor(font());
    verticalHeader()->setMinimumSectionSize(row_height_);
    verticalHeader()->setDefaultSectionSize(row_height_);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setFixedHeight(row_height_ + 4);
}

int EntryTable::HeightFor(int rows) const {
    // Header, fixed rows and the frame on both sides: a 20-pixel header, 3 rows of 18 and a
    // 1-pixel frame give 76, plus the horizontal scroll bar when it shows.
    int height = horizontalHeader()->height() + rows * row_height_ + 2 * frameWidth();
    if (horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
        horizontalScrollBar()->isVisible()) {
        height += horizontalScrollBar()->sizeHint().height();
    }
    return height;
}

void EntryTable::SetCurrentQuietly(int row, int column) {
    // A counter, not a flag, so nested quiet calls stay quiet until the outermost one returns.
    ++quiet_;
    setCurrentIndex(model()->index(row, column));
    --quiet_;
}

void EntryTable::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // A move made by a left press is not reported here; mouseReleaseEvent reports it as a click
    // instead.
    if (quiet_ == 0 && !left_down_ && current.isValid() && current != previous) {
        emit cellReached(current, Reach::kMove);
    }
}

void EntryTable::keyPressEvent(QKeyEvent* event) {
    // While an editor is open every key goes to Qt, so Delete and paste act on the typed text.
    if (!IsEditing()) {
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
            emit deleteRequested();
            event->accept();
            return;
        }
        if (event->matches(QKeySequence::Paste)) {
            emit pasteRequested();
            event->accept();
            return;
        }
        const QModelIndex current = currentIndex();
        const bool choose = event->key() == Qt::Key_F4 ||
                            (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier);
        const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                           !(current.flags() & Qt::ItemIsEditable);
        if (current.isValid() && (choose || enter)) {
            emit cellReached(current, Reach::kKey);
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void EntryTable::mousePressEvent(QMouseEvent* event) {
    // A right click makes the cell current without a move report and starts no selection; the menu
    // comes from contextMenuEvent.
    if (event->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            SetCurrentQuietly(index.row(), index.column());
        }
        event->accept();
        return;
    }
    left_down_ = event->button() == Qt::LeftButton;
    QTableView::mousePressEvent(event);
}

void EntryTable::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    // A release with no left press recorded here reports nothing.
    if (event->button() != Qt::LeftButton || !left_down_) {
        return;
    }
    left_down_ = false;
    const QModelIndex index = indexAt(event->position().toPoint());
    // Only a release on the current cell counts, so dragging off the cell before release reports
    // no click.
    if (index.isValid() && index == currentIndex()) {
        emit cellReached(index, Reach::kClick);
    }
}

void EntryTable::contextMenuEvent(QContextMenuEvent* event) {
    emit menuRequested(event->globalPos());
    event->accept();
}

}  // namespace Kerfmate
