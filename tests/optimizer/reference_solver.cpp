/*
 * A reference cutting solver that fills sheets strip by strip and builds cutting maps from the
 * placed parts. Solve, or SolveRegionwise, resets the run from the input copies, orders the
 * details and sets aside those that cannot fit. It then drives FillStep: ChooseStrip picks a block
 * of equal parts, PlaceStrip lays it out and splits the free region, and the free regions are
 * merged and reordered. Counts in details fall as pieces are placed, and the parts go to placed.
 * RepeatLayout copies a finished sheet onto further sheets of the same size, and EndCheck settles
 * missing material by asking or by cutting on virtual sheets. AssembleMaps then groups the parts
 * by sheet and merges equal layouts into one map with a repeat count and per-sheet credits.
 */
#include "reference_solver.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "descending_sort.h"
#include "free_region_ops.h"
#include "int32_arith.h"
#include "thing_collector.h"

namespace Vardel::reference {

namespace {
// These aliases give the reference run the same message texts as TKZSimpleSolver.
const char* const kProcessingMapsMessage = TKZSimpleSolver::kProcessingMapsMessage;
const char* const kFillProgressMessage = TKZSimpleSolver::kFillProgressMessage;
const char* const kAssemblyProgressMessage = TKZSimpleSolver::kAssemblyProgressMessage;
const char* const kImpossibleEndMessage = TKZSimpleSolver::kImpossibleEndMessage;
const char* const kImpossibleEndCaption = TKZSimpleSolver::kImpossibleEndCaption;
const char* const kRepeatFailedMessage = TKZSimpleSolver::kRepeatFailedMessage;

// The pieces taken for the parts of a layout, given to the parts of their
// size: first to parts whose own detail is the piece's, then to the others,
// both in order. Parts without a piece get none.
std::vector<std::optional<PartCredit>> Dealt(const std::vector<plane_region>& parts,
                                             const std::vector<std::optional<PartCredit>>& taken) {
    // credit[i] is the piece finally given to part i; given[t] marks piece t as already handed
    // out.
    std::vector<std::optional<PartCredit>> credit(parts.size());
    std::vector<bool> given(parts.size(), false);
    // The own-detail pass must run first, so a part keeps a piece of its own detail whenever one
    // of its size exists. For example, parts A of detail 1 and B of detail 2 of equal size with
    // taken = {piece of 2, piece of 1}: the first pass gives A the piece of 1 and B the piece of
    // 2.
    for (const bool own_detail_only : {true, false}) {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // Only a part that had a piece taken for it can receive one, and the inner scan stops
            // at the first piece it gets.
            for (std::size_t t = 0; t < parts.size() && taken[i] && !credit[i]; ++t) {
                if (!given[t] && taken[t] && parts[t].width == parts[i].width &&
                    parts[t].height == parts[i].height &&
                    (!own_detail_only || SameDetail(*taken[t], CreditOf(parts[i])))) {
                    given[t] = true;
                    credit[i] = taken[t];
                }
            }
        }
    }
    return credit;
}
}  // namespace

void ReferenceSimpleSolver::SetDetails(const RegionList& list) {
    TKZGenericSolver::SetDetails(list);
}

void ReferenceSimpleSolver::SetSheets(const std::vector<plane>& list) {
    TKZGenericSolver::SetSheets(list);
}

bool ReferenceSimpleSolver::MergeFreeRegions(int32_t sheet) {
    return TKZGenericSolver::MergeFreeRegions(sheet);
}

// ---------------------------------------------------------------------------
// Runs

bool ReferenceSimpleSolver::Solve() {
    // Each run starts again from the input copies, so Solve can be called repeatedly with the same
    // result.
    ResetRun();
    OrderDetails();
    SetAsideDetails();
    for (auto& r : free_regions) {
        TrimRegion(r, material);
    }
    placed_count = 0;
    // The sheet indices are copied first because FillSheet and RepeatLayout split, erase and
    // append free regions while the loop runs. A sheet with several regions appears more than
    // once.
    std::vector<int32_t> snapshot;
    snapshot.reserve(free_regions.size());
    for (const auto& r : free_regions) {
        snapshot.push_back(r.sheet_index);
    }
    for (const int32_t sheet : snapshot) {
        FillSheet(sheet);
        RepeatLayout(sheet);
        // When no whole usable sheet is left, later entries can only be pieces of sheets already
        // cut, so filling stops.
        if (!UntouchedUsableSheetRemains()) {
            break;
        }
    }
    ClassifyFinalRegions(free_regions, MinRemainder());
    ReportMessage(kProcessingMapsMessage);
    // A missing-material question may be asked once the stock is used up.
    return FinishRun(/*may_ask=*/true);
}

