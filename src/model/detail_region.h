#pragma once

#include "order_entries.h"
#include "plane_region.h"

namespace Vardel {

// The detail region a cutting job is filled with: sizes, count and flags of the
// detail, a random colour and the colour of its order.
plane_region MakeDetailRegion(const DSDetail& detail);

}  // namespace Vardel
