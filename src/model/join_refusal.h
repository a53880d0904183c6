#pragma once

#include <string>

#include "cutting_map.h"

namespace Vardel {

// Why the designer cannot join a free area with its neighbour to the right
// (`rightwards`) or below it, in the words the operator reads; an empty text
// when TKZMap::JoinRight (JoinDown) would join them. The join takes a free
// area lying one kerf away whose near edges match the selected one within a
// kerf, and only when the joined area stays clear of the details and the
// other free areas.
std::string JoinRefusal(const TKZMap& map, const plane_region& area, bool rightwards);

}  // namespace Vardel