bool ReferenceSimpleSolver::FinishRun(bool may_ask) {
    // The loop ends only on an answer other than cutting without stock. That branch reruns the job
    // on virtual sheets and then checks again.
    for (;;) {
        const int choice = EndCheck(may_ask);
        if (choice == lack_cut_without_stock) {
            // virtual_cut must be set before CutWithoutStock, because RepeatLayout adds virtual
            // sheets only while it is set.
            virtual_cut = true;
            // A run on sheets not in stock that stalls on a fresh sheet ends
            // without asking again: asking could only start the same run.
            may_ask = !CutWithoutStock();
            ClassifyFinalRegions(free_regions, MinRemainder());
            continue;
        }
        if (choice == lack_cancel) {
            // On cancel no maps are kept, so the run reports failure.
            maps.clear();
        } else {
            AssembleMaps();
        }
        return !maps.empty();
    }
}

int ReferenceSimpleSolver::EndCheck(bool may_ask) {
    // Only counts of details still to be processed matter here, so set-aside details never trigger
    // the question.
    if (!PiecesRemain()) {
        return lack_cut_with_stock;
    }
    // Pieces remain while a whole sheet is still untouched, which means those pieces fit nowhere.
    // The user is warned, and the run ends with what was cut.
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
    // Any other answer, such as -1 or 3, is treated as cutting with the stock.
    if (answer == lack_cut_without_stock || answer == lack_cancel) {
        return answer;
    }
    return lack_cut_with_stock;
}

bool ReferenceSimpleSolver::CutWithoutStock() {
    // Every placement on stock sheets is dropped. The job restarts from the input details on
    // sheets made from the material alone.
    placed.clear();
    details = input_details;
    free_regions.clear();
    sheets.clear();
    // The first sheet is added before sheet_total is set to 0. Each later turn of the loop adds
    // one more sheet.
    const int32_t first_sheet = AddVirtualSheet()->sheet_index;
    sheet_total = 0;
    current_sheet = -1;
    current_region.reset();
    OrderDetails();
    SetAsideDetails();
    placed_count = 0;
    bool first_turn = true;
    while (PiecesRemain()) {
        const int32_t sheet = first_turn ? first_sheet : AddVirtualSheet()->sheet_index;
        first_turn = false;
        const int32_t placed_before = placed_count;
        // status_no_regions means the free list is empty, so there is nothing to fill.
        if (FillSheet(sheet) == status_no_regions) {
            break;
        }
        if (placed_count == placed_before) {
            // A fresh sheet took no part, so no later one would: what is left
            // cannot be cut on this material's sheets.
            return true;
        }
        // RepeatLayout may copy the new layout onto further virtual sheets, because virtual_cut is
        // already set.
        RepeatLayout(sheet);
    }
    // false means every piece was placed or the regions ran out. The caller may then ask again.
    return false;
}

