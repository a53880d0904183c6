/*
 * A QToolButton drawn as a full-width caption bar that opens its menu. Hover and enable changes
 * rebuild the palette in ApplyLook. Press and release are handled separately: pressed_inside_
 * pairs them, so the menu opens only on a release inside the bar. paintEvent draws the button
 * without the style's menu indicator and then paints its own arrow at the right end.
 */
#include "caption_button.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <algorithm>

namespace Kerfmate {

namespace {

// Room at the right end of the bar for the menu's arrow (the caption stays
// centred on the whole bar).
constexpr int kArrowRoom = 22;
const QColor kHoverFace(0xDC, 0xE8, 0xFF);

}  // namespace

CaptionButton::CaptionButton(const QString& caption, QMenu* menu, QWidget* parent)
    : QToolButton(parent) {
    setText(caption);
    setMenu(menu);
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    ApplyLook();
}

QSize CaptionButton::sizeHint() const {
    const int caption = fontMetrics().horizontalAdvance(text());
    // kArrowRoom is reserved on both sides so the centred caption never meets the arrow: a
    // 100-pixel caption asks for 100 + 44 + 8 = 152 pixels.
    return {caption + 2 * kArrowRoom + 8, fontMetrics().height() + 14};
}

QSize CaptionButton::minimumSizeHint() const {
    // The minimum equals the hint, so layouts never squeeze the caption below its full width.
    return sizeHint();
}

void CaptionButton::ApplyLook() {
    QPalette p = palette();
    // The plain face is read from a default QPalette, not from this widget's palette, which still
    // holds the hover colour after the pointer leaves.
    const QColor face = hovered_ && isEnabled() ? kHoverFace : QPalette().color(QPalette::Button);
    p.setColor(QPalette::Window, face);
    p.setColor(QPalette::Button, face);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::ButtonText, Qt::blue);
        p.setColor(group, QPalette::WindowText, Qt::blue);
    }
    p.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::gray);
    p.setColor(QPalette::Disabled, QPalette::WindowText, Qt::gray);
    setPalette(p);
}

void CaptionButton::enterEvent(QEnterEvent* event) {
    QToolButton::enterEvent(event);
    hovered_ = true;
    ApplyLook();
}

void CaptionButton::leaveEvent(QEvent* event) {
    QToolButton::leaveEvent(event);
    hovered_ = false;
    ApplyLook();
}

void CaptionButton::changeEvent(QEvent* event) {
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        ApplyLook();
    }
}

void CaptionButton::keyPressEvent(QKeyEvent* event) {
    // Enter opens the menu as Space does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && menu() != nullptr) {
        showMenu();
        event->accept();
        return;
    }
    QToolButton::keyPressEvent(event);
}

void CaptionButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || menu() == nullptr) {
        QToolButton::mousePressEvent(event);
        return;
    }
    // The menu waits for the release.
    pressed_inside_ = true;
    event->accept();
}

void CaptionButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_inside_) {
        QToolButton::mouseReleaseEvent(event);
        return;
    }
    pressed_inside_ = false;
    event->accept();
    // A release dragged off the bar clears the pairing but opens nothing.
    if (rect().contains(event->position().toPoint())) {
        showMenu();
    }
}

void CaptionButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The style would put a small arrow in the corner and move the caption
    // aside; the caption stays centred and the arrow is drawn at the right
    // end, centred in height.
    const bool arrow = option.features & QStyleOptionToolButton::HasMenu;
    // Clearing HasMenu stops the style from drawing its own arrow and shifting the caption.
    option.features &= ~QStyleOptionToolButton::HasMenu;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    if (!arrow) {
        return;
    }
    QStyleOption indicator;
    indicator.initFrom(this);
    const int side = std::min(12, height() - 8);
    // For a bar 200 wide and 30 high, side is min(12, 22) = 12, so the square lies at x = 200 - 22
    // + 5 - 2 = 181 and y = 9.
    indicator.rect = QRect(width() - kArrowRoom + (kArrowRoom - side) / 2 - 2,
                           (height() - side) / 2, side, side);
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, indicator);
}

}  // namespace Kerfmate
