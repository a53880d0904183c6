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

// Whether the pieces on the maps (each map's parts times its repeat count)
// and the pieces left make the pieces ordered; or the first size where they
// do not. Sizes are counted turned or not: a repeated layout may take its
// pieces from any detail of the right size.
template <typename Ordered>
std::string AccountingProblem(const std::vector<TKZMap>& maps, const RegionList& left,
                              const Ordered& ordered) {
    auto size_of = [](const auto& r) {
        return std::make_pair(std::min(r.width, r.height), std::max(r.width, r.height));
    };
    std::map<std::pair<int32_t, int32_t>, int64_t> pieces;
    for (const auto& map : maps) {
        for (const auto& p : map.details) {
            pieces[size_of(p)] += map.repeat_count;
        }
    }
    for (const auto& d : left) {
        pieces[size_of(d)] += d.cnt;
    }
    for (const auto& d : ordered) {
        pieces[size_of(d)] -= d.cnt;
    }
    for (const auto& [size, difference] : pieces) {
        if (difference != 0) {
            return "size " + std::to_string(size.first) + "x" + std::to_string(size.second) + ": " +
                   std::to_string(difference) + " pieces more placed and left than ordered";
        }
    }
    return {};
}

}  // namespace Vardel::testing
