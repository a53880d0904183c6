#include "deep_search.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "deep_random.h"
#include "deep_strip_fill.h"

namespace Vardel::deep {

namespace {

// A (partial) solution: the sheets in use and the pieces left out. Sheets
// are shared between solutions and copied before they change.
struct Solution {
    std::vector<std::shared_ptr<SheetLayout>> sheets;
    std::vector<int32_t> unplaced;   // per piece type
    std::vector<int32_t> kind_used;  // per sheet kind
    int64_t unplaced_area = 0;
    int64_t unplaced_count = 0;
    int64_t sheet_area = 0;

    int32_t Count() const { return static_cast<int32_t>(sheets.size()); }
    bool Complete() const { return unplaced_count == 0; }
};

// The limit a solution must keep: at most `sheets` sheets, and at most
// `area` when it uses exactly that many.
struct Goal {
    int32_t sheets = std::numeric_limits<int32_t>::max();
    int64_t area = std::numeric_limits<int64_t>::max();

    bool Allows(int32_t count, int64_t area_used) const {
        return count < sheets || (count == sheets && area_used <= area);
    }
};

// How the search ranks solutions that meet the goal: less area left out,
// then more leftover value.
struct Cost {
    int64_t unplaced_area = 0;
    double leftover_value = 0;

    bool NoWorseThan(const Cost& other) const {
        return unplaced_area < other.unplaced_area ||
               (unplaced_area == other.unplaced_area && leftover_value >= other.leftover_value);
    }
};

const std::vector<LeftoverInfo> kNoLeftovers;

struct Option {
    int32_t sheet = 0;
    Placement placement;
    bool turned = false;
    double cost = 0;
    int32_t leftover_width = 0;  // the leftover the part goes into
    int32_t leftover_height = 0;
    // When above 0, the leftover's parent is first widened by this much
    // (SheetLayout::Widen) so that the part fits.
    int32_t widen = 0;
    // A widening that puts the part at the end of this part or cut node, in
    // the room the widening adds there; -1 for the leftover of `placement`.
    int32_t beside = -1;
};

// A rectangle of free space by its grown sizes.
struct FreeBox {
    int32_t width = 0;
    int32_t height = 0;
};

class Searcher {
public:
    Searcher(const Instance& instance, uint64_t seed, const SearchBudget& budget,
             const SearchTuning& tuning, const SearchProgress& progress)
        : in_(instance), random_(seed), clock_(budget, progress), tuning_(tuning) {
        // Jobs of many pieces spend less on each sheet of the start.
        int64_t pieces = 0;
        for (const PieceType& t : in_.types) {
            pieces += t.count;
        }
        const double scale = std::min(1.0, static_cast<double>(tuning_.full_start_pieces) /
                                               static_cast<double>(std::max<int64_t>(pieces, 1)));
        start_trials_ = std::max(3, static_cast<int32_t>(tuning_.start_trials * scale));
        sheet_steps_ = std::max(20, static_cast<int32_t>(tuning_.sheet_steps * scale));
        fill_sheets_ = pieces > tuning_.fill_sheets_from_pieces;
        lower_bound_ = SheetLowerBound(in_);
        strip_fill_ = pieces <= tuning_.strip_fill_pieces &&
                      lower_bound_ <= tuning_.strip_fill_sheets &&
                      in_.rules.stage_limit >= kStripPatternStages;
        min_sheet_area_ = std::numeric_limits<int64_t>::max();
        for (const SheetKind& k : in_.kinds) {
            if (k.available > 0) {
                min_sheet_area_ = std::min(min_sheet_area_, k.sheet_area);
            }
        }
    }

    SearchResult Run();

private:
    // Sheets and pieces.
    SheetLayout& Writable(Solution& s, std::size_t sheet);
    void Unplace(Solution& s, int32_t type, int32_t pieces);
    void Apply(Solution& s, const Option& option, int32_t type);
    void RemoveSheet(Solution& s, std::size_t sheet);
    void MeetGoal(Solution& s);

