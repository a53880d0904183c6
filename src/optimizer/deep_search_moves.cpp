// Ruin and recreate, the moves of the second solver's search, with the
// placements recreate and the start choose from.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "deep_searcher.h"

namespace Vardel::deep {

namespace {

const std::vector<LeftoverInfo> kNoLeftovers;

// The order placements are chosen in: the cheapest first, then by where
// they lie, so that equal costs always fall the same way.
bool CheaperOption(const Option& a, const Option& b) {
    if (a.cost != b.cost) {
        return a.cost < b.cost;
    }
    if (a.sheet != b.sheet) {
        return a.sheet < b.sheet;
    }
    if (a.placement.leftover != b.placement.leftover) {
        return a.placement.leftover < b.placement.leftover;
    }
    if (a.turned != b.turned) {
        return b.turned;
    }
    return a.placement.first_along_x && !b.placement.first_along_x;
}

}  // namespace

int32_t Searcher::OptionsChange(int32_t type, int32_t kind, const Option& option) const {
    const Placement& p = option.placement;
    const int32_t w = option.leftover_width;
    const int32_t h = option.leftover_height;
    // The first cut leaves the rest across the part's slot, the second the
    // rest beside the part within the slot (as SheetLayout::Insert cuts).
    const FreeBox first = p.first_along_x ? FreeBox{w - p.width, h} : FreeBox{w, h - p.height};
    const FreeBox second =
        p.first_along_x ? FreeBox{p.width, h - p.height} : FreeBox{w - p.width, p.height};
    return static_cast<int32_t>(FitsBox(type, kind, first)) +
           static_cast<int32_t>(FitsBox(type, kind, second)) -
           static_cast<int32_t>(FitsBox(type, kind, FreeBox{w, h}));
}

template <typename Visit>
void Searcher::ForEachPlacement(const SheetLayout& sheet, int32_t type, Visit visit) const {
    const PieceType& t = in_.types[type];
    const bool may_turn = in_.MayTurn(type, sheet.Kind()) && t.width != t.height;
    const int32_t max_w = sheet.MaxLeftoverWidth();
    const int32_t max_h = sheet.MaxLeftoverHeight();
    const bool upright_fits = t.width <= max_w && t.height <= max_h;
    const bool turned_fits = may_turn && t.height <= max_w && t.width <= max_h;
    if (!upright_fits && !turned_fits) {
        return;
    }
    for (const LeftoverInfo& l : sheet.Leftovers()) {
        for (const bool turned : {false, true}) {
            if (turned ? !turned_fits : !upright_fits) {
                continue;
            }
            const int32_t w = turned ? t.height : t.width;
            const int32_t h = turned ? t.width : t.height;
            if (w > l.width || h > l.height) {
                continue;
            }
            for (const bool first : {true, false}) {
                if (PlacementAllowed(l, w, h, first, in_.rules)) {
                    visit(l, w, h, first, turned);
                }
            }
        }
    }
}

int32_t Searcher::OptionsOnSheet(const SheetLayout& sheet, int32_t type) const {
    // Counted by size alone: the leftovers the piece fits, either way it may lie.
    std::vector<int32_t>& cache = sheet.TypeCache();
    if (cache.size() != in_.types.size()) {
        cache.assign(in_.types.size(), -1);
    }
    if (cache[type] < 0) {
        const PieceType& t = in_.types[type];
        const bool may_turn = in_.MayTurn(type, sheet.Kind());
        const int32_t max_w = sheet.MaxLeftoverWidth();
        const int32_t max_h = sheet.MaxLeftoverHeight();
        int32_t count = 0;
        const bool fits_somewhere = (t.width <= max_w && t.height <= max_h) ||
                                    (may_turn && t.height <= max_w && t.width <= max_h);
        for (const LeftoverInfo& l : fits_somewhere ? sheet.Leftovers() : kNoLeftovers) {
            count += (t.width <= l.width && t.height <= l.height) ||
                     (may_turn && t.height <= l.width && t.width <= l.height);
        }
        cache[type] = count;
    }
    return cache[type];
}

double Searcher::Value(double area) const {
    const double exponent = tuning_.value_exponent;
    return exponent == 1.5 ? area * std::sqrt(area) : std::pow(area, exponent);
}

double Searcher::PlacementCost(const LeftoverInfo& l, int32_t width, int32_t height,
                               bool first_along_x) const {
    // The leftover value the placement loses.
    const PlacementRests rests = RestsOf(l, width, height, first_along_x);
    return Value(static_cast<double>(l.width) * l.height) -
           Value(static_cast<double>(rests.after_first)) -
           Value(static_cast<double>(rests.after_second));
}

double Searcher::WideningGain(const SheetLayout& sheet, int32_t parent, int32_t used,
                              int32_t delta) const {
    // Every child of the parent but the leftover used grows by `delta`
    // across the parent's cuts: a leftover grows, a part or a cut node gets
    // a new leftover beside it or its last leftover grows.
    const bool grow_x = !sheet.Node(parent).along_x;
    double gain = 0;
    for (int32_t c = sheet.Node(parent).first; c >= 0; c = sheet.Node(c).next) {
        if (c == used) {
            continue;
        }
        const LayoutNode& n = sheet.Node(c);
        const double span = grow_x ? n.height : n.width;
        const double added = span * delta;
        double before = 0;
        if (n.kind == NodeKind::leftover) {
            before = static_cast<double>(n.width) * n.height;
        } else if (n.kind == NodeKind::cut) {
            const LayoutNode& l = sheet.Node(sheet.LastChild(c));
            if (l.kind == NodeKind::leftover) {
                before = static_cast<double>(l.width) * l.height;
            }
        }
        gain += Value(before + added) - Value(before);
    }
    return gain;
}

template <typename Visit>
void Searcher::ForEachWidening(const SheetLayout& sheet, int32_t type, Visit visit) const {
    WideningsInto(sheet, type, visit);
    WideningsBeside(sheet, type, visit);
}

template <typename Visit>
void Searcher::WideningsInto(const SheetLayout& sheet, int32_t type, Visit visit) const {
    const PieceType& t = in_.types[type];
    const bool may_turn = in_.MayTurn(type, sheet.Kind()) && t.width != t.height;
    for (const LeftoverInfo& l : sheet.Leftovers()) {
        if (l.widen_room == 0) {
            continue;
        }
        const int32_t parent = sheet.Node(l.node).parent;
        // The parts a widening leaves a new leftover beside, for the
        // technological size.
        const int32_t narrowest =
            in_.rules.tech_size > 0 ? sheet.NarrowestBesideWidening(parent) : INT32_MAX;
        for (const bool turned : {false, true}) {
            if (turned && !may_turn) {
                continue;
            }
            const int32_t w = turned ? t.height : t.width;
            const int32_t h = turned ? t.width : t.height;
            int32_t delta = 0;
            if (!WideningAllowed(l, w, h, in_.rules, delta)) {
                continue;
            }
            if (!WideningKeepsTech(narrowest, delta, in_.rules)) {
                continue;
            }
            // The value lost by the leftover used and by the one the parent
            // grows into, less what the parent's other leftovers gain.
            const bool grow_x = !l.parent_along_x;
            const int32_t need = grow_x ? w : h;
            const int32_t rest = (grow_x ? l.height - h : l.width - w);
            const double cost = Value(static_cast<double>(l.width) * l.height) +
                                Value(static_cast<double>(l.widen_room) * l.widen_span) -
                                Value(static_cast<double>(rest) * need) -
                                Value(static_cast<double>(l.widen_room - delta) * l.widen_span) -
                                WideningGain(sheet, parent, l.node, delta);
            visit(l, w, h, turned, delta, cost, -1);
        }
    }
}

template <typename Visit>
void Searcher::WideningsBeside(const SheetLayout& sheet, int32_t type, Visit visit) const {
    // At the end of a part or cut node of a parent that may widen: the part
    // goes beside them, into the room the widening adds (with the leftover
    // already at the end of a cut node).
    const PieceType& t = in_.types[type];
    const bool may_turn = in_.MayTurn(type, sheet.Kind()) && t.width != t.height;
    for (const LeftoverInfo& after : sheet.Leftovers()) {
        const int32_t parent = sheet.Node(after.node).prev;
        if (parent < 0 || sheet.Node(parent).kind != NodeKind::cut ||
            sheet.Node(parent).depth + 2 > in_.rules.stage_limit) {
            continue;
        }
        const LayoutNode& p = sheet.Node(parent);
        const bool grow_x = !p.along_x;
        const int32_t room = grow_x ? after.width : after.height;
        const int32_t span_after = grow_x ? after.height : after.width;
        const int32_t grown = grow_x ? p.width : p.height;
        // A part beside a child is no longer than the parent along its order,
        // and no wider than the parent and the room after it together.
        const auto may_lie = [&](int32_t w, int32_t h) {
            return (grow_x ? h : w) <= span_after && (grow_x ? w : h) <= room + grown;
        };
        if (!may_lie(t.width, t.height) && !(may_turn && may_lie(t.height, t.width))) {
            continue;
        }
        const int32_t narrowest =
            in_.rules.tech_size > 0 ? sheet.NarrowestBesideWidening(parent) : INT32_MAX;
        for (int32_t c = p.first; c >= 0; c = sheet.Node(c).next) {
            const LayoutNode& n = sheet.Node(c);
            if (n.kind == NodeKind::leftover) {
                continue;
            }
            int32_t end = 0;  // the leftover already at the node's end
            if (n.kind == NodeKind::cut) {
                const LayoutNode& last = sheet.Node(sheet.LastChild(c));
                end = last.kind == NodeKind::leftover ? (grow_x ? last.width : last.height) : 0;
            }
            const int32_t span = grow_x ? n.height : n.width;
            for (const bool turned : {false, true}) {
                if (turned && !may_turn) {
                    continue;
                }
                const int32_t w = turned ? t.height : t.width;
                const int32_t h = turned ? t.width : t.height;
                const int32_t across = grow_x ? w : h;  // along the widening
                const int32_t along = grow_x ? h : w;
                const int32_t delta = across - end;
                if (delta <= 0 || delta > room || along > span) {
                    continue;
                }
                // The part is trimmed off one stage deeper when it is shorter.
                const int32_t depth = p.depth + 2 + (along < span ? 1 : 0);
                if (depth > in_.rules.stage_limit || !CutFits(grown + delta, in_.rules) ||
                    !TechKept(along, span - along, in_.rules) ||
                    !WideningKeepsTech(narrowest, delta, in_.rules)) {
                    continue;
                }
                const double cost = Value(static_cast<double>(room) * span_after) -
                                    Value(static_cast<double>(room - delta) * span_after) +
                                    Value(static_cast<double>(end) * span) -
                                    Value(static_cast<double>(span - along) * across) -
                                    WideningGain(sheet, parent, c, delta);
                LeftoverInfo at;
                at.node = c;
                at.parent_along_x = grow_x;
                visit(at, w, h, turned, delta, cost, c);
            }
        }
    }
}

bool Searcher::ChooseOption(const Solution& s, int32_t type, Option& chosen) {
    // Only the few cheapest placements can be chosen; they are kept in
    // order as the placements are found.
    options_.clear();
    for (std::size_t i = 0; i < s.sheets.size(); ++i) {
        const SheetLayout& sheet = *s.sheets[i];
        if (!MayFit(sheet, type) || OptionsOnSheet(sheet, type) == 0) {
            continue;
        }
        const auto offer = [&](const Option& o) {
            if (options_.size() == static_cast<std::size_t>(tuning_.choices)) {
                if (!CheaperOption(o, options_.back())) {
                    return;
                }
                options_.pop_back();
            }
            options_.insert(std::upper_bound(options_.begin(), options_.end(), o, CheaperOption),
                            o);
        };
        const auto option_at = [&](const LeftoverInfo& l, int32_t w, int32_t h, bool first,
                                   bool turned, double cost) {
            Option o;
            o.sheet = static_cast<int32_t>(i);
            o.placement = Placement{l.node, w, h, first};
            o.turned = turned;
            o.cost = cost;
            o.leftover_width = l.width;
            o.leftover_height = l.height;
            return o;
        };
        ForEachPlacement(
            sheet, type, [&](const LeftoverInfo& l, int32_t w, int32_t h, bool first, bool turned) {
                offer(option_at(l, w, h, first, turned, PlacementCost(l, w, h, first)));
            });
        ForEachWidening(sheet, type,
                        [&](const LeftoverInfo& l, int32_t w, int32_t h, bool turned, int32_t delta,
                            double cost, int32_t beside) {
                            Option o = option_at(l, w, h, l.parent_along_x, turned, cost);
                            o.widen = delta;
                            o.beside = beside;
                            offer(o);
                        });
    }
    if (options_.empty()) {
        return false;
    }
    // The cheapest placement, each passed over now and then.
    std::size_t pick = 0;
    while (pick + 1 < options_.size() && random_.Unit() < tuning_.blink_rate) {
        ++pick;
    }
    chosen = options_[pick];
    return true;
}

bool Searcher::OpenSheet(Solution& s, int32_t type) {
    // The largest kind the goal and the stock allow, which the piece fits.
    int32_t kind = -1;
    for (std::size_t k = 0; k < in_.kinds.size(); ++k) {
        const SheetKind& sk = in_.kinds[k];
        if (s.kind_used[k] >= sk.available ||
            !goal_.Allows(s.Count() + 1, s.sheet_area + sk.sheet_area) ||
            !FitsEmptySheet(in_, type, static_cast<int32_t>(k))) {
            continue;
        }
        if (kind < 0 || sk.sheet_area > in_.kinds[kind].sheet_area) {
            kind = static_cast<int32_t>(k);
        }
    }
    if (kind < 0) {
        return false;
    }
    s.sheets.push_back(
        std::make_shared<SheetLayout>(kind, in_.kinds[kind].width, in_.kinds[kind].height));
    ++s.kind_used[kind];
    s.sheet_area += in_.kinds[kind].sheet_area;
    Option option;
    if (!ChooseOption(s, type, option)) {
        RemoveSheet(s, s.sheets.size() - 1);
        return false;
    }
    Apply(s, option, type);
    return true;
}

void Searcher::Recreate(Solution& s) {
    // The placements of every type still out, kept up to date as sheets change.
    std::vector<int32_t>& pending = pending_;
    std::vector<int64_t>& total = total_;
    std::vector<int32_t>& counts = counts_;
    pending.clear();
    total.clear();
    for (std::size_t t = 0; t < s.unplaced.size(); ++t) {
        if (s.unplaced[t] > 0) {
            pending.push_back(static_cast<int32_t>(t));
            total.push_back(0);
        }
    }
    // Sheet by sheet, so that each sheet is looked at once.
    for (const auto& sheet : s.sheets) {
        for (std::size_t i = 0; i < pending.size(); ++i) {
            if (MayFit(*sheet, pending[i])) {
                total[i] += OptionsOnSheet(*sheet, pending[i]);
            }
        }
    }
    const auto recount = [&](const SheetLayout& sheet, int64_t sign) {
        for (std::size_t i = 0; i < pending.size(); ++i) {
            total[i] += sign * OptionsOnSheet(sheet, pending[i]);
        }
    };
    // The pieces of the type with the fewest placements go first; between
    // equals, the larger piece.
    while (!pending.empty()) {
        std::size_t chosen = 0;
        for (std::size_t i = 1; i < pending.size(); ++i) {
            if (total[i] < total[chosen] ||
                (total[i] == total[chosen] &&
                 in_.types[pending[i]].Area() > in_.types[pending[chosen]].Area())) {
                chosen = i;
            }
        }
        const int32_t type = pending[chosen];
        Option option;
        bool placed = false;
        const bool chose = total[chosen] > 0 && ChooseOption(s, type, option);
        if (chose && option.widen > 0) {
            // A widening changes leftovers beside the one used: the sheet's
            // counts are taken again.
            recount(*s.sheets[option.sheet], -1);
            Apply(s, option, type);
            recount(*s.sheets[option.sheet], +1);
            placed = true;
        } else if (chose) {
            // The counts of the types still out change on the sheet by what
            // the placement takes and adds; they are noted on the sheet again
            // so that its leftovers need not be counted over.
            const SheetLayout& sheet = *s.sheets[option.sheet];
            counts.resize(pending.size());
            for (std::size_t i = 0; i < pending.size(); ++i) {
                const int32_t change = OptionsChange(pending[i], sheet.Kind(), option);
                counts[i] = OptionsOnSheet(sheet, pending[i]) + change;
                total[i] += change;
            }
            Apply(s, option, type);
            std::vector<int32_t>& cache = s.sheets[option.sheet]->TypeCache();
            cache.assign(in_.types.size(), -1);
            for (std::size_t i = 0; i < pending.size(); ++i) {
                cache[pending[i]] = counts[i];
            }
            placed = true;
        } else if (OpenSheet(s, type)) {
            recount(*s.sheets.back(), +1);
            placed = true;
        }
        if (!placed || s.unplaced[type] == 0) {
            // A type that found no place stays out for this round.
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(chosen));
            total.erase(total.begin() + static_cast<std::ptrdiff_t>(chosen));
        }
    }
}

