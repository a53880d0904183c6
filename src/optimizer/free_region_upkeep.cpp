// The solver's upkeep of its free regions after each strip: merging, and
// keeping every region's waste and usable flags as a full reclassification
// would leave them, while looking only at the regions that may have changed.

#include <algorithm>

#include "free_region_ops.h"
#include "simple_solver.h"

namespace Vardel {

void TKZSimpleSolver::MarkChanged(int32_t sheet) {
    if (changed_sheet_ == kNoSheet) {
        changed_sheet_ = sheet;
    } else if (changed_sheet_ != sheet) {
        changed_sheet_ = kAllSheets;
    }
}

void TKZSimpleSolver::MarkAllChanged() {
    changed_sheet_ = kAllSheets;
    fit_index_valid_ = false;
    ran_out_sizes_.clear();
}

void TKZSimpleSolver::TakePiece(plane_region& detail) {
    --detail.cnt;
    // Which regions some detail fits changes only when no other detail with
    // pieces left has the size of the one that ran out.
    if (detail.cnt == 0 && fit_index_valid_ && fit_index_.Remove(detail)) {
        pieces_ran_out_ = true;
        ran_out_sizes_.emplace_back(detail.width, detail.height);
        if (detail.is_rotatable) {
            ran_out_sizes_.emplace_back(detail.height, detail.width);
        }
    }
}

void TKZSimpleSolver::MergeAfterStrip(int32_t sheet) {
    // The regions of the sheet in list order; merging never looks beyond them.
    sheet_regions_ = index_.SheetRegions(sheet);
    if (sheet_regions_.empty()) {
        return;  // no region to merge, so nothing is reclassified either
    }
    const auto n = sheet_regions_.size();
    sheet_region_alive_.assign(n, 1);
    const int32_t k = JobKerfWidth();
    auto merge_into = [&](std::size_t i, auto joins) {
        plane_region& x = *sheet_regions_[i];
        for (std::size_t j = 0; j < n; ++j) {
            if (j != i && sheet_region_alive_[j] && joins(x, *sheet_regions_[j])) {
                index_.Erase(sheet_regions_[j]);
                index_.Touch(sheet_regions_[i]);
                sheet_region_alive_[j] = 0;
                return true;
            }
        }
        return false;
    };
    auto join_right = [k](plane_region& x, const plane_region& y) { return JoinRight(x, y, k); };
    auto join_down = [k](plane_region& x, const plane_region& y) { return JoinDown(x, y, k); };
    bool merged_in_pass = true;
    while (merged_in_pass) {
        merged_in_pass = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (!sheet_region_alive_[i]) {
                continue;
            }
            merged_in_pass |= merge_into(i, join_right);
            merged_in_pass |= merge_into(i, join_down);
        }
    }

    // Classify as TKZGenericSolver::ReclassifyFreeRegions does, which gives
    // every region the waste and usable flags its size calls for. Only the
    // regions that may have changed are looked at: those of this sheet, and
    // when a detail ran out, those that were usable (no region becomes
    // usable when the details with pieces left become fewer, unless none is
    // left at all).
    const int32_t min_size = MinRemainder();
    if (!fit_index_valid_) {
        fit_index_.Build(details);
        fit_index_valid_ = true;
        pieces_ran_out_ = true;
        changed_sheet_ = kAllSheets;
    }
    const bool all =
        changed_sheet_ == kAllSheets || (changed_sheet_ != kNoSheet && changed_sheet_ != sheet) ||
        min_size != classified_min_remainder_ || (pieces_ran_out_ && fit_index_.ActiveCount() == 0);
    auto classify = [&](RegionList::iterator f) {
        f->is_waste = f->width < min_size || f->height < min_size;
        const bool usable = fit_index_.Fits(f->width, f->height);
        if (usable != f->to_process) {
            f->to_process = usable;
            index_.Touch(f);
        }
    };
    if (all) {
        for (auto it = free_regions.begin(); it != free_regions.end(); ++it) {
            classify(it);
        }
    } else {
        if (pieces_ran_out_) {
            // A usable region stays usable unless a detail that ran out fitted it.
            const bool few = ran_out_sizes_.size() <= 8;
            index_.ForEachMaybeUsable([&](RegionList::iterator f) {
                if (few && f->to_process &&
                    std::none_of(ran_out_sizes_.begin(), ran_out_sizes_.end(),
                                 [&](const std::pair<int32_t, int32_t>& size) {
                                     return size.first <= f->width && size.second <= f->height;
                                 })) {
                    return;
                }
                classify(f);
            });
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (sheet_region_alive_[i]) {
                classify(sheet_regions_[i]);
            }
        }
    }
    pieces_ran_out_ = false;
    ran_out_sizes_.clear();
    changed_sheet_ = kNoSheet;
    classified_min_remainder_ = min_size;
}

}  // namespace Vardel
