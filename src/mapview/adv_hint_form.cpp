/*
 * A frameless, non-activating tool-tip window that shows one text in a framed, coloured rectangle.
 * ActivateHint shows a plain hint in a rectangle the caller picks, with no mark and no timer.
 * ShowAdvice measures the text against the owning window (or the screen), wraps it if needed,
 * places it below the pointer inside those bounds, records its kind and starts a single-shot timer
 * that hides it. paintEvent reads the text_ and kind_ set by these two calls to choose the colours
 * and draw the tick or cross.
 */
#include "adv_hint_form.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace Kerfmate {

namespace {

const QColor kSuccessBackground(0xC8, 0xEF, 0xC8);
const QColor kSuccessFrame(0x2E, 0x7D, 0x32);
const QColor kFailureMark(0xB0, 0x00, 0x00);

// Truncates toward zero: 100 becomes 130 and 7 becomes 9.
int Scaled(int pixels) {
    return static_cast<int>(std::trunc(1.3 * pixels));
}

}  // namespace

AdvHintForm::AdvHintForm(QWidget* parent, QColor background, QColor frame)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      background_(background),
      frame_(frame) {
    setObjectName(QStringLiteral("advHintForm"));
    // Showing it does not take the focus away from the window the user is typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(width(), 15);
    hide_timer_.setSingleShot(true);
    hide_timer_.setInterval(kAdviceMs);
    // Each ShowAdvice restarts the timer, so a newer advice gets its own full three seconds.
    connect(&hide_timer_, &QTimer::timeout, this, &QWidget::hide);
}

AdvHintForm* AdvHintForm::CreateAdviceHint(QWidget* parent) {
    auto* hint = new AdvHintForm(parent, QColor(0xFF, 0x95, 0x95), QColor(0x00, 0x00, 0x00));
    hint->setObjectName(QStringLiteral("adviceHintForm"));
    return hint;
}

QRect AdvHintForm::CalcHintRect(const QString& text) const {
    const QFontMetrics metrics(font());
    const QSize size = metrics.size(0, text);
    return QRect(0, 0, Scaled(size.width()), Scaled(size.height()));
}

void AdvHintForm::ActivateHint(const QRect& rect, const QString& text) {
    text_ = text;
    // A plain hint has no kind, so background() and frame() fall back to the constructor colours
    // and no mark is drawn.
    kind_.reset();
    setGeometry(rect);
    show();
    raise();
    update();
}

QSize AdvHintForm::AdviceSize(const QString& text, int max_width) const {
    QSize size = CalcHintRect(text).size();
    // The text only gets what is left of the width after the mark column.
    const int text_width = max_width - kMarkSize;
    if (size.width() > text_width && text_width > 0) {
        // Too long for one line in the window: wrapped at words, it stays
        // whole.
        const QFontMetrics metrics(font());
        const QRect wrapped = metrics.boundingRect(
            QRect(0, 0, static_cast<int>(text_width / 1.3), 100000), Qt::TextWordWrap, text);
        size = QSize(Scaled(wrapped.width()), Scaled(wrapped.height()));
    }
    // At least kMarkSize high, so the mark always fits.
    return QSize(size.width() + kMarkSize, std::max(size.height(), kMarkSize));
}

QRect AdvHintForm::PlaceInside(const QPoint& wanted, const QSize& size, const QRect& bounds) {
    const QRect inner =
        bounds.adjusted(kAdviceMargin, kAdviceMargin, -kAdviceMargin, -kAdviceMargin);
    // Narrowing first keeps each clamp range valid. Example: bounds 800 wide, margin 8, so the
    // inner area runs from x 8 and is 784 wide; a 300-wide advice wanted at x 700 lands at 8 + 784
    // - 300 = 492.
    const int width = std::min(size.width(), inner.width());
    const int height = std::min(size.height(), inner.height());
    const int x = std::clamp(wanted.x(), inner.left(), inner.left() + inner.width() - width);
    const int y = std::clamp(wanted.y(), inner.top(), inner.top() + inner.height() - height);
    return QRect(x, y, width, height);
}

QRect AdvHintForm::AdviceBounds() const {
    if (const QWidget* owner = parentWidget()) {
        const QWidget* window = owner->window();
        // The owner's top-level window, in global coordinates.
        return QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    }
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    // Without any screen, a fixed 1024 x 768 area is used.
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void AdvHintForm::ShowAdvice(const QString& text, AdviceKind kind) {
    const QRect bounds = AdviceBounds();
    const QSize size = AdviceSize(text, bounds.width() - 2 * kAdviceMargin);
    const QPoint pointer = QCursor::pos();
    text_ = text;
    kind_ = kind;
    // 32 pixels below the pointer, then moved inside the bounds.
    setGeometry(PlaceInside(QPoint(pointer.x(), pointer.y() + 32), size, bounds));
    show();
    raise();
    update();
    hide_timer_.start();
}

QColor AdvHintForm::background() const {
    // Only a success overrides the colours; a failure keeps the advice colours given at creation.
    return kind_ == AdviceKind::kSuccess ? kSuccessBackground : background_;
}

QColor AdvHintForm::frame() const {
    return kind_ == AdviceKind::kSuccess ? kSuccessFrame : frame_;
}

void AdvHintForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(frame());
    painter.setBrush(background());
    // A one-pixel pen draws a rectangle one pixel wider and taller than given, so the sizes are
    // reduced to keep the frame inside the widget.
    painter.drawRect(0, 0, width() - 2, height() - 2);
    QRect text_rect(0, 3, width(), height() - 3);
    if (kind_) {
        // The mark: a green tick for a success, a red cross for a failure.
        const QRectF mark(5, (height() - 14) / 2.0, 12, 12);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        QPainterPath path;
        if (*kind_ == AdviceKind::kSuccess) {
            painter.setPen(QPen(kSuccessFrame, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            path.moveTo(mark.left(), mark.center().y());
            path.lineTo(mark.left() + mark.width() * 0.4, mark.bottom());
            path.lineTo(mark.right(), mark.top());
        } else {
            painter.setPen(QPen(kFailureMark, 2.5, Qt::SolidLine, Qt::RoundCap));
            path.moveTo(mark.topLeft());
            path.lineTo(mark.bottomRight());
            path.moveTo(mark.topRight());
            path.lineTo(mark.bottomLeft());
        }
        painter.drawPath(path);
        // Smoothing is switched back off, so only the mark is anti-aliased.
        painter.setRenderHint(QPainter::Antialiasing, false);
        text_rect.setLeft(kMarkSize);
    }
    painter.setPen(Qt::black);
    painter.drawText(text_rect, Qt::AlignCenter | Qt::TextWordWrap, text_);
}

}  // namespace Kerfmate
