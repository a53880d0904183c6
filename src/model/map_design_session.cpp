/*
 * Runs a hand-editing session over cutting maps, a bin_ map and a kept_ map. Load installs the
 * maps and settings. Start calls bin_.TakeDetailsOf(kept_), and AcceptChanges makes the reverse
 * call. A press picks up a detail into carried_ and records source_; the next press drops it on a
 * map or in the bin. The drop splits repeated maps so that only one sheet changes. Selection state
 * (selection_map_, selection_, source_) is shared by the tools for joining, cutting through and
 * edge marking, and each edit sets modified_.
 */
#include "map_design_session.h"

#include <utility>

#include "string_format.h"

namespace Vardel {

namespace {

// The three groups of shared pointers a map draws and computes with, set together for bin_ and
// kept_.
void ShareSettings(TKZMap& map, const DesignerSettings& settings) {
    map.SetColors(settings.color_options, settings.color_mode);
    map.SetOptimOptions(settings.optim_options);
    map.SetViewOptions(settings.view_options);
}

}  // namespace

void MapDesignSession::Load(std::vector<TKZMap> maps, int32_t opening_index,
                            const DesignerSettings& settings) {
    maps_.assign(std::make_move_iterator(maps.begin()), std::make_move_iterator(maps.end()));
    opening_index_ = opening_index;
    settings_ = settings;
    DesignerSettings working = settings;
    // The maps get a private copy of the options whose kerf is already resolved through JobKerf
    // for the material. kerf_from_material is zeroed so that the copy's kerf is used as it stands.
    if (settings.optim_options != nullptr) {
        job_options_ = *settings.optim_options;
        job_options_.kerf = JobKerf(*settings.optim_options, settings.material);
        job_options_.kerf_from_material = 0;
        working.optim_options = &job_options_;
    }
    // Every loaded map, and bin_ and kept_ below, point at the same working options.
    for (TKZMap& map : maps_) {
        map.SetOptimOptions(working.optim_options);
    }
    ShareSettings(bin_, working);
    ShareSettings(kept_, working);
    ClearSelection();
    carrying_ = false;
    source_ = nullptr;
}

void MapDesignSession::Start() {
    bin_.TakeDetailsOf(kept_);
    ClearSelection();
    carrying_ = false;
    carried_from_bin_ = false;
    source_ = nullptr;
    modified_ = false;
    closing_decided_ = false;
}

std::vector<TKZMap> MapDesignSession::EditedMaps() const {
    std::vector<TKZMap> edited(maps_.begin(), maps_.end());
    for (TKZMap& map : edited) {
        // Returned maps point back at the caller's options, not at the session's job_options_
        // copy.
        map.SetOptimOptions(settings_.optim_options);
    }
    return edited;
}

bool MapDesignSession::MayTurn(const plane_region& detail) const {
    if (settings_.optim_options == nullptr) {
        // Without options, only the detail's own flag decides whether it may turn.
        return detail.is_rotatable;
    }
    return JobDetailRotatable(*settings_.optim_options, detail.is_rotatable);
}

// ---------------------------------------------------------------- selection

const plane_region* MapDesignSession::Selected() const {
    // selection_ means something only while selection_map_ is set; otherwise the iterator is not
    // read.
    return selection_map_ == nullptr ? nullptr : &*selection_;
}

void MapDesignSession::Select(TKZMap& map, RegionList::iterator region, bool detail) {
    // Clearing first removes the highlight from the previously selected map, which may differ from
    // this one.
    ClearSelection();
    selection_map_ = &map;
    selection_ = region;
    selection_is_detail_ = detail;
    map.Highlight(region);
}

void MapDesignSession::ClearSelection() {
    if (selection_map_ != nullptr) {
        selection_map_->Highlight(std::nullopt);
    }
    selection_map_ = nullptr;
    selection_is_detail_ = false;
}

SelectedRegionInfo MapDesignSession::SelectionInfo() const {
    SelectedRegionInfo info;
    const plane_region* r = Selected();
    if (r == nullptr) {
        return info;
    }
    if (r->kind == region_detail) {
        info.number = Format("%d-%d", r->good_no, r->detail_id);
    }
    info.name = r->name;
    info.length = r->width;
    info.width = r->height;
    return info;
}

// ---------------------------------------------------------------- carrying

void MapDesignSession::PressOnMap(int32_t index, int32_t px, int32_t py) {
    TKZMap& map = Map(index);
    // While carrying, any press on a map is a drop attempt, never a new pick.
    if (carrying_) {
        DropOnMap(map, px, py);
        return;
    }
    int32_t x = 0;
    int32_t y = 0;
    map.PointToSheet(px, py, x, y);
    // A detail under the point wins over a free area. It is selected and copied into carried_ with
    // its press position, and carrying starts.
    if (const auto detail = map.DetailAt(x, y); detail != map.details.end()) {
        Select(map, detail, true);
        source_ = &map;
        carried_ = *detail;
        pickup_x_ = px;
        pickup_y_ = py;
        carrying_ = true;
        carried_from_bin_ = false;
        return;
    }
    if (const auto area = map.FreeAreaAt(x, y); area != map.free_areas.end()) {
        Select(map, area, false);
        // A free area is selected but not carried; source_ is set because CanJoin requires it.
        source_ = &map;
        return;
    }
    ClearSelection();
}

void MapDesignSession::PressOnBin(int32_t px, int32_t py) {
    int32_t x = 0;
    int32_t y = 0;
    bin_.PointToSheet(px, py, x, y);
    const auto detail = bin_.DetailAt(x, y);
    if (!carrying_) {
        if (detail == bin_.details.end()) {
            ClearSelection();
            return;
        }
        Select(bin_, detail, true);
        source_ = &bin_;
        carried_ = *detail;
        pickup_x_ = px;
        pickup_y_ = py;
        carrying_ = true;
        carried_from_bin_ = true;
        return;
    }
    // A second press on the bin turns the carried detail only when it lands on that same detail;
    // any other press there drops it.
    if (carried_from_bin_ && detail != bin_.details.end() && selection_map_ == &bin_ &&
        detail == selection_) {
        // A click on the carried detail itself turns it, unless the grain of
        // its material forbids turning.
        if (MayTurn(*detail)) {
            std::swap(detail->width, detail->height);
            std::swap(carried_.width, carried_.height);
            // Sizes are swapped either way, but the turned flag flips only for a non-square
            // detail, so a square one never counts as turned.
            if (detail->width != detail->height) {
                detail->turned = !detail->turned;
                carried_.turned = detail->turned;
            }
            bin_.Layout();
        }
        return;
    }
    DropInBin(px, py);
}

void MapDesignSession::CancelCarrying() {
    ClearSelection();
    carrying_ = false;
    carried_from_bin_ = false;
}

bool MapDesignSession::CanDropAt(int32_t index, int32_t px, int32_t py) {
    return carrying_ && Map(index).CanPlace(carried_, px, py);
}

void MapDesignSession::DropOnMap(TKZMap& map, int32_t px, int32_t py) {
    // Carrying ends even when the placement fails, so a refused drop leaves nothing in hand.
    carrying_ = false;
    // Example: a target cut on 3 sheets with room under the pointer keeps 1 sheet, and a new map
    // cut on the other 2 is appended to maps_. No split happens when CanPlace refuses.
    if (map.repeat_count > 1 && map.CanPlace(carried_, px, py)) {
        SplitIfRepeated(map);
    }
    if (map.PlaceRegion(carried_, px, py)) {
        // The source is cut once less as well; when it is the target, the
        // target was split already.
        SplitIfRepeated(*source_);
        RemoveCarriedFromSource();
        map.ClassifyWaste();
        modified_ = true;
    }
    ClearSelection();
    carried_from_bin_ = false;
}

void MapDesignSession::DropInBin(int32_t px, int32_t py) {
    carrying_ = false;
    // The result of the bin placement is not checked; the detail is removed from its source either
    // way.
    bin_.PlaceRegion(carried_, px, py);
    SplitIfRepeated(*source_);
    RemoveCarriedFromSource();
    ClearSelection();
    carried_from_bin_ = false;
    modified_ = true;
}

void MapDesignSession::SplitIfRepeated(TKZMap& map) {
    // The bin is never split, and a map cut once has nothing to split off.
    if (&map == &bin_ || map.repeat_count <= 1) {
        return;
    }
    maps_.push_back(map.SplitOffLaterSheets());
}

void MapDesignSession::RemoveCarriedFromSource() {
    TKZMap& source = *source_;
    // The iterator is kept before the highlight is cleared, so that no map is left highlighting a
    // region that RemoveRegion erases.
    const RegionList::iterator region = selection_;
    ClearSelection();
    source.RemoveRegion(region);
    if (&source == &bin_) {
        return;
    }
    if (source.details.empty() && !source.free_areas.empty()) {
        // A sheet emptied by hand is whole again, its edges trimmed as the
        // optimizer trims a fresh sheet.
        TrimRegion(source.free_areas.front(), settings_.material);
    }
    // After a removal, the free areas of a real map are classified again; the bin returns before
    // this.
    source.ClassifyWaste();
}

// ---------------------------------------------------------------- tools

bool MapDesignSession::CanJoin() const {
    // A join needs a free area selected on a real map, and a source holding more than one free
    // area.
    return selection_map_ != nullptr && !selection_is_detail_ && selection_map_ != &bin_ &&
           source_ != nullptr && source_->free_areas.size() != 1;
}

bool MapDesignSession::JoinHorizontally() {
    return CanJoin() && Joined(selection_map_->JoinRight(selection_));
}

bool MapDesignSession::JoinVertically() {
    return CanJoin() && Joined(selection_map_->JoinDown(selection_));
}

bool MapDesignSession::Joined(bool joined) {
    if (joined) {
        // Only a join that happened reclassifies waste and marks the session modified.
        selection_map_->ClassifyWaste();
        modified_ = true;
    }
    return joined;
}

bool MapDesignSession::CanCutThrough() const {
    // Cutting through needs a detail selected outside the bin.
    return SelectedIsDetail() && selection_map_ != &bin_;
}

int32_t MapDesignSession::CutThroughHorizontally() {
    return CutThrough(true);
}

int32_t MapDesignSession::CutThroughVertically() {
    return CutThrough(false);
}

int32_t MapDesignSession::CutThrough(bool horizontal) {
    if (!CanCutThrough()) {
        return 0;
    }
    // Both edges of the detail, the kerf outside it.
    const plane_region d = *selection_;
    TKZMap& map = *selection_map_;
    int32_t split = 0;
    if (horizontal) {
        // Example for a detail at x 100, y 50, 300 wide and 200 high: the horizontal lines are y
        // 50 with the kerf above and y 250 with the kerf below. They split areas of its cut group
        // starting at x 400 or later.
        split += map.CutThroughHorizontal(true, d.x + d.width, d.y, d.cut_group);
        split += map.CutThroughHorizontal(false, d.x + d.width, d.y + d.height, d.cut_group);
    } else {
        split += map.CutThroughVertical(true, d.y + d.height, d.x, d.cut_group);
        split += map.CutThroughVertical(false, d.y + d.height, d.x + d.width, d.cut_group);
    }
    if (split > 0) {
        map.ClassifyWaste();
        modified_ = true;
    }
    return split;
}

void MapDesignSession::ToggleEdgeMark() {
    // Only a region of detail kind takes an edge mark; a nonzero mark becomes 0, and 0 becomes 1.
    if (!SelectedIsDetail() || selection_->kind != region_detail) {
        return;
    }
    selection_->edge_mark = selection_->edge_mark == 0 ? 1 : 0;
    // The carried copy is updated too, or a drop would bring back the old mark.
    if (carrying_) {
        carried_.edge_mark = selection_->edge_mark;
    }
    modified_ = true;
}

// ---------------------------------------------------------------- closing

void MapDesignSession::AcceptChanges() {
    // Accepting is the only place where the bin's details go back through kept_; cancelling only
    // records that closing was decided.
    kept_.TakeDetailsOf(bin_);
    closing_decided_ = true;
}

void MapDesignSession::CancelChanges() {
    closing_decided_ = true;
}

}  // namespace Vardel