    // Placements.
    int32_t OptionsOnSheet(const SheetLayout& sheet, int32_t type) const;
    bool FitsBox(int32_t type, int32_t kind, const FreeBox& box) const {
        const PieceType& t = in_.types[type];
        return (t.width <= box.width && t.height <= box.height) ||
               (t.height <= box.width && t.width <= box.height && in_.MayTurn(type, kind));
    }
    // How the number of leftovers a piece of the type fits changes on the
    // sheet when the option is applied: the leftover used goes, its two
    // rests (when not empty) come.
    int32_t OptionsChange(int32_t type, int32_t kind, const Option& option) const;
    // Whether the piece fits the sheet's largest leftover sizes (a quick
    // test before looking at its leftovers).
    bool MayFit(const SheetLayout& sheet, int32_t type) const {
        const PieceType& t = in_.types[type];
        const int32_t w = sheet.MaxLeftoverWidth();
        const int32_t h = sheet.MaxLeftoverHeight();
        return (t.width <= w && t.height <= h) ||
               (t.height <= w && t.width <= h && in_.MayTurn(type, sheet.Kind()));
    }
    template <typename Visit>
    void ForEachPlacement(const SheetLayout& sheet, int32_t type, Visit visit) const;
    // The value of a leftover of the given grown area.
    double Value(double area) const;
    double PlacementCost(const LeftoverInfo& leftover, int32_t width, int32_t height,
                         bool first_along_x) const;
    // The leftover value the children of `parent` other than `used` gain
    // when the parent widens by `delta`.
    double WideningGain(const SheetLayout& sheet, int32_t parent, int32_t used,
                        int32_t delta) const;
    // The placements that first widen a cut node into the free leftover
    // after it (SheetLayout::Widen), with the leftover value they lose: into
    // a leftover of the node that is too narrow (WideningAllowed), or beside
    // one of its parts or cut nodes.
    template <typename Visit>
    void ForEachWidening(const SheetLayout& sheet, int32_t type, Visit visit) const;
    template <typename Visit>
    void WideningsInto(const SheetLayout& sheet, int32_t type, Visit visit) const;
    template <typename Visit>
    void WideningsBeside(const SheetLayout& sheet, int32_t type, Visit visit) const;
    bool ChooseOption(const Solution& s, int32_t type, Option& chosen);
    bool OpenSheet(Solution& s, int32_t type);

    // Moves.
    void Recreate(Solution& s);
    // A first solution: every piece out, then the greedy start.
    Solution FreshStart();
    void Start(Solution& s);
    // A sheet of the start holding as much of the pieces still out as the
    // search finds room for.
    std::shared_ptr<SheetLayout> FillSheetMore(std::shared_ptr<SheetLayout> sheet,
                                               const std::vector<int32_t>& unplaced,
                                               const std::vector<int32_t>& types);
    bool BestOnLayout(const SheetLayout& layout, int32_t type, Option& best) const;
    void Ruin(Solution& s);
    // The share of the sheet's area its parts take.
    double Fill(const SheetLayout& sheet) const {
        return static_cast<double>(sheet.PartArea()) /
               static_cast<double>(in_.kinds[sheet.Kind()].sheet_area);
    }
    void RemoveNode(Solution& s, std::size_t sheet, int32_t node);

    Cost CostOf(const Solution& s) const;
    void Record(const Solution& s);
    bool AtLowerBound(const Solution& s) const;
    void Report(int64_t iterations, bool force) {
        clock_.Report(iterations, have_best_ ? best_.Count() : 0, force);
    }

    const Instance& in_;
    Random random_;
    SearchClock clock_;
    SearchTuning tuning_;

    Goal goal_;
    int32_t lower_bound_ = 0;
    int64_t min_sheet_area_ = 0;
    int32_t start_trials_ = 0;
    int32_t sheet_steps_ = 0;
    bool fill_sheets_ = false;
    bool strip_fill_ = false;
    bool have_best_ = false;
    bool started_ = false;  // a start was made before
    Solution best_;
    Solution best_partial_;

