#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "deep_instance.h"
#include "deep_layout.h"
#include "deep_random.h"
#include "deep_search.h"

// The second solver's search as deep_search.h describes it, shared by its
// parts: the search loop and the solutions' bookkeeping (deep_search.cpp),
// the greedy start (deep_search_start.cpp), and ruin and recreate with the
// placements they choose from (deep_search_moves.cpp).

namespace Vardel::deep {

// A (partial) solution: the sheets in use and the pieces left out. Sheets
// are shared between solutions and copied before they change.
struct Solution {
    std::vector<std::shared_ptr<SheetLayout>> sheets;
    std::vector<int32_t> unplaced;   // per piece type
    std::vector<int32_t> kind_used;  // per sheet kind
    int64_t unplaced_area = 0;
    int64_t unplaced_count = 0;
    int64_t sheet_area = 0;

    int32_t Count() const { return static_cast<int32_t>(sheets.size()); }
    bool Complete() const { return unplaced_count == 0; }
};

// The limit a solution must keep: at most `sheets` sheets, and at most
// `area` when it uses exactly that many.
struct Goal {
    int32_t sheets = std::numeric_limits<int32_t>::max();
    int64_t area = std::numeric_limits<int64_t>::max();

    bool Allows(int32_t count, int64_t area_used) const {
        return count < sheets || (count == sheets && area_used <= area);
    }
};

// How the search ranks solutions that meet the goal: less area left out,
// then more leftover value.
struct Cost {
    int64_t unplaced_area = 0;
    double leftover_value = 0;

    bool NoWorseThan(const Cost& other) const {
        return unplaced_area < other.unplaced_area ||
               (unplaced_area == other.unplaced_area && leftover_value >= other.leftover_value);
    }
};

struct Option {
    int32_t sheet = 0;
    Placement placement;
    bool turned = false;
    double cost = 0;
    int32_t leftover_width = 0;  // the leftover the part goes into
    int32_t leftover_height = 0;
    // When above 0, the leftover's parent is first widened by this much
    // (SheetLayout::Widen) so that the part fits.
    int32_t widen = 0;
    // A widening that puts the part at the end of this part or cut node, in
    // the room the widening adds there; -1 for the leftover of `placement`.
    int32_t beside = -1;
};

// A rectangle of free space by its grown sizes.
struct FreeBox {
    int32_t width = 0;
    int32_t height = 0;
};

// The search over one instance (RunSearch).
class Searcher {
public:
    Searcher(const Instance& instance, uint64_t seed, const SearchBudget& budget,
             const SearchTuning& tuning, const SearchProgress& progress);

    SearchResult Run();

private:
    // Sheets and pieces of a solution (deep_search.cpp).
    SheetLayout& Writable(Solution& s, std::size_t sheet);
    void Unplace(Solution& s, int32_t type, int32_t pieces);
    void Apply(Solution& s, const Option& option, int32_t type);
    void RemoveSheet(Solution& s, std::size_t sheet);
    void RemoveNode(Solution& s, std::size_t sheet, int32_t node);
    void MeetGoal(Solution& s);
    Cost CostOf(const Solution& s) const;
    void Record(const Solution& s);
    bool AtLowerBound(const Solution& s) const;
    void Report(int64_t iterations, bool force) {
        clock_.Report(iterations, have_best_ ? best_.Count() : 0, force);
    }

    // The start (deep_search_start.cpp): a first solution, every piece out,
    // then the greedy start.
    Solution FreshStart();
    void Start(Solution& s);
    // A sheet of the start holding as much of the pieces still out as the
    // search finds room for.
    std::shared_ptr<SheetLayout> FillSheetMore(std::shared_ptr<SheetLayout> sheet,
                                               const std::vector<int32_t>& unplaced,
                                               const std::vector<int32_t>& types);

    // Ruin and recreate (deep_search_moves.cpp).
    void Ruin(Solution& s);
    void Recreate(Solution& s);
    // The share of the sheet's area its parts take.
    double Fill(const SheetLayout& sheet) const {
        return static_cast<double>(sheet.PartArea()) /
               static_cast<double>(in_.kinds[sheet.Kind()].sheet_area);
    }

    // Placements (deep_search_moves.cpp).
    bool ChooseOption(const Solution& s, int32_t type, Option& chosen);
    bool OpenSheet(Solution& s, int32_t type);
    // The placement on the layout that loses the least leftover value.
    bool BestOnLayout(const SheetLayout& layout, int32_t type, Option& best) const;
    int32_t OptionsOnSheet(const SheetLayout& sheet, int32_t type) const;
    bool FitsBox(int32_t type, int32_t kind, const FreeBox& box) const {
        const PieceType& t = in_.types[type];
        return (t.width <= box.width && t.height <= box.height) ||
               (t.height <= box.width && t.width <= box.height && in_.MayTurn(type, kind));
    }
    // How the number of leftovers a piece of the type fits changes on the
    // sheet when the option is applied: the leftover used goes, its two
    // rests (when not empty) come.
    int32_t OptionsChange(int32_t type, int32_t kind, const Option& option) const;
    // Whether the piece fits the sheet's largest leftover sizes (a quick
    // test before looking at its leftovers).
    bool MayFit(const SheetLayout& sheet, int32_t type) const {
        const PieceType& t = in_.types[type];
        const int32_t w = sheet.MaxLeftoverWidth();
        const int32_t h = sheet.MaxLeftoverHeight();
        return (t.width <= w && t.height <= h) ||
               (t.height <= w && t.width <= h && in_.MayTurn(type, sheet.Kind()));
    }
    template <typename Visit>
    void ForEachPlacement(const SheetLayout& sheet, int32_t type, Visit visit) const;
    // The value of a leftover of the given grown area.
    double Value(double area) const;
    double PlacementCost(const LeftoverInfo& leftover, int32_t width, int32_t height,
                         bool first_along_x) const;
    // The leftover value the children of `parent` other than `used` gain
    // when the parent widens by `delta`.
    double WideningGain(const SheetLayout& sheet, int32_t parent, int32_t used,
                        int32_t delta) const;
    // The placements that first widen a cut node into the free leftover
    // after it (SheetLayout::Widen), with the leftover value they lose: into
    // a leftover of the node that is too narrow (WideningAllowed), or beside
    // one of its parts or cut nodes.
    template <typename Visit>
    void ForEachWidening(const SheetLayout& sheet, int32_t type, Visit visit) const;
    template <typename Visit>
    void WideningsInto(const SheetLayout& sheet, int32_t type, Visit visit) const;
    template <typename Visit>
    void WideningsBeside(const SheetLayout& sheet, int32_t type, Visit visit) const;

    const Instance& in_;
    Random random_;
    SearchClock clock_;
    SearchTuning tuning_;

    Goal goal_;
    int32_t lower_bound_ = 0;
    int64_t min_sheet_area_ = 0;
    int32_t start_trials_ = 0;
    int32_t sheet_steps_ = 0;
    bool fill_sheets_ = false;
    bool strip_fill_ = false;
    bool have_best_ = false;
    bool started_ = false;  // a start was made before
    Solution best_;
    Solution best_partial_;

    // Scratch space.
    std::vector<Option> options_;
    std::vector<int32_t> removed_;
    std::vector<int32_t> nodes_;
    std::vector<int32_t> pending_;
    std::vector<int64_t> total_;
    std::vector<int32_t> counts_;
};

}  // namespace Vardel::deep
