/*
 * A popup chooser of how many maps the maps page shows at once, laid out as a 3 x 2 grid of map
 * icons. The last pointer position is its only state. Each move stores it and repaints: a gray
 * rectangle from the corner to the pointer, and the cells from CellOn drawn lit. A press stores
 * its own position, counts the lit columns along row 0 and the lit rows down column 0, and accepts
 * the dialog. The caller then reads ChosenColumns and ChosenRows.
 */
#include "map_layout_selector_form.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace Kerfmate {

namespace {

// Column i's icon spans x from 42i + 10 to 42i + 41, so the third icon ends at 125, inside the
// 136-pixel width. The same holds for rows within 94.
constexpr int kCellStep = 42;
constexpr int kIconOffset = 10;
constexpr int kIconSize = 32;

// A small cutting map: a sheet with three parts, in the given colours.
QPixmap MapIcon(const QColor& sheet, const QColor& parts, const QColor& outline) {
    QPixmap icon(kIconSize, kIconSize);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setPen(outline);
    p.setBrush(sheet);
    // The sheet is drawn with one tall part on the left and two stacked parts on the right.
    p.drawRect(1, 4, 29, 23);
    p.setBrush(parts);
    p.drawRect(3, 6, 12, 19);
    p.drawRect(17, 6, 11, 9);
    p.drawRect(17, 17, 11, 8);
    return icon;
}

}  // namespace

TMapLayoutSelectorForm::TMapLayoutSelectorForm(QWidget* parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("mapLayoutSelectorForm"));
    setFixedSize(136, 94);
    setMouseTracking(true);
    icon_ = MapIcon(QColor(0xF4, 0xF4, 0xF4), QColor(0xC8, 0xC8, 0xC8), QColor(0x60, 0x60, 0x60));
    icon_selected_ =
        MapIcon(QColor(0xFF, 0xFF, 0xE0), QColor(0x4A, 0x90, 0xD9), QColor(0x10, 0x30, 0x80));
}

void TMapLayoutSelectorForm::PlaceAt(const QPoint& global_pointer, const QWidget* window) {
    QPoint top_left = global_pointer;
    if (window != nullptr) {
        // This is the window's right edge in screen coordinates, comparable with the pointer.
        const int window_right = window->mapToGlobal(QPoint(window->width(), 0)).x();
        if (top_left.x() + width() > window_right) {
            // With the pointer at x = 1900 and the window's right edge at 1920, 1900 + 136 passes
            // the edge, so the chooser opens at 1764 with its right edge at the pointer.
            top_left.setX(global_pointer.x() - width());
        }
    }
    move(top_left);
}

bool TMapLayoutSelectorForm::CellOn(int column, int row) const {
    // A cell lights up as soon as the pointer reaches its icon, so that the
    // pointer anywhere on an icon chooses that icon's layout.
    return column * kCellStep + kIconOffset <= pointer_.x() &&
           row * kCellStep + kIconOffset <= pointer_.y();
}

void TMapLayoutSelectorForm::PointerMoved(const QPoint& position) {
    pointer_ = position;
    update();
}

void TMapLayoutSelectorForm::Choose() {
    columns_ = 0;
    for (int i = 0; i < kColumns; ++i) {
        columns_ += CellOn(i, 0) ? 1 : 0;
    }
    rows_ = 0;
    for (int j = 0; j < kRows; ++j) {
        rows_ += CellOn(0, j) ? 1 : 0;
    }
    // A press in the margin left of or above the first icon counts 0; it is raised to 1, giving 1
    // x 1.
    columns_ = std::max(columns_, 1);
    rows_ = std::max(rows_, 1);
    accept();
}

void TMapLayoutSelectorForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(0xC0, 0xDC, 0xC0));
    p.drawRect(QRect(QPoint(1, 1), QPoint(width() - 1, height() - 1)));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::gray);
    // The gray rectangle from the corner to the pointer is drawn first, and the icons are drawn
    // over it.
    p.drawRect(QRect(QPoint(1, 1), pointer_));
    for (int i = 0; i < kColumns; ++i) {
        for (int j = 0; j < kRows; ++j) {
            p.drawPixmap(i * kCellStep + kIconOffset, j * kCellStep + kIconOffset,
                         CellOn(i, j) ? icon_selected_ : icon_);
        }
    }
}

void TMapLayoutSelectorForm::mouseMoveEvent(QMouseEvent* event) {
    PointerMoved(event->position().toPoint());
}

void TMapLayoutSelectorForm::mousePressEvent(QMouseEvent* event) {
    // The pressed point is stored first, so the choice holds even when no move came before the
    // press.
    PointerMoved(event->position().toPoint());
    Choose();
}

}  // namespace Kerfmate
