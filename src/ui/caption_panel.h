#pragma once

#include <QLabel>

namespace Kerfmate {

// A panel with a centred caption that acts as a button: the tool panel of the
// main window. It has three looks: normal (button-face background, blue
// text), pressed while the mouse button is down on it (black background,
// yellow text) and highlighted (pale green background, red text). The caption
// bars of the pages that open menus are CaptionButtons.
class CaptionPanel : public QLabel {
    Q_OBJECT
public:
    enum class Look { Normal, Pressed, Highlighted };

    explicit CaptionPanel(const QString& caption, QWidget* parent = nullptr);

    Look look() const { return look_; }
    void SetLook(Look look);

signals:
    void pressed();
    // A press and a release on the panel (mouse), or Space/Enter while it has
    // the keyboard focus.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ApplyLook();

    Look look_ = Look::Normal;
    bool pressed_inside_ = false;
};

}  // namespace Kerfmate
