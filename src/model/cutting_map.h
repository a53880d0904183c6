#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "optim_options.h"
#include "plane.h"
#include "plane_region.h"

namespace Vardel {

class Canvas;
struct CanvasRect;
struct ViewOptions;
struct ColorOptions;

// A rectangle on a drawing surface, in pixels.
struct DrawRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool operator==(const DrawRect&) const = default;
};

// Whether the details of one (good, detail) pair are still to be labelled in full.
struct TKZVisibilityInfo {
    int32_t good_id = 0;
    int32_t detail_id = 0;
    bool label_again = false;
};

// The statistics record of one map.
struct TKZMapStatistics {
    float sheet_width = 0;
    float sheet_height = 0;
    float detail_area = 0;     // m²
    float remainder_area = 0;  // m²
    float waste_percent = 0;
    float scale_x = 0;
    float scale_y = 0;
    int32_t repeat_count = 0;
    bool transposed = false;
    const plane* sheet = nullptr;  // null when there is no map
};

// One cutting map: the layout of one sheet with its placed details and free
// areas, and the number of sheets cut to it.
class TKZMap {
public:
    using Position = std::optional<RegionList::iterator>;

    RegionList details;     // placed details, in placement order
    RegionList free_areas;  // remainders and waste
    int32_t repeat_count = 0;
    bool drawn = false;
    int32_t sheet_index = 0;
    bool is_holding_area = false;
    plane sheet;
    plane_region marker;
    int32_t* color_mode = nullptr;  // shared: 0 colour, 1 monochrome
    ViewOptions* view_options = nullptr;
    ColorOptions* color_options = nullptr;
    OptimOptions* optim_options = nullptr;
    DrawRect draw_rect;
    bool transposed = false;
    std::vector<TKZVisibilityInfo> visibility;
    Position cur_detail;
    Position cur_free;
    Position selected;

    TKZMap();
    TKZMap(int32_t sheet_index, bool is_holding_area);
    // A copy takes the regions, counts, sheet, marker, shared pointers and
    // drawing rectangle; it starts with no visibility entries and no positions.
    TKZMap(const TKZMap& other);
    TKZMap& operator=(const TKZMap& other);
    virtual ~TKZMap();

    // Virtual operations, in their fixed order.
    // 1. Draws the map into its draw_rect on the canvas.
    virtual void Draw(Canvas& canvas);
    // 2. Removes the detail at the position and returns it; the map keeps a
    //    free area in its place unless it is a holding area.
    virtual plane_region RemoveRegion(RegionList::iterator position);
    // 3. Places a region at a pointer position (pixels relative to draw_rect).
    virtual bool PlaceRegion(const plane_region& region, int32_t px, int32_t py);
    // 4. The drawing scale of the own sheet; decides transposition first.
    virtual void GetScale(double& sx, double& sy);
    // 5. The drawing scale of a given sheet size in draw_rect.
    virtual void ComputeScale(int32_t sheet_width, int32_t sheet_height, double& sx, double& sy);

    void SetColors(ColorOptions* colors, int32_t* mode);
    void SetOptimOptions(OptimOptions* options);
    void SetViewOptions(ViewOptions* options);
    void SetDrawRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Copies the sheet record; a count of 0 becomes 1.
    void SetSheet(const plane& source);
    // Gives the map and every region of both lists the number.
    void SetMapNumber(int32_t number);

    // True when every detail and every free area of this map has a region
    // with the same rectangle in the other map (one direction only).
    bool SameLayout(const TKZMap& other) const;

    // Whether some sheet cut to the map holds other details than the first
    // one: equal parts of different details in the same places.
    bool SheetsDiffer() const;
    // Splits the later sheets off a map cut on several: the map keeps its
    // first sheet alone, and the map returned has the others, each part
    // credited as on the second sheet and its sheet credits following.
    TKZMap SplitOffLaterSheets();

