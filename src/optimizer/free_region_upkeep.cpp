// The solver's upkeep of its free regions and details after each strip:
// merging, keeping every region's waste and usable flags as a full
// reclassification would leave them while looking only at the regions that
// may have changed, and taking the details without pieces out of the list.

#include <algorithm>
#include <set>

#include "free_region_ops.h"
#include "simple_solver.h"

namespace Vardel {

void TKZSimpleSolver::MarkAllChanged() {
    all_changed_ = true;
    fit_index_valid_ = false;
    ran_out_sizes_.clear();
}

void TKZSimpleSolver::TakePiece(RegionList::iterator detail) {
    --detail->cnt;
    packed_[packed_slot_.at(&*detail)].cnt = detail->cnt;
    if (detail->cnt == 0) {
        spent_.push_back(detail);
        spent_to_process_ += detail->to_process ? 1 : 0;
    }
    // Which regions some detail fits changes only when no other detail with
    // pieces left has the size of the one that ran out.
    if (detail->cnt == 0 && fit_index_valid_ && fit_index_.Remove(*detail)) {
        pieces_ran_out_ = true;
        ran_out_sizes_.emplace_back(detail->width, detail->height);
        if (detail->is_rotatable) {
            ran_out_sizes_.emplace_back(detail->height, detail->width);
        }
    }
}

void TKZSimpleSolver::TrackDetailList() {
    spent_.clear();
    spent_to_process_ = 0;
    for (auto it = details.begin(); it != details.end(); ++it) {
        if (it->cnt <= 0) {
            spent_.push_back(it);
            spent_to_process_ += it->to_process ? 1 : 0;
        }
    }
    packed_ = PackDetails(details);
    IndexPackedDetails();
}

void TKZSimpleSolver::RemoveSpentDetails() {
    // The list order of the others stays: this is removing every detail
    // with cnt <= 0, without walking the list.
    for (const RegionList::iterator it : spent_) {
        const auto slot = packed_slot_.find(&*it);
        packed_[slot->second].gone = true;
        packed_slot_.erase(slot);
        ++packed_gone_;
        details.erase(it);
    }
    spent_.clear();
    spent_to_process_ = 0;
    if (packed_gone_ > packed_.size() / 8) {
        std::erase_if(packed_, [](const PackedDetail& d) { return d.gone; });
        IndexPackedDetails();
    }
}

TKZSimpleSolver::SolveStatus TKZSimpleSolver::SkipStuckRegions() {
    // One by one, each such region would fail again, lose its usable flag
    // (which the next merge gives back) and meet the details without pieces
    // on the way, which the first try already cleans up. So the tries are
    // taken together: the clean-up once, then on to the first region of the
    // sheet that was never stuck. Only when there is none do the stuck ones
    // lose their flags, as the tries would have left them.
    if (spent_to_process_ > 0) {
        RemoveSpentDetails();
    }
    const int32_t sheet = current_sheet;
    const std::optional<RegionList::iterator> next = index_.FirstUsableNotStuck(sheet);
    if (!next) {
        for (const RegionList::iterator region : index_.UsableStuck(sheet)) {
            region->to_process = false;
            index_.Touch(region);
        }
    }
    MakeCurrent(next);
    keep_filling = next.has_value();
    return status_nothing_fits;
}

std::optional<RegionList::iterator> TKZSimpleSolver::FirstJoining(RegionList::iterator x,
                                                                  bool right) const {
    // A region joins x to the right only when its left edge lies one kerf
    // past x's right edge and its top within a kerf of x's; downward likewise
    // with top and left edges.
    const int32_t k = JobKerfWidth();
    const plane_region& r = *x;
    std::optional<RegionList::iterator> first;
    auto consider = [&](RegionList::iterator y) {
        if (y != x && (right ? JoinsRight(r, *y, k) : JoinsDown(r, *y, k)) &&
            (!first || index_.Precedes(y, *first))) {
            first = y;
        }
    };
    if (right) {
        index_.ForEachAtEdge(FreeRegionIndex::left_edge, r.sheet_index, int64_t{r.x} + r.width + k,
                             int64_t{r.y} - k, int64_t{r.y} + k, consider);
    } else {
        index_.ForEachAtEdge(FreeRegionIndex::top_edge, r.sheet_index, int64_t{r.y} + r.height + k,
                             int64_t{r.x} - k, int64_t{r.x} + k, consider);
    }
    return first;
}

template <typename Visit>
void TKZSimpleSolver::ForEachTaking(RegionList::iterator y, Visit visit) const {
    const int32_t k = JobKerfWidth();
    const plane_region& r = *y;
    index_.ForEachAtEdge(FreeRegionIndex::right_edge, r.sheet_index, int64_t{r.x} - k,
                         int64_t{r.y} - k, int64_t{r.y} + k, [&](RegionList::iterator x) {
                             if (x != y && JoinsRight(*x, r, k)) {
                                 visit(x);
                             }
                         });
    index_.ForEachAtEdge(FreeRegionIndex::bottom_edge, r.sheet_index, int64_t{r.y} - k,
                         int64_t{r.x} - k, int64_t{r.x} + k, [&](RegionList::iterator x) {
                             if (x != y && JoinsDown(*x, r, k)) {
                                 visit(x);
                             }
                         });
}

void TKZSimpleSolver::MergeAfterStrip(int32_t sheet) {
    // The passes of MergeFreeRegions visit every region of the sheet in list
    // order and join it to the right, then downward. Here a pass visits, in
    // list order, only the regions that can join anything: the changed ones
    // ("hot": left by the strip or changed by a join) and those that would
    // take a changed one into them. A region that changes during the pass is
    // hot from then on, and the regions after it that would take it join the
    // visit.
    const int32_t k = JobKerfWidth();
    auto before = [this](RegionList::iterator a, RegionList::iterator b) {
        return index_.Precedes(a, b);
    };
    std::set<RegionList::iterator, decltype(before)> hot(before);
    for (const RegionList::iterator r : new_regions_) {
        hot.insert(r);
    }
    new_regions_.clear();
    bool merged_in_pass = !hot.empty();
    while (merged_in_pass) {
        merged_in_pass = false;
        std::set<RegionList::iterator, decltype(before)> visit(before);
        for (const RegionList::iterator h : hot) {
            visit.insert(h);
            ForEachTaking(h, [&](RegionList::iterator x) { visit.insert(x); });
        }
        while (!visit.empty()) {
            const RegionList::iterator x = *visit.begin();
            visit.erase(visit.begin());
            bool changed = false;
            for (const bool right : {true, false}) {
                const std::optional<RegionList::iterator> y = FirstJoining(x, right);
                if (!y) {
                    continue;
                }
                visit.erase(*y);
                hot.erase(*y);
                if (right) {
                    JoinRight(*x, **y, k);
                } else {
                    JoinDown(*x, **y, k);
                }
                index_.Erase(*y);
                index_.Touch(x);
                changed = true;
            }
            if (changed) {
                merged_in_pass = true;
                index_.ClearStuck(x);
                hot.insert(x);
                ForEachTaking(x, [&](RegionList::iterator t) {
                    if (before(x, t)) {
                        visit.insert(t);
                    }
                });
            }
        }
    }
    // Merging reclassifies once for every region of the sheet it visits: not
    // at all when the strip left the sheet without free regions.
    if (index_.HasRegions(sheet)) {
        ReclassifyChanged();
    }
}

void TKZSimpleSolver::ReclassifyChanged() {
    // Classify as TKZGenericSolver::ReclassifyFreeRegions does, which gives
    // every region the waste and usable flags its size calls for. Only the
    // regions that may have changed are looked at: those added or changed
    // since the last classification, and when a detail ran out, those that
    // were usable (no region becomes usable when the details with pieces left
    // become fewer, unless none is left at all).
    const int32_t min_size = MinRemainder();
    if (!fit_index_valid_) {
        fit_index_.Build(details);
        fit_index_valid_ = true;
        pieces_ran_out_ = true;
        all_changed_ = true;
    }
    const bool all = all_changed_ || min_size != classified_min_remainder_ ||
                     (pieces_ran_out_ && fit_index_.ActiveCount() == 0);
    // Many regions share a size (whole sheets, copies of a layout).
    fits_by_size_.clear();
    auto fits = [&](int32_t width, int32_t height) {
        const uint64_t size =
            uint64_t{static_cast<uint32_t>(width)} << 32 | static_cast<uint32_t>(height);
        const auto [known, added] = fits_by_size_.try_emplace(size, false);
        if (added) {
            known->second = fit_index_.Fits(width, height);
        }
        return known->second;
    };
    auto classify = [&](RegionList::iterator f) {
        f->is_waste = f->width < min_size || f->height < min_size;
        const bool usable = fits(f->width, f->height);
        if (usable != f->to_process) {
            f->to_process = usable;
            index_.Touch(f);
        }
    };
    if (all) {
        for (auto it = free_regions.begin(); it != free_regions.end(); ++it) {
            classify(it);
        }
        index_.ForgetUnclassified();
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
        index_.ForEachUnclassified(classify);
        // What classifying changed needs no classifying again.
        index_.ForgetUnclassified();
    }
    pieces_ran_out_ = false;
    ran_out_sizes_.clear();
    all_changed_ = false;
    classified_min_remainder_ = min_size;
}

}  // namespace Vardel
