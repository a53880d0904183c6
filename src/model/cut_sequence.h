#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cutting_map.h"
#include "material_data.h"
#include "optim_options.h"

// The order of the saw cuts that cut a sheet to its map, worked out from the
// map alone (its parts and free areas), so that it holds for the maps of
// either solver and for maps changed by hand in the designer.

namespace Vardel {

// A piece of the sheet as a cut leaves it.
struct CutPiece {
    enum class Kind { none, trim, waste, remainder, part, strip };
    Kind kind = Kind::none;
    int32_t width = 0;  // mm on the sheet
    int32_t height = 0;
    int32_t part = -1;  // a part: its position in the map's details
};

// One straight cut through a piece, from side to side.
struct SawCut {
    int32_t number = 0;  // from 1, in the order the cuts are made
    int32_t stage = 0;   // 0: an edge trim; from 1: the guillotine stages
    // The line runs along the sheet's width (y), cutting across its length (x);
    // otherwise it runs along the length.
    bool across_length = false;
    // The kerf on the sheet: its top-left corner, `length` long and `width`
    // wide; narrower than the saw where the cut shaves an edge thinner than it.
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t length = 0;  // mm: the side of the piece the cut goes through
    // mm from the piece's reference edge (its left edge for a cut across the
    // length, its top edge otherwise) to the saw: the size of what is cut off.
    int32_t offset = 0;
    CutPiece off;   // what the cut takes off at the reference edge
    CutPiece rest;  // after the last cut through a piece, what stays of it
};

struct CutSequence {
    std::vector<SawCut> cuts;
    int32_t stages = 0;  // guillotine stages beyond the trims
    int64_t length = 0;  // mm, all the cuts of one sheet
    // Why the sheet cannot be cut to the map with through cuts; no cuts then.
    std::string problem;

    bool Cuttable() const { return problem.empty(); }
};

// What the saw is allowed: its kerf, its longest cut (none is possible at 0)
// and the material's edge trims, made first.
struct SawRules {
    int32_t kerf = 0;
    int32_t machine_length = 0;
    int32_t trim_left = 0;
    int32_t trim_right = 0;
    int32_t trim_top = 0;
    int32_t trim_bottom = 0;
};

// The rules of a cutting job: the job's kerf (see JobKerf), its machine
// length and the material's trims. Without options, no kerf and no machine.
SawRules JobSawRules(const SMaterialData& material, const OptimOptions* options);

// The cuts of one sheet of the map in the order a sawyer makes them: the edge
// trims first (each one that nothing of the map lies in; as for the solvers,
// the machine's length binds only the cuts inside the trims), then the cuts of the first stage from
// the reference edge on, each piece they free cut next in the other direction before the following
// one, and so on. Every cut is no longer than the machine: a piece whose cuts one way would be too
// long is cut the other way first. Of the two directions the first stage may take, the one needing
// fewer stages (then fewer cuts) is taken; ties cut across the length first. A piece holding only
// waste is not cut further. When the parts and remainders cannot all be freed so, `problem` says
// why. The holding area of the designer has no cuts.
CutSequence MapCutSequence(const TKZMap& map, const SawRules& rules);

// How the tables name a piece: "деталь 1-2 600x400", "остаток 800x300",
// "полоса 600x2062", "отход", "обрезка"; empty for none.
std::string CutPieceText(const CutPiece& piece, const TKZMap& map);
// "поперечный" across the sheet's length, "продольный" along it.
std::string CutDirectionText(const SawCut& cut);

}  // namespace Vardel
