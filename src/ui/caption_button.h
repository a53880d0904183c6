#pragma once

#include <QToolButton>

class QMenu;

namespace Kerfmate {

// The caption bar of a page part that has a menu ("Заказ", "Изделия", "В
// раскрой"): a tool button across the page with its caption centred in bold
// blue letters and the menu's arrow at its right end. A click (the press and
// the release on the bar), Space or Enter opens the menu under the bar; a
// press alone opens nothing, as on every caption of the program. The bar
// lightens while the pointer is over it.
class CaptionButton : public QToolButton {
    Q_OBJECT
public:
    CaptionButton(const QString& caption, QMenu* menu, QWidget* parent = nullptr);

    bool OpensMenu() const { return menu() != nullptr; }
    bool IsHovered() const { return hovered_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyLook();

    bool hovered_ = false;
    bool pressed_inside_ = false;
};

}  // namespace Kerfmate
