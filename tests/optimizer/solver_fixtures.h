/*
 * Helpers that build the pieces, stock sheets, material and options the solver tests start from,
 * all in material id 1. Alongside them are a scripted dialog fake and a solver subclass that
 * exposes its protected steps. TestSolver applies options, material, details and sheets in its
 * constructor and keeps its own copy of the options. PiecesInMaps totals pieces over repeated
 * sheets so that runs can be compared.
 */
#pragma once

// Small builders and fakes shared by the solver tests.

#include <cstdint>
#include <string>
#include <vector>

#include "optim_options.h"
#include "plane.h"
#include "plane_region.h"
#include "simple_solver.h"
#include "solver_dialogs.h"

namespace Vardel::testing {

inline plane_region Detail(int32_t width, int32_t height, int32_t cnt, bool rotatable = true,
                           int32_t id = 0) {
    // The id serves as both region id and detail_id, and the starting count is kept in
    // initial_cnt; the name is built from the id.
    plane_region d(id, width, height, cnt);
    d.kind = region_detail;
    d.detail_id = id;
    d.initial_cnt = cnt;
    d.is_rotatable = rotatable;
    d.name = "Деталь " + std::to_string(id);
    return d;
}

inline plane StockSheet(int32_t width, int32_t height, int32_t cnt, bool has_texture = false) {
    plane p;
    p.width = width;
    p.height = height;
    p.cnt = cnt;
    // Sheets start enabled and in material 1, the same id Material() uses, so stock and material
    // match without further setup.
    p.enabled = true;
    p.has_texture = has_texture;
    p.material = "ДСП";
    p.material_id = 1;
    return p;
}

inline SMaterialData Material(int32_t width, int32_t height, bool has_texture = false,
                              int32_t trim = 0) {
    SMaterialData m;
    m.material_id = 1;
    m.name = "ДСП";
    m.width = width;
    m.height = height;
    m.has_texture = has_texture;
    // One trim value is applied to all four edges.
    m.cut_left = m.cut_right = m.cut_up = m.cut_down = trim;
    return m;
}

inline OptimOptions Options(int32_t kerf, int32_t machine_length, int32_t min_remainder = 0,
                            int32_t tech_size = 0) {
    // Only kerf, machine length, minimum remainder and technological size are set; every other
    // option keeps its default.
    OptimOptions o;
    o.kerf = kerf;
    o.max_machine_length = machine_length;
    o.min_remainder = min_remainder;
    o.tech_size = tech_size;
    return o;
}

// Answers the material-lack question from a script and records what it was
// shown.
class ScriptedDialogs : public SolverDialogs {
public:
    explicit ScriptedDialogs(int answer = lack_cut_with_stock) : answer_(answer) {}
    int AskMaterialLack() override {
        // Counts each question so tests can check how often the solver asked, and always gives the
        // scripted answer, lack_cut_with_stock by default.
        ++questions;
        return answer_;
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowWarning(const std::string& caption, const std::string& text) override {
        // Warnings add their caption to captions and their text to messages, so messages holds
        // plain messages and warning texts in the order shown.
        captions.push_back(caption);
        messages.push_back(text);
    }

    int questions = 0;
    std::vector<std::string> messages;
    std::vector<std::string> captions;

private:
    int answer_;
};

// A solver set up as the cutting job sets it up, with access to the steps.
class TestSolver : public TKZSimpleSolver {
public:
    using TKZSimpleSolver::AddVirtualSheet;
    using TKZSimpleSolver::FillSheet;
    using TKZSimpleSolver::OrderDetails;
    using TKZSimpleSolver::ResetRun;
    using TKZSimpleSolver::SetAsideDetails;

    TestSolver(const SMaterialData& m, OptimOptions o, const std::vector<plane>& stock,
               const RegionList& list)
        : options(o) {
        // options is a member, so the pointer passed here refers to the solver's own copy and
        // stays valid as long as the solver, not the argument o.
        SetOptimOptions(&options);
        SetMaterial(m);
        SetDetails(list);
        SetSheets(stock);
    }

    OptimOptions options;
};

// Number of pieces on all sheets cut to a solver's maps.
inline int32_t PiecesInMaps(const TKZGenericSolver& solver) {
    int32_t total = 0;
    for (const auto& map : solver.maps) {
        // Each map stands for repeat_count identical sheets, so a map of 3 pieces repeated twice
        // adds 6.
        total += static_cast<int32_t>(map.details.size()) * map.repeat_count;
    }
    return total;
}

}  // namespace Vardel::testing
