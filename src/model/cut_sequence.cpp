/*
 * Plans the guillotine saw cuts that free every part and remainder of a cutting map.
 * MapCutSequence gathers the map's parts and free areas and checks that they lie on the sheet.
 * Trim then makes the edge trims at stage 0, and a Planner is run twice, starting across each
 * axis. Planner::Cut groups a piece's items into runs that no cut across the axis can part, and
 * plans a cut before and after each run. It then recurses into each run at the next stage along
 * the other axis. The attempt that succeeds, with fewer stages and then fewer cuts, is taken.
 */
#include "cut_sequence.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "separable_runs.h"
#include "string_format.h"

namespace Vardel {

namespace {

// A rectangle of the map: a part, a remainder or waste.
struct Item {
    int64_t x0 = 0;
    int64_t y0 = 0;
    int64_t x1 = 0;
    int64_t y1 = 0;
    CutPiece::Kind kind = CutPiece::Kind::waste;
    // The index of the part in map.details, in ItemsOf's order; -1 for free areas.
    int32_t part = -1;
};

// A piece of the sheet being cut; its sides are clean edges.
struct Piece {
    int64_t x0 = 0;
    int64_t y0 = 0;
    int64_t x1 = 0;
    int64_t y1 = 0;
};

// Only parts and remainders make a piece need cutting or give a run a name; waste does not.
bool Counts(const Item& item) {
    return item.kind == CutPiece::Kind::part || item.kind == CutPiece::Kind::remainder;
}

int32_t Mm(int64_t value) {
    return static_cast<int32_t>(value);
}

// One axis of the sheet: x for cuts across the length, y otherwise.
struct Axis {
    // With x true, positions are read along x, and a cut across the axis is a line of fixed x
    // running the piece's height.
    bool x;
    int64_t Low(const Item& i) const { return x ? i.x0 : i.y0; }
    int64_t High(const Item& i) const { return x ? i.x1 : i.y1; }
    int64_t Low(const Piece& p) const { return x ? p.x0 : p.y0; }
    int64_t High(const Piece& p) const { return x ? p.x1 : p.y1; }
    // The piece's side a cut across this axis goes through.
    int64_t Across(const Piece& p) const { return x ? p.y1 - p.y0 : p.x1 - p.x0; }
};

// The items of a piece that a cut across the axis cannot part, with their span.
struct Run {
    int64_t low = 0;
    int64_t high = 0;
    std::vector<Item> items;
};

// A cut planned through a piece: where its kerf starts along the axis.
struct Planned {
    // at is where the kerf starts, width its thickness, offset the distance from the end of the
    // previous kerf (or the piece's edge) to at, and off the piece the cut separates.
    int64_t at = 0;
    int64_t width = 0;
    int64_t offset = 0;
    CutPiece off;
};

class Planner {
public:
    explicit Planner(const SawRules& rules) : rules_(rules) {}

    std::vector<SawCut> cuts;
    // The highest stage any cut reached; trims are at stage 0.
    int32_t deepest = 0;
    std::string problem;

    // Cuts the piece, first across `axis_x` at `stage`, or the other way at the
    // next stage when that way has nothing to cut or a cut too long.
    bool Cut(const Piece& piece, std::vector<Item> items, int32_t stage, bool axis_x) {
        if (!NeedsCut(piece, items)) {
            return true;
        }
        int64_t too_long = 0;
        // A way that plans no cut is one where a single run spans the whole piece along that axis.
        for (const bool x : {axis_x, !axis_x}) {
            const Axis axis{x};
            std::vector<Run> runs = Runs(items, axis);
            CutPiece rest;
            const std::vector<Planned> planned = Plan(piece, runs, axis, rest);
            if (planned.empty()) {
                continue;
            }
            const int64_t length = axis.Across(piece);
            // A machine length that is not positive rejects every cut here.
            if (rules_.machine_length <= 0 || length > rules_.machine_length) {
                too_long = length;
                continue;
            }
            // Turning to the other axis costs a stage, and the runs below are then cut one stage
            // deeper still.
            const int32_t at_stage = x == axis_x ? stage : stage + 1;
            deepest = std::max(deepest, at_stage);
            for (const Planned& p : planned) {
                SawCut cut;
                cut.stage = at_stage;
                cut.across_length = x;
                cut.x = Mm(x ? p.at : piece.x0);
                cut.y = Mm(x ? piece.y0 : p.at);
                cut.width = Mm(p.width);
                cut.length = Mm(length);
                cut.offset = Mm(p.offset);
                cut.off = p.off;
                Add(cut);
            }
            // The last cut added records what is left beyond it: the final run or the trailing
            // waste.
            cuts.back().rest = rest;
            for (Run& run : runs) {
                // Each run becomes a piece of its own: the full side across the cut, its run's
                // span along it.
                Piece part = piece;
                (x ? part.x0 : part.y0) = run.low;
                (x ? part.x1 : part.y1) = run.high;
                if (!Cut(part, std::move(run.items), at_stage + 1, !x)) {
                    return false;
                }
            }
            return true;
        }
        // Only the last too-long length found is reported. When no way was too long, the piece
        // cannot be parted by through cuts.
        problem = too_long > 0 ? Format("рез длиной %d мм длиннее станка (%d мм)", Mm(too_long),
                                        rules_.machine_length)
                               : Format(
                                     "детали и остатки на участке %dx%d от (%d, %d) не "
                                     "разделить сквозными резами",
                                     Mm(piece.x1 - piece.x0), Mm(piece.y1 - piece.y0), Mm(piece.x0),
                                     Mm(piece.y0));
        return false;
    }

