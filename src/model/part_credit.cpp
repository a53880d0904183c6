/*
 * Moves a placed part's detail identity between its fields and PartCredit values, compares
 * credits, picks the credit for a given sheet and formats sheet numbers for display. CreditOf and
 * GiveCredit copy the same eleven fields, so a credit read from a part and given back leaves the
 * part as it was. TrimSheetCredits uses SameDetail to drop per-sheet credits that add nothing.
 */
#include "part_credit.h"

#include <algorithm>

#include "plane_region.h"

namespace Vardel {

PartCredit CreditOf(const plane_region& part) {
    PartCredit c;
    c.order_id = part.order_id;
    c.good_id = part.good_id;
    c.good_no = part.good_no;
    c.detail_id = part.detail_id;
    c.region_id = part.region_id;
    c.name = part.name;
    c.good_name = part.good_name;
    c.color = part.color;
    c.order_color = part.order_color;
    c.is_rotatable = part.is_rotatable;
    c.turned = part.turned;
    return c;
}

void GiveCredit(plane_region& part, const PartCredit& credit) {
    part.order_id = credit.order_id;
    part.good_id = credit.good_id;
    part.good_no = credit.good_no;
    part.detail_id = credit.detail_id;
    part.region_id = credit.region_id;
    part.name = credit.name;
    part.good_name = credit.good_name;
    part.color = credit.color;
    part.order_color = credit.order_color;
    part.is_rotatable = credit.is_rotatable;
    part.turned = credit.turned;
}

bool SameDetail(const PartCredit& a, const PartCredit& b) {
    // region_id, both colours and is_rotatable are left out of the comparison.
    return a.order_id == b.order_id && a.good_id == b.good_id && a.good_no == b.good_no &&
           a.detail_id == b.detail_id && a.name == b.name && a.good_name == b.good_name &&
           a.turned == b.turned;
}

PartCredit CreditOnSheet(const plane_region& part, int32_t sheet) {
    // Sheet 0, a negative sheet and any sheet past the stored credits all yield the part's own
    // fields.
    if (sheet > 0 && static_cast<std::size_t>(sheet) < part.sheet_credits.size()) {
        return part.sheet_credits[static_cast<std::size_t>(sheet)];
    }
    return CreditOf(part);
}

void TrimSheetCredits(plane_region& part) {
    const PartCredit own = CreditOf(part);
    // An empty list also passes all_of and simply stays empty.
    if (std::all_of(part.sheet_credits.begin(), part.sheet_credits.end(),
                    [&](const PartCredit& c) { return SameDetail(c, own); })) {
        part.sheet_credits.clear();
    }
}

OrderedSize OrderedSizeOf(const plane_region& part, bool turned) {
    return turned ? OrderedSize{part.height, part.width} : OrderedSize{part.width, part.height};
}

std::string SheetsText(const std::vector<int32_t>& sheets) {
    std::string ranges;
    for (std::size_t i = 0; i < sheets.size();) {
        std::size_t last = i;
        // Extends the run while the numbers are consecutive. Example: {0, 1, 2, 4} gives runs 0–2
        // and 4, shown one-based as "листы 1–3, 5".
        while (last + 1 < sheets.size() && sheets[last + 1] == sheets[last] + 1) {
            ++last;
        }
        if (!ranges.empty()) {
            ranges += ", ";
        }
        ranges += std::to_string(sheets[i] + 1);
        if (last > i) {
            ranges += "–" + std::to_string(sheets[last] + 1);
        }
        i = last + 1;
    }
    // An empty vector gives the plural word followed by nothing.
    return (sheets.size() == 1 ? "лист " : "листы ") + ranges;
}

}  // namespace Vardel
