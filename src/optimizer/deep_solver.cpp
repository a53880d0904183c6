/*
 * Turns the generic solver's job into a deep search and the result back into maps. Stock sheets
 * are grouped into kinds of identical records, details that fit no sheet are set aside, and the
 * rest become a deep::Instance whose sides are grown by the search kerf. Solve resets the per-run
 * state and calls RunOn on the stock. When the search leaves pieces out and the dialog answers so,
 * it runs again on unlimited sheets made from the material. The seed is a hash of the instance, so
 * the same job always starts from the same seed.
 */
#include "deep_solver.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "free_region_ops.h"
#include "int32_arith.h"

namespace Vardel {

const char* const TKZDeepSolver::kSearchMessage = "Идет поиск экономного раскроя";
// ReportSearch fills the %d with the sheet count of the best complete solution found so far.
const char* const TKZDeepSolver::kSearchBestMessage =
    "Идет поиск экономного раскроя. Листов в лучшем варианте: %d";
const char* const TKZDeepSolver::kProcessingMapsMessage =
    "Обработка получившихся карт. Пожалуйста, подождите...";

namespace {

// Mixes the numbers of a job into a seed (FNV-1a over 64-bit words).
class SeedHash {
public:
    void Add(int64_t value) {
        // Each of the eight bytes of the value, lowest first, is folded into the hash, so a
        // negative value also mixes in its sign-extended high bytes.
        for (int i = 0; i < 8; ++i) {
            hash_ ^= static_cast<uint64_t>(value >> (8 * i)) & 0xFF;
            hash_ *= 0x100000001B3ull;
        }
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 0xCBF29CE484222325ull;
};

// Every field that shapes the search goes into the hash, including the bools, which convert to 0
// or 1. Two jobs that differ only in sheet indexes or detail names get the same seed.
uint64_t SeedOf(const deep::Instance& instance) {
    SeedHash h;
    for (const deep::PieceType& t : instance.types) {
        h.Add(t.width);
        h.Add(t.height);
        h.Add(t.count);
        h.Add(t.may_turn);
    }
    for (const deep::SheetKind& k : instance.kinds) {
        h.Add(k.width);
        h.Add(k.height);
        h.Add(k.available);
        h.Add(k.sheet_area);
        h.Add(k.textured);
    }
    const deep::CutRules& r = instance.rules;
    for (const int64_t v : {r.kerf, r.machine_length, r.tech_size, r.stage_limit}) {
        h.Add(v);
    }
    return h.Value();
}

// The usable part of a sheet: inside the edge trims, as the built-in solver
// trims its sheets.
plane_region UsableArea(const plane& sheet, const SMaterialData& material) {
    plane_region r(0, sheet.width, sheet.height, 1);
    TrimRegion(r, material);
    return r;
}

}  // namespace

TKZDeepSolver::TKZDeepSolver(DeepSolverBudget budget) : budget_(budget) {}

void TKZDeepSolver::SetDetails(const RegionList& list) {
    TKZGenericSolver::SetDetails(list);
}

void TKZDeepSolver::SetSheets(const std::vector<plane>& list) {
    TKZGenericSolver::SetSheets(list);
}

bool TKZDeepSolver::SolveRegionwise() {
    return Solve();
}

// Sheets fall into one kind when all the tied record fields match. The first sheet seen becomes
// the kind's record, and `indexes` keeps every matching sheet_index in input order. Its size is
// later the kind's available count.
std::vector<TKZDeepSolver::KindSheets> TKZDeepSolver::StockKinds() const {
    std::vector<KindSheets> kinds;
    for (const plane& sheet : sheets) {
        const auto same = [&](const KindSheets& k) {
            const plane& r = k.record;
            return std::tie(r.width, r.height, r.has_texture, r.is_crap, r.plane_key, r.material_id,
                            r.material) == std::tie(sheet.width, sheet.height, sheet.has_texture,
                                                    sheet.is_crap, sheet.plane_key,
                                                    sheet.material_id, sheet.material);
        };
        auto kind = std::find_if(kinds.begin(), kinds.end(), same);
        if (kind == kinds.end()) {
            kinds.push_back(KindSheets{sheet, {}});
            kind = std::prev(kinds.end());
        }
        kind->indexes.push_back(sheet.sheet_index);
    }
    return kinds;
}

TKZDeepSolver::KindSheets TKZDeepSolver::VirtualKind() {
    // A sheet not in stock is described as the built-in solver describes it.
    return KindSheets{VirtualSheetRecord(input_sheets.empty() ? nullptr : &input_sheets.front()),
                      {}};
}

// Example: largest 2800x2070, machine length 2500, tech size 10 give sheet_max 2490 and sheet_min
// 2060. A turnable 2400x2100 detail is set aside because 2100 > 2060. A fixed one is checked
// against 2790x2060, with no machine-length cap. This only ever clears to_process, so callers
// restore details before a second run.
void TKZDeepSolver::SetAside(const plane_region& largest) {
    // The built-in solver's rule: a detail is set aside when it does not fit
    // the largest sheet less the technological size (a turnable one with
    // both sheet sides capped at the machine length).
    const int32_t margin = optim_options ? optim_options->tech_size : 0;
    const int32_t length = optim_options ? optim_options->max_machine_length : 0;
    const int64_t sheet_max =
        std::min<int64_t>(std::max(largest.width, largest.height), length) - margin;
    const int64_t sheet_min =
        std::min<int64_t>(std::min(largest.width, largest.height), length) - margin;
    for (plane_region& d : details) {
        bool fits = false;
        if (d.is_rotatable) {
            fits = sheet_max >= std::max(d.width, d.height) &&
                   sheet_min >= std::min(d.width, d.height);
        } else {
            fits = d.width <= int64_t{largest.width} - margin &&
                   d.height <= int64_t{largest.height} - margin;
        }
        if (!fits || d.width <= 0 || d.height <= 0) {
            d.to_process = false;
        }
    }
}

deep::Instance TKZDeepSolver::MakeInstance(const std::vector<KindSheets>& kinds, bool unlimited) {
    // Sizes, kerf and trims of any size a job takes keep the search's sums
    // within range (deep_instance.h): sheets are refused beyond the longest
    // side the search takes, and the kerf is taken as SearchKerf takes it.
    int32_t longest = 0;
    for (const KindSheets& ks : kinds) {
        CheckedWithin(ks.record.width, 0, deep::kMaxSearchSide);
        CheckedWithin(ks.record.height, 0, deep::kMaxSearchSide);
        const plane_region usable = UsableArea(ks.record, material);
        longest = std::max({longest, usable.width, usable.height});
    }
    // The kerf is derived from the longest usable side over all kinds, so it must follow the size
    // checks above.
    const int32_t k = deep::SearchKerf(JobKerfWidth(), longest);
    search_kerf_ = k;
    deep::Instance instance;
    instance.rules.kerf = k;
    instance.rules.machine_length = optim_options ? optim_options->max_machine_length : 0;
    instance.rules.tech_size = optim_options ? optim_options->tech_size : 0;
    instance.rules.stage_limit = budget_.stage_limit;

    int64_t pieces = 0;
    for (const plane_region& d : details) {
        if (d.to_process && d.cnt > 0) {
            pieces += d.cnt;
        }
    }
    for (const KindSheets& ks : kinds) {
        const plane_region usable = UsableArea(ks.record, material);
        deep::SheetKind kind;
        // Sheet and piece sides are both grown by the kerf. With k = 4, a 2780x2050 usable area
        // becomes 2784x2054 and a 600x400 detail becomes 604x404. sheet_area still uses the
        // untrimmed record.
        kind.width = CheckedWithin(int64_t{usable.width} + k, 0, deep::kMaxGrownSide);
        kind.height = CheckedWithin(int64_t{usable.height} + k, 0, deep::kMaxGrownSide);
        kind.sheet_area = int64_t{ks.record.width} * ks.record.height;
        kind.textured = ks.record.has_texture;
        // Unlimited kinds offer one sheet per piece, capped to int32, which is as many sheets as
        // any solution placing a piece per sheet could need.
        kind.available = unlimited ? static_cast<int32_t>(std::min<int64_t>(pieces, INT32_MAX))
                                   : static_cast<int32_t>(ks.indexes.size());
        instance.kinds.push_back(kind);
    }

    type_details_.clear();
    for (auto d = details.begin(); d != details.end(); ++d) {
        // The test compares ungrown sides with the longest usable side. FitsEmptySheet below
        // applies the cutting rules to the grown sizes.
        if (!d->to_process || d->cnt <= 0 || std::max(d->width, d->height) > longest) {
            continue;  // fits no sheet either way round
        }
        deep::PieceType type;
        type.width = CheckedWithin(int64_t{d->width} + k, 0, deep::kMaxGrownSide);
        type.height = CheckedWithin(int64_t{d->height} + k, 0, deep::kMaxGrownSide);
        type.count = d->cnt;
        type.may_turn = d->is_rotatable;
        instance.types.push_back(type);
        // Pieces that no sheet can hold under the cutting rules stay out.
        bool fits = false;
        const auto index = static_cast<int32_t>(instance.types.size() - 1);
        // Only kinds with a sheet available count. A type that fits no such kind is popped again,
        // so instance.types and type_details_ stay index-aligned: type i comes from detail
        // type_details_[i].
        for (std::size_t kind = 0; kind < instance.kinds.size() && !fits; ++kind) {
            fits = instance.kinds[kind].available > 0 &&
                   deep::FitsEmptySheet(instance, index, static_cast<int32_t>(kind));
        }
        if (!fits) {
            instance.types.pop_back();
            continue;
        }
        type_details_.push_back(d);
    }
    return instance;
}

void TKZDeepSolver::ReportSearch(int32_t best_sheets, double done) const {
    SolverFeedback feedback;
    if (best_sheets > 0) {
        char text[160];
        // The buffer is 160 bytes, and snprintf cuts a longer message rather than overrunning it.
        std::snprintf(text, sizeof text, kSearchBestMessage, best_sheets);
        feedback.message = text;
    } else {
        feedback.message = kSearchMessage;
    }
    feedback.progress = static_cast<float>(done);
    ReportProgress(feedback);
}

deep::SearchResult TKZDeepSolver::RunOn(const std::vector<KindSheets>& kinds,
                                        const plane_region& largest, bool unlimited) {
    // SetAside must come before MakeInstance, which skips details whose to_process is false.
    SetAside(largest);
    const deep::Instance instance = MakeInstance(kinds, unlimited);
    deep::SearchProgress progress;
    if (progress_callback) {
        progress = [this](int32_t best_sheets, double done) { ReportSearch(best_sheets, done); };
    }
    const deep::SearchBudget budget{budget_.time_limit_ms, budget_.iteration_limit};
    deep::SearchResult result =
        deep::RunSearch(instance, SeedOf(instance), budget, budget_.tuning, progress);
    // iterations_ adds up over both runs of a Solve, while lower_bound_ keeps only the last run's
    // bound.
    iterations_ += result.iterations;
    lower_bound_ = result.lower_bound;
    return result;
}

bool TKZDeepSolver::Solve() {
    maps.clear();
    map_count = 0;
    placed.clear();
    free_regions.clear();
    details = input_details;
    sheets = input_sheets;
    sheet_total = static_cast<int32_t>(sheets.size());
    virtual_cut = false;
    iterations_ = 0;

    // The largest sheet, for setting details aside, as the built-in solver
    // finds it: the first of the largest untrimmed sheets.
    plane_region largest;
    // The strict > keeps the first of several equally large regions. With no regions, largest
    // stays default-constructed.
    for (auto it = input_sheet_regions.begin(); it != input_sheet_regions.end(); ++it) {
        if (it == input_sheet_regions.begin() ||
            int64_t{it->width} * it->height > int64_t{largest.width} * largest.height) {
            largest = *it;
        }
    }
    std::vector<KindSheets> kinds = StockKinds();
    deep::SearchResult result = RunOn(kinds, largest, false);

    // Without a dialog, or when the answer is neither cancel nor cutting without stock, the
    // incomplete result is still assembled into maps.
    if (!result.complete && dialogs != nullptr) {
        const int answer = dialogs->AskMaterialLack();
        if (answer == lack_cancel) {
            return false;
        }
        if (answer == lack_cut_without_stock) {
            // As the built-in solver does: the whole job on sheets that are
            // not in stock, made from the material.
            virtual_cut = true;
            // Details are reset to input_details because the first run's SetAside may have cleared
            // to_process on some of them. The material sheet is trimmed as a stock sheet would be
            // before it serves as the largest sheet.
            details = input_details;
            sheets.clear();
            kinds = {VirtualKind()};
            plane_region v(0, material.width, material.height, 1);
            TrimRegion(v, material);
            result = RunOn(kinds, v, true);
        }
    }
    if (progress_callback) {
        SolverFeedback feedback;
        feedback.message = kProcessingMapsMessage;
        ReportProgress(feedback);
    }
    // Solve succeeds only if assembly produced at least one map.
    AssembleMaps(result, kinds);
    return !maps.empty();
}

}  // namespace Vardel
