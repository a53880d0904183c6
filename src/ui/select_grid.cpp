/*
 * Implements a QTableWidget that turns left clicks and keyboard moves into cellSelected, user
 * edits into cellEdited, and context-menu events into menuRequested. The counter quiet_ is raised
 * around each of the grid's own changes (SetText, SetRows, SetReadOnlyColumns, SetCurrentQuietly,
 * RemoveRowQuietly), so the itemChanged handler and currentChanged stay silent for them.
 * left_down_ holds back the report from currentChanged while the left button is down;
 * mouseReleaseEvent then reports the cell once, even when it was already current. Cells made
 * through NewItem take their editable flag from read_only_columns_.
 */
#include "select_grid.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <algorithm>

namespace Kerfmate {

SelectGrid::SelectGrid(int rows, int columns, QWidget* parent)
    : QTableWidget(rows, columns, parent) {
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWordWrap(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setMinimumSectionSize(8);
    ApplyRowHeight();
    // itemChanged is also raised by the grid's own changes; those happen while quiet_ is above
    // zero and are not reported, so cellEdited carries only typing by the user.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (quiet_ == 0) {
            emit cellEdited(item->row(), item->column(), item->text());
        }
    });
}

int SelectGrid::RowHeightFor(const QFont& font) {
    // The row is the font's line height plus 4, never below 16: a font 14 pixels high gives 18,
    // one 10 pixels high gives 16.
    return std::max(16, QFontMetrics(font).height() + 4);
}

// row_height_ is read from the current font, so this must run again after the font changes; Fixed
// mode keeps the user from resizing rows.
void SelectGrid::ApplyRowHeight() {
    row_height_ = RowHeightFor(font());
    verticalHeader()->setMinimumSectionSize(row_height_);
    verticalHeader()->setDefaultSectionSize(row_height_);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setFixedHeight(row_height_ + 4);
}

QString SelectGrid::Text(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it == nullptr ? QString() : it->text();
}

void SelectGrid::SetText(int row, int column, const QString& text) {
    // A counter rather than a flag, so a quiet call made inside another quiet call does not end
    // the silence early.
    ++quiet_;
    QTableWidgetItem* it = item(row, column);
    if (it == nullptr) {
        // A cell without an item gets one from NewItem, so its flags follow read_only_columns_; an
        // existing item keeps the flags it has.
        setItem(row, column, NewItem(column, text));
    } else {
        it->setText(text);
    }
    --quiet_;
}

void SelectGrid::SetCurrentQuietly(int row, int column) {
    ++quiet_;
    // setCurrentCell reaches currentChanged, which stays silent while quiet_ is raised.
    setCurrentCell(row, column);
    --quiet_;
}

void SelectGrid::SetReadOnlyColumns(QList<int> columns) {
    read_only_columns_ = std::move(columns);
    ++quiet_;
    // Every cell gets a new item that carries its old text, so cells made before this call also
    // take the new read-only flags; the text is read before setItem replaces the item.
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* it = item(r, c);
            setItem(r, c, NewItem(c, it == nullptr ? QString() : it->text()));
        }
    }
    --quiet_;
}

void SelectGrid::SetRows(int rows) {
    ++quiet_;
    const int old_rows = rowCount();
    setRowCount(rows);
    // Only the added rows get items: going from 3 to 5 rows fills rows 3 and 4; shrinking just
    // drops rows.
    for (int r = old_rows; r < rows; ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            setItem(r, c, NewItem(c, QString()));
        }
    }
    --quiet_;
}

void SelectGrid::RemoveRowQuietly(int row) {
    ++quiet_;
    // Removing a row can move the current cell, which would otherwise be reported as a selection.
    removeRow(row);
    --quiet_;
}

QTableWidgetItem* SelectGrid::NewItem(int column, const QString& text) const {
    auto* it = new QTableWidgetItem(text);
    if (read_only_columns_.contains(column)) {
        // Only the editable flag is cleared; the cell can still be selected, so clicks on it are
        // still reported.
        it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    }
    return it;
}

void SelectGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableWidget::currentChanged(current, previous);
    // Moves made while the left button is down are left to mouseReleaseEvent; right presses go
    // through SetCurrentQuietly and are not reported.
    if (quiet_ == 0 && !left_down_ && current.isValid()) {
        emit cellSelected(current.row(), current.column());
    }
}

void SelectGrid::mousePressEvent(QMouseEvent* event) {
    // The base handler is not called for a right press, so it starts no selection or drag; the
    // cell under the pointer only becomes current, quietly.
    if (event->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            SetCurrentQuietly(index.row(), index.column());
        }
        event->accept();
        return;
    }
    // Set before the base handler runs, because that handler makes the clicked cell current and
    // currentChanged must already see the button down.
    left_down_ = event->button() == Qt::LeftButton;
    QTableWidget::mousePressEvent(event);
}

void SelectGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !left_down_) {
        return;
    }
    left_down_ = false;
    const QModelIndex index = indexAt(event->position().toPoint());
    // Reports only when the button is released over the current cell; this is also how a click on
    // the cell that is already current gets reported.
    if (index.isValid() && index == currentIndex()) {
        emit cellSelected(index.row(), index.column());
    }
}

void SelectGrid::contextMenuEvent(QContextMenuEvent* event) {
    // The grid builds no menu itself; the owner shows its own at this screen position.
    emit menuRequested(event->globalPos());
    event->accept();
}

}  // namespace Kerfmate
