#pragma once

// Random cutting jobs for tests that compare runs or check what every result
// must satisfy. The jobs mix sizes, counts, turning, texture, kerf, trims,
// machine length, technological size, remainders in stock and short stock.

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "solver_fixtures.h"

namespace Vardel::testing {

struct GeneratedJob {
    SMaterialData material;
    OptimOptions options;
    std::vector<plane> sheets;
    RegionList details;
    int answer = lack_cut_with_stock;  // to the material-lack question
};

struct JobShape {
    int32_t distinct = 20;     // detail rows
    int32_t max_count = 6;     // pieces per row
    int32_t sheet_count = 4;   // whole sheets in stock
    bool furniture = false;    // 2800 x 2070 board with cabinet-like parts
    bool bin_packing = false;  // 100 x 100 bins, no kerf, items of the classic test classes
    // Inputs the cutting list rarely gives: a trim per edge, rows left out
    // or without pieces, parts without size, whole sheets of another size,
    // a large technological size, a machine much shorter than the sheet,
    // answers outside the three buttons.
    bool unusual = false;
};

inline GeneratedJob RandomJob(uint32_t seed, const JobShape& shape = {}) {
    std::mt19937 random(seed);
    auto pick = [&](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    GeneratedJob job;
    if (shape.bin_packing) {
        // Square bins whose side is also the machine length, and items of
        // four kinds: long, tall, large and small.
        const bool turning = pick(0, 1) == 0;
        job.material = Material(100, 100, !turning);
        job.options = Options(0, 100);
        job.answer = lack_cut_without_stock;
        job.sheets.push_back(StockSheet(100, 100, shape.sheet_count, !turning));
        for (int32_t i = 0; i < shape.distinct; ++i) {
            int32_t w = 0;
            int32_t h = 0;
            switch (pick(0, 3)) {
                case 0:
                    w = pick(67, 100);
                    h = pick(1, 50);
                    break;
                case 1:
                    w = pick(1, 50);
                    h = pick(67, 100);
                    break;
                case 2:
                    w = pick(50, 100);
                    h = pick(50, 100);
                    break;
                default:
                    w = pick(1, 50);
                    h = pick(1, 50);
            }
            job.details.push_back(Detail(w, h, pick(1, shape.max_count), turning, i + 1));
        }
        return job;
    }
    const bool furniture = shape.furniture;
    const int32_t width = furniture ? 2800 : pick(200, 1200);
    const int32_t height = furniture ? 2070 : pick(200, 1200);
    const bool texture = pick(0, 2) == 0;
    job.material = Material(width, height, texture, furniture ? 10 : pick(0, 3) * 5);
    job.material.cut_right = furniture ? 10 : pick(0, 10);
    job.material.saw_width = pick(0, 5);
    job.options.kerf = furniture ? 4 : pick(0, 6);
    job.options.kerf_from_material = pick(0, 4) == 0;
    const int32_t longest = std::max(width, height);
    job.options.max_machine_length = pick(0, 5) == 0   ? pick(longest / 2, longest)
                                     : pick(0, 2) == 0 ? longest
                                                       : longest + pick(0, 500);
    job.options.min_remainder = pick(0, 3) == 0 ? 0 : pick(10, 200);
    job.options.tech_size = pick(0, 3) == 0 ? pick(5, 80) : 0;
    job.answer = pick(0, 5) == 0 ? lack_cancel : pick(0, 1);

    job.sheets.push_back(StockSheet(width, height, pick(1, shape.sheet_count), texture));
    if (shape.unusual) {
        job.material.cut_left = pick(0, 3) == 0 ? 0 : pick(0, 25);
        job.material.cut_right = pick(0, 3) == 0 ? 0 : pick(0, 25);
        job.material.cut_up = pick(0, 3) == 0 ? 0 : pick(0, 25);
        job.material.cut_down = pick(0, 3) == 0 ? 0 : pick(0, 25);
        if (pick(0, 2) == 0) {
            // Whole sheets of another size beside those of the material.
            job.sheets.push_back(StockSheet(pick(width / 2, width * 3 / 2),
                                            pick(height / 2, height * 3 / 2), pick(1, 3), texture));
        }
        if (pick(0, 2) == 0) {
            job.options.tech_size = pick(30, 300);
        }
        if (pick(0, 2) == 0) {
            job.options.max_machine_length = longest * pick(40, 95) / 100;
        }
        if (pick(0, 4) == 0) {
            job.answer = pick(0, 1) == 0 ? -1 : 3;
        }
    }
    if (pick(0, 2) == 0) {
        // A stored remainder of the same material.
        plane rest =
            StockSheet(pick(width / 3, width), pick(height / 3, height), pick(1, 2), texture);
        rest.is_crap = true;
        job.sheets.push_back(rest);
    }
    if (pick(0, 9) == 0) {
        job.sheets.back().enabled = false;
    }

    std::vector<std::pair<int32_t, int32_t>> sizes;
    for (int32_t i = 0; i < shape.distinct; ++i) {
        int32_t w = 0;
        int32_t h = 0;
        if (!sizes.empty() && pick(0, 4) == 0) {
            // The same size again, or turned: another row of an equal part.
            std::tie(w, h) = sizes[pick(0, static_cast<int32_t>(sizes.size()) - 1)];
            if (pick(0, 1) == 0) {
                std::swap(w, h);
            }
        } else if (furniture) {
            w = pick(100, 2400);
            h = pick(60, std::min(900, w));
        } else {
            w = pick(std::max(1, width / 20), width);
            h = pick(std::max(1, height / 20), height);
        }
        sizes.emplace_back(w, h);
        plane_region d = Detail(w, h, pick(1, shape.max_count), pick(0, 2) != 0, i + 1);
        d.good_id = 1 + i / 5;
        if (shape.unusual) {
            switch (pick(0, 19)) {
                case 0:
                    d.to_process = false;
                    break;
                case 1:
                    d.cnt = 0;
                    break;
                case 2:
                    (pick(0, 1) == 0 ? d.width : d.height) = 0;
                    break;
                default:
                    break;
            }
        }
        job.details.push_back(d);
    }
    return job;
}

}  // namespace Vardel::testing
