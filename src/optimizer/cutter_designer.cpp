// The job's side of the map designer: handing over copies of the maps and the
// unplaced pieces, and taking back the edited maps and the pieces left over.

#include <stdexcept>

#include "cutter.h"
#include "map_designer.h"

namespace Vardel {

namespace {

// Whether two pieces are the same part: the same detail of the same good, of
// the same size and orientation. Pieces of different details never merge, so
// none loses its name.
bool SamePart(const plane_region& a, const plane_region& b) {
    return a.detail_id == b.detail_id && a.good_id == b.good_id && a.order_id == b.order_id &&
           a.name == b.name && a.turned == b.turned && a.width == b.width && a.height == b.height &&
           a.to_process == b.to_process && a.is_rotatable == b.is_rotatable;
}

// The pieces grouped by part in order of first appearance, counts summed.
RegionList GroupPieces(const RegionList& pieces) {
    RegionList groups;
    for (const plane_region& piece : pieces) {
        bool found = false;
        for (plane_region& group : groups) {
            if (SamePart(group, piece)) {
                group.cnt += piece.cnt;
                found = true;
                break;
            }
        }
        if (!found) {
            groups.push_back(piece);
        }
    }
    return groups;
}

}  // namespace

void TKZCutter::OpenDesigner(int32_t map_index, MapDesigner& designer) {
    if (locked) {
        throw std::runtime_error("Заказ уже в производстве. В доступе отказано.");
    }
    DesignerSettings settings;
    settings.view_options = view_options;
    settings.optim_options = optim_options;
    settings.color_options = color_options;
    settings.color_mode = color_mode;
    settings.material = material;
    designer.Load(maps, map_index, settings);

    // The unplaced pieces wait in the holding area, one region per piece.
    TKZTrashCan& bin = designer.KeptBin();
    bin.Clear();
    for (auto it = details.begin(); it != details.end();) {
        if (it->cnt <= 0) {
            ++it;
            continue;
        }
        plane_region piece = *it;
        piece.cnt = 1;
        for (int32_t i = 0; i < it->cnt; ++i) {
            bin.details.push_back(piece);
        }
        it = details.erase(it);
    }
    bin.Layout();

    const bool accepted = designer.ShowModal();

    for (const plane_region& group : GroupPieces(designer.KeptBin().details)) {
        if (group.cnt > 0) {
            details.push_back(group);
        }
    }
    if (!accepted) {
        return;
    }
    maps.clear();
    for (TKZMap& map : designer.EditedMaps()) {
        if (!map.details.empty()) {
            maps.push_back(std::move(map));
        }
    }
    map_count = MapCount();
    sheet_count = SheetsUsed();
}

}  // namespace Vardel
