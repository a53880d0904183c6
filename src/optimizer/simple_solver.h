#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "detail_blocks.h"
#include "detail_fit_index.h"
#include "free_region_index.h"
#include "free_region_ops.h"
#include "generic_solver.h"
#include "thing_collector.h"

namespace Vardel {

// The built-in solver: a greedy guillotine strip method. The details are put
// in a fixed order, those that fit no sheet are set aside, the sheets are
// trimmed and filled one by one, free region by free region, with strips of
// equal parts; a finished sheet's layout is repeated on untouched sheets of
// its size while the pieces last; when the stock runs out the dialogs are
// asked whether to stop, cut on sheets not in stock, or cancel; finally the
// placed parts become maps, equal layouts sharing one map with a count.
//
// Without a dialogs object (SetDialogs) the material-lack question is
// answered 0 ("cut with stock") and messages are dropped.
//
// Running time: the plain method rebuilds, sorts, merges and reclassifies
// everything for each strip (details x free regions per strip). This one
// gives the same results (tests/optimizer/reference_solver.cpp is the plain
// method, and the tests compare both) while doing per strip work in the
// number of details plus the regions of the strip's sheet: the first block is
// found without sorting the blocks, the free regions keep their order in an
// index, and only regions that may have changed are reclassified.
class TKZSimpleSolver : public TKZGenericSolver {
public:
    // Result of one fill step.
    enum SolveStatus : int32_t {
        status_placed = 0,        // a strip was placed
        status_no_pieces = 1,     // no pieces remain
        status_nothing_fits = 2,  // nothing fits the current region
        status_no_regions = 3,    // there are no free regions at all
    };

    // The strip chooser's result.
    struct StripChoice {
        std::optional<RegionList::iterator> source;  // the detail to cut
        bool as_row = false;                         // row along x, else column along y
        bool first_pass = false;
        int32_t count = 0;  // parts in the strip
    };

    std::vector<std::pair<int32_t, int32_t>> identical_pairs;
    int32_t current_sheet = -1;
    bool needs_cleanup = false;
    int32_t placed_count = 0;
    std::optional<RegionList::iterator> current_region;
    bool keep_filling = false;

    void SetDetails(const RegionList& list) override;
    void SetSheets(const std::vector<plane>& list) override;
    // Fills region after region, always the lowest sheet first, without
    // repeating layouts; not used by the cutting job.
    bool SolveRegionwise() override;
    // The run the cutting job uses; true when at least one map was made.
    bool Solve() override;
    bool MergeFreeRegions(int32_t sheet) override;

    // Texts the solver shows.
    static const char* const kProcessingMapsMessage;
    static const char* const kFillProgressMessage;
    static const char* const kAssemblyProgressMessage;
    static const char* const kImpossibleEndMessage;
    static const char* const kImpossibleEndCaption;
    static const char* const kRepeatFailedMessage;

protected:
    // Steps of a run, in the order a run takes them.
    void ResetRun();
    void OrderDetails();
    void SetAsideDetails();
    SolveStatus FillSheet(int32_t sheet);
    SolveStatus FillStep();
    SolveStatus ChooseStrip(const plane_region& region, StripChoice& choice);
    void PlaceStrip(const StripChoice& choice, RegionList::iterator region);
    void RepeatLayout(int32_t sheet);
    RegionCollector LayoutGroups(int32_t sheet) const;
    bool CanRepeatLayout(const RegionCollector& groups) const;
    // Whether taking a piece for every part of the sheet's layout, in placed
    // order, finds a matching detail for each.
    bool LayoutIsPaidFor(int32_t sheet) const;
    void AssembleMaps();
    // The end check and what its choice asks for; may_ask is false when
    // asking again could only rerun the same run.
    bool FinishRun(bool may_ask);
    // The run on sheets that are not in stock; true when it stalled on a
    // fresh sheet that took no part.
    bool CutWithoutStock();
    int EndCheck(bool may_ask);

    bool PiecesRemain() const;
    bool UntouchedUsableSheetRemains() const;
    std::optional<RegionList::iterator> FirstUsableRegion(int32_t sheet);
    void MakeCurrent(std::optional<RegionList::iterator> region);
    RegionList::iterator AddVirtualSheet();
    std::optional<RegionList::iterator> LowestSheetRegion();
    std::optional<RegionList::iterator> RepetitionTarget(int32_t source_sheet);
    RegionList::iterator MatchingDetail(int32_t width, int32_t height, int32_t cnt);
    RegionList::const_iterator MatchingDetail(int32_t width, int32_t height, int32_t cnt) const;
    void ReportFillProgress();
    void ReportMessage(const char* message) const;
    void ShowMessage(const std::string& text) const;

    BlockLimits Limits() const;
    int32_t MachineLength() const;
    int32_t TechSize() const;
    bool SheetHasTexture(int32_t sheet) const;

private:
    // Takes one piece from a detail, noting when the last detail of its size
    // runs out.
    void TakePiece(plane_region& detail);
    // Appends a placed part, noting it under its sheet.
    void AddPlaced(const plane_region& part);
    // The placed parts of a sheet, in placed order (until maps are assembled).
    const std::vector<RegionList::iterator>& PlacedOn(int32_t sheet) const;

    // Merging after a strip: MergeFreeRegions for the strip's sheet, looking
    // only at that sheet's regions and reclassifying only what may have
    // changed (see MarkChanged).
    void MergeAfterStrip(int32_t sheet);
    // Notes that regions of a sheet were added or changed outside a merge.
    // Every region was classified by the last merge unless it lies on a
    // noted sheet; so when only the merged sheet was noted and no detail has
    // run out since, classifying that sheet's regions is enough.
    void MarkChanged(int32_t sheet);
    void MarkAllChanged();

    static constexpr int32_t kNoSheet = -1;
    static constexpr int32_t kAllSheets = -2;
    int32_t changed_sheet_ = kAllSheets;
    int32_t classified_min_remainder_ = 0;
    bool fit_index_valid_ = false;
    // Since the last classification, the last detail of some size ran out:
    // regions that only that size fitted become unusable.
    bool pieces_ran_out_ = false;
    std::vector<std::pair<int32_t, int32_t>> ran_out_sizes_;  // those sizes, turned too
    DetailFitIndex fit_index_;
    // Every change to free_regions during a run goes through the index.
    FreeRegionIndex index_{free_regions};
    std::vector<RegionList::iterator> sheet_regions_;
    std::vector<std::vector<RegionList::iterator>> placed_by_sheet_;
    std::vector<char> sheet_region_alive_;
};

}  // namespace Vardel
