/*
 * Counts a map's detail pieces sheet by sheet and packs them into MapDetailCount rows. Tallies are
 * gathered first, one per credit SameDetail tells apart, each with a piece total per sheet; every
 * tally then yields one row per distinct nonzero total.
 */
#include "map_detail_counts.h"

#include <algorithm>
#include <map>

namespace Vardel {

namespace {

// Pieces of one detail (one way round) on each sheet.
struct Tally {
    PartCredit credit;
    int32_t length = 0;
    int32_t width = 0;
    std::vector<int32_t> per_sheet;
};

Tally& TallyOf(std::vector<Tally>& tallies, const PartCredit& credit, const plane_region& part,
               std::size_t sheets) {
    // Linear search, so tallies keep the order their credits first appear in.
    for (Tally& t : tallies) {
        if (SameDetail(t.credit, credit)) {
            return t;
        }
    }
    const OrderedSize size = OrderedSizeOf(part, credit.turned);
    tallies.push_back({credit, size.length, size.width, std::vector<int32_t>(sheets, 0)});
    return tallies.back();
}

}  // namespace

std::vector<MapDetailCount> CountDetailsBySheet(const TKZMap& map) {
    // A map whose sheets are all alike is counted once for all of them.
    const bool differ = map.SheetsDiffer();
    // Differing sheets with repeat_count 3 give three slots, and a repeat_count of 0 still gives
    // one; alike sheets always use a single slot.
    const auto sheets = static_cast<std::size_t>(differ ? std::max(map.repeat_count, 1) : 1);
    std::vector<Tally> tallies;
    for (const plane_region& part : map.details) {
        for (std::size_t s = 0; s < sheets; ++s) {
            const PartCredit credit = CreditOnSheet(part, static_cast<int32_t>(s));
            TallyOf(tallies, credit, part, sheets).per_sheet[s] += part.cnt;
        }
    }

    std::vector<MapDetailCount> counts;
    for (const Tally& t : tallies) {
        // Sheets with equally many pieces go together, in order of their first sheet.
        std::map<int32_t, std::size_t> row_of_count;
        const std::size_t first_row = counts.size();
        for (std::size_t s = 0; s < sheets; ++s) {
            const int32_t pieces = t.per_sheet[s];
            if (pieces == 0) {
                continue;
            }
            auto found = row_of_count.find(pieces);
            if (found == row_of_count.end()) {
                // For example, per_sheet {2,0,2,3} gives a row of 2 pieces for sheets 0 and 2,
                // then one of 3 for sheet 3; sheet 1 gets no row.
                found = row_of_count.emplace(pieces, counts.size()).first;
                counts.push_back({t.credit, t.length, t.width, pieces, false, {}});
            }
            counts[found->second].sheets.push_back(static_cast<int32_t>(s));
        }
        for (std::size_t row = first_row; row < counts.size(); ++row) {
            // Only this tally's rows are checked: a row naming every sheet, or any row when sheets
            // are alike, drops its list for all_sheets.
            if (!differ || counts[row].sheets.size() == sheets) {
                counts[row].all_sheets = true;
                counts[row].sheets.clear();
            }
        }
    }
    return counts;
}

}  // namespace Vardel
