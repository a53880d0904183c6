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

int32_t largest_free_rect(const plane_region& r, const plane_region& p, int32_t nx, int32_t ny,
                          int32_t k) {
    const int32_t right = Sub32(r.width, Mul32(Add32(p.width, k), nx));
    const int32_t block_height = Add32(Mul32(p.height, ny), Mul32(ny - 1, k));
    const int32_t below = Sub32(r.height, Mul32(Add32(p.height, k), ny));
    const int32_t block_width = Add32(Mul32(p.width, nx), Mul32(nx - 1, k));
    return std::max(std::max(Mul32(right, block_height), Mul32(r.width, below)),
                    std::max(Mul32(right, r.height), Mul32(block_width, below)));
}

void SizeDetailBlock(DetailBlockParameters& block, const BlockLimits& limits) {
    const plane_region& r = block.region;
    const plane_region& p = block.part;
    const int32_t length = limits.machine_length;
    int32_t room_x = r.width;
    int32_t room_y = r.height;
    if (length > 0) {
        room_x = std::min(room_x, length);
        room_y = std::min(room_y, length);
    }
    block.cols = PartsAlong(room_x, p.width, p.cnt, limits.kerf, limits.tech_size, r.tech_ok_x,
                            r.run_x, length);
    if (r.cut_level == 0) {
        block.cols = 1;
    }
    block.rows = PartsAlong(room_y, p.height, p.cnt, limits.kerf, limits.tech_size, r.tech_ok_y,
                            r.run_y, length);
    block.free_after_row = largest_free_rect(r, p, block.cols, 1, limits.kerf);
    block.free_after_column = largest_free_rect(r, p, 1, block.rows, limits.kerf);
}

std::vector<DetailBlockParameters> FormDetailBlocks(const plane_region& region, RegionList& details,
                                                    bool sheet_has_texture,
                                                    const BlockLimits& limits,
                                                    bool& needs_cleanup) {
    std::vector<DetailBlockParameters> blocks;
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
            DetailBlockParameters block;
            block.part = *it;
            block.part.width = width;
            block.part.height = height;
            block.source = it;
            block.region = region;
            block.first_pass = first_pass;
            SizeDetailBlock(block, limits);
            if (block.cols > 0 && block.rows > 0) {
                blocks.push_back(std::move(block));
            }
        }
    }
    return blocks;
}

float row_efficiency(const DetailBlockParameters& b, const plane_region& r, int32_t k) {
    const int32_t used = Add32(Mul32(b.part.width, b.cols), Mul32(k, b.cols - 1));
    return static_cast<float>(static_cast<double>(used) / r.width);
}

float column_efficiency(const DetailBlockParameters& b, const plane_region& r, int32_t k) {
    const int32_t used = Add32(Mul32(b.part.height, b.rows), Mul32(k, b.rows - 1));
    return static_cast<float>(static_cast<double>(used) / r.height);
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
    const int32_t n = b.free_after_row > b.free_after_column ? b.cols : b.rows;
    return Mul32(n, PartArea(b));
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
