#pragma once

#include <QTableWidget>

namespace Kerfmate {

// A string grid that reports every time the user selects a cell: a left click
// on a cell (also on the current one, after the button is released) or a
// keyboard move to another cell. A right press makes the cell under the
// pointer current without reporting it, then asks for a context menu. The
// owner decides what selecting a cell does (open a picker, toggle a text,
// append a row); editing by typing is governed by the items' flags.
class SelectGrid : public QTableWidget {
    Q_OBJECT
public:
    SelectGrid(int rows, int columns, QWidget* parent = nullptr);

    // Row height used by every row; the header row gets the same plus a little.
    static int RowHeightFor(const QFont& font);
    int RowHeight() const { return row_height_; }
    void ApplyRowHeight();

    // The text of a cell; "" for a cell without an item.
    QString Text(int row, int column) const;
    // Sets a cell's text without reporting an edit.
    void SetText(int row, int column, const QString& text);
    // Makes a cell current without reporting a selection.
    void SetCurrentQuietly(int row, int column);
    // Columns whose cells cannot be edited by typing.
    void SetReadOnlyColumns(QList<int> columns);
    // Sets the number of rows; every cell gets an item with its column's flags.
    void SetRows(int rows);
    // Removes a row without reporting the move of the current cell.
    void RemoveRowQuietly(int row);

signals:
    void cellSelected(int row, int column);
    // A cell's text was edited by the user (not by SetText).
    void cellEdited(int row, int column, const QString& text);
    void menuRequested(const QPoint& global);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QTableWidgetItem* NewItem(int column, const QString& text) const;

    QList<int> read_only_columns_;
    int row_height_ = 16;
    int quiet_ = 0;
    bool left_down_ = false;
};

}  // namespace Kerfmate