    // Scratch space.
    std::vector<Option> options_;
    std::vector<int32_t> removed_;
    std::vector<int32_t> nodes_;
    std::vector<int32_t> pending_;
    std::vector<int64_t> total_;
    std::vector<int32_t> counts_;
};

SheetLayout& Searcher::Writable(Solution& s, std::size_t sheet) {
    std::shared_ptr<SheetLayout>& p = s.sheets[sheet];
    if (p.use_count() > 1) {
        p = std::make_shared<SheetLayout>(*p);
    }
    return *p;
}

void Searcher::Unplace(Solution& s, int32_t type, int32_t pieces) {
    s.unplaced[type] += pieces;
    s.unplaced_count += pieces;
    s.unplaced_area += in_.types[type].Area() * pieces;
}

void Searcher::Apply(Solution& s, const Option& option, int32_t type) {
    SheetLayout& layout = Writable(s, option.sheet);
    Placement placement = option.placement;
    if (option.widen > 0) {
        const int32_t widened = option.beside >= 0 ? option.beside : placement.leftover;
        layout.Widen(layout.Node(widened).parent, option.widen);
        if (option.beside >= 0) {
            // The node now ends in the leftover the part goes into.
            placement.leftover = layout.LastChild(option.beside);
        }
    }
    layout.Insert(placement, type, option.turned);
    Unplace(s, type, -1);
}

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

void Searcher::RemoveSheet(Solution& s, std::size_t sheet) {
    const SheetLayout& layout = *s.sheets[sheet];
    for (const LayoutNode& n : layout.Nodes()) {
        if (n.kind == NodeKind::part) {
            Unplace(s, n.type, 1);
        }
    }
    --s.kind_used[layout.Kind()];
    s.sheet_area -= in_.kinds[layout.Kind()].sheet_area;
    s.sheets.erase(s.sheets.begin() + static_cast<std::ptrdiff_t>(sheet));
}

void Searcher::MeetGoal(Solution& s) {
    while (!s.sheets.empty() && !goal_.Allows(s.Count(), s.sheet_area)) {
        // The sheet holding the least goes; between equals, the larger sheet.
        std::size_t weakest = 0;
        for (std::size_t i = 1; i < s.sheets.size(); ++i) {
            const SheetLayout& a = *s.sheets[i];
            const SheetLayout& b = *s.sheets[weakest];
            if (a.PartArea() < b.PartArea() ||
                (a.PartArea() == b.PartArea() &&
                 in_.kinds[a.Kind()].sheet_area > in_.kinds[b.Kind()].sheet_area)) {
                weakest = i;
            }
        }
        RemoveSheet(s, weakest);
    }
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

Solution Searcher::FreshStart() {
    Solution s;
    s.unplaced.assign(in_.types.size(), 0);
    s.kind_used.assign(in_.kinds.size(), 0);
    for (std::size_t t = 0; t < in_.types.size(); ++t) {
        Unplace(s, static_cast<int32_t>(t), in_.types[t].count);
    }
    Start(s);
    Recreate(s);  // what the fills left out, should the stock be short
    started_ = true;
    return s;
}

void Searcher::Start(Solution& s) {
    // Sheet after sheet, the fullest of a few greedy fills: the pieces left
    // are tried largest first (in slightly shuffled orders after the first
    // fill), each as often as it fits where it loses the least leftover value.
    std::vector<double> keys(in_.types.size());
    while (s.unplaced_count > 0) {
        int32_t kind = -1;
        for (std::size_t k = 0; k < in_.kinds.size(); ++k) {
            const SheetKind& sk = in_.kinds[k];
            if (s.kind_used[k] < sk.available &&
                (kind < 0 || sk.sheet_area > in_.kinds[kind].sheet_area)) {
                kind = static_cast<int32_t>(k);
            }
        }
        if (kind < 0) {
            return;
        }
        std::vector<int32_t> types;
        for (std::size_t t = 0; t < s.unplaced.size(); ++t) {
            if (s.unplaced[t] > 0 && FitsEmptySheet(in_, static_cast<int32_t>(t), kind)) {
                types.push_back(static_cast<int32_t>(t));
            }
        }
        if (types.empty()) {
            return;
        }
        std::shared_ptr<SheetLayout> best;
        std::vector<int32_t> order;
        // A start over that runs into the end of the time budget makes one
        // fill per sheet, so that the search ends on time.
        const bool late = started_ && clock_.PastShare(1.0);
        for (int32_t trial = 0; trial < (late ? 1 : start_trials_); ++trial) {
            for (const int32_t t : types) {
                // The first start tries the plain order once; starts over
                // take shuffled orders only, to differ from it.
                const double noise =
                    trial == 0 && !started_ ? 1 : 1 + tuning_.start_noise * (random_.Unit() - 0.5);
                keys[t] = static_cast<double>(in_.types[t].Area()) * noise;
            }
            order = types;
            std::stable_sort(order.begin(), order.end(),
                             [&](int32_t a, int32_t b) { return keys[a] > keys[b]; });
            auto layout =
                std::make_shared<SheetLayout>(kind, in_.kinds[kind].width, in_.kinds[kind].height);
            for (const int32_t t : order) {
                Option option;
                for (int32_t left = s.unplaced[t]; left > 0 && BestOnLayout(*layout, t, option);
                     --left) {
                    layout->Insert(option.placement, t, option.turned);
                }
            }
            if (!best || layout->PartArea() > best->PartArea()) {
                best = layout;
            }
        }
        if (strip_fill_ && !started_) {
            StripFillBudget fill;
            fill.beam = tuning_.beam;
            if (clock_.CountsSteps()) {
                fill.max_width = tuning_.strip_width_fixed;
            } else {
                // Its share of the time over the sheets of the bound: half
                // of it for the beam over the whole sheet, half for filling
                // again the room of strips dropped from the best pattern.
                fill.max_width = tuning_.strip_width_max;
                fill.clock = &clock_;
                const double from = clock_.UsedMs();
                fill.end_ms =
                    std::min(clock_.LimitMs(), from + tuning_.strip_share * clock_.LimitMs() /
                                                          std::max(1, lower_bound_));
                fill.refill_ms = (from + fill.end_ms) / 2;
            }
            SheetLayout filled(kind, in_.kinds[kind].width, in_.kinds[kind].height);
            if (StripFill(in_, kind, s.unplaced, fill, filled) &&
                filled.PartArea() > best->PartArea()) {
                best = std::make_shared<SheetLayout>(std::move(filled));
            }
        }
        if (fill_sheets_ && !clock_.PastShare(tuning_.start_share)) {
            best = FillSheetMore(best, s.unplaced, types);
        }
        for (const LayoutNode& n : best->Nodes()) {
            if (n.kind == NodeKind::part) {
                Unplace(s, n.type, -1);
            }
        }
        s.sheets.push_back(best);
        ++s.kind_used[kind];
        s.sheet_area += in_.kinds[kind].sheet_area;
    }
}

std::shared_ptr<SheetLayout> Searcher::FillSheetMore(std::shared_ptr<SheetLayout> sheet,
                                                     const std::vector<int32_t>& unplaced,
                                                     const std::vector<int32_t>& types) {
    // Ruin and recreate on this sheet alone: a few of its nodes go back to
    // the pieces still out, which are put back largest first where they lose
    // the least leftover value, and the change stays when the sheet holds no
    // less than before.
    std::vector<int32_t> out = unplaced;
    for (const LayoutNode& n : sheet->Nodes()) {
        if (n.kind == NodeKind::part) {
            --out[n.type];
        }
    }
    std::vector<int32_t> order = types;
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        return in_.types[a].Area() > in_.types[b].Area();
    });
    std::vector<int32_t> trial_out;
    for (int32_t step = 0; step < sheet_steps_; ++step) {
        auto trial = std::make_shared<SheetLayout>(*sheet);
        trial_out = out;
        const int32_t removals =
            1 + static_cast<int32_t>(random_.Below(static_cast<uint32_t>(tuning_.sheet_ruin_max)));
        for (int32_t i = 0; i < removals; ++i) {
            nodes_.clear();
            trial->RemovableNodes(nodes_);
            if (nodes_.empty()) {
                break;
            }
            removed_.clear();
            trial->Remove(nodes_[random_.Below(static_cast<uint32_t>(nodes_.size()))], removed_);
            for (const int32_t t : removed_) {
                ++trial_out[t];
            }
        }
        for (const int32_t t : order) {
            Option option;
            while (trial_out[t] > 0 && MayFit(*trial, t) && random_.Unit() >= tuning_.blink_rate &&
                   BestOnLayout(*trial, t, option)) {
                trial->Insert(option.placement, t, option.turned);
                --trial_out[t];
            }
        }
        if (trial->PartArea() >= sheet->PartArea()) {
            sheet = std::move(trial);
            std::swap(out, trial_out);
        }
    }
    return sheet;
}

void Searcher::RemoveNode(Solution& s, std::size_t sheet, int32_t node) {
    removed_.clear();
    SheetLayout& layout = Writable(s, sheet);
    layout.Remove(node, removed_);
    for (const int32_t type : removed_) {
        Unplace(s, type, 1);
    }
    if (layout.Empty()) {
        --s.kind_used[layout.Kind()];
        s.sheet_area -= in_.kinds[layout.Kind()].sheet_area;
        s.sheets.erase(s.sheets.begin() + static_cast<std::ptrdiff_t>(sheet));
    }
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

Cost Searcher::CostOf(const Solution& s) const {
    Cost c;
    c.unplaced_area = s.unplaced_area;
    for (const auto& sheet : s.sheets) {
        c.leftover_value += sheet->LeftoverValue(tuning_.value_exponent);
    }
    return c;
}

void Searcher::Record(const Solution& s) {
    best_ = s;
    have_best_ = true;
    goal_.sheets = s.Count();
    goal_.area = s.sheet_area - 1;
}

bool Searcher::AtLowerBound(const Solution& s) const {
    if (s.Count() > lower_bound_) {
        return false;
    }
    // Fewer sheets are impossible; less area only with smaller sheets.
    return std::all_of(s.sheets.begin(), s.sheets.end(), [&](const auto& sheet) {
        return in_.kinds[sheet->Kind()].sheet_area <= min_sheet_area_;
    });
}

SearchResult Searcher::Run() {
    Solution current = FreshStart();
    best_partial_ = current;
    int64_t iterations = 0;
    bool done = false;
    if (current.Complete()) {
        Record(current);
        done = AtLowerBound(current);
    }
    Cost current_cost;
    std::vector<Cost> history;
    std::size_t history_at = 0;
    // After the current solution is replaced outright: it is brought within
    // the goal, and the late acceptance starts again from it.
    const auto settle = [&] {
        MeetGoal(current);
        current_cost = CostOf(current);
        history.assign(static_cast<std::size_t>(tuning_.history_length), current_cost);
    };
    settle();
    int64_t last_gain = 0;  // the step that found the best complete solution
    Solution candidate;

    while (!done && !clock_.Spent(iterations)) {
        ++iterations;
        Report(iterations, false);
        if (have_best_ && iterations - last_gain > tuning_.stall_steps) {
            last_gain = iterations;
            current = FreshStart();
            if (current.Complete() && goal_.Allows(current.Count(), current.sheet_area)) {
                Record(current);
                if (AtLowerBound(current)) {
                    break;
                }
            }
            settle();
            continue;
        }
        candidate = current;  // reuses the candidate's room
        Ruin(candidate);
        Recreate(candidate);
        if (candidate.Complete()) {
            last_gain = iterations;
            Record(candidate);
            if (AtLowerBound(candidate)) {
                break;
            }
            std::swap(current, candidate);
            settle();
            continue;
        }
        if (!have_best_ && (candidate.unplaced_area < best_partial_.unplaced_area ||
                            (candidate.unplaced_area == best_partial_.unplaced_area &&
                             candidate.Count() < best_partial_.Count()))) {
            best_partial_ = candidate;
        }
        const Cost cost = CostOf(candidate);
        if (cost.NoWorseThan(current_cost) || cost.NoWorseThan(history[history_at])) {
            std::swap(current, candidate);
            current_cost = cost;
            history[history_at] = cost;
            history_at = (history_at + 1) % history.size();
        }
    }
    Report(iterations, true);

    const Solution& chosen = have_best_ ? best_ : best_partial_;
    SearchResult result;
    result.complete = have_best_;
    result.iterations = iterations;
    result.lower_bound = lower_bound_;
    result.unplaced = chosen.unplaced;
    for (const auto& sheet : chosen.sheets) {
        result.sheets.push_back(*sheet);
    }
    return result;
}

}  // namespace

SearchResult RunSearch(const Instance& instance, uint64_t seed, const SearchBudget& budget,
                       const SearchTuning& tuning, const SearchProgress& progress) {
    Searcher searcher(instance, seed, budget, tuning, progress);
    return searcher.Run();
}

}  // namespace Vardel::deep
