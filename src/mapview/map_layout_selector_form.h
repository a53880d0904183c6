#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPoint>

namespace Kerfmate {

// The borderless chooser of the maps page's layout: a grid of 3 x 2 map icons
// that light up from the top-left corner to the pointer; a click takes the
// lit columns and rows (at least 1 x 1) and closes it.
class TMapLayoutSelectorForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kColumns = 3;
    static constexpr int kRows = 2;

    explicit TMapLayoutSelectorForm(QWidget* parent = nullptr);

    // Opens at the pointer, or with its right edge there when it would pass
    // the right edge of `window`.
    void PlaceAt(const QPoint& global_pointer, const QWidget* window);

    // Whether the cell's icon starts between the top-left corner and the last
    // pointer position: the pointer on an icon lights it and every icon above
    // and left of it.
    bool CellOn(int column, int row) const;
    // The pointer moved to (x, y) in the window.
    void PointerMoved(const QPoint& position);
    // A click: takes the choice and closes.
    void Choose();

    int ChosenColumns() const { return columns_; }
    int ChosenRows() const { return rows_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPoint pointer_;
    int columns_ = 0;
    int rows_ = 0;
    QPixmap icon_;
    QPixmap icon_selected_;
};

}  // namespace Kerfmate
