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
    int32_t n = room / size;
    if (pieces < n) {
        n = pieces;
    }
    while (n > 0) {
        const int64_t length = int64_t{n - 1} * kerf + int64_t{size} * n;
        const bool too_long = length > room;
        const bool tech_broken =
            !(int64_t{room} - tech_size >= length || size >= tech_size || tech_ok || size == room);
        const bool past_machine = length + run > machine_length;
        if (!too_long && !tech_broken && !past_machine) {
            break;
        }
        --n;
    }
    return n;
}

void CheckInitialized(bool initialized) {
    if (!initialized) {
        throw std::logic_error("Bad initialization");
    }
}

}  // namespace

int32_t largest_free_rect(const plane_region& r, int32_t pw, int32_t ph, int32_t nx, int32_t ny,
                          int32_t k) {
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
    if (length > 0) {
        room_x = std::min(room_x, length);
        room_y = std::min(room_y, length);
    }
    BlockSize size;
    size.cols =
        PartsAlong(room_x, pw, pieces, limits.kerf, limits.tech_size, r.tech_ok_x, r.run_x, length);
    if (r.cut_level == 0) {
        size.cols = 1;
    }
    size.rows =
        PartsAlong(room_y, ph, pieces, limits.kerf, limits.tech_size, r.tech_ok_y, r.run_y, length);
    size.free_after_row = largest_free_rect(r, pw, ph, size.cols, 1, limits.kerf);
    size.free_after_column = largest_free_rect(r, pw, ph, 1, size.rows, limits.kerf);
    return size;
}

void SizeDetailBlock(DetailBlockParameters& block, const BlockLimits& limits) {
    const BlockSize size =
        SizeBlock(block.region, block.part.width, block.part.height, block.part.cnt, limits);
    block.cols = size.cols;
    block.rows = size.rows;
    block.free_after_row = size.free_after_row;
    block.free_after_column = size.free_after_column;
}

void FormBlockCandidates(const plane_region& region, RegionList& details, bool sheet_has_texture,
                         const BlockLimits& limits, bool& needs_cleanup,
                         std::vector<BlockCandidate>& out) {
    for (const bool first_pass : {true, false}) {
        for (auto it = details.begin(); it != details.end(); ++it) {
            if (!it->to_process) {
                continue;
            }
            if (it->cnt <= 0) {
                needs_cleanup = true;
                continue;
            }
            if (it->width <= 0 || it->height <= 0) {
                continue;
            }
            if (!first_pass && it->width == it->height) {
                continue;
            }
            int32_t width = it->width;
            int32_t height = it->height;
            if ((!sheet_has_texture || it->is_rotatable) &&
                (first_pass ? width < height : height < width)) {
                std::swap(width, height);
            }
            if (region.width < width || region.height < height) {
                continue;
            }
            const BlockSize size = SizeBlock(region, width, height, it->cnt, limits);
            if (size.cols > 0 && size.rows > 0) {
                BlockCandidate& block = out.emplace_back();
                block.part = BlockCandidate::Part{width, height, it->cnt, it->is_rotatable};
                block.source = it;
                block.free_after_row = size.free_after_row;
                block.free_after_column = size.free_after_column;
                block.cols = size.cols;
                block.rows = size.rows;
                block.first_pass = first_pass;
            }
        }
    }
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

float row_efficiency(const DetailBlockParameters& b, const plane_region& r, int32_t k) {
    return block_keys::RowEfficiency(b, r.width, k);
}

float column_efficiency(const DetailBlockParameters& b, const plane_region& r, int32_t k) {
    return block_keys::ColumnEfficiency(b, r.height, k);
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
    return block_keys::Area(b);
}

int32_t StripArea(const DetailBlockParameters& b) {
    return block_keys::StripArea(b);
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
    return size == reference_ && reference_ > 0;
}

bool cmpDetailBlockReferenceMatch::operator()(const DetailBlockParameters& a,
                                              const DetailBlockParameters& b) const {
    const bool ma = Matches(a);
    const bool mb = Matches(b);
    if (ma != mb) {
        return ma < mb;
    }
    return PartArea(a) < PartArea(b);
}

void OrderDetailBlocks(std::vector<DetailBlockParameters>& blocks, const plane_region& region,
                       const OptimOptions* options, int32_t kerf) {
    using Block = DetailBlockParameters;
    std::vector<Block*> order;
    order.reserve(blocks.size());
    for (auto& b : blocks) {
        order.push_back(&b);
    }
    auto on_blocks = [](auto less) {
        return [less](const Block* a, const Block* b) { return less(*a, *b); };
    };
    if (region.cut_level != 0) {
        NegatedStableSort(order.begin(), order.end(),
                          on_blocks(cmpDetailBlockHorzEfficiency(region, options, kerf)));
        NegatedStableSort(order.begin(), order.end(), on_blocks(cmpDetailBlockStripArea{}));
        NegatedStableSort(
            order.begin(), order.end(),
            on_blocks(cmpDetailBlockReferenceMatch(region.ref_size, region.ref_is_width)));
    } else {
        NegatedStableSort(order.begin(), order.end(), on_blocks(cmpDetailBlockRotatable{}));
        const auto first_rotatable = std::find_if(
            order.begin(), order.end(), [](const Block* b) { return b->part.is_rotatable; });
        NegatedStableSort(first_rotatable, order.end(),
                          on_blocks(cmpDetailBlockVertEfficiency(region, options, kerf)));
        NegatedStableSort(first_rotatable, order.end(),
                          on_blocks(cmpDetailBlockFreeSquareRef(region, options, kerf)));
        NegatedStableSort(first_rotatable, order.end(), on_blocks(cmpDetailBlockArea{}));
        NegatedStableSort(order.begin(), first_rotatable, on_blocks(cmpDetailBlockWidth{}));
    }
    std::vector<Block> sorted;
    sorted.reserve(blocks.size());
    for (Block* b : order) {
        sorted.push_back(std::move(*b));
    }
    blocks = std::move(sorted);
}

}  // namespace Vardel
