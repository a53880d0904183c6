#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "optim_options.h"
#include "plane_region.h"

namespace Vardel {

// The limits a strip must keep: the kerf of the job, the longest cut the saw
// can make (max_machine_length) and the technological minimum size.
struct BlockLimits {
    int32_t kerf = 0;
    int32_t machine_length = 0;
    int32_t tech_size = 0;
};

// One way to lay one detail in a free region: the part (turned for this
// block), the longest row and the longest column of it that may be cut there,
// and the largest free area each would leave.
struct DetailBlockParameters {
    plane_region part;            // copy of the detail, possibly turned
    RegionList::iterator source;  // the detail in the working list
    plane_region region;          // the free region
    int32_t free_after_row = 0;
    int32_t free_after_column = 0;
    int32_t cols = 0;  // parts in the longest row
    int32_t rows = 0;  // parts in the longest column
    bool first_pass = false;
};

// The area of the largest rectangle left in the region after a block of
// nx x ny parts (with a kerf between and after them) is put in its top-left
// corner, for either order of the two guillotine cuts. Negative factors are
// kept as they are; the products wrap like 32-bit integers.
int32_t largest_free_rect(const plane_region& region, const plane_region& part, int32_t nx,
                          int32_t ny, int32_t kerf);
int32_t largest_free_rect(const plane_region& region, int32_t part_width, int32_t part_height,
                          int32_t nx, int32_t ny, int32_t kerf);

// The result of sizing a block.
struct BlockSize {
    int32_t cols = 0;
    int32_t rows = 0;
    int32_t free_after_row = 0;
    int32_t free_after_column = 0;
};

// Sizes a block of parts part_width x part_height, with the given pieces
// left, in the region.
BlockSize SizeBlock(const plane_region& region, int32_t part_width, int32_t part_height,
                    int32_t pieces, const BlockLimits& limits);

// Sizes block.part in block.region: cols, rows and the two free areas.
void SizeDetailBlock(DetailBlockParameters& block, const BlockLimits& limits);

// What the strip chooser needs of a block: the part's size, count and
// turning flag, without copies of the detail and the region.
struct BlockCandidate {
    struct Part {
        int32_t width = 0;
        int32_t height = 0;
        int32_t cnt = 0;
        bool is_rotatable = false;
    };
    Part part;
    RegionList::iterator source;
    int32_t free_after_row = 0;
    int32_t free_after_column = 0;
    int32_t cols = 0;
    int32_t rows = 0;
    bool first_pass = false;
};

// A detail of the working list as the block search reads it: its size,
// pieces and flags packed together, so that walking the whole list for every
// strip stays fast. gone: no longer in the list, skipped.
struct PackedDetail {
    int32_t width = 0;
    int32_t height = 0;
    int32_t cnt = 0;
    bool to_process = false;
    bool is_rotatable = false;
    bool gone = false;
    RegionList::iterator source;
};
PackedDetail PackDetail(RegionList::iterator detail);
std::vector<PackedDetail> PackDetails(RegionList& details);

// The blocks of FormDetailBlocks as candidates, appended to out.
void FormBlockCandidates(const plane_region& region, RegionList& details, bool sheet_has_texture,
                         const BlockLimits& limits, bool& needs_cleanup,
                         std::vector<BlockCandidate>& out);

// The block OrderDetailBlocks puts first among the blocks FormDetailBlocks
// makes (the one the strip chooser takes), or none when no block is made;
// found in one pass over the details without making or sorting the others.
// Sets needs_cleanup as FormDetailBlocks does.
//
// Sorting stably by a key from largest to smallest after reversing is the
// same as ordering by that key and then by the reverse of the order before,
// so each sequence of sorts comes to one ordering by several keys:
// - below the whole-sheet level: reference match (and area) largest, then
//   strip area smallest, then row efficiency largest, then the latest made;
// - on a whole sheet with a block whose part may turn: area largest, then
//   free rectangle after the whole block smallest, then column efficiency
//   largest, then a part that may not turn, then the earliest made;
// - on a whole sheet without such a block: width largest, then the earliest.
// A detail whose area (and match) already loses is not sized at all.
std::optional<BlockCandidate> FirstDetailBlock(const plane_region& region, RegionList& details,
                                               bool sheet_has_texture, const BlockLimits& limits,
                                               bool& needs_cleanup);
// The same on the packed list, in list order.
std::optional<BlockCandidate> FirstDetailBlock(const plane_region& region,
                                               const std::vector<PackedDetail>& details,
                                               bool sheet_has_texture, const BlockLimits& limits,
                                               bool& needs_cleanup);

// The blocks of every usable detail in the region, in formation order: a
// first pass with each part turned long side along x where turning is
// allowed, then a second pass, without square parts, turned the other way. A
// detail may be turned when the sheet has no texture or it is rotatable.
// Meeting a detail with no pieces left sets needs_cleanup. Details with a
// side of 0 or less are skipped.
std::vector<DetailBlockParameters> FormDetailBlocks(const plane_region& region, RegionList& details,
                                                    bool sheet_has_texture,
                                                    const BlockLimits& limits, bool& needs_cleanup);

// Row and column efficiency: the share of the region's width (height) the
// longest row (column) covers, as single precision.
float row_efficiency(const DetailBlockParameters& block, const plane_region& region, int32_t kerf);
float column_efficiency(const DetailBlockParameters& block, const plane_region& region,
                        int32_t kerf);

// The less-than relations that order blocks. The three made from a region
// compare against their own copy of it. A default-made efficiency comparator
// throws std::logic_error("Bad initialization") when asked to compare.
class cmpDetailBlockHorzEfficiency {
public:
    cmpDetailBlockHorzEfficiency() = default;
    cmpDetailBlockHorzEfficiency(const plane_region& region, const OptimOptions* options,
                                 int32_t kerf);
    bool operator()(const DetailBlockParameters& a, const DetailBlockParameters& b) const;

private:
    plane_region region_;
    const OptimOptions* options_ = nullptr;
    int32_t kerf_ = 0;
    bool initialized_ = false;
};

class cmpDetailBlockVertEfficiency {
public:
    cmpDetailBlockVertEfficiency() = default;
    cmpDetailBlockVertEfficiency(const plane_region& region, const OptimOptions* options,
                                 int32_t kerf);
    bool operator()(const DetailBlockParameters& a, const DetailBlockParameters& b) const;

private:
    plane_region region_;
    const OptimOptions* options_ = nullptr;
    int32_t kerf_ = 0;
    bool initialized_ = false;
};

// Smaller largest free rectangle after the whole cols x rows block.
class cmpDetailBlockFreeSquareRef {
public:
    cmpDetailBlockFreeSquareRef(const plane_region& region, const OptimOptions* options,
                                int32_t kerf);
    bool operator()(const DetailBlockParameters& a, const DetailBlockParameters& b) const;

private:
    plane_region region_;
    const OptimOptions* options_ = nullptr;
    int32_t kerf_ = 0;
};

// Smaller area of the strip the block would most likely give: cols parts when
// a row leaves more free room than a column, else rows parts.
struct cmpDetailBlockStripArea {
    bool operator()(const DetailBlockParameters& a, const DetailBlockParameters& b) const;
};

// Smaller part area.
struct cmpDetailBlockArea {
    bool operator()(const DetailBlockParameters& a, const DetailBlockParameters& b) const;
};

// Smaller part width.
struct cmpDetailBlockWidth {
    bool operator()(const DetailBlockParameters& a, const DetailBlockParameters& b) const;
};

// A part that may not be turned before one that may.
struct cmpDetailBlockRotatable {
    bool operator()(const DetailBlockParameters& a, const DetailBlockParameters& b) const;
};

// A part not matching the reference size before one that matches; between
// equal matches, the smaller area first. The reference is a part width when
// is_width is set, else a part height; a reference of 0 matches nothing.
class cmpDetailBlockReferenceMatch {
public:
    cmpDetailBlockReferenceMatch(int32_t reference, bool is_width)
        : reference_(reference), is_width_(is_width) {}
    bool operator()(const DetailBlockParameters& a, const DetailBlockParameters& b) const;
    bool Matches(const DetailBlockParameters& block) const;

private:
    int32_t reference_;
    bool is_width_;
};

// Puts the blocks made for a region in the order the strip chooser tries
// them, by the sequence of descending sorts for the region's cut level. Each
// sort leaves equal keys in the reverse of their previous order.
void OrderDetailBlocks(std::vector<DetailBlockParameters>& blocks, const plane_region& region,
                       const OptimOptions* options, int32_t kerf);

}  // namespace Vardel
