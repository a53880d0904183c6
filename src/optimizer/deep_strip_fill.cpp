#include "deep_strip_fill.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "deep_random.h"
#include "deep_strip_pattern.h"

namespace Vardel::deep {

namespace strip_patterns {

namespace {

constexpr std::size_t kTimeCheckEvery = 64;  // patterns extended between asks for the time

struct Candidate {
    State state;
    int32_t from = 0;  // the parent's place in its level
    double guide = 0;  // lower is better
};

// Where a round of the beam begins: the steps of the strips kept from an
// earlier pattern, the front after them, and the pieces left to lay.
struct Start {
    std::vector<State> kept;
    State front;
    std::vector<int32_t> counts;
};

// Steps [first, last) of a pattern's path.
struct Span {
    std::size_t first = 0;
    std::size_t last = 0;
};

// The front after laying the part the given way; the caller has checked
// that it fits.
State Advance(const State& s, Step step, int32_t piece_index, const Piece& piece,
              uint64_t type_hash) {
    const int32_t w = piece.width;
    const int32_t h = piece.height;
    State n = s;
    n.step = step;
    n.piece = piece_index;
    n.area = s.area + int64_t{w} * h;
    n.hash = s.hash + type_hash;
    if (step == Step::stack) {
        n.col_h = s.col_h + h;
        return n;
    }
    // The part begins a column: in a new strip, in a new row of the current
    // strip, or beside the current column in its row.
    if (step == Step::strip) {
        n.strips_x = s.strips_x + s.strip_w;
        n.strip_w = 0;
        n.rows_y = 0;
    } else if (step == Step::row) {
        n.rows_y = s.rows_y + s.row_h;
    }
    if (step != Step::column) {
        n.row_h = 0;
        n.row_x = 0;
    }
    n.row_h = std::max(n.row_h, h);
    n.row_x += w;
    n.strip_w = std::max(n.strip_w, n.row_x);
    n.col_w = w;
    n.col_h = h;
    return n;
}

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

uint64_t KeyOf(const State& s) {
    uint64_t h = s.hash;
    for (const int32_t v : {s.strips_x, s.strip_w, s.rows_y, s.row_h, s.row_x, s.col_w, s.col_h}) {
        h = Mix(h, static_cast<uint64_t>(static_cast<uint32_t>(v)));
    }
    return h;
}

class StripSearch {
public:
    StripSearch(const Instance& instance, int32_t kind, const std::vector<int32_t>& available,
                const StripFillBudget& budget)
        : in_(instance), kind_(kind), available_(available), budget_(budget) {
        Random random(0x5EEDull + instance.types.size());
        for (std::size_t t = 0; t < instance.types.size(); ++t) {
            type_hash_.push_back(random.Next());
            if (available[t] > 0) {
                total_area_ += instance.types[t].Area() * available[t];
                pieces_in_ += available[t];
            }
        }
        stacks_ = instance.rules.stage_limit > kStripPatternStages;
        const SheetKind& k = instance.kinds[kind];
        check_rules_ =
            instance.rules.tech_size > 0 || !CutFits(std::max(k.width, k.height), instance.rules);
        MakeFrame(false);
        MakeFrame(true);
        total_area_ = std::min(total_area_, int64_t{k.width} * k.height);
    }

    bool Run(SheetLayout& out);

private:
    void MakeFrame(bool transposed);
    // One round of the beam at the given width from the start; false when
    // time ran out.
    bool Round(int32_t width, const Start& start);
    // Rounds at the given width over each one or two strips of the best
    // pattern dropped, the others kept; false when time ran out or the
    // sheet holds every piece.
    bool Refill(int32_t width);
    // The start of a round after the given strips of the pattern, in that
    // order.
    Start Keeping(const Pattern& base, const std::vector<Span>& strips) const;
    bool OutOfTime() const {
        if (budget_.clock == nullptr) {
            return false;
        }
        budget_.clock->Tick();
        return budget_.clock->Past(budget_.end_ms);
    }
    bool RefillNow() const {
        return budget_.clock != nullptr && budget_.clock->Past(budget_.refill_ms);
    }
    void Extend(const State& s, int32_t from, const int32_t* counts);
    void Offer(const State& s, int32_t from);
    bool Complete() const { return best_area_ >= total_area_; }
    // Takes the pattern ending in the archive's last state as the best when
    // it keeps the cutting rules.
    void TakeBest();

