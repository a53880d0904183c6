#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "detail_blocks.h"
#include "detail_fit_index.h"
#include "free_region_index.h"
#include "free_region_ops.h"
#include "generic_solver.h"
#include "thing_collector.h"

namespace Vardel {

// Deals the credits of the pieces of a sheet cut to a layout out among the
// layout's parts of each size: paid[i] is the piece that stands in part i's
// place (none: no piece does). Parts of one size are alike to the saw, so a
// part gets a piece of its own detail when the sheet has one of its size,
// and the sheet then credits its parts like the layout's first sheet as far
// as its pieces allow; the other pieces of a size go to the other parts,
// both in the order the parts and the pieces come. Parts without a piece
// keep none.
void DealCredits(const std::vector<plane_region>& parts,
                 std::vector<std::optional<PartCredit>>& paid);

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
// everything for each strip (details x free regions per strip), and after
// each strip it tries the sheet's free regions one by one until one takes a
// strip, which on a sheet much longer than the machine can mean thousands of
// fruitless tries per strip. This one gives the same results
// (tests/optimizer/reference_solver.cpp is the plain method, and the tests
// compare both) while doing per strip work in the number of details plus the
// regions the strip changed, and per fruitless try logarithmic work: the
// first block is found without sorting the blocks, the free regions keep
// their order and their usable ones in an index, merges look up their
// partners by position, only regions that may have changed are reclassified,
// and a region no strip fitted is not sized again until it changes.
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
    SolveStatus ChooseStrip(RegionList::iterator region, StripChoice& choice);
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
    // runs out, and when the detail itself does.
    void TakePiece(RegionList::iterator detail);
    // Starts following the working detail list once a run has set it up:
    // which details are without pieces, and the packed copy the block search
    // walks.
    void TrackDetailList();
    // Removes the details without pieces from the list, as the clean-up
    // after a fill step does.
    void RemoveSpentDetails();
    // The sides of a size, shorter first, as one key.
    static uint64_t SizeKey(int32_t width, int32_t height);
    // Numbers the packed details and files them by size.
    void IndexPackedDetails();
    // The first packed detail in list order of the size width x height
    // (turned only when it may turn) that takes(slot) accepts.
    template <typename Takes>
    std::optional<std::size_t> FirstMatchingSlot(int32_t width, int32_t height, Takes takes) const;
    // Appends a placed part, noting it under its sheet.
    void AddPlaced(const plane_region& part);
    // The placed parts of a sheet, in placed order (until maps are assembled).
    const std::vector<RegionList::iterator>& PlacedOn(int32_t sheet) const;

    // Without progress reports: the fill step on a region no strip fitted
    // before (see FreeRegionIndex::IsStuck).
    SolveStatus SkipStuckRegions();
    // Merging after a strip: MergeFreeRegions for the strip's sheet. Before
    // the strip no two regions of the sheet joined, so every join involves
    // one of the regions the strip left or one changed by a join since: only
    // those and the regions that could join them are looked at, found by
    // their edges. Then the regions that may have changed are reclassified.
    void MergeAfterStrip(int32_t sheet);
    // The first region in list order that joins x to the right (or downward).
    std::optional<RegionList::iterator> FirstJoining(RegionList::iterator x, bool right) const;
    // Visits the regions that would take y into them, to the right or
    // downward.
    template <typename Visit>
    void ForEachTaking(RegionList::iterator y, Visit visit) const;
    // Classifies the regions that may have changed since the last merge.
    void ReclassifyChanged();
    // Forgets what was classified: the next merge classifies every region.
    void MarkAllChanged();

    bool all_changed_ = true;
    int32_t classified_min_remainder_ = 0;
    bool fit_index_valid_ = false;
    // Since the last classification, the last detail of some size ran out:
    // regions that only that size fitted become unusable.
    bool pieces_ran_out_ = false;
    std::vector<std::pair<int32_t, int32_t>> ran_out_sizes_;  // those sizes, turned too
    DetailFitIndex fit_index_;
    std::unordered_map<uint64_t, bool> fits_by_size_;  // scratch of one classification
    // Every change to free_regions during a run goes through the index.
    FreeRegionIndex index_{free_regions};
    std::vector<std::vector<RegionList::iterator>> placed_by_sheet_;
    // Details in the list without pieces, and how many of them take part.
    std::vector<RegionList::iterator> spent_;
    int32_t spent_to_process_ = 0;
    // The working detail list packed for the block search, in step with it;
    // removed details stay as gone until they are an eighth of it.
    std::vector<PackedDetail> packed_;
    std::unordered_map<const plane_region*, std::size_t> packed_slot_;
    std::unordered_map<uint64_t, std::vector<std::size_t>> packed_by_size_;  // by SizeKey
    std::size_t packed_gone_ = 0;
    // The regions the last strip left beside and below it.
    std::vector<RegionList::iterator> new_regions_;
};

}  // namespace Vardel
