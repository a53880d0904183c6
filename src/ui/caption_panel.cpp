#include "caption_panel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace Kerfmate {

CaptionPanel::CaptionPanel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setMinimumHeight(fontMetrics().height() + 14);
    ApplyLook();
}

void CaptionPanel::SetLook(Look look) {
    look_ = look;
    ApplyLook();
}

namespace {

// Room at the right end of a menu panel for its arrow (the caption stays
// centred on the whole panel).
constexpr int kArrowRoom = 22;

}  // namespace

void CaptionPanel::SetOpensMenu(bool opens) {
    opens_menu_ = opens;
    ApplyLook();
    update();
}

void CaptionPanel::ApplyLook() {
    QPalette p = palette();
    const bool enabled = isEnabled();
    switch (look_) {
        case Look::Normal:
            p.setColor(QPalette::Window, opens_menu_ && hovered_ && enabled
                                             ? QColor(0xDC, 0xE8, 0xFF)
                                             : QPalette().color(QPalette::Button));
            p.setColor(QPalette::WindowText, enabled ? QColor(Qt::blue) : QColor(Qt::gray));
            setFrameShadow(QFrame::Raised);
            break;
        case Look::Pressed:
            p.setColor(QPalette::Window, Qt::black);
            p.setColor(QPalette::WindowText, Qt::yellow);
            setFrameShadow(QFrame::Sunken);
            break;
        case Look::Highlighted:
            p.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xC0));
            p.setColor(QPalette::WindowText, Qt::red);
            setFrameShadow(QFrame::Raised);
            break;
    }
    setPalette(p);
}

void CaptionPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    pressed_inside_ = true;
    if (tracks_presses_) {
        SetLook(Look::Pressed);
    }
    emit pressed();
}

void CaptionPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_inside_) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    pressed_inside_ = false;
    if (tracks_presses_) {
        SetLook(Look::Highlighted);
    }
    if (rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

void CaptionPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        if (tracks_presses_) {
            SetLook(Look::Highlighted);
        }
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void CaptionPanel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    hovered_ = true;
    ApplyLook();
}

void CaptionPanel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    hovered_ = false;
    ApplyLook();
}

void CaptionPanel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!opens_menu_) {
        return;
    }
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    option.palette.setColor(QPalette::ButtonText, palette().color(QPalette::WindowText));
    option.palette.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
    const int side = std::min(12, height() - 8);
    option.rect = QRect(width() - kArrowRoom + (kArrowRoom - side) / 2 - 2, (height() - side) / 2,
                        side, side);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, this);
}

void CaptionPanel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        ApplyLook();
    }
}

}  // namespace Kerfmate