    void Add(SawCut cut) {
        // Numbers run 1, 2, ... in the order cuts are added: trims first, then depth first through
        // the pieces.
        cut.number = static_cast<int32_t>(cuts.size()) + 1;
        cuts.push_back(std::move(cut));
    }

private:
    // A piece is done when it holds nothing worth freeing, or is one item.
    static bool NeedsCut(const Piece& piece, const std::vector<Item>& items) {
        if (std::none_of(items.begin(), items.end(), Counts)) {
            return false;
        }
        // items is not empty here, since none_of found an item that counts.
        const Item& i = items.front();
        return !(items.size() == 1 && i.x0 == piece.x0 && i.y0 == piece.y0 && i.x1 == piece.x1 &&
                 i.y1 == piece.y1);
    }

    std::vector<Run> Runs(std::vector<Item>& items, const Axis& axis) const {
        // The stable sort keeps the map's order among items that start at the same place.
        std::stable_sort(items.begin(), items.end(),
                         [&](const Item& a, const Item& b) { return axis.Low(a) < axis.Low(b); });
        const int64_t kerf = rules_.kerf;
        std::vector<Run> runs;
        // The high edge handed to SeparableRuns has a kerf added, so an item's reach covers the
        // kerf that would follow it.
        for (const auto& [begin, end] : SeparableRuns(
                 items, [&](const Item& i) { return axis.Low(i); },
                 [&](const Item& i) { return axis.High(i) + kerf; })) {
            Run run;
            run.low = axis.Low(items[begin]);
            // run.high is the farthest item edge, without the kerf.
            run.high = run.low;
            for (std::size_t i = begin; i < end; ++i) {
                run.high = std::max(run.high, axis.High(items[i]));
                run.items.push_back(items[i]);
            }
            runs.push_back(std::move(run));
        }
        return runs;
    }

    // The cuts across the axis from the piece's reference edge on: one before
    // a run that does not start where the last cut ended, one after every run
    // that does not reach the far edge. `rest` is what the last cut leaves.
    std::vector<Planned> Plan(const Piece& piece, const std::vector<Run>& runs, const Axis& axis,
                              CutPiece& rest) const {
        const int64_t kerf = rules_.kerf;
        const int64_t across = axis.Across(piece);
        const auto sized = [&](CutPiece p, int64_t along) {
            p.width = Mm(axis.x ? along : across);
            p.height = Mm(axis.x ? across : along);
            return p;
        };
        std::vector<Planned> planned;
        int64_t from = axis.Low(piece);
        const int64_t end = axis.High(piece);
        for (const Run& run : runs) {
            if (run.low > from) {
                // The kerf ends at the run's low edge but never starts before from. With kerf 4,
                // from 0 and a run at 100, it spans 96..100 and cuts off 96 of waste. With the run
                // at 2, it spans 0..2.
                const int64_t at = std::max(from, run.low - kerf);
                planned.push_back(Planned{at, run.low - at, at - from,
                                          sized(CutPiece{CutPiece::Kind::waste}, at - from)});
                // The next distance is measured from the run itself, where this kerf ended.
                from = run.low;
            }
            const CutPiece piece_of_run = Describe(run, sized);
            if (run.high < end) {
                // The kerf after a run is cut short at the piece's far edge: a run ending 3 before
                // it, with kerf 4, gets a 3-wide kerf.
                planned.push_back(Planned{run.high, std::min(kerf, end - run.high), run.high - from,
                                          piece_of_run});
                from = run.high + kerf;
                // Rewritten for each run, so the last run's value stands; it is an empty CutPiece
                // when the kerf reaches the edge.
                rest = end > from ? sized(CutPiece{CutPiece::Kind::waste}, end - from) : CutPiece{};
            } else {
                // A run reaching the far edge is itself what remains.
                rest = piece_of_run;
            }
        }
        return planned;
    }

