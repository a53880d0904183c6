#pragma once

#include <vector>

#include "material_data.h"
#include "workspace.h"

namespace Kerfmate {

class CuttingListFlow;

// The materials base, opened modally from the tool panel and the menu, with
// its reports and warehouse documents; afterwards the open order follows
// renamed materials and may be cut again when materials it uses changed.
class MaterialsFlow {
public:
    MaterialsFlow(Workspace& ws, Navigator& nav, CuttingListFlow& cutting)
        : ws_(ws), nav_(nav), cutting_(cutting) {}

    void MaterialsBaseClick();
    // The materials renamed since `before` was read: the open order and the
    // single details of the cutting list take the new names.
    void FollowRenames(const std::vector<Vardel::SMaterialData>& before);

private:
    Workspace& ws_;
    Navigator& nav_;
    CuttingListFlow& cutting_;
};

}  // namespace Kerfmate
