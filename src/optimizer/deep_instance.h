#pragma once

#include <cstdint>
#include <vector>

#include "deep_layout.h"

// What the second solver's search works on: the kinds of pieces and of
// sheets in grown sizes (see deep_layout.h) and the rules every cut keeps.
//
// Grown sizes are at most kMaxGrownSide, whatever the kerf and trims: the
// search adds up no more than a few of them in 32 bits and sums their areas
// in 64 bits.

namespace Vardel::deep {

// The longest sheet side the search takes (far beyond any real sheet), and
// the longest grown side that follows with the kerf of SearchKerf.
constexpr int32_t kMaxSearchSide = 1 << 19;
constexpr int32_t kMaxGrownSide = 2 * kMaxSearchSide + 1;

// The kerf the search lays parts with, given the job's kerf and the longest
// usable side of its sheets. Any kerf wider than every usable side leaves at
// most one part on a sheet and nothing usable beside it; such a kerf is taken
// as the narrowest of them, which lays the parts as the job's kerf would,
// with grown sizes of at most twice the longest side and one.
int32_t SearchKerf(int32_t kerf, int32_t longest_side);

// Equal pieces of one detail row.
struct PieceType {
    int32_t width = 0;  // grown
    int32_t height = 0;
    int32_t count = 0;      // pieces to place
    bool may_turn = false;  // may be turned even on a sheet with a grain
    int64_t Area() const { return int64_t{width} * height; }
};

// Equal sheets the search may use.
struct SheetKind {
    int32_t width = 0;  // grown usable size: inside the edge trims, plus one kerf
    int32_t height = 0;
    int64_t sheet_area = 0;  // the whole sheet, as the sheets used are measured
    bool textured = false;   // parts that may not turn keep their orientation
    int32_t available = 0;   // sheets of this kind that may be used
};

// The rules every cut keeps, in real millimetres.
struct CutRules {
    int32_t kerf = 0;  // as the search takes it (SearchKerf)
    // The longest cut the saw can make; no cut is allowed when it is 0.
    int32_t machine_length = 0;
    // A part narrower than this is cut only from a piece that is as narrow,
    // or that leaves at least this much beside it (as the built-in solver
    // sizes its strips).
    int32_t tech_size = 0;
    // The deepest stage a part or leftover may come out of; the edge trims
    // do not count.
    int32_t stage_limit = 4;
};

struct Instance {
    std::vector<PieceType> types;
    std::vector<SheetKind> kinds;
    CutRules rules;

    bool MayTurn(int32_t type, int32_t kind) const {
        return types[type].may_turn || !kinds[kind].textured;
    }
};

// Whether a grown part of width x height may go into the leftover with its
// first cut across `first_along_x` (see Placement): it fits, the stages stay
// within the limit, every new cut is within the machine length and the
// technological size is kept.
bool PlacementAllowed(const LeftoverInfo& leftover, int32_t width, int32_t height,
                      bool first_along_x, const CutRules& rules);

// Whether a grown part of width x height may go into the leftover once the
// leftover's parent is widened just enough to hold it across the parent's
// cuts (SheetLayout::Widen), the part then spanning the leftover that way;
// `delta` is set to that growth. The parts beside which Widen leaves new
// leftovers are checked apart (WideningKeepsTech).
bool WideningAllowed(const LeftoverInfo& leftover, int32_t width, int32_t height,
                     const CutRules& rules, int32_t& delta);
// Whether a cut across a piece of the grown extent is within the machine's
// length (the real extent is one kerf shorter).
bool CutFits(int32_t grown_extent, const CutRules& rules);
// The technological size: a part narrower than it is cut off a piece only
// when it spans the piece or leaves at least that much beside it; `rest` is
// the grown room left beside the grown part.
bool TechKept(int32_t part_grown, int32_t rest, const CutRules& rules);

// Whether the new leftovers of `delta` beside parts, the narrowest of which
// is `narrowest` (grown), keep the technological size.
bool WideningKeepsTech(int32_t narrowest, int32_t delta, const CutRules& rules);

// The grown areas of the two leftovers a placement leaves: beside the part's
// slot after the first cut, and beside the part within its slot.
struct PlacementRests {
    int64_t after_first = 0;
    int64_t after_second = 0;
};
PlacementRests RestsOf(const LeftoverInfo& leftover, int32_t width, int32_t height,
                       bool first_along_x);

// Whether a piece fits an empty sheet of the kind in some allowed way.
bool FitsEmptySheet(const Instance& instance, int32_t type, int32_t kind);

// A lower bound on the number of sheets that hold every piece: the area
// bound over the largest sheets available and, when all sheets are of one
// size, the bounds of the pieces too wide (or too tall) for two of them to
// stand side by side.
int32_t SheetLowerBound(const Instance& instance);

// The Martello-Toth lower bound L2 for packing items of the given sizes
// (with counts) into bins of the given capacity.
int64_t OneDimensionalBound(std::vector<std::pair<int32_t, int64_t>> sizes, int32_t capacity);

}  // namespace Vardel::deep
