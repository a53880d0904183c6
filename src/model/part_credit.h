#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vardel {

struct plane_region;

// Whose piece a placed part is: the detail of the cutting list it was cut
// for (its order, good and number, its names), the colours it is drawn in,
// and whether it lies turned against the length and width the detail was
// ordered with.
struct PartCredit {
    int32_t order_id = 0;
    int32_t good_id = 0;
    int32_t good_no = 0;
    int32_t detail_id = 0;
    int32_t region_id = 0;
    std::string name;
    std::string good_name;
    int32_t color = 0;
    int32_t order_color = 0;
    bool is_rotatable = true;
    bool turned = false;
};

// The credit a part carries in its own fields.
PartCredit CreditOf(const plane_region& part);
// Gives the part the credit's detail; its place and size stay.
void GiveCredit(plane_region& part, const PartCredit& credit);

// Whether two credits name the same detail the same way round. Colours do
// not count: they only follow the detail.
bool SameDetail(const PartCredit& a, const PartCredit& b);

// The credit of a part on sheet `sheet` (0 is the first) of those cut to its
// map: the part's own detail unless its sheet credits say otherwise.
PartCredit CreditOnSheet(const plane_region& part, int32_t sheet);

// Drops the sheet credits of a part when every sheet holds its own detail.
void TrimSheetCredits(plane_region& part);

// A detail's length and width as it was ordered: the part's size, turned
// back when the part lies turned.
struct OrderedSize {
    int32_t length = 0;
    int32_t width = 0;
};
OrderedSize OrderedSizeOf(const plane_region& part, bool turned);

// The numbers of sheets of a map as a shop reads them: the sheets (0 is the
// first) in increasing order become "лист 2", "листы 1–3" or "листы 1, 3–4".
std::string SheetsText(const std::vector<int32_t>& sheets);

}  // namespace Vardel
