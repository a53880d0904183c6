#pragma once

#include <QImage>

#include "cutting_map.h"

namespace Kerfmate {

// Draws the map into a new width x height image, the map filling the whole
// image. The map's draw_rect is left as it was.
QImage RenderMap(Vardel::TKZMap& map, int32_t width, int32_t height);

}  // namespace Kerfmate
