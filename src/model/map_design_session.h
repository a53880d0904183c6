#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "cutting_map.h"
#include "material_data.h"
#include "trash_can.h"

namespace Vardel {

struct ViewOptions;
struct ColorOptions;

// What the map designer takes from a job besides its maps.
struct DesignerSettings {
    ViewOptions* view_options = nullptr;
    OptimOptions* optim_options = nullptr;
    ColorOptions* color_options = nullptr;
    int32_t* color_mode = nullptr;
    // The job's material: a sheet emptied by hand keeps its edge trims off.
    SMaterialData material;
};

// What "Параметры детали" shows of the selected region.
struct SelectedRegionInfo {
    std::string number;  // "good-detail" for a detail, empty otherwise
    std::string name;
    int32_t length = 0;
    int32_t width = 0;
};

// The rules of the map designer without its window: the working copies of a
// job's maps, the working and the kept bin, the selected and the carried
// region, and every hand edit with the splitting of maps cut on several
// sheets. Pointer positions are pixels relative to the map's draw_rect (or
// the bin's), as the views see them.
class MapDesignSession {
public:
    // A deque, so that maps appended by splitting leave every reference to
    // the others (and to their regions) valid, however many there are.
    using Maps = std::deque<TKZMap>;

    // Opening: the maps to edit (copies of a job's), the map the designer is
    // opened at, and the job's settings, which the working bin shares.
    void Load(std::vector<TKZMap> maps, int32_t opening_index, const DesignerSettings& settings);
    // A showing starts: the working bin takes the kept bin's details; nothing
    // is carried or selected, modified or decided.
    void Start();

    Maps& CopiedMaps() { return maps_; }
    const Maps& CopiedMaps() const { return maps_; }
    int32_t MapCount() const { return static_cast<int32_t>(maps_.size()); }
    TKZMap& Map(int32_t index) { return maps_.at(static_cast<size_t>(index)); }
    int32_t OpeningIndex() const { return opening_index_; }
    TKZTrashCan& WorkingBin() { return bin_; }
    TKZTrashCan& KeptBin() { return kept_; }
    const TKZTrashCan& KeptBin() const { return kept_; }
    // The edited maps, in their order, sharing the job's settings again.
    std::vector<TKZMap> EditedMaps() const;

    // Left button on map `index`. Not carrying: the detail there is selected
    // and picked up, or else the free area there is selected. Carrying: the
    // carried region is dropped there when it fits, and taken off its source.
    void PressOnMap(int32_t index, int32_t px, int32_t py);
    // Left button on the working bin. Not carrying: the detail there is
    // picked up. Carrying: a click on the carried bin detail itself turns
    // it; elsewhere the carried region goes into the bin.
    void PressOnBin(int32_t px, int32_t py);
    // Right button: nothing selected, nothing carried.
    void CancelCarrying();
    // Whether the carried region fits the free area under the pointer.
    bool CanDropAt(int32_t index, int32_t px, int32_t py);

    // "Соединить остатки": for a selected free area, while its map has
    // other free areas. True when a neighbour was joined.
    bool CanJoin() const;
    bool JoinHorizontally();
    bool JoinVertically();
    // "Прорезать": saw cuts along the selected detail's edges through the
    // free areas of its cut group right of it (below it). Returns the number
    // of areas split.
    bool CanCutThrough() const;
    int32_t CutThroughHorizontally();
    int32_t CutThroughVertically();
    // The additional-processing mark of the selected detail, 0 <-> 1.
    void ToggleEdgeMark();

    // Closing. Accepting gives the kept bin the working bin's details.
    void AcceptChanges();
    void CancelChanges();
    // A close by any other way asks whether to keep the changes.
    bool MustAskOnClose() const { return !closing_decided_ && modified_; }
    bool ClosingDecided() const { return closing_decided_; }

    bool Carrying() const { return carrying_; }
    bool CarriedFromBin() const { return carried_from_bin_; }
    const plane_region& Carried() const { return carried_; }
    // The pointer position the carried region was picked up at.
    int32_t PickUpX() const { return pickup_x_; }
    int32_t PickUpY() const { return pickup_y_; }
    // The selected region and its map (the working bin for a bin detail), or null.
    const plane_region* Selected() const;
    const TKZMap* SelectionMap() const { return selection_map_; }
    bool SelectedIsDetail() const { return selection_map_ != nullptr && selection_is_detail_; }
    SelectedRegionInfo SelectionInfo() const;
    // The map (or the working bin) last picked up from.
    const TKZMap* Source() const { return source_; }
    bool Modified() const { return modified_; }

private:
    void Select(TKZMap& map, RegionList::iterator region, bool detail);
    void ClearSelection();
    // Before the first change to one sheet of a map cut on several: an
    // unchanged copy for the other sheets goes to the end of the list and the
    // map itself is cut once.
    void SplitIfRepeated(TKZMap& map);
    // Takes the carried region off the map or bin it was picked up from.
    void RemoveCarriedFromSource();
    void DropOnMap(TKZMap& map, int32_t px, int32_t py);
    void DropInBin(int32_t px, int32_t py);
    int32_t CutThrough(bool horizontal);
    // After a join of the selected area: the map's waste classified anew.
    bool Joined(bool joined);

    // Whether the detail may be turned in the bin, as the optimizer decides.
    bool MayTurn(const plane_region& detail) const;

    Maps maps_;
    int32_t opening_index_ = 0;
    DesignerSettings settings_;
    // The job's options with the kerf the job was cut with (the material's
    // saw width when the options say so): the maps cut, join and place with it.
    OptimOptions job_options_;
    TKZTrashCan bin_;
    TKZTrashCan kept_;

    TKZMap* selection_map_ = nullptr;
    RegionList::iterator selection_;
    bool selection_is_detail_ = false;

    bool carrying_ = false;
    bool carried_from_bin_ = false;
    plane_region carried_;
    int32_t pickup_x_ = 0;
    int32_t pickup_y_ = 0;
    TKZMap* source_ = nullptr;

    bool modified_ = false;
    bool closing_decided_ = false;
};

}  // namespace Vardel
