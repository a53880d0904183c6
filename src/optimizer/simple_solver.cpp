/*
 * Runs the cutting job and its end. Solve fills the sheets one by one and repeats each layout,
 * while SolveRegionwise moves from region to region and always resumes on the lowest sheet that
 * still has work. Both end in EndCheck, which may ask about missing material; the answer either
 * reruns the job on sheets made to the material's size or cancels it, and otherwise the maps are
 * assembled. FillStep is the shared step: it picks a strip, places it, merges and reorders the
 * region index, and sets keep_filling to tell its caller's loop whether to go on. current_region
 * and current_sheet always change together through MakeCurrent.
 */
#include "simple_solver.h"

#include <algorithm>
#include <utility>

#include "descending_sort.h"
#include "free_region_ops.h"
#include "int32_arith.h"

namespace Vardel {

const char* const TKZSimpleSolver::kProcessingMapsMessage =
    "Обработка получившихся карт. Пожалуйста, подождите...";
const char* const TKZSimpleSolver::kFillProgressMessage = "Идет обработка списка деталей";
const char* const TKZSimpleSolver::kAssemblyProgressMessage =
    "Идет обработка карт. Пожалуйста, подождите...";
const char* const TKZSimpleSolver::kImpossibleEndMessage =
    "Похоже, произошла невозможная ситуация: \n раскрой завершился, когда остались еще и "
    "нераскроенные детали, и листы, которые можно раскроить \nСообщите об этом предупреждении "
    "разработчику.";
const char* const TKZSimpleSolver::kImpossibleEndCaption = "Предупреждение";
const char* const TKZSimpleSolver::kRepeatFailedMessage =
    "Не удалось дублировать карту (не найдена деталь).";

void TKZSimpleSolver::SetDetails(const RegionList& list) {
    TKZGenericSolver::SetDetails(list);
}

void TKZSimpleSolver::SetSheets(const std::vector<plane>& list) {
    TKZGenericSolver::SetSheets(list);
}

// The index is rebuilt after the merge so that it matches the merged region list.
bool TKZSimpleSolver::MergeFreeRegions(int32_t sheet) {
    MarkAllChanged();
    const bool merged = TKZGenericSolver::MergeFreeRegions(sheet);
    index_.Rebuild();
    return merged;
}

// ---------------------------------------------------------------------------
// Runs

bool TKZSimpleSolver::Solve() {
    // The details are ordered before SetAsideDetails, and set-aside details stay in the list with
    // to_process cleared; the regions are trimmed to the material only after that.
    ResetRun();
    OrderDetails();
    SetAsideDetails();
    TrackDetailList();
    for (auto& r : free_regions) {
        TrimRegion(r, material);
    }
    index_.Rebuild();
    placed_count = 0;
    // The sheet numbers are copied first because FillSheet and RepeatLayout add regions to
    // free_regions and erase regions from it. A sheet with several regions appears once for each
    // of its regions.
    std::vector<int32_t> snapshot;
    snapshot.reserve(free_regions.size());
    for (const auto& r : free_regions) {
        snapshot.push_back(r.sheet_index);
    }
    for (const int32_t sheet : snapshot) {
        FillSheet(sheet);
        RepeatLayout(sheet);
        // The loop stops once no untouched usable whole sheet is left; pieces that remain are
        // handled by FinishRun.
        if (!UntouchedUsableSheetRemains()) {
            break;
        }
    }
    ClassifyFinalRegions(free_regions, MinRemainder());
    MarkAllChanged();
    index_.Rebuild();
    ReportMessage(kProcessingMapsMessage);
    return FinishRun(/*may_ask=*/true);
}

bool TKZSimpleSolver::FinishRun(bool may_ask) {
    // If the user chooses to cut without stock, the whole job is rerun on sheets made to the
    // material's size. When that rerun stalls on a fresh sheet, the next EndCheck does not ask.
    for (;;) {
        const int choice = EndCheck(may_ask);
        if (choice == lack_cut_without_stock) {
            virtual_cut = true;
            // A run on sheets not in stock that stalls on a fresh sheet ends
            // without asking again: asking could only start the same run.
            may_ask = !CutWithoutStock();
            ClassifyFinalRegions(free_regions, MinRemainder());
            MarkAllChanged();
            index_.Rebuild();
            continue;
        }
        if (choice == lack_cancel) {
            maps.clear();
        } else {
            AssembleMaps();
        }
        // Cancel always yields false; otherwise the result is true only when at least one map was
        // assembled.
        return !maps.empty();
    }
}

// Returns lack_cut_with_stock in every case except a user answer of cutting without stock or
// cancelling. Pieces left while an untouched usable sheet remains is reported as an impossible
// end, and the user is not asked.
int TKZSimpleSolver::EndCheck(bool may_ask) {
    if (!PiecesRemain()) {
        return lack_cut_with_stock;
    }
    if (UntouchedUsableSheetRemains()) {
        if (dialogs != nullptr) {
            dialogs->ShowWarning(kImpossibleEndCaption, kImpossibleEndMessage);
        }
        return lack_cut_with_stock;
    }
    if (!may_ask || dialogs == nullptr) {
        return lack_cut_with_stock;
    }
    const int answer = dialogs->AskMaterialLack();
    if (answer == lack_cut_without_stock || answer == lack_cancel) {
        return answer;
    }
    return lack_cut_with_stock;
}

// Drops the stock sheets and every placement, then cuts all input details on sheets made to the
// material's size. Returns true when a fresh sheet takes no part, and false when the pieces run
// out or FillSheet finds no regions.
bool TKZSimpleSolver::CutWithoutStock() {
    placed.clear();
    placed_by_sheet_.clear();
    details = input_details;
    free_regions.clear();
    sheets.clear();
    MarkAllChanged();
    index_.Rebuild();
    const int32_t first_sheet = AddVirtualSheet()->sheet_index;
    sheet_total = 0;
    current_sheet = -1;
    current_region.reset();
    OrderDetails();
    // Only the sheet made above is in free_regions at this point, so details that do not fit a
    // sheet of the material's size are set aside.
    SetAsideDetails();
    TrackDetailList();
    placed_count = 0;
    bool first_turn = true;
    while (PiecesRemain()) {
        // The first turn reuses the sheet made before the details were ordered.
        const int32_t sheet = first_turn ? first_sheet : AddVirtualSheet()->sheet_index;
        first_turn = false;
        const int32_t placed_before = placed_count;
        if (FillSheet(sheet) == status_no_regions) {
            break;
        }
        if (placed_count == placed_before) {
            // A fresh sheet took no part, so no later one would: what is left
            // cannot be cut on this material's sheets.
            return true;
        }
        RepeatLayout(sheet);
    }
    return false;
}

// The current region starts at the first free region. After each fill pass, the next region comes
// from the lowest sheet that still has a region to process, and placed parts are kept across the
// choice to cut without stock.
bool TKZSimpleSolver::SolveRegionwise() {
    ResetRun();
    OrderDetails();
    SetAsideDetails();
    TrackDetailList();
    for (auto& r : free_regions) {
        TrimRegion(r, material);
    }
    index_.Rebuild();
    const auto stock_sheets = static_cast<int32_t>(sheets.size());
    MakeCurrent(free_regions.empty() ? std::nullopt
                                     : std::optional<RegionList::iterator>(free_regions.begin()));
    for (;;) {
        bool stalled = false;
        while (PiecesRemain()) {
            // Without virtual_cut, the run stops once no untouched usable whole sheet remains,
            // even when regions on used sheets could still take pieces.
            if (!UntouchedUsableSheetRemains() && !virtual_cut) {
                break;
            }
            // This is worked out before filling because FillStep clears is_full_sheet as soon as
            // it places a strip. Sheet indexes at or past stock_sheets belong to sheets made to
            // the material's size.
            const bool fresh_virtual_sheet = current_region.has_value() &&
                                             (*current_region)->is_full_sheet &&
                                             (*current_region)->sheet_index >= stock_sheets;
            const int32_t placed_before = placed_count;
            keep_filling = true;
            while (keep_filling) {
                FillStep();
            }
            if (fresh_virtual_sheet && placed_count == placed_before) {
                // As in the run on sheets not in stock: a fresh sheet that
                // takes no part would be followed by endless others.
                stalled = true;
                break;
            }
            const auto next = LowestSheetRegion();
            if (!next) {
                break;
            }
            MakeCurrent(next);
        }
        ReportMessage(kProcessingMapsMessage);
        // A stall ends the run without asking again.
        const int choice = EndCheck(!stalled);
        if (choice == lack_cut_without_stock) {
            virtual_cut = true;
            // With virtual_cut set, LowestSheetRegion adds sheets, so the inner loop can keep
            // going on fresh sheets.
            continue;
        }
        if (choice == lack_cancel) {
            maps.clear();
        } else {
            AssembleMaps();
        }
        return !maps.empty();
    }
}

std::optional<RegionList::iterator> TKZSimpleSolver::LowestSheetRegion() {
    // limit rises from -1 one sheet at a time, and the first region to process on a sheet at or
    // below limit is returned. That region is on the lowest such sheet: with work on sheets 2 and
    // 5, limits -1, 0 and 1 find nothing and limit 2 returns the region on sheet 2. With
    // virtual_cut on, each pass that finds nothing adds a sheet.
    for (int64_t limit = -1;; ++limit) {
        for (auto it = free_regions.begin(); it != free_regions.end(); ++it) {
            if (it->to_process && it->sheet_index <= limit) {
                return it;
            }
        }
        if (virtual_cut) {
            AddVirtualSheet();
        }
        if (limit + 1 >= sheet_total) {
            return std::nullopt;
        }
    }
}

// ---------------------------------------------------------------------------
// Preparing a run

void TKZSimpleSolver::ResetRun() {
    // The working lists are restored from the job's inputs, so a run can be repeated from the same
    // start.
    placed.clear();
    placed_by_sheet_.clear();
    details = input_details;
    free_regions = input_sheet_regions;
    sheets = input_sheets;
    current_sheet = -1;
    current_region.reset();
    MarkAllChanged();
}

void TKZSimpleSolver::OrderDetails() {
    details.sort([](const plane_region& a, const plane_region& b) {
        return a.is_rotatable < b.is_rotatable;
    });
    NegatedStableSort(details, [](const plane_region& a, const plane_region& b) {
        return Area32(a) < Area32(b);
    });
    // At this point every detail before the first one that may turn is fixed in orientation; the
    // width reorder covers only that run.
    const auto first_rotatable = std::find_if(details.begin(), details.end(),
                                              [](const plane_region& d) { return d.is_rotatable; });
    NegatedStableSortFront(
        details, first_rotatable,
        [](const plane_region& a, const plane_region& b) { return a.width < b.width; });
}

void TKZSimpleSolver::SetAsideDetails() {
    plane_region largest;
    bool found = false;
    for (const auto& r : free_regions) {
        // The strict comparison keeps the first region among equal areas. With no free regions,
        // largest stays default-constructed.
        if (!found || Area32(r) > Area32(largest)) {
            largest = r;
            found = true;
        }
    }
    const int32_t margin = TechSize();
    const int32_t length = MachineLength();
    int64_t sheet_max = std::max(largest.width, largest.height);
    int64_t sheet_min = std::min(largest.width, largest.height);
    // Only details that may turn are checked against the sizes capped at the machine length. With
    // a 2800 x 2070 sheet, a margin of 10 and a length of 2500, a turnable 2600 x 500 part fails
    // (2490 < 2600), while a fixed 2600 x 500 part passes against 2790.
    sheet_max = std::min<int64_t>(sheet_max, length);
    sheet_min = std::min<int64_t>(sheet_min, length);
    for (auto& d : details) {
        bool fits = false;
        if (d.is_rotatable) {
            const int32_t part_max = std::max(d.width, d.height);
            const int32_t part_min = std::min(d.width, d.height);
            fits = !(sheet_max - margin < part_max || sheet_min - margin < part_min);
        } else {
            fits = !(d.width > int64_t{largest.width} - margin ||
                     d.height > int64_t{largest.height} - margin);
        }
        // A part without size cannot be laid out at all.
        if (!fits || d.width <= 0 || d.height <= 0) {
            d.to_process = false;
        }
    }
}

// ---------------------------------------------------------------------------
// Filling

TKZSimpleSolver::SolveStatus TKZSimpleSolver::FillSheet(int32_t sheet) {
    // Starts at the sheet's first usable region and returns the status of the last step.
    keep_filling = true;
    MakeCurrent(FirstUsableRegion(sheet));
    SolveStatus status = status_nothing_fits;
    while (keep_filling) {
        status = FillStep();
    }
    return status;
}

TKZSimpleSolver::SolveStatus TKZSimpleSolver::FillStep() {
    // Cleared first, so every early return ends the caller's loop.
    keep_filling = false;
    if (!current_region) {
        return status_nothing_fits;
    }
    if (!PiecesRemain()) {
        return status_no_pieces;
    }
    // A region already marked stuck is skipped here only when no progress callback is set; with a
    // callback, ChooseStrip meets the stuck region instead.
    if (progress_callback) {
        ReportFillProgress();
    } else if (index_.IsStuck(*current_region)) {
        return SkipStuckRegions();
    }
    const RegionList::iterator region = *current_region;
    StripChoice choice;
    SolveStatus status = ChooseStrip(region, choice);
    if (status == status_placed) {
        // current_region is cleared before PlaceStrip, and the sheet number is saved, because
        // PlaceStrip erases this region from the index.
        region->is_full_sheet = false;
        const int32_t sheet = region->sheet_index;
        current_region.reset();
        PlaceStrip(choice, region);
        placed_count += choice.count;
        MergeAfterStrip(sheet);
        index_.Reorder();
        MakeCurrent(FirstUsableRegion(current_sheet));
        keep_filling = true;
    } else if (free_regions.empty()) {
        MakeCurrent(std::nullopt);
        status = status_no_regions;
    } else {
        // A region that took nothing is no longer processed, so FirstUsableRegion moves past it.
        // Filling goes on only while some region is left.
        region->to_process = false;
        index_.Touch(region);
        MakeCurrent(FirstUsableRegion(current_sheet));
        keep_filling = current_region.has_value();
    }
    if (needs_cleanup) {
        RemoveSpentDetails();
        needs_cleanup = false;
    }
    return status;
}

TKZSimpleSolver::SolveStatus TKZSimpleSolver::ChooseStrip(RegionList::iterator region_it,
                                                          StripChoice& choice) {
    const plane_region& region = *region_it;
    const BlockLimits limits = Limits();
    SolveStatus status = status_nothing_fits;
    choice = StripChoice{};
    std::optional<BlockCandidate> first;
    if (index_.IsStuck(region_it)) {
        // No block fitted this region before, and none can now. Building the
        // blocks would still have met the details without pieces.
        needs_cleanup = needs_cleanup || spent_to_process_ > 0;
    } else {
        // Only the first block of the order is ever taken: sizing keeps every
        // block's row and column within the region, so the first one fits.
        first = FirstDetailBlock(region, packed_, SheetHasTexture(region.sheet_index), limits,
                                 needs_cleanup);
        if (!first) {
            index_.SetStuck(region_it);
        }
    }
    if (first) {
        const BlockCandidate& b = *first;
        const int64_t k = limits.kerf;
        // The block's extent puts the kerf only between parts: 3 columns of width 600 with a kerf
        // of 4 span 3*600 + 2*4 = 1808.
        const int64_t w = int64_t{b.cols} * b.part.width + (b.cols - 1) * k;
        const int64_t h = int64_t{b.rows} * b.part.height + (b.rows - 1) * k;
        if (region.width >= w && region.height >= h) {
            // The strip runs along the row when more space is left after the row than after the
            // column. A block whose row or column already holds every remaining piece takes that
            // line instead, and the row is checked first.
            bool as_row = b.free_after_row >= b.free_after_column && b.cols > 0;
            if (b.cols == b.part.cnt) {
                as_row = true;
            } else if (b.rows == b.part.cnt) {
                as_row = false;
            }
            choice.source = b.source;
            choice.as_row = as_row;
            choice.first_pass = b.first_pass;
            choice.count = as_row ? b.cols : b.rows;
            status = status_placed;
        }
    }
    // On a region at cut level 0 the strip is always laid as a column, even after the choice
    // above.
    if (region.cut_level == 0) {
        choice.as_row = false;
    }
    return status;
}

void TKZSimpleSolver::PlaceStrip(const StripChoice& choice, RegionList::iterator region) {
    // The region is copied because it is erased before the new regions are cut from it.
    const plane_region r = *region;
    const int32_t k = JobKerfWidth();
    const int32_t tech_size = TechSize();
    RegionList::iterator source = *choice.source;
    plane_region p = *source;
    p.cut_group = r.cut_group;
    StripCut cut;
    cut.long_y = tech_size <= p.height;
    cut.long_x = tech_size <= p.width;
    cut.as_row = choice.as_row;
    // Parts may turn unless the sheet has texture and the part is fixed. On the first pass the
    // long side goes along x, and otherwise along y.
    if (!SheetHasTexture(r.sheet_index) || p.is_rotatable) {
        if (choice.first_pass ? p.width < p.height : p.width > p.height) {
            std::swap(p.width, p.height);
        }
    }
    // Flips the source's turned flag when the placed width differs from the source width: a 720 x
    // 560 source laid as 560 x 720 becomes turned.
    p.turned = source->turned != (p.width != source->width);
    for (int32_t i = 0; i < choice.count; ++i) {
        if (choice.as_row) {
            // The i-th part is offset by i times the part size plus the kerf, and the sum is
            // worked out in 64 bits.
            p.x = Checked32(r.x + (int64_t{k} + p.width) * i);
            p.y = r.y;
        } else {
            p.x = r.x;
            p.y = Checked32(r.y + (int64_t{k} + p.height) * i);
        }
        p.sheet_index = r.sheet_index;
        p.kind = region_detail;
        p.cut_level = r.cut_level;
        p.cnt = 1;
        // Each placed part holds one piece and takes one piece from its source.
        TakePiece(source);
        AddPlaced(p);
    }
    // The strip ends at the far edge of its last part: 3 parts of 600 with a kerf of 4 from x = 0
    // leave the last part at 1208, for a width of 1808.
    cut.strip_width = Checked32(int64_t{p.x} + p.width - r.x);
    cut.strip_height = Checked32(int64_t{p.y} + p.height - r.y);
    cut.part_width = p.width;
    cut.part_height = p.height;
    index_.Erase(region);
    // new_regions_ holds only the regions cut by this strip, to the right of it and below it.
    new_regions_.clear();
    if (auto right = RegionRightOfStrip(r, cut, k, MachineLength())) {
        new_regions_.push_back(index_.PushFront(*right));
    }
    if (auto below = RegionBelowStrip(r, cut, k, MachineLength())) {
        new_regions_.push_back(index_.PushFront(*below));
    }
}

// ---------------------------------------------------------------------------
// Queries and helpers

bool TKZSimpleSolver::PiecesRemain() const {
    // Set-aside details do not count, so they never keep a run going.
    return std::any_of(details.begin(), details.end(),
                       [](const plane_region& d) { return d.cnt > 0 && d.to_process; });
}

bool TKZSimpleSolver::UntouchedUsableSheetRemains() const {
    return index_.FirstUsableWholeSheet([](const plane_region&) { return true; }).has_value();
}

std::optional<RegionList::iterator> TKZSimpleSolver::FirstUsableRegion(int32_t sheet) {
    return index_.FirstUsable(sheet);
}

void TKZSimpleSolver::MakeCurrent(std::optional<RegionList::iterator> region) {
    if (!region) {
        current_region.reset();
        current_sheet = -1;
        return;
    }
    current_region = region;
    current_sheet = (*region)->sheet_index;
}

RegionList::iterator TKZSimpleSolver::AddVirtualSheet() {
    plane_region r(0, material.width, material.height, 1);
    r.kind = region_free;
    // The index equals the number of sheet records before the push below, so the region and its
    // record share a number.
    r.sheet_index = static_cast<int32_t>(sheets.size());
    r.to_process = true;
    r.is_full_sheet = true;
    r.is_waste = false;
    r.is_rotatable = !material.has_texture;
    TrimRegion(r, material);
    const RegionList::iterator added = index_.PushBack(r);

    // The record is modelled on the first working sheet, else on the first input sheet, else on
    // none.
    const plane* model = !sheets.empty()         ? &sheets.front()
                         : !input_sheets.empty() ? &input_sheets.front()
                                                 : nullptr;
    sheets.push_back(VirtualSheetRecord(model));
    ++sheet_total;
    return added;
}

void TKZSimpleSolver::ReportFillProgress() {
    // A negative total means it has not been counted yet. It is counted once, from the pieces left
    // at the first report, and wraps to 32 bits.
    if (detail_total < 0) {
        int64_t total = 0;
        for (const auto& d : details) {
            total += d.cnt;
        }
        detail_total = Wrap32(total);
    }
    SolverFeedback feedback;
    feedback.processed = placed_count;
    feedback.total = detail_total;
    feedback.sheets_left = index_.UsableOrWholeCount();
    feedback.remainders_made = index_.UnusableCount();
    // A zero total reports no progress instead of dividing by zero.
    feedback.progress =
        detail_total != 0
            ? static_cast<float>(static_cast<double>(feedback.processed) / detail_total)
            : 0.0f;
    feedback.message = kFillProgressMessage;
    ReportProgress(feedback);
}

void TKZSimpleSolver::ReportMessage(const char* message) const {
    if (progress_callback) {
        SolverFeedback feedback;
        feedback.message = message;
        ReportProgress(feedback);
    }
}

void TKZSimpleSolver::ShowMessage(const std::string& text) const {
    if (dialogs != nullptr) {
        dialogs->ShowMessage(text);
    }
}

int32_t TKZSimpleSolver::MachineLength() const {
    // Without optimisation options, the length limit and the tech size below are both 0.
    return optim_options ? optim_options->max_machine_length : 0;
}

int32_t TKZSimpleSolver::TechSize() const {
    return optim_options ? optim_options->tech_size : 0;
}

BlockLimits TKZSimpleSolver::Limits() const {
    return BlockLimits{JobKerfWidth(), MachineLength(), TechSize()};
}

bool TKZSimpleSolver::SheetHasTexture(int32_t sheet) const {
    // A sheet number outside the records, such as -1, falls back to the material's texture.
    if (sheet >= 0 && static_cast<std::size_t>(sheet) < sheets.size()) {
        return sheets[sheet].has_texture;
    }
    return material.has_texture;
}

}  // namespace Vardel
