#include "deep_instance.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace Vardel::deep {

int32_t SearchKerf(int32_t kerf, int32_t longest_side) {
    return static_cast<int32_t>(std::min<int64_t>(kerf, int64_t{longest_side} + 1));
}

bool TechKept(int32_t part_grown, int32_t rest, const CutRules& rules) {
    const int32_t part = part_grown - rules.kerf;
    return rest == 0 || part >= rules.tech_size || rest >= rules.tech_size;
}

bool CutFits(int32_t grown_extent, const CutRules& rules) {
    return int64_t{grown_extent} - rules.kerf <= rules.machine_length && rules.machine_length > 0;
}

PlacementRests RestsOf(const LeftoverInfo& l, int32_t width, int32_t height, bool first_along_x) {
    const int32_t e1 = first_along_x ? width : height;
    const int32_t room1 = first_along_x ? l.width : l.height;
    const int32_t e2 = first_along_x ? height : width;
    const int32_t room2 = first_along_x ? l.height : l.width;
    return PlacementRests{int64_t{room1 - e1} * room2, int64_t{room2 - e2} * e1};
}

bool PlacementAllowed(const LeftoverInfo& l, int32_t width, int32_t height, bool first_along_x,
                      const CutRules& rules) {
    if (width > l.width || height > l.height) {
        return false;
    }
    const int32_t e1 = first_along_x ? width : height;
    const int32_t room1 = first_along_x ? l.width : l.height;
    const int32_t e2 = first_along_x ? height : width;
    const int32_t room2 = first_along_x ? l.height : l.width;
    const int32_t rest1 = room1 - e1;
    const int32_t rest2 = room2 - e2;
    if (!TechKept(e1, rest1, rules) || !TechKept(e2, rest2, rules)) {
        return false;
    }
    int32_t depth = l.depth;
    if (l.is_root) {
        if (rest1 == 0) {
            // A part covering the whole sheet needs no cut; one covering it
            // along the first cut is the other order's placement.
            return rest2 == 0;
        }
        // The root becomes a cut node with the part's slot beside a leftover.
        if (!CutFits(room2, rules)) {
            return false;
        }
        ++depth;
    } else if (l.parent_along_x != first_along_x) {
        // The leftover becomes a cut node of its own: worth it only when the
        // part leaves room both ways (otherwise the parent's order does it
        // one stage higher).
        if (rest1 == 0 || rest2 == 0 || !CutFits(room2, rules)) {
            return false;
        }
        ++depth;
    }
    if (rest2 > 0) {
        // The slot is cut the other way to free the part.
        if (!CutFits(e1, rules)) {
            return false;
        }
        ++depth;
    }
    return depth <= rules.stage_limit;
}

bool WideningAllowed(const LeftoverInfo& l, int32_t width, int32_t height, const CutRules& rules,
                     int32_t& delta) {
    if (l.widen_room == 0 || l.depth + 1 > rules.stage_limit) {
        // The parts of the parent go one stage deeper when it widens.
        return false;
    }
    const bool grow_x = !l.parent_along_x;
    const int32_t need = grow_x ? width : height;  // across the parent's cuts
    const int32_t have = grow_x ? l.width : l.height;
    const int32_t along = grow_x ? height : width;  // along the parent's order
    const int32_t room = grow_x ? l.height : l.width;
    if (need <= have || need - have > l.widen_room || along > room) {
        return false;
    }
    // The parent's own cuts grow to the part's size; the part's slot is cut
    // off along the parent's order, and nothing is left beside it the other way.
    if (!CutFits(need, rules) || !TechKept(along, room - along, rules)) {
        return false;
    }
    delta = need - have;
    return true;
}

bool WideningKeepsTech(int32_t narrowest, int32_t delta, const CutRules& rules) {
    return narrowest == INT32_MAX || TechKept(narrowest, delta, rules);
}

bool FitsEmptySheet(const Instance& instance, int32_t type, int32_t kind) {
    const SheetKind& k = instance.kinds[kind];
    LeftoverInfo root;
    root.width = k.width;
    root.height = k.height;
    root.is_root = true;
    const PieceType& t = instance.types[type];
    const bool turn = instance.MayTurn(type, kind);
    for (const bool turned : {false, true}) {
        if (turned && !turn) {
            continue;
        }
        const int32_t w = turned ? t.height : t.width;
        const int32_t h = turned ? t.width : t.height;
        for (const bool first : {true, false}) {
            if (PlacementAllowed(root, w, h, first, instance.rules)) {
                return true;
            }
        }
    }
    return false;
}

