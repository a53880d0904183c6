/*
 * Builds the region in which a detail enters a cutting job. It sits at the sheet origin on sheet 0
 * and copies the detail's sizes, count and flags. It takes a random colour and its order's colour.
 */
#include "detail_region.h"

#include "colors.h"

namespace Vardel {

plane_region MakeDetailRegion(const DSDetail& detail) {
    plane_region region;
    region.x = 0;
    region.y = 0;
    region.width = detail.width;
    region.height = detail.height;
    region.cnt = detail.cnt;
    region.to_process = detail.to_process;
    region.is_rotatable = detail.is_rotatable;
    region.kind = region_detail;
    region.color = RandomDetailColor();
    region.order_color = OrderColor(detail.order_id);
    region.name = detail.name;
    region.good_name = detail.good_name;
    region.good_no = detail.good_no;
    // Both region_id and detail_id take the detail id, so every region made here for one detail
    // shares its region_id.
    region.region_id = detail.detail_id;
    region.detail_id = detail.detail_id;
    region.good_id = detail.good_id;
    region.order_id = detail.order_id;
    region.sheet_index = 0;
    return region;
}

}  // namespace Vardel
