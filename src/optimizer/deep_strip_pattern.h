#pragma once

#include <cstdint>
#include <vector>

#include "deep_instance.h"
#include "deep_layout.h"

// The strip patterns of the beam search of deep_strip_fill.h, and the
// cutting trees they make.

namespace Vardel::deep::strip_patterns {

// How a pattern was extended by its last part.
enum class Step : uint8_t { stack, column, row, strip };

// A part as the search lays it, in the search's frame (see Frame).
struct Piece {
    int32_t type = 0;
    bool turned = false;  // as laid on the real sheet
    int32_t width = 0;
    int32_t height = 0;
};

// A partial pattern, by its front: the closed strips take `strips_x` of the
// sheet's width; the current strip is `strip_w` wide and its closed rows take
// `rows_y` of its height; the current row is `row_h` high and its columns
// take `row_x`; the current column is `col_w` wide and its parts take
// `col_h`.
struct State {
    int32_t parent = -1;  // in the archive
    int32_t piece = -1;   // the last part
    Step step = Step::strip;
    int32_t strips_x = 0;
    int32_t strip_w = 0;
    int32_t rows_y = 0;
    int32_t row_h = 0;
    int32_t row_x = 0;
    int32_t col_w = 0;
    int32_t col_h = 0;
    int64_t area = 0;   // of the parts
    uint64_t hash = 0;  // of the parts' types, as a sum
};

// The search's frame: the real sheet, or the sheet with x and y exchanged so
// that the first cuts run the other way, with the ways each type of piece
// may be laid in it.
struct Frame {
    bool transposed = false;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Piece> pieces;
};

// A whole pattern: its steps in order, in its frame.
struct Pattern {
    const Frame* frame = nullptr;
    std::vector<State> path;
};

// The nodes of a pattern's tree, in the real sheet's frame, as
// SheetLayout::Assign takes them; false when the tree breaks a cutting rule:
// the stage limit, the machine length or the technological size.
bool PatternTree(const Pattern& pattern, const CutRules& rules, std::vector<LayoutNode>& nodes);

}  // namespace Vardel::deep::strip_patterns
