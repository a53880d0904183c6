#pragma once

#include <QTableView>

namespace Kerfmate {

// The tables of the order page: one line per row, no row headers, one cell
// current at a time, typing starts an edit. It tells its owner how a cell was
// reached, so that a cell which opens a chooser (the material, the due date)
// opens it when the operator asks for it: a click on it, F4 or Alt+Down, or
// Enter on a cell that cannot be typed into.
class EntryTable : public QTableView {
    Q_OBJECT
public:
    enum class Reach {
        kClick,  // a left click on the cell (also on the current one)
        kMove,   // the keyboard moved onto it (Tab, the arrows)
        kKey,    // F4, Alt+Down, or Enter on a cell that is not typed into
    };

    explicit EntryTable(QWidget* parent = nullptr);

    int RowHeight() const { return row_height_; }
    // The height that shows every row and the header without scrolling.
    int HeightFor(int rows) const;
    // Makes a cell current without reporting it.
    void SetCurrentQuietly(int row, int column);
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }

signals:
    void cellReached(const QModelIndex& index, Kerfmate::EntryTable::Reach how);
    void menuRequested(const QPoint& global);
    // Delete and the paste key on a cell that is not being typed into.
    void deleteRequested();
    void pasteRequested();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int row_height_ = 16;
    int quiet_ = 0;
    bool left_down_ = false;
};

}  // namespace Kerfmate
