// The greedy start of the second solver's search.

#include <algorithm>
#include <cstdint>
#include <memory>

#include "deep_searcher.h"
#include "deep_strip_fill.h"

namespace Vardel::deep {

Solution Searcher::FreshStart() {
    Solution s;
    s.unplaced.assign(in_.types.size(), 0);
    s.kind_used.assign(in_.kinds.size(), 0);
    for (std::size_t t = 0; t < in_.types.size(); ++t) {
        Unplace(s, static_cast<int32_t>(t), in_.types[t].count);
    }
    Start(s);
    Recreate(s);  // what the fills left out, should the stock be short
    started_ = true;
    return s;
}

void Searcher::Start(Solution& s) {
    // Sheet after sheet, the fullest of a few greedy fills: the pieces left
    // are tried largest first (in slightly shuffled orders after the first
    // fill), each as often as it fits where it loses the least leftover value.
    std::vector<double> keys(in_.types.size());
    while (s.unplaced_count > 0) {
        int32_t kind = -1;
        for (std::size_t k = 0; k < in_.kinds.size(); ++k) {
            const SheetKind& sk = in_.kinds[k];
            if (s.kind_used[k] < sk.available &&
                (kind < 0 || sk.sheet_area > in_.kinds[kind].sheet_area)) {
                kind = static_cast<int32_t>(k);
            }
        }
        if (kind < 0) {
            return;
        }
        std::vector<int32_t> types;
        for (std::size_t t = 0; t < s.unplaced.size(); ++t) {
            if (s.unplaced[t] > 0 && FitsEmptySheet(in_, static_cast<int32_t>(t), kind)) {
                types.push_back(static_cast<int32_t>(t));
            }
        }
        if (types.empty()) {
            return;
        }
        std::shared_ptr<SheetLayout> best;
        std::vector<int32_t> order;
        // A start over that runs into the end of the time budget makes one
        // fill per sheet, so that the search ends on time.
        const bool late = started_ && clock_.PastShare(1.0);
        for (int32_t trial = 0; trial < (late ? 1 : start_trials_); ++trial) {
            for (const int32_t t : types) {
                // The first start tries the plain order once; starts over
                // take shuffled orders only, to differ from it.
                const double noise =
                    trial == 0 && !started_ ? 1 : 1 + tuning_.start_noise * (random_.Unit() - 0.5);
                keys[t] = static_cast<double>(in_.types[t].Area()) * noise;
            }
            order = types;
            std::stable_sort(order.begin(), order.end(),
                             [&](int32_t a, int32_t b) { return keys[a] > keys[b]; });
            auto layout =
                std::make_shared<SheetLayout>(kind, in_.kinds[kind].width, in_.kinds[kind].height);
            for (const int32_t t : order) {
                Option option;
                for (int32_t left = s.unplaced[t]; left > 0 && BestOnLayout(*layout, t, option);
                     --left) {
                    layout->Insert(option.placement, t, option.turned);
                }
            }
            if (!best || layout->PartArea() > best->PartArea()) {
                best = layout;
            }
        }
        if (strip_fill_ && !started_) {
            StripFillBudget fill;
            fill.beam = tuning_.beam;
            if (clock_.CountsSteps()) {
                fill.max_width = tuning_.strip_width_fixed;
            } else {
                // Its share of the time over the sheets of the bound: half
                // of it for the beam over the whole sheet, half for filling
                // again the room of strips dropped from the best pattern.
                fill.max_width = tuning_.strip_width_max;
                fill.clock = &clock_;
                const double from = clock_.UsedMs();
                fill.end_ms =
                    std::min(clock_.LimitMs(), from + tuning_.strip_share * clock_.LimitMs() /
                                                          std::max(1, lower_bound_));
                fill.refill_ms = (from + fill.end_ms) / 2;
            }
            SheetLayout filled(kind, in_.kinds[kind].width, in_.kinds[kind].height);
            if (StripFill(in_, kind, s.unplaced, fill, filled) &&
                filled.PartArea() > best->PartArea()) {
                best = std::make_shared<SheetLayout>(std::move(filled));
            }
        }
        if (fill_sheets_ && !clock_.PastShare(tuning_.start_share)) {
            best = FillSheetMore(best, s.unplaced, types);
        }
        for (const LayoutNode& n : best->Nodes()) {
            if (n.kind == NodeKind::part) {
                Unplace(s, n.type, -1);
            }
        }
        s.sheets.push_back(best);
        ++s.kind_used[kind];
        s.sheet_area += in_.kinds[kind].sheet_area;
    }
}

std::shared_ptr<SheetLayout> Searcher::FillSheetMore(std::shared_ptr<SheetLayout> sheet,
                                                     const std::vector<int32_t>& unplaced,
                                                     const std::vector<int32_t>& types) {
    // Ruin and recreate on this sheet alone: a few of its nodes go back to
    // the pieces still out, which are put back largest first where they lose
    // the least leftover value, and the change stays when the sheet holds no
    // less than before.
    std::vector<int32_t> out = unplaced;
    for (const LayoutNode& n : sheet->Nodes()) {
        if (n.kind == NodeKind::part) {
            --out[n.type];
        }
    }
    std::vector<int32_t> order = types;
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        return in_.types[a].Area() > in_.types[b].Area();
    });
    std::vector<int32_t> trial_out;
    for (int32_t step = 0; step < sheet_steps_; ++step) {
        auto trial = std::make_shared<SheetLayout>(*sheet);
        trial_out = out;
        const int32_t removals =
            1 + static_cast<int32_t>(random_.Below(static_cast<uint32_t>(tuning_.sheet_ruin_max)));
        for (int32_t i = 0; i < removals; ++i) {
            nodes_.clear();
            trial->RemovableNodes(nodes_);
            if (nodes_.empty()) {
                break;
            }
            removed_.clear();
            trial->Remove(nodes_[random_.Below(static_cast<uint32_t>(nodes_.size()))], removed_);
            for (const int32_t t : removed_) {
                ++trial_out[t];
            }
        }
        for (const int32_t t : order) {
            Option option;
            while (trial_out[t] > 0 && MayFit(*trial, t) && random_.Unit() >= tuning_.blink_rate &&
                   BestOnLayout(*trial, t, option)) {
                trial->Insert(option.placement, t, option.turned);
                --trial_out[t];
            }
        }
        if (trial->PartArea() >= sheet->PartArea()) {
            sheet = std::move(trial);
            std::swap(out, trial_out);
        }
    }
    return sheet;
}

}  // namespace Vardel::deep
