#pragma once

#include <QLabel>

namespace Kerfmate {

// A panel with a centred caption that acts as a button: the tool panel of the
// main window and the caption panels of the pages ("Заказ", "Изделия").
// It has three looks: normal (button-face background, blue text), pressed
// while the mouse button is down on it (black background, yellow text) and
// highlighted (pale green background, red text). A panel that opens a menu
// says so: it draws a down arrow at its right end and lightens while the
// pointer is over it.
class CaptionPanel : public QLabel {
    Q_OBJECT
public:
    enum class Look { Normal, Pressed, Highlighted };

    explicit CaptionPanel(const QString& caption, QWidget* parent = nullptr);

    Look look() const { return look_; }
    void SetLook(Look look);
    // Whether a press shows the pressed look and a release the highlighted
    // one (the tool panel); page captions keep their look.
    void SetTracksPresses(bool tracks) { tracks_presses_ = tracks; }
    void SetOpensMenu(bool opens);
    bool OpensMenu() const { return opens_menu_; }
    bool IsHovered() const { return hovered_; }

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
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyLook();

    Look look_ = Look::Normal;
    bool tracks_presses_ = true;
    bool pressed_inside_ = false;
    bool opens_menu_ = false;
    bool hovered_ = false;
};

}  // namespace Kerfmate
