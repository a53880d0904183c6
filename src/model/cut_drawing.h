#pragma once

#include <cstdint>
#include <vector>

#include "cut_sequence.h"

namespace Vardel {

class Canvas;

// Draws the saw cuts over the map as it is drawn in its draw_rect (same scale,
// turned the same way): each kerf as a red line at least two pixels wide, the
// cut's number in a small box at the middle of its line, later cuts over
// earlier ones.
void DrawNumberedCuts(TKZMap& map, const std::vector<SawCut>& cuts, Canvas& canvas);

}  // namespace Vardel