    const Instance& in_;
    int32_t kind_;
    const std::vector<int32_t>& available_;
    const StripFillBudget& budget_;
    std::vector<uint64_t> type_hash_;
    int64_t total_area_ = 0;
    int64_t pieces_in_ = 0;  // pieces offered
    // With four stages or more a column may stack parts and leave room over
    // them; with three, a column is one part of the row's height.
    bool stacks_ = false;

    std::array<Frame, 2> frames_;               // as is and exchanged
    const Frame* frame_ = nullptr;              // the one searched
    const std::vector<State>* kept_ = nullptr;  // the strips kept this round
    std::vector<State> archive_;
    std::vector<Candidate> candidates_;

    // The best pattern so far, of either frame.
    int64_t best_area_ = 0;
    Pattern best_;
    // The technological size or a short machine may rule out a pattern, so
    // every new best is built and checked; the checks of a level are few.
    bool check_rules_ = false;
    int32_t checks_left_ = 0;
    std::vector<LayoutNode> nodes_;  // room for those checks
};

void StripSearch::MakeFrame(bool transposed) {
    const SheetKind& k = in_.kinds[kind_];
    Frame& frame = frames_[transposed ? 1 : 0];
    frame = Frame{transposed, transposed ? k.height : k.width, transposed ? k.width : k.height, {}};
    for (std::size_t t = 0; t < in_.types.size(); ++t) {
        if (available_[t] <= 0) {
            continue;
        }
        const PieceType& type = in_.types[t];
        const bool may_turn = in_.MayTurn(static_cast<int32_t>(t), kind_);
        for (const bool turned : {false, true}) {
            if (turned && (!may_turn || type.width == type.height)) {
                continue;
            }
            int32_t w = turned ? type.height : type.width;
            int32_t h = turned ? type.width : type.height;
            if (transposed) {
                std::swap(w, h);
            }
            if (w <= frame.width && h <= frame.height) {
                frame.pieces.push_back(Piece{static_cast<int32_t>(t), turned, w, h});
            }
        }
    }
}

void StripSearch::Offer(const State& s, int32_t from) {
    // The share wasted of the room closed behind the front: the closed
    // strips, the current strip's closed rows at its present width, the
    // current row up to its columns, and once more the room left over the
    // current column, which only parts of its very width can still take; so
    // patterns that close their columns well go first.
    const int64_t closed = int64_t{s.strips_x} * frame_->height + int64_t{s.rows_y} * s.strip_w +
                           int64_t{s.row_x} * s.row_h + int64_t{s.col_w} * (s.row_h - s.col_h);
    const double guide =
        closed > 0 ? static_cast<double>(closed - s.area) / static_cast<double>(closed) : 0;
    candidates_.push_back(Candidate{s, from, guide});
}

void StripSearch::Extend(const State& s, int32_t from, const int32_t* counts) {
    const int32_t W = frame_->width;
    const int32_t H = frame_->height;
    const std::vector<Piece>& pieces = frame_->pieces;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        const Piece& piece = pieces[p];
        if (counts[piece.type] == 0) {
            continue;
        }
        const int32_t w = piece.width;
        const int32_t h = piece.height;
        const auto offer = [&](Step step) {
            Offer(Advance(s, step, static_cast<int32_t>(p), piece, type_hash_[piece.type]), from);
        };
        if (s.col_w > 0) {
            // On the current column: of its width, while the row's height lasts.
            if (stacks_ && w == s.col_w && s.col_h + h <= s.row_h) {
                offer(Step::stack);
            }
            // Beside it in the current row; the row may grow taller and the
            // strip wider.
            if ((stacks_ ? s.rows_y + h <= H : h == s.row_h) &&
                s.strips_x + std::max(s.strip_w, s.row_x + w) <= W) {
                offer(Step::column);
            }
            // Below the current row in the current strip.
            if (s.rows_y + s.row_h + h <= H && s.strips_x + std::max(s.strip_w, w) <= W) {
                offer(Step::row);
            }
        }
        // A new strip after the current one.
        if (s.strips_x + s.strip_w + w <= W && h <= H) {
            offer(Step::strip);
        }
    }
}

bool StripSearch::Round(int32_t width, const Start& start) {
    const std::size_t types = in_.types.size();
    kept_ = &start.kept;
    archive_.clear();
    archive_.push_back(start.front);
    std::vector<int32_t> level{0};
    std::vector<int32_t> counts = start.counts;
    std::vector<int32_t> next_counts;
    std::unordered_set<uint64_t> seen;
    std::vector<int32_t> children;  // kept per pattern of the level before
    // Less waste first, then more part area; the rest only makes the order
    // complete, so that the patterns kept do not hang on how they are sorted.
    const auto better = [](const Candidate& a, const Candidate& b) {
        return std::tie(a.guide, b.state.area, a.from, a.state.piece, a.state.step) <
               std::tie(b.guide, a.state.area, b.from, b.state.piece, b.state.step);
    };
    // The candidates a level keeps before the equal ones go; on jobs of many
    // kinds of pieces, the others are dropped on the way so that the level's
    // list stays small.
    const std::size_t keep_most = static_cast<std::size_t>(width) *
                                  static_cast<std::size_t>(budget_.beam.candidates_per_place);
    while (!level.empty()) {
        if (OutOfTime()) {
            return false;
        }
        candidates_.clear();
        for (std::size_t i = 0; i < level.size(); ++i) {
            // Wide levels take a while: time is asked now and then on the way.
            if (i % kTimeCheckEvery == kTimeCheckEvery - 1 && OutOfTime()) {
                return false;
            }
            Extend(archive_[level[i]], static_cast<int32_t>(i), &counts[i * types]);
            if (candidates_.size() >= 2 * keep_most) {
                std::nth_element(candidates_.begin(), candidates_.begin() + keep_most,
                                 candidates_.end(), better);
                candidates_.resize(keep_most);
            }
        }
        if (candidates_.empty()) {
            break;
        }
        const std::size_t keep = std::min(candidates_.size(), keep_most);
        std::partial_sort(candidates_.begin(), candidates_.begin() + keep, candidates_.end(),
                          better);
        seen.clear();
        children.assign(level.size(), 0);
        checks_left_ = budget_.beam.checks_per_level;
        std::vector<int32_t> next;
        next_counts.clear();
        for (std::size_t i = 0; i < keep && next.size() < static_cast<std::size_t>(width); ++i) {
            const Candidate& c = candidates_[i];
            if (children[c.from] == budget_.beam.children_most ||
                !seen.insert(KeyOf(c.state)).second) {
                continue;
            }
            ++children[c.from];
            State s = c.state;
            s.parent = level[c.from];
            archive_.push_back(s);
            next.push_back(static_cast<int32_t>(archive_.size() - 1));
            const int32_t* from = &counts[static_cast<std::size_t>(c.from) * types];
            next_counts.insert(next_counts.end(), from, from + types);
            --next_counts[next_counts.size() - types + frame_->pieces[s.piece].type];
            if (s.area > best_area_) {
                TakeBest();
            }
        }
        if (Complete()) {
            return true;
        }
        level = std::move(next);
        counts.swap(next_counts);
    }
    return true;
}

void StripSearch::TakeBest() {
    Pattern pattern{frame_, {}};
    for (auto at = static_cast<int32_t>(archive_.size() - 1); at > 0; at = archive_[at].parent) {
        pattern.path.push_back(archive_[at]);
    }
    pattern.path.insert(pattern.path.end(), kept_->rbegin(), kept_->rend());
    std::reverse(pattern.path.begin(), pattern.path.end());
    if (check_rules_) {
        if (checks_left_ == 0) {
            return;
        }
        --checks_left_;
        nodes_.clear();
        if (!PatternTree(pattern, in_.rules, nodes_)) {
            return;
        }
    }
    best_area_ = pattern.path.back().area;
    best_ = std::move(pattern);
}

Start StripSearch::Keeping(const Pattern& base, const std::vector<Span>& strips) const {
    // The kept strips are laid again step by step from their parts, so that
    // they close up where dropped strips stood.
    Start start;
    start.counts.assign(available_.begin(), available_.end());
    for (const Span& strip : strips) {
        for (std::size_t i = strip.first; i < strip.last; ++i) {
            const State& s = base.path[i];
            const Piece& piece = base.frame->pieces[s.piece];
            start.front = Advance(start.front, s.step, s.piece, piece, type_hash_[piece.type]);
            start.kept.push_back(start.front);
            --start.counts[piece.type];
        }
    }
    return start;
}

bool StripSearch::Refill(int32_t width) {
    // The best pattern changes as rounds find better ones; the strips are
    // dropped from the one this pass began with.
    const Pattern base = best_;
    frame_ = base.frame;
    std::vector<Span> strips;
    for (std::size_t i = 0; i < base.path.size(); ++i) {
        if (base.path[i].step == Step::strip) {
            strips.push_back(Span{i, i});
        }
        strips.back().last = i + 1;
    }
    std::vector<Span> kept;
    for (std::size_t a = 0; a < strips.size(); ++a) {
        for (std::size_t b = a; b < strips.size(); ++b) {
            kept.clear();
            for (std::size_t k = 0; k < strips.size(); ++k) {
                if (k != a && k != b) {
                    kept.push_back(strips[k]);
                }
            }
            // The beam goes on from the front after the kept strips: it may
            // add to the last of them or begin new ones.
            if (!Round(width, Keeping(base, kept)) || Complete()) {
                return false;
            }
        }
    }
    return true;
}

bool StripSearch::Run(SheetLayout& out) {
    if (in_.rules.stage_limit < kStripPatternStages || total_area_ == 0) {
        return false;
    }
    // The beam over the whole sheet, widening round after round in both
    // directions of the first cuts.
    const Start whole{{}, State{}, available_};
    const auto widest = [&](int32_t width) {
        return width >= budget_.max_width ||
               int64_t{width} * pieces_in_ >= budget_.beam.archive_most;
    };
    bool go_on = true;
    for (int32_t width = 1; go_on; width *= 2) {
        for (const bool transposed : {false, true}) {
            frame_ = &frames_[transposed ? 1 : 0];
            go_on = Round(width, whole) && !Complete();
            if (!go_on) {
                break;
            }
        }
        if (widest(width) || RefillNow()) {
            break;
        }
    }
    // Then, while time lasts, one or two strips of the best pattern are
    // dropped and their room filled again by a beam over the pieces not in
    // the strips kept: a smaller room that the same width searches far more
    // thoroughly. Each width is tried again while it finds better patterns.
    for (int32_t width = std::min(budget_.beam.refill_width_first, budget_.max_width);
         go_on && best_area_ > 0; width *= 2) {
        int64_t before = 0;
        do {
            before = best_area_;
            go_on = Refill(width);
        } while (go_on && best_area_ > before);
        if (widest(width)) {
            break;
        }
    }
    std::vector<LayoutNode> nodes;
    if (best_area_ == 0 || !PatternTree(best_, in_.rules, nodes)) {
        return false;
    }
    const SheetKind& k = in_.kinds[kind_];
    out = SheetLayout(kind_, k.width, k.height);
    out.Assign(std::move(nodes));
    return true;
}

}  // namespace

}  // namespace strip_patterns

bool StripFill(const Instance& instance, int32_t kind, const std::vector<int32_t>& available,
               const StripFillBudget& budget, SheetLayout& out) {
    strip_patterns::StripSearch search(instance, kind, available, budget);
    return search.Run(out);
}

}  // namespace Vardel::deep
