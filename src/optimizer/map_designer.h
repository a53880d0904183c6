#pragma once

#include <cstdint>
#include <vector>

#include "cutting_map.h"
#include "map_design_session.h"
#include "trash_can.h"

namespace Vardel {

// What a cutting job needs of the map designer: it edits copies of the job's
// maps, with the job's unplaced pieces in its holding area, and says whether
// the changes were accepted.
class MapDesigner {
public:
    virtual ~MapDesigner() = default;

    // The maps to edit (copies of the job's), the map to open at and the
    // job's settings.
    virtual void Load(std::vector<TKZMap> maps, int32_t map_index,
                      const DesignerSettings& settings) = 0;
    // The holding area that keeps its pieces between showings; the job puts
    // its unplaced pieces in before the showing and takes back what is left.
    virtual TKZTrashCan& KeptBin() = 0;
    // Shows the designer; true when the changes were accepted.
    virtual bool ShowModal() = 0;
    // The edited maps, in their order.
    virtual std::vector<TKZMap> EditedMaps() const = 0;
};

}  // namespace Vardel
