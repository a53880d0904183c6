#pragma once

#include <QColor>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <optional>

namespace Kerfmate {

// What a timed advice tells: that something was done, or that it was not.
enum class AdviceKind { kSuccess, kFailure };

// A small borderless hint window: a framed, coloured rectangle with a centred
// text. The main window owns two: the advice hint, a timed message near the
// pointer (confirmations and input refusals), and the point hint of the maps
// page.
class AdvHintForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAdviceMs = 3000;
    // Room kept between an advice and the edges of its window.
    static constexpr int kAdviceMargin = 8;
    // The square at the left of an advice that holds its tick or cross.
    static constexpr int kMarkSize = 22;

    explicit AdvHintForm(QWidget* parent = nullptr, QColor background = QColor(0xC0, 0xDC, 0xC0),
                         QColor frame = QColor(0xFF, 0x00, 0x00));

    // The advice hint colours: background FF 95 95, black frame.
    static AdvHintForm* CreateAdviceHint(QWidget* parent);

    // The window's measure of a text: 1.3 times the text's width and height in
    // the window's font, at (0, 0).
    QRect CalcHintRect(const QString& text) const;
    // Shows the text in the given screen rectangle.
    void ActivateHint(const QRect& rect, const QString& text);
    // Shows the text near the pointer (32 pixels below it), whole and inside
    // the window the hint belongs to, and hides it after three seconds. A
    // success is green with a tick; a failure keeps the advice colours and
    // carries a cross.
    void ShowAdvice(const QString& text, AdviceKind kind = AdviceKind::kFailure);

    // Where an advice of `size` goes when it would like to start at `wanted`:
    // moved (and, when wider, narrowed) to lie inside `bounds` less the
    // margin. Screen coordinates.
    static QRect PlaceInside(const QPoint& wanted, const QSize& size, const QRect& bounds);
    // The screen rectangle an advice must stay in: the window the hint
    // belongs to, or the screen under the pointer without one.
    QRect AdviceBounds() const;

    QString text() const { return text_; }
    QColor background() const;
    QColor frame() const;
    // The kind of the advice shown; none for a plain hint.
    std::optional<AdviceKind> Kind() const { return kind_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The size an advice needs: the measure of its text, wrapped to fit
    // `max_width`, with the mark beside it.
    QSize AdviceSize(const QString& text, int max_width) const;

    QColor background_;
    QColor frame_;
    QString text_;
    std::optional<AdviceKind> kind_;
    QTimer hide_timer_;
};

}  // namespace Kerfmate
