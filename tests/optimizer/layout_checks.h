#pragma once

// What every cutting result must satisfy, whatever the solver chose: each
// part lies on its sheet inside the edge trims, no two parts of a sheet are
// closer than one kerf (the saw needs it between them), free areas lie on the
// sheet and off the parts, and every piece ordered is either on the maps or
// left over.

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "cutting_map.h"
#include "free_region_ops.h"
#include "material_data.h"
#include "plane_region.h"

namespace Vardel::testing {

inline std::string RectText(const plane_region& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// The first fault of the maps' geometry, or empty.
inline std::string LayoutProblem(const std::vector<TKZMap>& maps, const SMaterialData& material,
                                 int32_t kerf) {
    auto apart = [](const plane_region& a, const plane_region& b, int64_t gap) {
        return int64_t{a.x} + a.width + gap <= b.x || int64_t{b.x} + b.width + gap <= a.x ||
               int64_t{a.y} + a.height + gap <= b.y || int64_t{b.y} + b.height + gap <= a.y;
    };
    auto within = [](const plane_region& r, const plane_region& area) {
        return r.width > 0 && r.height > 0 && r.x >= area.x && r.y >= area.y &&
               int64_t{r.x} + r.width <= int64_t{area.x} + area.width &&
               int64_t{r.y} + r.height <= int64_t{area.y} + area.height;
    };
    for (std::size_t m = 0; m < maps.size(); ++m) {
        const TKZMap& map = maps[m];
        const std::string where = "map " + std::to_string(m) + ": ";
        if (map.repeat_count < 1) {
            return where + "repeat count below 1";
        }
        plane_region sheet(0, map.sheet.width, map.sheet.height, 1);
        plane_region usable = sheet;
        TrimRegion(usable, material);
        for (auto a = map.details.begin(); a != map.details.end(); ++a) {
            if (!within(*a, usable)) {
                return where + "part " + RectText(*a) + " outside the trimmed sheet " +
                       RectText(usable);
            }
            for (auto b = std::next(a); b != map.details.end(); ++b) {
                if (!apart(*a, *b, kerf)) {
                    return where + "parts " + RectText(*a) + " and " + RectText(*b) +
                           " closer than the kerf " + std::to_string(kerf);
                }
            }
            for (const auto& f : map.free_areas) {
                if (!apart(*a, f, 0)) {
                    return where + "part " + RectText(*a) + " overlaps free area " + RectText(f);
                }
            }
        }
        for (const auto& f : map.free_areas) {
            if (!within(f, sheet)) {
                return where + "free area " + RectText(f) + " off the sheet";
            }
        }
    }
    return {};
}

// Whether the pieces on the maps and the pieces left make the pieces
// ordered, detail by detail; or the first detail where they do not. A part
// counts for the detail it is credited to on each sheet cut to its map (a
// repeated layout may take its pieces from any detail of the right size, and
// its parts then name those), and it lies turned against that detail exactly
// when it says so.
template <typename Ordered>
std::string AccountingProblem(const std::vector<TKZMap>& maps, const RegionList& left,
                              const Ordered& ordered) {
    using Key = std::tuple<int32_t, int32_t, int32_t>;  // detail, good, order
    const auto key_of = [](const auto& d) { return Key{d.detail_id, d.good_id, d.order_id}; };
    // Details that do not tell themselves apart (job files without numbers)
    // are counted together, each of their sizes a size of theirs.
    std::map<Key, std::vector<std::pair<int32_t, int32_t>>> sizes_of;  // as ordered
    std::map<Key, int64_t> pieces;
    for (const auto& d : ordered) {
        sizes_of[key_of(d)].emplace_back(d.width, d.height);
        pieces[key_of(d)] -= d.cnt;
    }
    for (const auto& d : left) {
        pieces[key_of(d)] += d.cnt;
    }
    for (const auto& map : maps) {
        for (const auto& p : map.details) {
            const int32_t sheets = p.sheet_credits.empty() ? 1 : map.repeat_count;
            for (int32_t sheet = 0; sheet < sheets; ++sheet) {
                const PartCredit credit = CreditOnSheet(p, sheet);
                pieces[key_of(credit)] += p.sheet_credits.empty() ? map.repeat_count : 1;
                const auto sizes = sizes_of.find(key_of(credit));
                const auto is = [&](int32_t width, int32_t height) {
                    return sizes != sizes_of.end() &&
                           std::find(sizes->second.begin(), sizes->second.end(),
                                     std::make_pair(width, height)) != sizes->second.end();
                };
                const bool upright = is(p.width, p.height);
                const bool turned = is(p.height, p.width) && p.width != p.height;
                if (!(upright && !credit.turned) && !(turned && credit.turned)) {
                    return "part " + RectText(p) + " is not " + (credit.turned ? "turned " : "") +
                           "detail " + std::to_string(credit.detail_id) + " of good " +
                           std::to_string(credit.good_id);
                }
            }
        }
    }
    for (const auto& [key, difference] : pieces) {
        if (difference != 0) {
            return "detail " + std::to_string(std::get<0>(key)) + " of good " +
                   std::to_string(std::get<1>(key)) + ": " + std::to_string(difference) +
                   " pieces more placed and left than ordered";
        }
    }
    return {};
}

}  // namespace Vardel::testing