// Unlike Solve, this run moves from region to region across sheets, always taking the lowest sheet
// that still has a usable region. After a cut-without-stock answer it keeps the stock placements
// and goes on with virtual sheets.
bool ReferenceSimpleSolver::SolveRegionwise() {
    ResetRun();
    OrderDetails();
    SetAsideDetails();
    for (auto& r : free_regions) {
        TrimRegion(r, material);
    }
    const auto stock_sheets = static_cast<int32_t>(sheets.size());
    MakeCurrent(free_regions.empty() ? std::nullopt
                                     : std::optional<RegionList::iterator>(free_regions.begin()));
    for (;;) {
        bool stalled = false;
        while (PiecesRemain()) {
            // Without a virtual cut, the run ends as soon as no whole sheet is untouched, even if
            // regions of cut sheets remain.
            if (!UntouchedUsableSheetRemains() && !virtual_cut) {
                break;
            }
            // A region counts as a fresh virtual sheet when it is still a whole sheet and its
            // index lies past the stock sheets, that is, it was made by AddVirtualSheet.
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
        // After a stall the question is not asked again, since answering yes would restart the
        // same endless run.
        const int choice = EndCheck(!stalled);
        if (choice == lack_cut_without_stock) {
            virtual_cut = true;
            // The outer loop resumes with the current state. LowestSheetRegion now adds virtual
            // sheets when it finds no region.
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

std::optional<RegionList::iterator> ReferenceSimpleSolver::LowestSheetRegion() {
    // limit grows from -1, so the first match is a region on the lowest sheet index that still has
    // a usable region, and the first such region in list order. For example, with sheet_total 3
    // and regions only on sheet 2, limits -1, 0 and 1 miss and limit 2 finds it.
    for (int64_t limit = -1;; ++limit) {
        for (auto it = free_regions.begin(); it != free_regions.end(); ++it) {
            if (it->to_process && it->sheet_index <= limit) {
                return it;
            }
        }
        // Each miss during a virtual cut adds a sheet and so raises sheet_total. The search then
        // reaches at least the new sheet.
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

void ReferenceSimpleSolver::ResetRun() {
    placed.clear();
    // Details, regions and sheets are copies of the input, which keeps the input intact for the
    // next run.
    details = input_details;
    free_regions = input_sheet_regions;
    sheets = input_sheets;
    current_sheet = -1;
    current_region.reset();
}

void ReferenceSimpleSolver::OrderDetails() {
    // list::sort is stable. Fixed-orientation details come before rotatable ones before the area
    // ordering is applied.
    details.sort([](const plane_region& a, const plane_region& b) {
        return a.is_rotatable < b.is_rotatable;
    });
    NegatedStableSort(details, [](const plane_region& a, const plane_region& b) {
        return Area32(a) < Area32(b);
    });
    // The first rotatable detail in the current order bounds the range passed to the width
    // ordering.
    const auto first_rotatable = std::find_if(details.begin(), details.end(),
                                              [](const plane_region& d) { return d.is_rotatable; });
    NegatedStableSortFront(
        details, first_rotatable,
        [](const plane_region& a, const plane_region& b) { return a.width < b.width; });
}

void ReferenceSimpleSolver::SetAsideDetails() {
    // The largest free region by area decides fit. On equal areas the first one found is kept.
    plane_region largest;
    bool found = false;
    for (const auto& r : free_regions) {
        if (!found || Area32(r) > Area32(largest)) {
            largest = r;
            found = true;
        }
    }
    const int32_t margin = TechSize();
    const int32_t length = MachineLength();
    // For a rotatable part each side of the sheet is capped by the machine length, and the sides
    // are compared longest to longest. For example, with a 2800 x 2070 sheet, length 2000 and tech
    // size 10, a rotatable 2400 x 600 part is set aside because 1990 < 2400.
    int64_t sheet_max = std::max(largest.width, largest.height);
    int64_t sheet_min = std::min(largest.width, largest.height);
    sheet_max = std::min<int64_t>(sheet_max, length);
    sheet_min = std::min<int64_t>(sheet_min, length);
    for (auto& d : details) {
        bool fits = false;
        if (d.is_rotatable) {
            const int32_t part_max = std::max(d.width, d.height);
            const int32_t part_min = std::min(d.width, d.height);
            fits = !(sheet_max - margin < part_max || sheet_min - margin < part_min);
        } else {
            // A fixed-orientation part is compared side by side against the region, without the
            // machine-length cap.
            fits = !(d.width > int64_t{largest.width} - margin ||
                     d.height > int64_t{largest.height} - margin);
        }
        // A part without size cannot be laid out at all.
        if (!fits || d.width <= 0 || d.height <= 0) {
            // Set-aside details stay in the list with their counts. PiecesRemain ignores them.
            d.to_process = false;
        }
    }
}

// ---------------------------------------------------------------------------
// Filling

ReferenceSimpleSolver::SolveStatus ReferenceSimpleSolver::FillSheet(int32_t sheet) {
    // keep_filling is cleared by each FillStep, and only a step that leaves more to do on this
    // sheet sets it again.
    keep_filling = true;
    MakeCurrent(FirstUsableRegion(sheet));
    SolveStatus status = status_nothing_fits;
    while (keep_filling) {
        status = FillStep();
    }
    return status;
}

ReferenceSimpleSolver::SolveStatus ReferenceSimpleSolver::FillStep() {
    // Each branch below decides whether another step follows.
    keep_filling = false;
    if (!current_region) {
        return status_nothing_fits;
    }
    if (!PiecesRemain()) {
        return status_no_pieces;
    }
    if (progress_callback) {
        ReportFillProgress();
    }
    const RegionList::iterator region = *current_region;
    StripChoice choice;
    SolveStatus status = ChooseStrip(*region, choice);
    if (status == status_placed) {
        // The region is no longer an untouched sheet, so it stops counting for
        // UntouchedUsableSheetRemains and as a repetition target.
        region->is_full_sheet = false;
        const int32_t sheet = region->sheet_index;
        // The held iterator is dropped before the split changes free_regions. current_sheet is
        // kept, so the next region is looked up on the same sheet.
        current_region.reset();
        PlaceStrip(choice, region);
        placed_count += choice.count;
        MergeFreeRegions(sheet);
        OrderFreeRegions(free_regions);
        MakeCurrent(FirstUsableRegion(current_sheet));
        keep_filling = true;
    } else if (free_regions.empty()) {
        MakeCurrent(std::nullopt);
        status = status_no_regions;
    } else {
        // A region that takes no block is closed for good, and the next usable region of the sheet
        // is tried.
        region->to_process = false;
        MakeCurrent(FirstUsableRegion(current_sheet));
        keep_filling = current_region.has_value();
    }
    if (needs_cleanup) {
        // FormDetailBlocks sets needs_cleanup. Used-up details are removed only after the
        // placement, because choice.source points into details.
        details.remove_if([](const plane_region& d) { return d.cnt <= 0; });
        needs_cleanup = false;
    }
    return status;
}

ReferenceSimpleSolver::SolveStatus ReferenceSimpleSolver::ChooseStrip(const plane_region& region,
                                                                      StripChoice& choice) {
    const BlockLimits limits = Limits();
    std::vector<DetailBlockParameters> blocks = FormDetailBlocks(
        region, details, SheetHasTexture(region.sheet_index), limits, needs_cleanup);
    OrderDetailBlocks(blocks, region, optim_options, limits.kerf);
    SolveStatus status = status_nothing_fits;
    choice = StripChoice{};
    const int64_t k = limits.kerf;
    for (const auto& b : blocks) {
        // A block's size includes the kerf between its parts only. For example, 3 columns of 500
        // with kerf 4 take 3·500 + 2·4 = 1508.
        const int64_t w = int64_t{b.cols} * b.part.width + (b.cols - 1) * k;
        const int64_t h = int64_t{b.rows} * b.part.height + (b.rows - 1) * k;
        if (region.width < w || region.height < h) {
            continue;
        }
        // A strip is laid as a row when that leaves at least as much free area as a column. A
        // block holding every remaining piece in one row or one column takes that direction.
        bool as_row = b.free_after_row >= b.free_after_column && b.cols > 0;
        if (b.cols == b.part.cnt) {
            as_row = true;
        } else if (b.rows == b.part.cnt) {
            as_row = false;
        }
        choice.source = b.source;
        choice.as_row = as_row;
        choice.first_pass = b.first_pass;
        // count is the number of parts in one strip: the columns of a row, or the rows of a
        // column.
        choice.count = as_row ? b.cols : b.rows;
        status = status_placed;
        break;
    }
    // At cut level 0 only the direction is overridden; count keeps the value chosen above.
    if (region.cut_level == 0) {
        choice.as_row = false;
    }
    return status;
}

void ReferenceSimpleSolver::PlaceStrip(const StripChoice& choice, RegionList::iterator region) {
    // The region is copied because SplitFreeRegion replaces the list entry that region points to.
    const plane_region r = *region;
    const int32_t k = JobKerfWidth();
    const int32_t tech_size = TechSize();
    RegionList::iterator source = *choice.source;
    plane_region p = *source;
    p.cut_group = r.cut_group;
    StripCut cut;
    // A strip side is long when the tech size does not exceed the part's side along it.
    cut.long_y = tech_size <= p.height;
    cut.long_x = tech_size <= p.width;
    cut.as_row = choice.as_row;
    if (!SheetHasTexture(r.sheet_index) || p.is_rotatable) {
        // Where turning is allowed, the first pass lays the long side across (width ≥ height) and
        // a later pass lays it upright.
        if (choice.first_pass ? p.width < p.height : p.width > p.height) {
            std::swap(p.width, p.height);
        }
    }
    // turned is relative to the source detail's own flag. For example, an unturned 600 x 1200
    // source laid as 1200 x 600 gives turned = true.
    p.turned = source->turned != (p.width != source->width);
    for (int32_t i = 0; i < choice.count; ++i) {
        if (choice.as_row) {
            // Parts are spaced by their size plus one kerf. With kerf 4 and width 500, x offsets
            // are 0, 504 and 1008.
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
        // Each placed part takes one piece from its detail's count.
        --source->cnt;
        placed.push_back(p);
    }
    // The strip runs from the region's corner to the far edge of the last part, for example 1008 +
    // 500 = 1508 wide.
    cut.strip_width = Checked32(int64_t{p.x} + p.width - r.x);
    cut.strip_height = Checked32(int64_t{p.y} + p.height - r.y);
    cut.part_width = p.width;
    cut.part_height = p.height;
    SplitFreeRegion(free_regions, region, cut, k, MachineLength());
}

// ---------------------------------------------------------------------------
// Queries and helpers

bool ReferenceSimpleSolver::PiecesRemain() const {
    return std::any_of(details.begin(), details.end(),
                       [](const plane_region& d) { return d.cnt > 0 && d.to_process; });
}

bool ReferenceSimpleSolver::UntouchedUsableSheetRemains() const {
    return std::any_of(free_regions.begin(), free_regions.end(),
                       [](const plane_region& r) { return r.is_full_sheet && r.to_process; });
}

std::optional<RegionList::iterator> ReferenceSimpleSolver::FirstUsableRegion(int32_t sheet) {
    for (auto it = free_regions.begin(); it != free_regions.end(); ++it) {
        if (it->to_process && it->sheet_index == sheet) {
            return it;
        }
    }
    return std::nullopt;
}

void ReferenceSimpleSolver::MakeCurrent(std::optional<RegionList::iterator> region) {
    if (!region) {
        current_region.reset();
        // With no region, current_sheet is set to -1.
        current_sheet = -1;
        return;
    }
    current_region = region;
    current_sheet = (*region)->sheet_index;
}

RegionList::iterator ReferenceSimpleSolver::AddVirtualSheet() {
    // The new region covers the material's size less its trims. Its sheet index equals the
    // position its record takes in sheets.
    plane_region r(0, material.width, material.height, 1);
    r.kind = region_free;
    r.sheet_index = static_cast<int32_t>(sheets.size());
    r.to_process = true;
    r.is_full_sheet = true;
    r.is_waste = false;
    r.is_rotatable = !material.has_texture;
    TrimRegion(r, material);
    free_regions.push_back(r);

    plane record;
    // The remaining fields of the record come from the first known sheet, or from the material
    // when no sheet exists. Size, remainder flag and material name are always those of the
    // material.
    if (!sheets.empty()) {
        record = sheets.front();
    } else if (!input_sheets.empty()) {
        record = input_sheets.front();
    } else {
        // No sheet was ever given: describe one from the material.
        record.material_id = material.material_id;
        record.has_texture = material.has_texture;
        record.enabled = true;
        record.cnt = 1;
    }
    record.width = material.width;
    record.height = material.height;
    record.is_crap = false;
    record.material = material.name;
    sheets.push_back(record);
    ++sheet_total;
    // The new region is last in the list.
    return std::prev(free_regions.end());
}

void ReferenceSimpleSolver::ReportFillProgress() {
    // A negative total marks it as unset. The count is then taken once from the detail counts at
    // that moment.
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
    for (const auto& r : free_regions) {
        // A whole sheet that is closed for processing counts both as a sheet left and as a
        // remainder made.
        if (r.to_process || r.is_full_sheet) {
            feedback.sheets_left += r.cnt;
        }
        if (!r.to_process) {
            feedback.remainders_made += r.cnt;
        }
    }
    // An empty job reports zero progress instead of dividing by zero.
    feedback.progress =
        detail_total != 0
            ? static_cast<float>(static_cast<double>(feedback.processed) / detail_total)
            : 0.0f;
    feedback.message = kFillProgressMessage;
    ReportProgress(feedback);
}

void ReferenceSimpleSolver::ReportMessage(const char* message) const {
    if (progress_callback) {
        SolverFeedback feedback;
        feedback.message = message;
        ReportProgress(feedback);
    }
}

void ReferenceSimpleSolver::ShowMessage(const std::string& text) const {
    if (dialogs != nullptr) {
        dialogs->ShowMessage(text);
    }
}

int32_t ReferenceSimpleSolver::MachineLength() const {
    // Without options there is no machine-length or tech-size limit value, and 0 is used.
    return optim_options ? optim_options->max_machine_length : 0;
}

int32_t ReferenceSimpleSolver::TechSize() const {
    return optim_options ? optim_options->tech_size : 0;
}

BlockLimits ReferenceSimpleSolver::Limits() const {
    return BlockLimits{JobKerfWidth(), MachineLength(), TechSize()};
}

bool ReferenceSimpleSolver::SheetHasTexture(int32_t sheet) const {
    // Indices with no sheet record, such as out-of-range ones, use the material's texture.
    if (sheet >= 0 && static_cast<std::size_t>(sheet) < sheets.size()) {
        return sheets[sheet].has_texture;
    }
    return material.has_texture;
}

// ---------------------------------------------------------------------------

namespace {

bool MatchesSize(const plane_region& d, int32_t width, int32_t height, int32_t cnt) {
    // A detail matches exactly, or turned when it is rotatable, and only if it still has at least
    // cnt pieces.
    return ((d.width == width && d.height == height) ||
            (d.width == height && d.height == width && d.is_rotatable)) &&
           d.cnt >= cnt;
}

}  // namespace

RegionList::iterator ReferenceSimpleSolver::MatchingDetail(int32_t width, int32_t height,
                                                           int32_t cnt) {
    // The first match in list order is used, the same order RepeatLayout takes pieces in.
    for (auto it = details.begin(); it != details.end(); ++it) {
        if (MatchesSize(*it, width, height, cnt)) {
            return it;
        }
    }
    return details.end();
}

RegionList::const_iterator ReferenceSimpleSolver::MatchingDetail(int32_t width, int32_t height,
                                                                 int32_t cnt) const {
    for (auto it = details.begin(); it != details.end(); ++it) {
        if (MatchesSize(*it, width, height, cnt)) {
            return it;
        }
    }
    return details.end();
}

bool ReferenceSimpleSolver::CanRepeatLayout(int32_t sheet) const {
    RegionCollector groups;
    for (const auto& p : placed) {
        if (p.sheet_index != sheet) {
            continue;
        }
        plane_region part = p;
        // Rotatable parts are made landscape, so turned copies of one size form one group.
        if (part.is_rotatable && part.width < part.height) {
            std::swap(part.width, part.height);
        }
        part.cnt = 1;
        groups.Add(part);
    }
    if (groups.empty()) {
        return false;
    }
    for (const auto& g : groups) {
        // Each group's whole count must be available in one matching detail.
        if (MatchingDetail(g.width, g.height, g.cnt) == details.end()) {
            return false;
        }
    }
    // A dry run of the consumption on a copy of the counts.
    RegionList counts = details;
    // The dry run takes the first matching detail per part, exactly as RepeatLayout will, and
    // fails where a count would run out.
    for (const auto& p : placed) {
        if (p.sheet_index != sheet) {
            continue;
        }
        const auto detail = std::find_if(counts.begin(), counts.end(), [&](const plane_region& d) {
            return MatchesSize(d, p.width, p.height, p.cnt);
        });
        if (detail == counts.end()) {
            return false;
        }
        detail->cnt -= p.cnt;
    }
    return true;
}

std::optional<RegionList::iterator> ReferenceSimpleSolver::RepetitionTarget(int32_t source_sheet) {
    // Only a sheet of the source's size: a layout copied onto a smaller sheet
    // would put parts off it, onto a larger one would lose the rest of it.
    const plane& source = sheets.at(source_sheet);
    for (auto it = free_regions.begin(); it != free_regions.end(); ++it) {
        if (it->to_process && it->is_full_sheet) {
            const plane& target = sheets.at(it->sheet_index);
            if (target.width == source.width && target.height == source.height) {
                return it;
            }
        }
    }
    return std::nullopt;
}

void ReferenceSimpleSolver::RepeatLayout(int32_t sheet) {
    while (CanRepeatLayout(sheet)) {
        std::optional<RegionList::iterator> target = RepetitionTarget(sheet);
        bool fresh_sheet = false;
        // During a virtual cut a fresh sheet is made only for a source of the material's size.
        // Virtual sheets always have that size.
        if (!target && virtual_cut) {
            const plane& source = sheets.at(sheet);
            if (source.width == material.width && source.height == material.height) {
                target = AddVirtualSheet();
                fresh_sheet = true;
            }
        }
        if (!target) {
            return;
        }
        const int32_t target_sheet = (*target)->sheet_index;

        std::vector<plane_region> parts;
        for (const auto& p : placed) {
            if (p.sheet_index == sheet) {
                parts.push_back(p);
            }
        }
        std::vector<plane_region> areas;
        for (const auto& f : free_regions) {
            if (f.sheet_index == sheet) {
                areas.push_back(f);
            }
        }
        // A piece of a detail of its size for every part, in order.
        std::vector<std::optional<PartCredit>> taken(parts.size());
        int32_t consumed = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const plane_region& p = parts[i];
            // A part with no detail of its size left is still copied, but without a piece or
            // credit.
            const auto detail = MatchingDetail(p.width, p.height, p.cnt);
            if (detail == details.end()) {
                ShowMessage(kRepeatFailedMessage);
                continue;
            }
            taken[i] = CreditOf(*detail);
            // turned follows the same rule as in PlaceStrip, relative to the detail whose piece is
            // taken.
            taken[i]->turned = detail->turned != (p.width != detail->width);
            --detail->cnt;
            ++placed_count;
            ++consumed;
        }
        // The pieces taken are redealt, so each copy keeps its own detail wherever a piece of it
        // was taken.
        const std::vector<std::optional<PartCredit>> credit = Dealt(parts, taken);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            plane_region p = parts[i];
            p.sheet_index = target_sheet;
            if (credit[i]) {
                GiveCredit(p, *credit[i]);
            }
            placed.push_back(std::move(p));
        }
        for (plane_region f : areas) {
            f.sheet_index = target_sheet;
            free_regions.push_back(std::move(f));
        }
        // The target's whole-sheet region is replaced by the copies of the source's free areas.
        free_regions.erase(*target);
        if (fresh_sheet && consumed == 0) {
            // Nothing was taken from the list, so the next fresh sheet would
            // get the same copy again, without end.
            return;
        }
    }
}

// ---------------------------------------------------------------------------

namespace {

bool IsPair(const std::vector<std::pair<int32_t, int32_t>>& pairs, int32_t a, int32_t b) {
    return std::find(pairs.begin(), pairs.end(), std::make_pair(a, b)) != pairs.end();
}

}  // namespace

void ReferenceSimpleSolver::AssembleMaps() {
    ReportMessage(kProcessingMapsMessage);
    maps.clear();
    identical_pairs.clear();
    const auto n = static_cast<int32_t>(placed.size());
    // list::sort is stable, so parts keep their placing order within each sheet.
    placed.sort(
        [](const plane_region& a, const plane_region& b) { return a.sheet_index < b.sheet_index; });

    int32_t i = 0;
    for (auto it = placed.begin(); it != placed.end(); ++it, ++i) {
        const int32_t sheet = it->sheet_index;
        // A layout is built only at the first part of each sheet. The other parts of the sheet
        // only advance the progress count.
        if (it == placed.begin() || sheet != std::prev(it)->sheet_index) {
            TKZMap layout;
            for (auto p = it; p != placed.end() && p->sheet_index == sheet; ++p) {
                layout.details.push_back(*p);
            }
            for (const auto& f : free_regions) {
                if (f.sheet_index == sheet) {
                    layout.free_areas.push_back(f);
                }
            }
            bool done = false;
            for (auto& map : maps) {
                // A sheet already mapped or already paired with a map is not counted again.
                if (map.sheet_index == sheet || IsPair(identical_pairs, map.sheet_index, sheet) ||
                    IsPair(identical_pairs, sheet, map.sheet_index)) {
                    done = true;
                    break;
                }
                // Sheets of another size never share a map: the one-way
                // comparison would take a larger sheet whose layout holds
                // every rectangle of a smaller one for a copy of it.
                const plane& sheet_record = sheets.at(sheet);
                if (map.sheet.width == sheet_record.width &&
                    map.sheet.height == sheet_record.height && map.SameLayout(layout)) {
                    ++map.repeat_count;
                    // The pieces in the places of the map's parts on the
                    // new sheet, dealt out among the parts of their size.
                    const std::vector<plane_region> parts(map.details.begin(), map.details.end());
                    // Every entry is set, and each size has as many pieces in place as the map has
                    // parts, so Dealt credits every part and dealt[i] is never empty.
                    std::vector<std::optional<PartCredit>> in_place;
                    for (const plane_region& part : parts) {
                        PartCredit here = CreditOf(part);
                        for (const plane_region& q : layout.details) {
                            if (q.SameRect(part)) {
                                here = CreditOf(q);
                            }
                        }
                        in_place.push_back(here);
                    }
                    const std::vector<std::optional<PartCredit>> dealt = Dealt(parts, in_place);
                    std::size_t i = 0;
                    for (plane_region& part : map.details) {
                        const PartCredit here = *dealt[i++];
                        // Per-sheet credits start only when a sheet differs from the part's own
                        // detail. Earlier sheets are filled with the own credit. For example, if
                        // the third sheet differs, two copies are stored and then this sheet's
                        // credit, one entry per sheet.
                        if (part.sheet_credits.empty() && !SameDetail(here, CreditOf(part))) {
                            part.sheet_credits.assign(map.repeat_count - 1, CreditOf(part));
                        }
                        // Once started, every later sheet appends its credit, so the list always
                        // has repeat_count entries.
                        if (!part.sheet_credits.empty()) {
                            part.sheet_credits.push_back(here);
                        }
                    }
                    identical_pairs.emplace_back(map.sheet_index, sheet);
                    done = true;
                    break;
                }
            }
            if (!done) {
                TKZMap map;
                map.details = std::move(layout.details);
                map.free_areas = std::move(layout.free_areas);
                map.SetColors(color_options, color_mode);
                map.SetOptimOptions(optim_options);
                map.SetViewOptions(view_options);
                map.SetDrawRect(draw_rect.left, draw_rect.top, draw_rect.right, draw_rect.bottom);
                map.SetSheet(sheets.at(sheet));
                map.sheet_index = sheet;
                map.repeat_count = 1;
                maps.push_back(std::move(map));
            }
        }
        if (progress_callback) {
            SolverFeedback feedback;
            // n is at least 1 inside the loop, because the loop runs only over placed parts.
            feedback.progress = static_cast<float>(static_cast<double>(i) / n);
            feedback.message = kAssemblyProgressMessage;
            ReportProgress(feedback);
        }
    }
    map_count = static_cast<int32_t>(maps.size());
    // Maps are numbered in the order they were made, that is, by their first sheet index.
    for (int32_t number = 0; number < map_count; ++number) {
        maps[number].SetMapNumber(number);
    }
}

}  // namespace Vardel::reference
