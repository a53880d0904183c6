#include "title_fit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace Kerfmate {

namespace {

// The icon, three buttons and the paddings of a usual title bar, in pixels.
constexpr int kTitleBarFurniture = 170;

}  // namespace

int TitleFitWidth(const QWidget* window) {
    // Window managers draw captions a little larger than the program's own
    // text, often in bold.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    const int text = QFontMetrics(font).horizontalAdvance(window->windowTitle());
    return text + kTitleBarFurniture;
}

void FitTitle(QWidget* window) {
    int needed = TitleFitWidth(window);
    if (const QScreen* screen = window->screen()) {
        needed = std::min(needed, screen->availableGeometry().width());
    }
    if (window->minimumWidth() < needed) {
        window->setMinimumWidth(std::min(needed, window->maximumWidth()));
    }
    if (window->width() < needed) {
        window->resize(std::min(needed, window->maximumWidth()), window->height());
    }
}

}  // namespace Kerfmate