bool Searcher::BestOnLayout(const SheetLayout& layout, int32_t type, Option& best) const {
    bool found = false;
    ForEachPlacement(layout, type,
                     [&](const LeftoverInfo& l, int32_t w, int32_t h, bool first, bool turned) {
                         const double cost = PlacementCost(l, w, h, first);
                         if (!found || cost < best.cost) {
                             best.placement = Placement{l.node, w, h, first};
                             best.turned = turned;
                             best.cost = cost;
                             found = true;
                         }
                     });
    return found;
}

void Searcher::Ruin(Solution& s) {
    // Random parts or cut nodes of sheets drawn at random, the less filled
    // of a few each time; a cut node takes what lies below it along.
    const int32_t removals =
        1 + static_cast<int32_t>(random_.Below(static_cast<uint32_t>(2 * tuning_.ruin_mean - 1)));
    for (int32_t i = 0; i < removals && !s.sheets.empty(); ++i) {
        std::size_t sheet = random_.Below(static_cast<uint32_t>(s.sheets.size()));
        for (int32_t draw = 1; draw < tuning_.ruin_draws; ++draw) {
            const std::size_t other = random_.Below(static_cast<uint32_t>(s.sheets.size()));
            if (Fill(*s.sheets[other]) < Fill(*s.sheets[sheet])) {
                sheet = other;
            }
        }
        // Nodes are drawn until a removable one comes, which gives each
        // removable node the same chance without listing them. A sheet in
        // use always holds one.
        const SheetLayout& layout = *s.sheets[sheet];
        const auto size = static_cast<uint32_t>(layout.Nodes().size());
        int32_t node = 0;
        do {
            node = static_cast<int32_t>(random_.Below(size));
        } while (!layout.Removable(node));
        RemoveNode(s, sheet, node);
    }
}

}  // namespace Vardel::deep
