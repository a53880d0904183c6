#pragma once

#include <QTimer>
#include <QWidget>

namespace Kerfmate {

// The start-up picture: a borderless, always-on-top window of 600 x 299
// pixels in the middle of the screen that closes itself after four ticks of
// a one-second timer.
class TSplashForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 299;
    static constexpr int kTicks = 4;

    explicit TSplashForm(QWidget* parent = nullptr);

    // Shows the window centred on the screen and starts the timer.
    void Start();
    int TicksLeft() const { return ticks_left_; }
    // One tick of the timer; the fourth closes the window.
    void Tick();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer timer_;
    int ticks_left_ = kTicks;
};

}  // namespace Kerfmate
