#pragma once

#include <cstdint>
#include <string>

#include "cutting_map.h"

namespace Vardel {

// What lies under a point of a drawn map (surface pixels): the first placed
// part there, else the first free area, as "Деталь:  1-5 "Бок"   720 x 560",
// "Остаток:   ...", "Отход:   ..." or "Неизвестно:   ..."; empty when nothing
// lies there.
std::string MapPointText(TKZMap& map, int32_t x, int32_t y);

}  // namespace Vardel