    float DetailArea() const;     // m²
    float RemainderArea() const;  // m²
    float CutLength() const;      // m
    int32_t RemainderCount() const;
    TKZMapStatistics Statistics();
    // The short one-line statistics text; when lines is given, the long lines
    // are appended to it. Both are empty unless the map has details and free areas.
    std::string StatisticsText(std::vector<std::string>* lines = nullptr) const;
    // The caption shown under the map.
    std::string Title() const;

    // Visibility bookkeeping of the labels.
    bool LabelInFull(int32_t good_id, int32_t detail_id) const;
    void RecordVisibility(int32_t good_id, int32_t detail_id, bool label_again);
    void ClearVisibility();

    // Free-area upkeep after manual edits.
    void ClassifyWaste();
    // Joins the first free area that lies one kerf to the right of (below)
    // the given one, with its top (left) edge and its height (width) within a
    // kerf; the joined area takes the larger cross size. A join whose area
    // would reach off the sheet or over a detail or another free area is not
    // made. True when a neighbour was joined.
    bool JoinRight(RegionList::iterator area);
    bool JoinDown(RegionList::iterator area);
    void Normalize();

    // Hand editing.
    // True when a free area lies under the pointer (pixels relative to
    // draw_rect) and is at least as long and as wide as the region.
    bool CanPlace(const plane_region& region, int32_t px, int32_t py);
    // Saw cuts through the free areas beside a detail: every free area of
    // the cut group that starts at or after `start_x` (`start_y`) and that the
    // line crosses is split in two along it. The kerf lies just before the
    // line (above, left of it) when `kerf_before` is set, else just after it;
    // a part the kerf leaves no room for is not made. Returns the number of
    // areas split.
    int32_t CutThroughHorizontal(bool kerf_before, int32_t start_x, int32_t line_y,
                                 int32_t cut_group);
    int32_t CutThroughVertical(bool kerf_before, int32_t start_y, int32_t line_x,
                               int32_t cut_group);
    // The outline of a carried region at a pixel rectangle relative to
    // draw_rect, 3 pixels wide and inverted, so that drawing it again erases it.
    void DrawGhost(const CanvasRect& rect, Canvas& canvas) const;
    // The region drawn highlighted from now on; none clears it.
    void Highlight(Position region) { selected = region; }

    // A pointer position relative to draw_rect in sheet millimetres, with the
    // axes swapped back when the map is drawn transposed.
    void PointToSheet(int32_t px, int32_t py, int32_t& x, int32_t& y);
    // The first detail or free area in list order containing the sheet point.
    RegionList::iterator DetailAt(int32_t x, int32_t y);
    RegionList::iterator FreeAreaAt(int32_t x, int32_t y);

protected:
    int32_t Kerf() const { return optim_options ? optim_options->kerf : 0; }
    int32_t MinRemainder() const { return optim_options ? optim_options->min_remainder : 0; }

private:
    // One axis of a region: its position and its extent along it.
    struct Axis {
        int32_t plane_region::*pos;
        int32_t plane_region::*size;
    };
    static constexpr Axis kAlongX{&plane_region::x, &plane_region::width};
    static constexpr Axis kAlongY{&plane_region::y, &plane_region::height};

    void CopyFrom(const TKZMap& other);
    // A join across a kerf along `gap`, with `cross` matched within a kerf.
    bool Join(RegionList::iterator area, Axis gap, Axis cross);
    // Splits the areas of the group from `start` on along `along` that the
    // line crosses on `across`.
    int32_t CutThrough(bool kerf_before, int32_t start, int32_t line, int32_t cut_group,
                       Axis across, Axis along);
    // Whether a free area of this size may replace `a` and `b`: on the sheet,
    // over no detail and no other free area.
    bool JoinedAreaFits(const plane_region& joined, RegionList::const_iterator a,
                        RegionList::const_iterator b) const;
};

}  // namespace Vardel
