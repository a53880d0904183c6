#pragma once

#include <cstdint>
#include <string>

#include "cutting_map.h"

namespace Vardel {

// What lies under a point of a drawn map (surface pixels): the first placed
// part there, else the first free area, as "Деталь:  1-5 "Бок"   720 x 560",
// "Остаток:   ...", "Отход:   ..." or "Неизвестно:   ..."; empty when nothing
// lies there. A part whose place holds other details on other sheets cut to
// the map names each with its sheets:
// "Деталь:  1-1 "Крыша" (лист 1), 2-1 "Дно" (листы 2–3)   1200 x 600".
std::string MapPointText(TKZMap& map, int32_t x, int32_t y);

}  // namespace Vardel
