#include "adv_hint_form.h"

#include <QCursor>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace Kerfmate {

AdvHintForm::AdvHintForm(QWidget* parent, QColor background, QColor frame)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      background_(background),
      frame_(frame) {
    setObjectName(QStringLiteral("advHintForm"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(width(), 15);
    hide_timer_.setSingleShot(true);
    hide_timer_.setInterval(kAdviceMs);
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
    return QRect(0, 0, static_cast<int>(std::trunc(1.3 * size.width())),
                 static_cast<int>(std::trunc(1.3 * size.height())));
}

void AdvHintForm::ActivateHint(const QRect& rect, const QString& text) {
    text_ = text;
    setGeometry(rect);
    show();
    raise();
    update();
}

void AdvHintForm::ShowAdvice(const QString& text) {
    const QPoint pointer = QCursor::pos();
    ActivateHint(CalcHintRect(text).translated(pointer.x(), pointer.y() + 32), text);
    hide_timer_.start();
}

void AdvHintForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(frame_);
    painter.setBrush(background_);
    painter.drawRect(0, 0, width() - 2, height() - 2);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 3, width(), height() - 3), Qt::AlignCenter, text_);
}

}  // namespace Kerfmate
