#pragma once

#include <cstdint>
#include <vector>

#include "deep_instance.h"
#include "deep_search.h"
#include "generic_solver.h"
#include "solver_choice.h"

namespace Vardel {

// The second solver: it searches for the layout with the fewest sheets, then
// the least sheet area, then the free space in the fewest, largest pieces,
// within a time (or iteration) budget, and stops early when no layout can use
// fewer sheets (deep_search.h).
//
// Its maps keep the rules of the built-in solver's maps: parts inside the
// edge trims, one kerf between parts and between a part and a free area,
// guillotine cuts of at most `stage_limit` stages beyond the trims, no cut
// longer than the machine length, parts turned only where the built-in
// solver may turn them, the technological size, details that fit no sheet
// set aside as the built-in solver sets them aside, stored remainders used
// before whole sheets when that costs no sheet more, the stock counts, the
// material-lack question with a run on sheets not in stock, free areas
// classified by the minimum remainder with their cut level and group, and
// equal sheets sharing one map.
//
// The same job and budget give the same maps: the search's random numbers
// are seeded from the job.
class TKZDeepSolver : public TKZGenericSolver {
public:
    explicit TKZDeepSolver(DeepSolverBudget budget = {});

    void SetDetails(const RegionList& list) override;
    void SetSheets(const std::vector<plane>& list) override;
    // The same run as Solve: the search has no region-wise variant.
    bool SolveRegionwise() override;
    bool Solve() override;

    // Steps the last search made (over both runs when there were two).
    int64_t Iterations() const { return iterations_; }
    // The lower bound on the sheets of the last search.
    int32_t LowerBound() const { return lower_bound_; }

    static const char* const kSearchMessage;      // while no layout is complete
    static const char* const kSearchBestMessage;  // "%d": sheets of the best layout
    static const char* const kProcessingMapsMessage;

private:
    // Equal single sheets, as one kind of the search.
    struct KindSheets {
        plane record;                  // the first sheet of the kind
        std::vector<int32_t> indexes;  // its single sheets, in order
    };

    // One search over the given sheets; leaves the pieces of the details in
    // `details` set aside or not and fills the search result.
    deep::SearchResult RunOn(const std::vector<KindSheets>& kinds, const plane_region& largest,
                             bool unlimited);
    void SetAside(const plane_region& largest);
    deep::Instance MakeInstance(const std::vector<KindSheets>& kinds, bool unlimited);
    std::vector<KindSheets> StockKinds() const;
    KindSheets VirtualKind();
    void ReportSearch(int32_t best_sheets, double done) const;
    // Turns the search result into placed parts, free regions and maps;
    // lowers the detail counts by the pieces placed.
    void AssembleMaps(const deep::SearchResult& result, const std::vector<KindSheets>& kinds);

    DeepSolverBudget budget_;
    int64_t iterations_ = 0;
    int32_t lower_bound_ = 0;
    // The detail each piece type of the last instance stands for.
    std::vector<RegionList::iterator> type_details_;
    // The kerf the last instance was laid out with (deep::SearchKerf).
    int32_t search_kerf_ = 0;
};

}  // namespace Vardel
