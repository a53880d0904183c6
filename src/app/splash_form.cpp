/*
 * Draws and times the start-up splash window. The constructor fixes its size and window flags and
 * wires a one-second timer to Tick; Start centres the window on the primary screen and counts down
 * from kTicks. Each Tick decrements the counter, and the one that reaches zero stops the timer and
 * closes the window. paintEvent draws everything by hand with QPainter, with no child widgets or
 * images.
 */
#include "splash_form.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace Kerfmate {

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("splashForm"));
    // Showing without activating leaves keyboard focus where it was while the splash stays on top.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kWidth, kHeight);
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &TSplashForm::Tick);
}

void TSplashForm::Start() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Subtracting half the size puts the window's middle at the centre: with 600 x 299 the
        // top-left lies 300 and 149 pixels (integer halves) up and left of it.
        move(area.center() - QPoint(kWidth / 2, kHeight / 2));
    }
    // Resetting here lets Start be called again after a close and still count the full four ticks.
    ticks_left_ = kTicks;
    show();
    raise();
    timer_.start();
}

void TSplashForm::Tick() {
    // The > 0 test keeps a stray tick after closing from taking the counter below zero; with the
    // pre-decrement, the fourth tick from kTicks = 4 is the one that closes.
    if (ticks_left_ > 0 && --ticks_left_ == 0) {
        timer_.stop();
        close();
    }
}

void TSplashForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(0x1F, 0x3A, 0x5F));
    sky.setColorAt(1, QColor(0x0B, 0x16, 0x26));
    p.fillRect(rect(), sky);

    // A small cutting map: a sheet with details laid out in strips.
    const QRect sheet(360, 60, 200, 148);
    p.fillRect(sheet, QColor(0xE8, 0xD8, 0xB8));
    p.setPen(QPen(QColor(0x55, 0x3A, 0x1A), 1));
    p.drawRect(sheet);
    // The rectangles tile the sheet with 2-pixel gaps; e.g. 360 + 90 = 450 and the next part
    // starts at 452. The hatched rectangle below fills the rest of the lower row, up to the
    // sheet's right edge at 560.
    const QRect parts[] = {{360, 60, 90, 60},  {452, 60, 60, 60},  {514, 60, 46, 60},
                           {360, 122, 70, 86}, {432, 122, 70, 43}, {432, 167, 70, 41}};
    for (const QRect& r : parts) {
        // Filling one pixel inside leaves the 1-pixel outline drawn next fully visible.
        p.fillRect(r.adjusted(1, 1, -1, -1), QColor(0x9C, 0xC4, 0xE4));
        p.drawRect(r);
    }
    p.setBrush(QBrush(QColor(0x55, 0x3A, 0x1A), Qt::BDiagPattern));
    p.drawRect(QRect(504, 122, 56, 86));
    // The brush is cleared so the frame drawn at the end stays hollow.
    p.setBrush(Qt::NoBrush);

    p.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(26);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(36, 70, 320, 50), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Brivex Раскрой"));
    title.setPointSize(18);
    p.setFont(title);
    p.setPen(QColor(0xF5, 0xB9, 0x42));
    p.drawText(QRect(36, 120, 320, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("2.0"));
    QFont small = font();
    small.setPointSize(10);
    p.setFont(small);
    p.setPen(QColor(0xC8, 0xD4, 0xE0));
    p.drawText(QRect(36, 170, 320, 40), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Раскрой листовых материалов для мебельного производства"));
    p.drawText(QRect(36, 250, 520, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Загрузка..."));
    p.setPen(QPen(QColor(0x6F, 0x8F, 0xB5), 2));
    // A 2-pixel pen is centred on its path, so a rectangle inset by one pixel keeps the whole
    // border inside the window.
    p.drawRect(QRectF(1, 1, kWidth - 2, kHeight - 2));
}

}  // namespace Kerfmate
