#include "cutting_map.h"

namespace Vardel {

// Drawing arrives with the Canvas interface; until then a map draws nothing.
void TKZMap::Draw(Canvas&) {}

}  // namespace Vardel
