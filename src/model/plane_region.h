#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "part_credit.h"

namespace Vardel {

enum RegionKind : int32_t {
    region_free = 0,    // a free area of the sheet
    region_detail = 1,  // a placed detail
};

// One rectangle on a sheet: a placed detail or a free area. Besides the
// geometry it carries the optimizer's bookkeeping fields, which every copy
// keeps unchanged.
struct plane_region {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 5;
    int32_t height = 5;
    int32_t cut_level = 0;    // guillotine stage
    int32_t cnt = 0;          // detail: pieces still to place; free region: 1
    int32_t initial_cnt = 0;  // detail: the count when the job was built
    bool to_process = true;   // detail: takes part; free region: usable
    bool is_waste = false;
    bool is_rotatable = true;
    bool is_full_sheet = true;  // a free region no cut has touched yet
    bool delete_mark = false;   // remainder marked for deletion
    bool tech_ok_y = false;
    bool tech_ok_x = false;
    int32_t run_x = 0;  // length used up along x against the machine length
    int32_t run_y = 0;
    bool from_row = false;
    int32_t edge_mark = 0;  // > 0: corner label gets "[ОБР]"
    int32_t cut_group = 0;  // first-stage strip the region lies in
    int32_t ref_size = 0;
    bool ref_is_width = false;
    int32_t kind = region_free;  // RegionKind; other values are shown as unknown
    int32_t color = 0;           // 0x00BBGGRR
    int32_t order_color = 0;
    std::string name;
    std::string good_name;
    int32_t good_no = 0;
    int32_t region_id = 0;
    int32_t sheet_index = 0;
    int32_t detail_id = 0;
    int32_t good_id = 0;
    int32_t order_id = 0;  // 0: a part of a catalog good or a single detail
    // A placed part lying with the detail's length across: its width and
    // height are those of the detail exchanged.
    bool turned = false;
    // The details a placed part is cut for on each sheet cut to its map, the
    // first sheet's being the part's own: empty while every sheet holds the
    // part's own detail, else one credit per sheet (see part_credit.h).
    std::vector<PartCredit> sheet_credits;

    plane_region() = default;
    plane_region(int32_t region_id_, int32_t width_, int32_t height_, int32_t cnt_)
        : width(width_), height(height_), cnt(cnt_), region_id(region_id_) {}

    // Same rectangle: equal position and size.
    bool SameRect(const plane_region& other) const {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }

    // A free area worth keeping: not waste and not an untouched whole sheet.
    bool IsRemainder() const { return kind == region_free && !is_waste && !is_full_sheet; }
    bool IsWaste() const { return kind == region_free && is_waste; }
};

using RegionList = std::list<plane_region>;

}  // namespace Vardel
