/*
 * Explains in the operator's words why a free area will not join its right or lower neighbour. It
 * scans the other free areas of the map beyond the selected one's far edge. A neighbour that lines
 * up is tried as a joined rectangle; the first that fits ends the search with an empty text.
 * Otherwise the text names why a lined-up neighbour was blocked, or else how the nearest other
 * neighbour fails the gap or edge rule.
 */
#include "join_refusal.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "string_format.h"

namespace Vardel {

namespace {

// One direction of a join: the neighbour lies along `gap`; the edges must
// match along `cross`.
struct JoinAxes {
    // Member pointers let one loop serve both directions: rightwards the gap runs along x and
    // width, and the edges are matched on y and height; downwards the two swap.
    int32_t plane_region::*gap_pos;
    int32_t plane_region::*gap_size;
    int32_t plane_region::*cross_pos;
    int32_t plane_region::*cross_size;
};

constexpr JoinAxes kRightwards{&plane_region::x, &plane_region::width, &plane_region::y,
                               &plane_region::height};
constexpr JoinAxes kDownwards{&plane_region::y, &plane_region::height, &plane_region::x,
                              &plane_region::width};

// Rectangles are half-open, so areas that only touch along an edge do not overlap. A region with
// no width or height never overlaps anything.
bool Overlaps(const plane_region& a, const plane_region& b) {
    if (a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0) {
        return false;
    }
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

std::string Size(const plane_region& r) {
    return Format("%d x %d", r.width, r.height);
}

// Why the joined area may not replace the two: empty when it may.
std::string BlockedJoin(const TKZMap& map, const plane_region& joined, const plane_region& a,
                        const plane_region& b) {
    // The far edges are summed in 64 bits so that a large position plus size cannot wrap before
    // the comparison with the sheet.
    const bool on_sheet = joined.x >= 0 && joined.y >= 0 &&
                          int64_t{joined.x} + joined.width <= map.sheet.width &&
                          int64_t{joined.y} + joined.height <= map.sheet.height;
    if (!on_sheet) {
        return Format("Остатки не соединены: соединенный остаток %s вышел бы за край листа.",
                      Size(joined).c_str());
    }
    const bool over_detail =
        std::any_of(map.details.begin(), map.details.end(),
                    [&](const plane_region& d) { return Overlaps(joined, d); });
    // The two areas being joined are skipped by address, since the joined rectangle covers them by
    // construction.
    const bool over_free = std::any_of(
        map.free_areas.begin(), map.free_areas.end(),
        [&](const plane_region& o) { return &o != &a && &o != &b && Overlaps(joined, o); });
    if (over_detail || over_free) {
        return Format("Остатки не соединены: соединенный остаток %s заходил бы на %s.",
                      Size(joined).c_str(), over_detail ? "деталь" : "другой остаток");
    }
    return {};
}

}  // namespace

std::string JoinRefusal(const TKZMap& map, const plane_region& area, bool rightwards) {
    const JoinAxes& ax = rightwards ? kRightwards : kDownwards;
    const int32_t kerf = map.optim_options != nullptr ? map.optim_options->kerf : 0;
    // Taken wide, so the sum of position and extent cannot overflow.
    const int64_t far_edge = int64_t{area.*ax.gap_pos} + area.*ax.gap_size;

    std::string blocked;
    // The nearest free area beyond the far edge that lies beside the
    // selected one (their extents across overlap).
    const plane_region* nearest = nullptr;
    int64_t nearest_gap = std::numeric_limits<int64_t>::max();
    for (const plane_region& f : map.free_areas) {
        if (&f == &area) {
            continue;
        }
        // A negative gap means the candidate starts before the far edge (it overlaps or lies on
        // the other side), so it is skipped.
        const int64_t gap = int64_t{f.*ax.gap_pos} - far_edge;
        // Beside means the cross extents overlap strictly; an area that only touches the selected
        // one's top or bottom edge does not count.
        const bool beside = f.*ax.cross_pos < int64_t{area.*ax.cross_pos} + area.*ax.cross_size &&
                            area.*ax.cross_pos < int64_t{f.*ax.cross_pos} + f.*ax.cross_size;
        if (gap < 0 || !beside) {
            continue;
        }
        // Example with kerf 4: the selected area has x 0, width 100, y 10, height 200, and the
        // candidate has x 104, y 12, height 198. The gap is 104 − 100 = 4 and both cross
        // differences are at most 4, so it lines up.
        const bool lines_up = gap == kerf &&
                              std::abs(int64_t{f.*ax.cross_pos} - area.*ax.cross_pos) <= kerf &&
                              std::abs(int64_t{f.*ax.cross_size} - area.*ax.cross_size) <= kerf;
        if (lines_up) {
            plane_region joined = area;
            // Continuing the example with a candidate width of 50, the joined width is 100 + 4 +
            // 50 = 154 and its height is max(200, 198) = 200.
            joined.*ax.gap_size =
                static_cast<int32_t>(int64_t{area.*ax.gap_size} + kerf + f.*ax.gap_size);
            joined.*ax.cross_size = std::max(area.*ax.cross_size, f.*ax.cross_size);
            std::string why = BlockedJoin(map, joined, area, f);
            if (why.empty()) {
                return {};
            }
            // A blocked candidate keeps being searched past; when several are blocked, the reason
            // of the last one checked is the one reported.
            blocked = std::move(why);
            continue;
        }
        // Only candidates that do not line up compete for nearest, so the gap and edge messages
        // never describe a lined-up but blocked area.
        if (gap < nearest_gap) {
            nearest_gap = gap;
            nearest = &f;
        }
    }
    // A blocked lined-up neighbour takes precedence over a nearer one that fails the gap or edge
    // rule.
    if (!blocked.empty()) {
        return blocked;
    }
    if (nearest == nullptr) {
        return Format("Остатки не соединены: %s нет другого остатка.",
                      rightwards ? "справа от выделенного остатка" : "под выделенным остатком");
    }
    const char* const side = rightwards ? "справа" : "снизу";
    // A gap other than one kerf is reported with its size in millimetres.
    if (nearest_gap != kerf) {
        return Format(
            "Остатки не соединены: остаток %s (%s) отстоит от выделенного (%s) на %lld мм, а "
            "соединяются только остатки, разделенные одним пропилом (%d мм).",
            side, Size(*nearest).c_str(), Size(area).c_str(), static_cast<long long>(nearest_gap),
            kerf);
    }
    // The gap is right, so the edges must differ by more than a kerf. Example: the neighbour spans
    // y 10 to 90 and the selected area spans 0 to 100; both shifts are 10, so 10 mm is reported.
    const int64_t start_shift = std::abs(int64_t{nearest->*ax.cross_pos} - area.*ax.cross_pos);
    const int64_t end_shift = std::abs(int64_t{nearest->*ax.cross_pos} + nearest->*ax.cross_size -
                                       (int64_t{area.*ax.cross_pos} + area.*ax.cross_size));
    return Format(
        "Остатки не соединены: остаток %s (%s) не совпадает с выделенным (%s) %s: края "
        "расходятся на %lld мм, а допускается не больше ширины пропила (%d мм).",
        side, Size(*nearest).c_str(), Size(area).c_str(),
        rightwards ? "по верхнему и нижнему краю" : "по левому и правому краю",
        static_cast<long long>(std::max(start_shift, end_shift)), kerf);
}

}  // namespace Vardel
