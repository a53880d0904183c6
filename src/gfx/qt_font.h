#pragma once

#include <QFont>

#include "canvas.h"

namespace Kerfmate {

// The QFont for a canvas font. A positive height is the whole character cell
// (ascent plus descent), so the em size is found from the family's own
// ascent and descent; a negative height is the em size in pixels; 0 keeps the
// application's default size. Unknown families (Tahoma, Arial) are resolved
// by fontconfig to installed look-alikes.
QFont ToQFont(const Vardel::CanvasFont& font);

}  // namespace Kerfmate
