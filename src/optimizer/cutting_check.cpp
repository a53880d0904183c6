/*
 * Verifies a finished cutting result from its maps alone. CuttingProblem walks each map and checks
 * the following: the repeat count; each part's size, orientation and turning against its ordered
 * detail; that parts and free areas lie inside the trimmed sheet a kerf apart; and that
 * GuillotineStages can free the parts within the stage limit. It then checks, per detail, that
 * placed plus left pieces equal the ordered ones. Stages searches recursively, alternating the cut
 * direction, and either passes a piece on or splits it at the lines no grown box crosses. The
 * first fault found is returned as text.
 */
#include "cutting_check.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "free_region_ops.h"
#include "separable_runs.h"

namespace Vardel {

namespace {

// Rectangles grown by one kerf to the right and below: grown rectangles that
// do not overlap are a kerf apart, and a cut between them is a line.
struct Box {
    // Extents are in 64 bits so that position plus size plus kerf cannot overflow.
    int64_t x0, y0, x1, y1;
};

// Example: a 100x50 part at 0,0 with kerf 4 becomes the box 0..104 by 0..54.
Box Grown(const plane_region& r, int32_t kerf) {
    return Box{r.x, r.y, int64_t{r.x} + r.width + kerf, int64_t{r.y} + r.height + kerf};
}

bool Overlap(const Box& a, const Box& b) {
    // Comparisons are strict, so boxes that only touch do not overlap. Two parts exactly a kerf
    // apart therefore pass.
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Marks a branch that ran out of budget without freeing its boxes. Callers only compare it or add
// small stage counts to it.
constexpr int32_t kNever = 1 << 20;

// The fewest stages that free the boxes from the piece when the first stage
// cuts across x (lines along y) or across y, within `budget` stages.
int32_t Stages(std::vector<Box> boxes, const Box& piece, bool across_x, int32_t kerf,
               int32_t machine_length, int32_t budget) {
    if (boxes.empty()) {
        return 0;
    }
    // A single box that fills the piece exactly is already free and needs no further stage.
    if (boxes.size() == 1 && boxes[0].x0 == piece.x0 && boxes[0].y0 == piece.y0 &&
        boxes[0].x1 == piece.x1 && boxes[0].y1 == piece.y1) {
        return 0;
    }
    // This test comes after the two zero-stage cases, so an already free piece succeeds even with
    // no budget left.
    if (budget <= 0) {
        return kNever;
    }
    // This stage makes no cut on the piece and leaves it to the next one.
    int32_t best = 1 + Stages(boxes, piece, !across_x, kerf, machine_length, budget - 1);

    // Or it cuts at every line no box crosses.
    const int64_t cut_length = (across_x ? piece.y1 - piece.y0 : piece.x1 - piece.x0) - kerf;
    // With a machine length of 0, or a cut longer than the machine allows, only the pass-through
    // result remains.
    if (machine_length <= 0 || cut_length > machine_length) {
        return best;
    }
    const auto low = [&](const Box& b) { return across_x ? b.x0 : b.y0; };
    const auto high = [&](const Box& b) { return across_x ? b.x1 : b.y1; };
    // Sorting by the low edge comes before SeparableRuns, whose strips are index ranges into this
    // sorted order.
    std::sort(boxes.begin(), boxes.end(),
              [&](const Box& a, const Box& b) { return low(a) < low(b); });
    const auto strips = SeparableRuns(boxes, low, high);  // [begin, end) of boxes
    const int64_t piece_low = across_x ? piece.x0 : piece.y0;
    const int64_t piece_high = across_x ? piece.x1 : piece.y1;
    // A single strip reaching from the piece's low edge to its high edge leaves nothing to split.
    if (strips.size() == 1) {
        int64_t strip_high = 0;
        for (const Box& b : boxes) {
            strip_high = std::max(strip_high, high(b));
        }
        if (low(boxes[0]) == piece_low && strip_high == piece_high) {
            return best;  // no line to cut at
        }
    }
    // All strips are cut in the same later stages, so this stage costs 1 plus the deepest strip.
    int32_t worst = 0;
    for (const auto& [begin, end] : strips) {
        std::vector<Box> inside(boxes.begin() + static_cast<std::ptrdiff_t>(begin),
                                boxes.begin() + static_cast<std::ptrdiff_t>(end));
        // Each strip keeps the piece's extent across the cut and narrows along it to the span of
        // its boxes.
        Box strip = piece;
        int64_t from = low(inside[0]);
        int64_t to = 0;
        for (const Box& b : inside) {
            to = std::max(to, high(b));
        }
        (across_x ? strip.x0 : strip.y0) = from;
        (across_x ? strip.x1 : strip.y1) = to;
        // The budget is tightened so a strip search stops once it cannot beat the pass-through
        // result. For example, best 3 gives each strip a budget of at most 1.
        worst = std::max(worst, Stages(std::move(inside), strip, !across_x, kerf, machine_length,
                                       std::min(budget, best - 1) - 1));
        // Once one strip needs as many stages as best, cutting here cannot win, so the remaining
        // strips are skipped.
        if (1 + worst >= best) {
            return best;
        }
    }
    return std::min(best, 1 + worst);
}

std::string RectText(const plane_region& r) {
    return std::to_string(r.width) + "x" + std::to_string(r.height) + " at " + std::to_string(r.x) +
           "," + std::to_string(r.y);
}

// Zero-size rectangles fail. The 64-bit sums keep the far edges from overflowing.
bool Within(const plane_region& r, const plane_region& area) {
    return r.width > 0 && r.height > 0 && r.x >= area.x && r.y >= area.y &&
           int64_t{r.x} + r.width <= int64_t{area.x} + area.width &&
           int64_t{r.y} + r.height <= int64_t{area.y} + area.height;
}

}  // namespace

// Both first directions are tried with the same budget and the better one is kept. The result is
// capped at limit + 1, so kNever never reaches the caller.
int32_t GuillotineStages(const std::vector<plane_region>& parts, const plane_region& usable,
                         int32_t kerf, int32_t machine_length, int32_t limit) {
    std::vector<Box> boxes;
    for (const plane_region& p : parts) {
        boxes.push_back(Grown(p, kerf));
    }
    // The usable area is grown by the kerf too, so a part flush with its far edge still fits
    // inside the grown piece.
    const Box piece = Grown(usable, kerf);
    const int32_t across_x = Stages(boxes, piece, true, kerf, machine_length, limit);
    const int32_t across_y = Stages(boxes, piece, false, kerf, machine_length, limit);
    return std::min(std::min(across_x, across_y), limit + 1);
}

std::string CuttingProblem(const std::vector<TKZMap>& maps, const SMaterialData& material,
                           const CuttingRules& rules, const RegionList& ordered,
                           const RegionList& left) {
    using Key = std::tuple<int32_t, int32_t, int32_t>;  // detail_id, good_id, order_id
    const auto key_of = [](const auto& d) { return Key{d.detail_id, d.good_id, d.order_id}; };
    std::map<Key, const plane_region*> detail_of;
    std::map<Key, int64_t> balance;  // placed + left - ordered
    // Ordered entries sharing a key all subtract from the balance, but detail_of keeps only the
    // first one for the size checks.
    for (const plane_region& d : ordered) {
        detail_of.emplace(key_of(d), &d);
        balance[key_of(d)] -= d.cnt;
    }
    for (const plane_region& d : left) {
        balance[key_of(d)] += d.cnt;
    }
    for (std::size_t m = 0; m < maps.size(); ++m) {
        const TKZMap& map = maps[m];
        const std::string where = "map " + std::to_string(m) + ": ";
        if (map.repeat_count < 1) {
            return where + "repeat count below 1";
        }
        // The full sheet is trimmed to its usable area before any containment test.
        plane_region usable(0, map.sheet.width, map.sheet.height, 1);
        TrimRegion(usable, material);
        std::vector<const plane_region*> all;
        for (const plane_region& p : map.details) {
            all.push_back(&p);
            // Sheet credits, when present, must give one entry per repeated sheet; for example, 3
            // credits for a map cut 3 times.
            if (!p.sheet_credits.empty() &&
                p.sheet_credits.size() != static_cast<std::size_t>(map.repeat_count)) {
                return where + "part " + RectText(p) + " is credited on " +
                       std::to_string(p.sheet_credits.size()) + " of " +
                       std::to_string(map.repeat_count) + " sheets";
            }
            // Every sheet cut to the map pays for the part with a piece of
            // the detail it is credited to there.
            const int32_t sheets = p.sheet_credits.empty() ? 1 : map.repeat_count;
            for (int32_t sheet = 0; sheet < sheets; ++sheet) {
                const PartCredit credit = CreditOnSheet(p, sheet);
                const auto d = detail_of.find(key_of(credit));
                if (d == detail_of.end()) {
                    return where + "part " + RectText(p) + " of no detail ordered";
                }
                // Without per-sheet credits, the single pass stands for all sheets and adds
                // repeat_count pieces. With credits, each sheet adds 1.
                balance[key_of(credit)] += p.sheet_credits.empty() ? map.repeat_count : 1;
                const plane_region& detail = *d->second;
                const bool upright = p.width == detail.width && p.height == detail.height;
                const bool turned = p.width == detail.height && p.height == detail.width;
                // Any detail may turn on a sheet without texture; on a textured sheet only
                // rotatable ones may.
                const bool may_turn = detail.is_rotatable || !map.sheet.has_texture;
                if (!upright && !(turned && may_turn)) {
                    return where + "part " + RectText(p) + " is not its detail " +
                           std::to_string(detail.width) + "x" + std::to_string(detail.height) +
                           (turned ? " (turned, which it may not be)" : "");
                }
                // A square part counts as both upright and turned, so it must not be marked
                // turned.
                if (credit.turned == upright) {
                    return where + "part " + RectText(p) +
                           (upright ? " lies as ordered but is marked turned"
                                    : " lies turned but is not marked so");
                }
            }
        }
        for (const plane_region& f : map.free_areas) {
            all.push_back(&f);
        }
        // Every pair of parts and free areas is compared once, and the first pair closer than the
        // kerf is reported.
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (!Within(*all[i], usable)) {
                return where + RectText(*all[i]) + " outside the trimmed sheet " + RectText(usable);
            }
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                if (Overlap(Grown(*all[i], rules.kerf), Grown(*all[j], rules.kerf))) {
                    return where + RectText(*all[i]) + " and " + RectText(*all[j]) +
                           " closer than the kerf " + std::to_string(rules.kerf);
                }
            }
        }
        const std::vector<plane_region> parts(map.details.begin(), map.details.end());
        const int32_t stages =
            GuillotineStages(parts, usable, rules.kerf, rules.machine_length, rules.stage_limit);
        // GuillotineStages returns limit + 1 when the parts cannot be freed within the limit, so
        // that case lands here.
        if (stages > rules.stage_limit) {
            return where + "the parts need more than " + std::to_string(rules.stage_limit) +
                   " guillotine stages within the machine length";
        }
    }
    // std::map walks keys in order, so the fault reported is the one with the smallest detail,
    // good and order ids. A negative difference means fewer pieces placed and left than ordered.
    for (const auto& [key, difference] : balance) {
        if (difference != 0) {
            const auto& [detail_id, good_id, order_id] = key;
            return "detail " + std::to_string(detail_id) + " of good " + std::to_string(good_id) +
                   (order_id != 0 ? " of order " + std::to_string(order_id) : "") + ": " +
                   std::to_string(difference) + " pieces more placed and left than ordered";
        }
    }
    return {};
}

}  // namespace Vardel