int64_t OneDimensionalBound(std::vector<std::pair<int32_t, int64_t>> sizes, int32_t capacity) {
    if (capacity <= 0 || sizes.empty()) {
        return 0;
    }
    std::sort(sizes.begin(), sizes.end());
    int64_t total = 0;
    for (const auto& [size, count] : sizes) {
        total += int64_t{size} * count;
    }
    int64_t best = (total + capacity - 1) / capacity;
    // Thresholds: 0 and every size up to half the capacity.
    std::vector<int32_t> thresholds{0};
    for (const auto& [size, count] : sizes) {
        if (int64_t{size} * 2 <= capacity) {
            thresholds.push_back(size);
        }
    }
    for (const int32_t alpha : thresholds) {
        int64_t j1 = 0;
        int64_t j2 = 0;
        int64_t j2_sum = 0;
        int64_t j3_sum = 0;
        for (const auto& [size, count] : sizes) {
            if (size > capacity - alpha) {
                j1 += count;
            } else if (int64_t{size} * 2 > capacity) {
                j2 += count;
                j2_sum += int64_t{size} * count;
            } else if (size >= alpha) {
                j3_sum += int64_t{size} * count;
            }
        }
        const int64_t spare = j2 * capacity - j2_sum;
        const int64_t extra = std::max<int64_t>(0, (j3_sum - spare + capacity - 1) / capacity);
        best = std::max(best, j1 + j2 + extra);
    }
    return best;
}

int32_t SheetLowerBound(const Instance& instance) {
    int64_t pieces = 0;
    int64_t area = 0;
    for (const PieceType& t : instance.types) {
        pieces += t.count;
        area += t.Area() * t.count;
    }
    if (pieces == 0) {
        return 0;
    }
    // The area bound: the fewest of the largest sheets that cover the area.
    std::vector<std::pair<int64_t, int64_t>> by_area;  // usable area, count
    for (const SheetKind& k : instance.kinds) {
        by_area.emplace_back(int64_t{k.width} * k.height, std::min<int64_t>(k.available, pieces));
    }
    std::sort(by_area.rbegin(), by_area.rend());
    int64_t bound = 0;
    int64_t covered = 0;
    for (const auto& [sheet_area, count] : by_area) {
        if (covered >= area || sheet_area <= 0) {
            break;
        }
        const int64_t needed = std::min(count, (area - covered + sheet_area - 1) / sheet_area);
        bound += needed;
        covered += needed * sheet_area;
    }
    if (covered < area) {
        bound = pieces;  // not even all the sheets hold the area
    }
    const bool one_size =
        std::all_of(instance.kinds.begin(), instance.kinds.end(), [&](const SheetKind& k) {
            return k.width == instance.kinds[0].width && k.height == instance.kinds[0].height;
        });
    if (!one_size || instance.kinds.empty()) {
        return static_cast<int32_t>(std::min<int64_t>(bound, pieces));
    }
    // Two pieces wider than half the sheet in every way they may lie cannot
    // stand side by side, so they are stacked: their heights pack like
    // one-dimensional items. The same holds for the other direction.
    const SheetKind& k = instance.kinds[0];
    const bool any_textured = std::any_of(instance.kinds.begin(), instance.kinds.end(),
                                          [](const SheetKind& s) { return s.textured; });
    for (const bool across_x : {true, false}) {
        const int32_t side = across_x ? k.width : k.height;
        const int32_t cross = across_x ? k.height : k.width;
        std::map<int32_t, int64_t> stacked;
        for (const PieceType& t : instance.types) {
            const bool turn = t.may_turn || !any_textured;
            const int32_t along = across_x ? t.width : t.height;
            const int32_t other = across_x ? t.height : t.width;
            const bool wide = int64_t{along} * 2 > side;
            const bool wide_turned = int64_t{other} * 2 > side;
            if (!wide || (turn && !wide_turned)) {
                continue;
            }
            stacked[turn ? std::min(along, other) : other] += t.count;
        }
        std::vector<std::pair<int32_t, int64_t>> sizes(stacked.begin(), stacked.end());
        bound = std::max(bound, OneDimensionalBound(sizes, cross));
    }
    return static_cast<int32_t>(std::min<int64_t>(bound, pieces));
}

}  // namespace Vardel::deep