    // A run with one part or remainder is named after it, with more a strip,
    // with none waste.
    template <class Sized>
    static CutPiece Describe(const Run& run, const Sized& sized) {
        const auto count = std::count_if(run.items.begin(), run.items.end(), Counts);
        if (count == 0) {
            return sized(CutPiece{CutPiece::Kind::waste}, run.high - run.low);
        }
        if (count > 1) {
            return sized(CutPiece{CutPiece::Kind::strip}, run.high - run.low);
        }
        const Item& item = *std::find_if(run.items.begin(), run.items.end(), Counts);
        // A lone part or remainder is described by its own size, not the run's, and keeps its part
        // index.
        return CutPiece{item.kind, Mm(item.x1 - item.x0), Mm(item.y1 - item.y0), item.part};
    }

    // Held by reference, so the rules must outlive this Planner and the copies of it in
    // MapCutSequence.
    const SawRules& rules_;
};

std::vector<Item> ItemsOf(const TKZMap& map) {
    std::vector<Item> items;
    const auto add = [&](const plane_region& r, CutPiece::Kind kind, int32_t part) {
        // The sides are widened to 64 bits before adding, so x + width cannot overflow.
        items.push_back(
            Item{r.x, r.y, int64_t{r.x} + r.width, int64_t{r.y} + r.height, kind, part});
    };
    int32_t part = 0;
    for (const plane_region& r : map.details) {
        // Parts are numbered in map.details order; CutPieceText looks them up by this index.
        add(r, CutPiece::Kind::part, part++);
    }
    for (const plane_region& r : map.free_areas) {
        // The designer may leave a free area without area where a cut met an edge.
        if (r.width > 0 && r.height > 0) {
            add(r, r.IsRemainder() ? CutPiece::Kind::remainder : CutPiece::Kind::waste, -1);
        }
    }
    return items;
}

// The edge trims, each made when it fits on the piece and no item lies in it;
// the piece shrinks to what they leave. As for the solvers, the machine's
// length binds the cuts inside the trims only.
void Trim(Piece& piece, const std::vector<Item>& items, const SawRules& rules, Planner& planner) {
    const int64_t kerf = rules.kerf;
    // A trim is made only when it is positive, shorter than the side it is taken from, and no item
    // reaches into its strip.
    const auto allowed = [&](int64_t trim, int64_t side, int64_t, auto&& clear) {
        return trim > 0 && side > trim && std::all_of(items.begin(), items.end(), clear);
    };
    const auto trim_cut = [&](bool across_length, int64_t at, int64_t kerf_width, int64_t offset,
                              int64_t length, int64_t width, int64_t height) {
        SawCut cut;
        cut.stage = 0;
        cut.across_length = across_length;
        cut.x = Mm(across_length ? at : piece.x0);
        cut.y = Mm(across_length ? piece.y0 : at);
        cut.width = Mm(kerf_width);
        cut.length = Mm(length);
        cut.offset = Mm(offset);
        cut.off = CutPiece{CutPiece::Kind::trim, Mm(width), Mm(height)};
        planner.Add(cut);
    };
    const int64_t left = rules.trim_left;
    if (allowed(left, piece.x1 - piece.x0, piece.y1 - piece.y0,
                [&](const Item& i) { return i.x0 >= piece.x0 + left; })) {
        // The kerf lies on the inner side of the strip. With trim 10 and kerf 4, the kerf runs
        // 6..10 and cuts off a 6-wide strip. A trim narrower than the kerf is all kerf.
        const int64_t off = std::max<int64_t>(0, left - kerf);
        trim_cut(true, piece.x0 + off, left - off, off, piece.y1 - piece.y0, off,
                 piece.y1 - piece.y0);
        // The piece shrinks by the whole trim, so later trims test against the new edges. Top and
        // bottom come after left and right, so they span only the trimmed width.
        piece.x0 += left;
    }
    const int64_t right = rules.trim_right;
    if (allowed(right, piece.x1 - piece.x0, piece.y1 - piece.y0,
                [&](const Item& i) { return i.x1 <= piece.x1 - right; })) {
        // The right kerf starts at the strip's inner edge, and its offset is measured from the
        // possibly trimmed left edge.
        trim_cut(true, piece.x1 - right, std::min(kerf, right), piece.x1 - right - piece.x0,
                 piece.y1 - piece.y0, std::max<int64_t>(0, right - kerf), piece.y1 - piece.y0);
        piece.x1 -= right;
    }
    const int64_t top = rules.trim_top;
    if (allowed(top, piece.y1 - piece.y0, piece.x1 - piece.x0,
                [&](const Item& i) { return i.y0 >= piece.y0 + top; })) {
        const int64_t off = std::max<int64_t>(0, top - kerf);
        trim_cut(false, piece.y0 + off, top - off, off, piece.x1 - piece.x0, piece.x1 - piece.x0,
                 off);
        piece.y0 += top;
    }
    const int64_t bottom = rules.trim_bottom;
    if (allowed(bottom, piece.y1 - piece.y0, piece.x1 - piece.x0,
                [&](const Item& i) { return i.y1 <= piece.y1 - bottom; })) {
        trim_cut(false, piece.y1 - bottom, std::min(kerf, bottom), piece.y1 - bottom - piece.y0,
                 piece.x1 - piece.x0, piece.x1 - piece.x0, std::max<int64_t>(0, bottom - kerf));
        piece.y1 -= bottom;
    }
}

}  // namespace

// Without options, the kerf and machine length keep SawRules' defaults. The trims always come from
// the material, with cut_up as top and cut_down as bottom.
SawRules JobSawRules(const SMaterialData& material, const OptimOptions* options) {
    SawRules rules;
    if (options != nullptr) {
        rules.kerf = JobKerf(*options, material);
        rules.machine_length = options->max_machine_length;
    }
    rules.trim_left = material.cut_left;
    rules.trim_right = material.cut_right;
    rules.trim_top = material.cut_up;
    rules.trim_bottom = material.cut_down;
    return rules;
}

CutSequence MapCutSequence(const TKZMap& map, const SawRules& rules) {
    CutSequence result;
    // A holding area gets no cuts and no problem.
    if (map.is_holding_area) {
        return result;
    }
    const std::vector<Item> items = ItemsOf(map);
    const Piece sheet{0, 0, map.sheet.width, map.sheet.height};
    for (const Item& i : items) {
        // Any item off the sheet or with no area stops planning with its description, and no cut
        // is returned.
        if (i.x0 < sheet.x0 || i.y0 < sheet.y0 || i.x1 > sheet.x1 || i.y1 > sheet.y1 ||
            i.x1 <= i.x0 || i.y1 <= i.y0) {
            result.problem = Format("участок %dx%d от (%d, %d) не лежит на листе", Mm(i.x1 - i.x0),
                                    Mm(i.y1 - i.y0), Mm(i.x0), Mm(i.y0));
            return result;
        }
    }
    Planner trims(rules);
    Piece piece = sheet;
    Trim(piece, items, rules, trims);

    // Both directions of the first stage; the one with fewer stages, then
    // fewer cuts, is taken.
    std::vector<Planner> tries(2, trims);
    // Both tries are copies of the trims planner, so each numbers its cuts after the trims and
    // keeps them in its list.
    bool done[2];
    for (int i = 0; i < 2; ++i) {
        // Try 0 starts across the length (x), try 1 the other way.
        done[i] = tries[i].Cut(piece, items, 1, i == 0);
    }
    const auto better = [&](int a, int b) {
        if (done[a] != done[b]) {
            return done[a];
        }
        if (tries[a].deepest != tries[b].deepest) {
            return tries[a].deepest < tries[b].deepest;
        }
        // On a full tie, try 0 wins, since <= favours a.
        return tries[a].cuts.size() <= tries[b].cuts.size();
    };
    Planner& taken = better(0, 1) ? tries[0] : tries[1];
    // &taken - tries.data() gives the taken try's index. When neither try succeeded, the problem
    // comes from the one with fewer stages, then fewer cuts.
    if (!done[&taken - tries.data()]) {
        result.problem = taken.problem;
        return result;
    }
    result.cuts = std::move(taken.cuts);
    result.stages = taken.deepest;
    for (const SawCut& cut : result.cuts) {
        // Sums the lengths of every cut, trims included.
        result.length += cut.length;
    }
    return result;
}

std::string CutPieceText(const CutPiece& piece, const TKZMap& map) {
    switch (piece.kind) {
        case CutPiece::Kind::none:
            return {};
        case CutPiece::Kind::trim:
            return "обрезка";
        case CutPiece::Kind::waste:
            return "отход";
        case CutPiece::Kind::remainder:
            return Format("остаток %dx%d", piece.width, piece.height);
        case CutPiece::Kind::strip:
            return Format("полоса %dx%d", piece.width, piece.height);
        case CutPiece::Kind::part:
            // A part index outside map.details falls back to the piece's size alone.
            if (piece.part >= 0 && static_cast<std::size_t>(piece.part) < map.details.size()) {
                const plane_region& p = *std::next(map.details.begin(), piece.part);
                return Format("деталь %d-%d %dx%d", p.good_no, p.detail_id, p.width, p.height);
            }
            return Format("деталь %dx%d", piece.width, piece.height);
    }
    return {};
}

std::string CutDirectionText(const SawCut& cut) {
    return cut.across_length ? "поперечный" : "продольный";
}

}  // namespace Vardel
