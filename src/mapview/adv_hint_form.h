#pragma once

#include <QColor>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace Kerfmate {

// A small borderless hint window: a framed, coloured rectangle with a centred
// text. The main window owns two: the advice hint, a timed message near the
// pointer (confirmations and input refusals), and the point hint of the maps
// page.
class AdvHintForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAdviceMs = 3000;

    explicit AdvHintForm(QWidget* parent = nullptr, QColor background = QColor(0xC0, 0xDC, 0xC0),
                         QColor frame = QColor(0xFF, 0x00, 0x00));

    // The advice hint colours: background FF 95 95, black frame.
    static AdvHintForm* CreateAdviceHint(QWidget* parent);

    // The window's measure of a text: 1.3 times the text's width and height in
    // the window's font, at (0, 0).
    QRect CalcHintRect(const QString& text) const;
    // Shows the text in the given screen rectangle.
    void ActivateHint(const QRect& rect, const QString& text);
    // Shows the text near the pointer (32 pixels below it) and hides it after
    // three seconds.
    void ShowAdvice(const QString& text);

    QString text() const { return text_; }
    QColor background() const { return background_; }
    QColor frame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor background_;
    QColor frame_;
    QString text_;
    QTimer hide_timer_;
};

}  // namespace Kerfmate
