/*
 * Builds blocks of identical parts for a region, sizes them and ranks them. Each eligible detail
 * is visited in up to two orientations. Each visit is sized into columns and rows that respect the
 * kerf, the technological size and the machine length. FormDetailBlocks then OrderDetailBlocks
 * produce the full ranked list, where chained negated stable sorts combine the comparator keys
 * into one order. FirstDetailBlock walks the same candidates once and keeps only the head of that
 * order, repeating its keys and tie rules.
 */
#include "detail_blocks.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "descending_sort.h"
#include "int32_arith.h"

namespace Vardel {

namespace {

// How many parts of the given size may stand in a row of the given room: as
// many as fit and as there are pieces, less one while the row is too long,
// breaks the technological-size rule, or runs past the machine length.
int32_t PartsAlong(int32_t room, int32_t size, int32_t pieces, int32_t kerf, int32_t tech_size,
                   bool tech_ok, int32_t run, int32_t machine_length) {
    // A row of n parts needs n sizes plus n - 1 kerfs, so the quotient is only a start. For
    // example, room 1000, size 300 and kerf 4 give 3, and 900 + 2*4 = 908 fits. size must be
    // positive.
    int32_t n = room / size;
    if (pieces < n) {
        n = pieces;
    }
    while (n > 0) {
        // Computed in 64 bits so large counts and kerfs cannot overflow before the comparison.
        const int64_t length = int64_t{n - 1} * kerf + int64_t{size} * n;
        const bool too_long = length > room;
        // The leftover room - length must be at least tech_size, unless the part is itself that
        // large, the region is tech_ok in this direction, or the part fills the room exactly. With
        // tech_size 100, the row of 908 above passes because 300 >= 100, though its leftover of 92
        // is short.
        const bool tech_broken =
            !(int64_t{room} - tech_size >= length || size >= tech_size || tech_ok || size == room);
        // The region's run in this direction is added to the row's length before comparing with
        // the machine length.
        const bool past_machine = length + run > machine_length;
        if (!too_long && !tech_broken && !past_machine) {
            break;
        }
        --n;
    }
    // Zero when not even one part passes; FormBlockCandidates and FirstDetailBlock drop such
    // blocks.
    return n;
}

// Throws std::logic_error when a comparator's initialized_ flag is unset; the constructors shown
// always set it.
void CheckInitialized(bool initialized) {
    if (!initialized) {
        throw std::logic_error("Bad initialization");
    }
}

}  // namespace

// Area of the largest free rectangle left in r beside an nx by ny block of pw by ph parts with
// kerf k. It takes the larger of four strips: to the right at block height or full height, and
// below at block width or full width. E.g. region 1000x500, part 300x200, 3x2, kerf 4: right 88,
// below 92, areas 35552, 92000, 44000, 83536, giving 92000.
int32_t largest_free_rect(const plane_region& r, int32_t pw, int32_t ph, int32_t nx, int32_t ny,
                          int32_t k) {
    // Each part is counted with a trailing kerf, so the cut after the block's last column comes
    // out of the free side.
    const int32_t right = Sub32(r.width, Mul32(Add32(pw, k), nx));
    const int32_t block_height = Add32(Mul32(ph, ny), Mul32(ny - 1, k));
    const int32_t below = Sub32(r.height, Mul32(Add32(ph, k), ny));
    const int32_t block_width = Add32(Mul32(pw, nx), Mul32(nx - 1, k));
    return std::max(std::max(Mul32(right, block_height), Mul32(r.width, below)),
                    std::max(Mul32(right, r.height), Mul32(block_width, below)));
}

int32_t largest_free_rect(const plane_region& r, const plane_region& p, int32_t nx, int32_t ny,
                          int32_t k) {
    return largest_free_rect(r, p.width, p.height, nx, ny, k);
}

BlockSize SizeBlock(const plane_region& r, int32_t pw, int32_t ph, int32_t pieces,
                    const BlockLimits& limits) {
    const int32_t length = limits.machine_length;
    int32_t room_x = r.width;
    int32_t room_y = r.height;
    // A positive machine length also caps the room in both directions.
    if (length > 0) {
        room_x = std::min(room_x, length);
        room_y = std::min(room_y, length);
    }
    BlockSize size;
    size.cols =
        PartsAlong(room_x, pw, pieces, limits.kerf, limits.tech_size, r.tech_ok_x, r.run_x, length);
    // At cut level 0 the block is one column whatever PartsAlong allowed. cols and rows are each
    // capped by the piece count alone, so cols * rows may exceed it.
    if (r.cut_level == 0) {
        size.cols = 1;
    }
    size.rows =
        PartsAlong(room_y, ph, pieces, limits.kerf, limits.tech_size, r.tech_ok_y, r.run_y, length);
    // Both free areas are measured for a one-row and a one-column block, not the full cols by rows
    // block; StripArea chooses between them.
    size.free_after_row = largest_free_rect(r, pw, ph, size.cols, 1, limits.kerf);
    size.free_after_column = largest_free_rect(r, pw, ph, 1, size.rows, limits.kerf);
    return size;
}

// Writes the sizing of block.part within block.region back into the block, in the part's current
// orientation.
void SizeDetailBlock(DetailBlockParameters& block, const BlockLimits& limits) {
    const BlockSize size =
        SizeBlock(block.region, block.part.width, block.part.height, block.part.cnt, limits);
    block.cols = size.cols;
    block.rows = size.rows;
    block.free_after_row = size.free_after_row;
    block.free_after_column = size.free_after_column;
}

namespace {

// Walks the blocks FormDetailBlocks would make, in formation order, handing
// each one's detail and part size to visit; visit sizes it only if it wants it.
template <typename Visit>
void ForEachPossibleBlock(const plane_region& region, const std::vector<PackedDetail>& details,
                          bool sheet_has_texture, bool& needs_cleanup, Visit visit) {
    // The first pass lays turnable parts with width >= height, the second with width <= height. A
    // square is visited once, while a non-square part that may not turn is visited in its own
    // orientation in both passes.
    for (const bool first_pass : {true, false}) {
        for (const PackedDetail& d : details) {
            if (d.gone || !d.to_process) {
                continue;
            }
            // A detail with no pieces left is only flagged through needs_cleanup, not removed
            // here.
            if (d.cnt <= 0) {
                needs_cleanup = true;
                continue;
            }
            if (d.width <= 0 || d.height <= 0) {
                continue;
            }
            if (!first_pass && d.width == d.height) {
                continue;
            }
            int32_t width = d.width;
            int32_t height = d.height;
            // Turning is allowed when the sheet has no texture or the detail is rotatable.
            if ((!sheet_has_texture || d.is_rotatable) &&
                (first_pass ? width < height : height < width)) {
                std::swap(width, height);
            }
            if (region.width < width || region.height < height) {
                continue;
            }
            // This visit order (first pass, then second, each in detail order) is the formation
            // order that the tie rules of OrderDetailBlocks and FirstDetailBlock rely on.
            visit(d, width, height, first_pass);
        }
    }
}

BlockCandidate MakeCandidate(const PackedDetail& source, int32_t width, int32_t height,
                             bool first_pass, const BlockSize& size) {
    BlockCandidate block;
    block.part = BlockCandidate::Part{width, height, source.cnt, source.is_rotatable};
    block.source = source.source;
    block.free_after_row = size.free_after_row;
    block.free_after_column = size.free_after_column;
    block.cols = size.cols;
    block.rows = size.rows;
    block.first_pass = first_pass;
    return block;
}

}  // namespace

// Keeps an iterator back to the list entry, so a block can refer to its source detail. The
// iterator stays valid until that entry is erased from the std::list.
PackedDetail PackDetail(RegionList::iterator detail) {
    PackedDetail d;
    d.width = detail->width;
    d.height = detail->height;
    d.cnt = detail->cnt;
    d.to_process = detail->to_process;
    d.is_rotatable = detail->is_rotatable;
    d.source = detail;
    return d;
}

std::vector<PackedDetail> PackDetails(RegionList& details) {
    std::vector<PackedDetail> packed;
    for (auto it = details.begin(); it != details.end(); ++it) {
        packed.push_back(PackDetail(it));
    }
    return packed;
}

// Appends to out without clearing it; blocks with no room for one part across or down are left
// out.
void FormBlockCandidates(const plane_region& region, RegionList& details, bool sheet_has_texture,
                         const BlockLimits& limits, bool& needs_cleanup,
                         std::vector<BlockCandidate>& out) {
    ForEachPossibleBlock(
        region, PackDetails(details), sheet_has_texture, needs_cleanup,
        [&](const PackedDetail& source, int32_t width, int32_t height, bool first_pass) {
            const BlockSize size = SizeBlock(region, width, height, source.cnt, limits);
            if (size.cols > 0 && size.rows > 0) {
                out.push_back(MakeCandidate(source, width, height, first_pass, size));
            }
        });
}

std::vector<DetailBlockParameters> FormDetailBlocks(const plane_region& region, RegionList& details,
                                                    bool sheet_has_texture,
                                                    const BlockLimits& limits,
                                                    bool& needs_cleanup) {
    std::vector<BlockCandidate> candidates;
    FormBlockCandidates(region, details, sheet_has_texture, limits, needs_cleanup, candidates);
    std::vector<DetailBlockParameters> blocks(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const BlockCandidate& c = candidates[i];
        DetailBlockParameters& b = blocks[i];
        // Starts from a copy of the whole source entry, then replaces its size by this pass's
        // orientation, which may be turned.
        b.part = *c.source;
        b.part.width = c.part.width;
        b.part.height = c.part.height;
        b.source = c.source;
        b.region = region;
        b.free_after_row = c.free_after_row;
        b.free_after_column = c.free_after_column;
        b.cols = c.cols;
        b.rows = c.rows;
        b.first_pass = c.first_pass;
    }
    return blocks;
}

namespace {

float RowEfficiency(int32_t part_width, int32_t cols, int32_t region_width, int32_t k) {
    const int32_t used = Add32(Mul32(part_width, cols), Mul32(k, cols - 1));
    // Share of the region width taken by cols parts and the kerfs between them. For example, 3
    // parts of 300 with kerf 4 in 1000 give 908 / 1000 = 0.908.
    return static_cast<float>(static_cast<double>(used) / region_width);
}

float ColumnEfficiency(int32_t part_height, int32_t rows, int32_t region_height, int32_t k) {
    const int32_t used = Add32(Mul32(part_height, rows), Mul32(k, rows - 1));
    return static_cast<float>(static_cast<double>(used) / region_height);
}

int32_t StripArea(int32_t area, const BlockSize& size) {
    // Area of the parts in one strip: a row of cols parts when more room is free after a row,
    // otherwise a column of rows parts.
    return Mul32(size.free_after_row > size.free_after_column ? size.cols : size.rows, area);
}

}  // namespace

float row_efficiency(const DetailBlockParameters& b, const plane_region& r, int32_t k) {
    return RowEfficiency(b.part.width, b.cols, r.width, k);
}

float column_efficiency(const DetailBlockParameters& b, const plane_region& r, int32_t k) {
    return ColumnEfficiency(b.part.height, b.rows, r.height, k);
}

cmpDetailBlockHorzEfficiency::cmpDetailBlockHorzEfficiency(const plane_region& region,
                                                           const OptimOptions* options,
                                                           int32_t kerf)
    : region_(region), options_(options), kerf_(kerf), initialized_(true) {}

bool cmpDetailBlockHorzEfficiency::operator()(const DetailBlockParameters& a,
                                              const DetailBlockParameters& b) const {
    CheckInitialized(initialized_);
    return row_efficiency(a, region_, kerf_) < row_efficiency(b, region_, kerf_);
}

cmpDetailBlockVertEfficiency::cmpDetailBlockVertEfficiency(const plane_region& region,
                                                           const OptimOptions* options,
                                                           int32_t kerf)
    : region_(region), options_(options), kerf_(kerf), initialized_(true) {}

bool cmpDetailBlockVertEfficiency::operator()(const DetailBlockParameters& a,
                                              const DetailBlockParameters& b) const {
    CheckInitialized(initialized_);
    return column_efficiency(a, region_, kerf_) < column_efficiency(b, region_, kerf_);
}

cmpDetailBlockFreeSquareRef::cmpDetailBlockFreeSquareRef(const plane_region& region,
                                                         const OptimOptions* options, int32_t kerf)
    : region_(region), options_(options), kerf_(kerf) {}

bool cmpDetailBlockFreeSquareRef::operator()(const DetailBlockParameters& a,
                                             const DetailBlockParameters& b) const {
    return largest_free_rect(region_, a.part, a.cols, a.rows, kerf_) <
           largest_free_rect(region_, b.part, b.cols, b.rows, kerf_);
}

namespace {

int32_t PartArea(const DetailBlockParameters& b) {
    return Mul32(b.part.width, b.part.height);
}

int32_t StripArea(const DetailBlockParameters& b) {
    return StripArea(PartArea(b), BlockSize{b.cols, b.rows, b.free_after_row, b.free_after_column});
}

}  // namespace

bool cmpDetailBlockStripArea::operator()(const DetailBlockParameters& a,
                                         const DetailBlockParameters& b) const {
    return StripArea(a) < StripArea(b);
}

bool cmpDetailBlockArea::operator()(const DetailBlockParameters& a,
                                    const DetailBlockParameters& b) const {
    return PartArea(a) < PartArea(b);
}

bool cmpDetailBlockWidth::operator()(const DetailBlockParameters& a,
                                     const DetailBlockParameters& b) const {
    return a.part.width < b.part.width;
}

bool cmpDetailBlockRotatable::operator()(const DetailBlockParameters& a,
                                         const DetailBlockParameters& b) const {
    return a.part.is_rotatable < b.part.is_rotatable;
}

bool cmpDetailBlockReferenceMatch::Matches(const DetailBlockParameters& block) const {
    const int32_t size = is_width_ ? block.part.width : block.part.height;
    // A reference of zero or less matches nothing.
    return size == reference_ && reference_ > 0;
}

bool cmpDetailBlockReferenceMatch::operator()(const DetailBlockParameters& a,
                                              const DetailBlockParameters& b) const {
    const bool ma = Matches(a);
    const bool mb = Matches(b);
    if (ma != mb) {
        // Matching blocks compare greater, so a descending sort puts them first; between equals
        // the larger part area leads.
        return ma < mb;
    }
    return PartArea(a) < PartArea(b);
}

void OrderDetailBlocks(std::vector<DetailBlockParameters>& blocks, const plane_region& region,
                       const OptimOptions* options, int32_t kerf) {
    using Block = DetailBlockParameters;
    // Sorting pointers leaves the blocks in place through the chained sorts; each is moved once at
    // the end.
    std::vector<Block*> order;
    order.reserve(blocks.size());
    for (auto& b : blocks) {
        order.push_back(&b);
    }
    auto on_blocks = [](auto less) {
        return [less](const Block* a, const Block* b) { return less(*a, *b); };
    };
    // Each NegatedStableSort makes its key primary and reverses ties, so the keys take effect from
    // the last sort back. The result: blocks matching the reference first, then larger area, then
    // smaller strip area, then higher row efficiency, then the later-made block.
    if (region.cut_level != 0) {
        NegatedStableSort(order.begin(), order.end(),
                          on_blocks(cmpDetailBlockHorzEfficiency(region, options, kerf)));
        NegatedStableSort(order.begin(), order.end(), on_blocks(cmpDetailBlockStripArea{}));
        NegatedStableSort(
            order.begin(), order.end(),
            on_blocks(cmpDetailBlockReferenceMatch(region.ref_size, region.ref_is_width)));
    } else {
        // Rotatable blocks sort first, so first_rotatable is begin when any block may turn and end
        // otherwise. One of the two ranges below is the whole list and the other is empty.
        NegatedStableSort(order.begin(), order.end(), on_blocks(cmpDetailBlockRotatable{}));
        const auto first_rotatable = std::find_if(
            order.begin(), order.end(), [](const Block* b) { return b->part.is_rotatable; });
        // With any rotatable block the final order is largest area, then smaller free rectangle,
        // then higher column efficiency, then blocks that may not turn, then earlier made.
        NegatedStableSort(first_rotatable, order.end(),
                          on_blocks(cmpDetailBlockVertEfficiency(region, options, kerf)));
        NegatedStableSort(first_rotatable, order.end(),
                          on_blocks(cmpDetailBlockFreeSquareRef(region, options, kerf)));
        NegatedStableSort(first_rotatable, order.end(), on_blocks(cmpDetailBlockArea{}));
        // With no rotatable block the order runs from widest to narrowest, the earlier-made block
        // first among equal widths.
        NegatedStableSort(order.begin(), first_rotatable, on_blocks(cmpDetailBlockWidth{}));
    }
    std::vector<Block> sorted;
    sorted.reserve(blocks.size());
    for (Block* b : order) {
        sorted.push_back(std::move(*b));
    }
    blocks = std::move(sorted);
}

// Picks, in one pass and without sorting, the block that FormDetailBlocks followed by
// OrderDetailBlocks would put first, or none if no block fits.
std::optional<BlockCandidate> FirstDetailBlock(const plane_region& region, RegionList& details,
                                               bool sheet_has_texture, const BlockLimits& limits,
                                               bool& needs_cleanup) {
    return FirstDetailBlock(region, PackDetails(details), sheet_has_texture, limits, needs_cleanup);
}

std::optional<BlockCandidate> FirstDetailBlock(const plane_region& region,
                                               const std::vector<PackedDetail>& details,
                                               bool sheet_has_texture, const BlockLimits& limits,
                                               bool& needs_cleanup) {
    const int32_t k = limits.kerf;
    if (region.cut_level != 0) {
        std::optional<BlockCandidate> best;
        bool best_match = false;
        int32_t best_area = 0;
        int32_t best_strip = 0;
        float best_efficiency = 0;
        const cmpDetailBlockReferenceMatch reference(region.ref_size, region.ref_is_width);
        ForEachPossibleBlock(
            region, details, sheet_has_texture, needs_cleanup,
            [&](const PackedDetail& source, int32_t width, int32_t height, bool first_pass) {
                const bool match = (region.ref_is_width ? width : height) == region.ref_size &&
                                   region.ref_size > 0;
                const int32_t area = Mul32(width, height);
                // A block that loses on match or area cannot win on later keys, so it is dropped
                // before the costlier sizing.
                if (best && (match != best_match ? !match : area < best_area)) {
                    return;  // loses whatever its size
                }
                const BlockSize size = SizeBlock(region, width, height, source.cnt, limits);
                if (size.cols <= 0 || size.rows <= 0) {
                    return;
                }
                const int32_t strip = StripArea(area, size);
                const float efficiency = RowEfficiency(width, size.cols, region.width, k);
                // On equal match and area the smaller strip area wins, then the higher row
                // efficiency. An exact tie replaces best, because the sorted order puts the later
                // block first.
                if (best && match == best_match && area == best_area &&
                    (strip != best_strip ? strip > best_strip : efficiency < best_efficiency)) {
                    return;
                }
                // Better, or equal in every key and made later: this one first.
                best = MakeCandidate(source, width, height, first_pass, size);
                best_match = match;
                best_area = area;
                best_strip = strip;
                best_efficiency = efficiency;
            });
        return best;
    }

    // On a whole sheet the order depends on whether any block's part may
    // turn, so both candidates are kept until the end.
    bool any_rotatable = false;
    std::optional<BlockCandidate> widest;
    std::optional<BlockCandidate> best;
    int32_t best_area = 0;
    int32_t best_free = 0;
    float best_efficiency = 0;
    ForEachPossibleBlock(
        region, details, sheet_has_texture, needs_cleanup,
        [&](const PackedDetail& source, int32_t width, int32_t height, bool first_pass) {
            const bool rotatable = source.is_rotatable;
            const int32_t area = Mul32(width, height);
            // The widest is replaced only on strictly greater width, so the earliest of equal
            // widths stays.
            const bool may_be_widest = !widest || width > widest->part.width;
            const bool may_be_best = !best || area >= best_area;
            // A block that can change neither is still sized if it is the first rotatable one,
            // because any_rotatable decides which of the two is returned.
            if (!may_be_widest && !may_be_best && (any_rotatable || !rotatable)) {
                return;
            }
            const BlockSize size = SizeBlock(region, width, height, source.cnt, limits);
            if (size.cols <= 0 || size.rows <= 0) {
                return;
            }
            // Set only after sizing succeeds, as OrderDetailBlocks sees only blocks with rows and
            // columns.
            any_rotatable = any_rotatable || rotatable;
            if (may_be_widest) {
                widest = MakeCandidate(source, width, height, first_pass, size);
            }
            if (!may_be_best) {
                return;
            }
            const int32_t free = largest_free_rect(region, width, height, size.cols, size.rows, k);
            const float efficiency = ColumnEfficiency(height, size.rows, region.height, k);
            // On equal area the smaller free rectangle wins, then the higher column efficiency,
            // then a block that may not turn; past that the earlier one stays.
            if (best && area == best_area) {
                if (free != best_free) {
                    if (free > best_free) {
                        return;
                    }
                } else if (efficiency != best_efficiency) {
                    if (efficiency < best_efficiency) {
                        return;
                    }
                } else if (rotatable >= best->part.is_rotatable) {
                    return;  // the earlier one stays first
                }
            }
            best = MakeCandidate(source, width, height, first_pass, size);
            best_area = area;
            best_free = free;
            best_efficiency = efficiency;
        });
    // The same split as the whole-sheet branch of OrderDetailBlocks: by area and its ties if any
    // block may turn, by width otherwise.
    return any_rotatable ? best : widest;
}

}  // namespace Vardel
