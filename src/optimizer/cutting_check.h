#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cutting_map.h"
#include "material_data.h"
#include "plane_region.h"

// A check of a cutting result against the rules a sawyer needs kept, made
// from the maps alone: the tests and the benchmark prove every result of the
// second solver with it.

namespace Vardel {

struct CuttingRules {
    int32_t kerf = 0;
    int32_t machine_length = 0;  // the longest cut; none is possible at 0
    int32_t stage_limit = 4;     // cutting stages beyond the edge trims
};

// The fewest guillotine stages that free the parts of one sheet from its
// usable area (inside the trims), with a kerf between any two pieces and no
// cut longer than the machine length; a number above `limit` when they
// cannot be freed within `limit` stages. A stage cuts every piece it works on
// across one direction, the next stage the other way.
int32_t GuillotineStages(const std::vector<plane_region>& parts, const plane_region& usable,
                         int32_t kerf, int32_t machine_length, int32_t limit);

// The first fault of a result, or empty: every part and free area lies on
// its sheet inside the edge trims, any two of them are a kerf apart, the
// parts of every sheet come out of guillotine cuts within the stage limit and
// the machine length, a part is turned only when its detail may turn on that
// sheet and is marked turned exactly when it lies turned, and for every
// detail the pieces on the maps (each sheet of a map crediting its parts as
// its sheet credits say) and the pieces left make the pieces ordered.
// `ordered` is the detail list given to the solver, `left` the one it gave
// back; details are told apart by detail_id, good_id and order_id.
std::string CuttingProblem(const std::vector<TKZMap>& maps, const SMaterialData& material,
                           const CuttingRules& rules, const RegionList& ordered,
                           const RegionList& left);

}  // namespace Vardel
