#pragma once

class QWidget;

namespace Kerfmate {

// A window's title bar is drawn by the window manager, beside an icon and
// the window's buttons; a window narrower than its caption shows it cut
// ("Укажите е…измерения"). These give windows the width their captions need.

// The width at which the window's whole caption fits its title bar: the
// caption in a bold title font with room for the icon and three buttons.
int TitleFitWidth(const QWidget* window);

// Widens the window to TitleFitWidth when it is narrower, up to the width of
// its screen; its minimum width follows, so its layout cannot shrink it back.
void FitTitle(QWidget* window);

}  // namespace Kerfmate
