/*
 * A QLabel that acts as a button. SetLook stores one of three looks, and ApplyLook turns it into
 * palette colours and a frame shadow; ApplyLook also reruns when the enabled state changes. A left
 * press shows the Pressed look and emits pressed at once. The paired release switches to
 * Highlighted and emits clicked only if it ends inside the panel.
 */
#include "caption_panel.h"

#include <QKeyEvent>
#include <QMouseEvent>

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

void CaptionPanel::ApplyLook() {
    QPalette p = palette();
    const bool enabled = isEnabled();
    switch (look_) {
        case Look::Normal:
            p.setColor(QPalette::Window, QPalette().color(QPalette::Button));
            // Only the Normal look greys its text when disabled; Pressed and Highlighted keep
            // their colours.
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
    SetLook(Look::Pressed);
    emit pressed();
}

void CaptionPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_inside_) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    pressed_inside_ = false;
    // Highlighted is set on every paired release, including one outside the panel that emits no
    // clicked.
    SetLook(Look::Highlighted);
    if (rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

void CaptionPanel::keyPressEvent(QKeyEvent* event) {
    // Keys skip the Pressed look and pressed signal and emit clicked directly; all other keys go
    // on to QLabel.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        SetLook(Look::Highlighted);
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void CaptionPanel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        ApplyLook();
    }
}

}  // namespace Kerfmate
