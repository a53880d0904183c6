/*
 * Finds, in one pass and without sorting, the index of the block that the sequence of stable
 * descending sorts would put first. It works for any block type with part.width, part.height,
 * part.is_rotatable, cols, rows, free_after_row and free_after_column. Each branch keeps the keys
 * of the best block so far, and a later block replaces it only when it wins key by key in priority
 * order.
 */
#pragma once

// The template behind FirstOrderedBlock (declared in detail_blocks.h).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "int32_arith.h"

namespace Vardel::block_keys {

template <typename Block>
int32_t Area(const Block& b) {
    return Mul32(b.part.width, b.part.height);
}

template <typename Block>
int32_t StripArea(const Block& b) {
    // The strip follows the side that leaves more room. For a part of 100x50 with cols 4, rows 2,
    // free_after_row 300 and free_after_column 200, the result is 4 x 5000 = 20000; when the two
    // free areas are equal, rows is used.
    return Mul32(b.free_after_row > b.free_after_column ? b.cols : b.rows, Area(b));
}

template <typename Block>
float RowEfficiency(const Block& b, int32_t region_width, int32_t k) {
    // Only the kerfs between parts count here. A part width of 100, cols 4 and kerf 4 give 400 +
    // 12 = 412, which is 0.412 of a region 1000 wide.
    const int32_t used = Add32(Mul32(b.part.width, b.cols), Mul32(k, b.cols - 1));
    return static_cast<float>(static_cast<double>(used) / region_width);
}

template <typename Block>
float ColumnEfficiency(const Block& b, int32_t region_height, int32_t k) {
    const int32_t used = Add32(Mul32(b.part.height, b.rows), Mul32(k, b.rows - 1));
    return static_cast<float>(static_cast<double>(used) / region_height);
}

}  // namespace Vardel::block_keys

namespace Vardel {

template <typename Block>
std::size_t FirstOrderedBlock(const std::vector<Block>& blocks, const plane_region& region,
                              int32_t kerf) {
    using namespace block_keys;
    // blocks[0] is read unchecked in the two ranked branches, so the caller must pass at least one
    // block.
    std::size_t best = 0;
    if (region.cut_level != 0) {
        const int32_t reference = region.ref_size;
        auto matches = [&](const Block& b) {
            return (region.ref_is_width ? b.part.width : b.part.height) == reference &&
                   reference > 0;
        };
        bool best_match = matches(blocks[0]);
        int32_t best_area = Area(blocks[0]);
        int32_t best_strip = StripArea(blocks[0]);
        float best_efficiency = RowEfficiency(blocks[0], region.width, kerf);
        for (std::size_t i = 1; i < blocks.size(); ++i) {
            const Block& b = blocks[i];
            const bool match = matches(b);
            // A matching block always beats a non-matching one. Only between equal matches do area
            // (larger), then strip area (smaller), then row efficiency (larger) decide.
            if (match != best_match) {
                if (!match) {
                    continue;
                }
            } else {
                const int32_t area = Area(b);
                if (area != best_area) {
                    if (area < best_area) {
                        continue;
                    }
                } else {
                    const int32_t strip = StripArea(b);
                    if (strip != best_strip) {
                        if (strip > best_strip) {
                            continue;
                        }
                    } else if (RowEfficiency(b, region.width, kerf) < best_efficiency) {
                        continue;
                    }
                }
            }
            // Better, or equal in every key and later: this one comes first.
            best = i;
            best_match = match;
            best_area = Area(b);
            best_strip = StripArea(b);
            best_efficiency = RowEfficiency(b, region.width, kerf);
        }
        return best;
    }

    // The whole-sheet ranking depends on whether any block at all may turn, so this pass must come
    // first.
    bool any_rotatable = false;
    for (const Block& b : blocks) {
        any_rotatable = any_rotatable || b.part.is_rotatable;
    }
    if (!any_rotatable) {
        for (std::size_t i = 1; i < blocks.size(); ++i) {
            // Only a strictly wider part replaces the best one, so the earliest of equally wide
            // blocks stays.
            if (blocks[i].part.width > blocks[best].part.width) {
                best = i;
            }
        }
        return best;
    }
    int32_t best_area = Area(blocks[0]);
    int32_t best_free = largest_free_rect(region, blocks[0].part.width, blocks[0].part.height,
                                          blocks[0].cols, blocks[0].rows, kerf);
    float best_efficiency = ColumnEfficiency(blocks[0], region.height, kerf);
    bool best_rotatable = blocks[0].part.is_rotatable;
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        const int32_t area = Area(b);
        // A larger area wins outright; its free rectangle and efficiency are still computed below
        // so that they can be recorded.
        if (area < best_area) {
            continue;
        }
        const int32_t free =
            largest_free_rect(region, b.part.width, b.part.height, b.cols, b.rows, kerf);
        const float efficiency = ColumnEfficiency(b, region.height, kerf);
        // Between equal areas, a smaller free rectangle wins, then a larger column efficiency,
        // then a part that may not turn over one that may. Efficiencies are compared exactly as
        // floats.
        if (area == best_area) {
            if (free > best_free) {
                continue;
            }
            if (free == best_free) {
                if (efficiency < best_efficiency) {
                    continue;
                }
                if (efficiency == best_efficiency && b.part.is_rotatable >= best_rotatable) {
                    continue;  // equal, or turning: the earlier one stays first
                }
            }
        }
        best = i;
        best_area = area;
        best_free = free;
        best_efficiency = efficiency;
        best_rotatable = b.part.is_rotatable;
    }
    return best;
}

}  // namespace Vardel
