/*
 * Checks how a cutting job picks between a built-in solver and a deep solver whose results are
 * scripted. TwoSolverJob builds a TKZCutter from two factories, and each one makes a
 * ScriptedSolver that hands back fixed maps and bumps its own run counter, so the tests can see
 * which solvers ran. Chooser stands in for the person's dialog and records the caption and how
 * many results it was offered. The best mode picks on its own: more pieces first, then fewer
 * sheets, then more remainder. The compare mode asks the person, a single kind runs only its
 * solver, and job-file names read back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cutter.h"

namespace Vardel {
namespace {

// A solver whose result is given, counting its runs.
class ScriptedSolver : public TKZGenericSolver {
public:
    // runs refers to a counter owned by the caller, which must outlive the solver; every Solve
    // adds one to it.
    ScriptedSolver(std::vector<TKZMap> result, int& runs)
        : result_(std::move(result)), runs_(runs) {}

    void SetDetails(const RegionList& list) override { TKZGenericSolver::SetDetails(list); }
    void SetSheets(const std::vector<plane>& list) override { TKZGenericSolver::SetSheets(list); }
    // Regionwise solving gives the same scripted result, so either entry point counts as one run.
    bool SolveRegionwise() override { return Solve(); }
    bool Solve() override {
        ++runs_;
        // Replaces the maps with the script and echoes the given details as the working list. It
        // reports success only when the script has at least one map, so an empty script acts as a
        // failed run.
        maps = result_;
        details = input_details;
        return !maps.empty();
    }

private:
    std::vector<TKZMap> result_;
    int& runs_;
};

// A map of a 1000 x 1000 sheet cut `repeat` times with `parts` parts and a
// remainder of the given width.
TKZMap Map(int parts, int repeat, int32_t remainder_width) {
    TKZMap map;
    plane sheet;
    sheet.width = 1000;
    sheet.height = 1000;
    sheet.material = "ДСП";
    map.SetSheet(sheet);
    map.repeat_count = repeat;
    // Each part is 100 x 100, set 110 apart along x so parts do not overlap; Map(3, 3, 100) puts 3
    // parts on each of 3 sheets, 9 pieces in all.
    for (int i = 0; i < parts; ++i) {
        plane_region p(1, 100, 100, 1);
        p.kind = region_detail;
        p.x = 110 * i;
        map.details.push_back(p);
    }
    // A single remainder that is not a whole sheet, 100 high, whose width is what the remainder
    // cases vary.
    plane_region f(0, remainder_width, 100, 1);
    f.y = 500;
    f.is_full_sheet = false;
    map.free_areas.push_back(f);
    return map;
}

class Chooser : public SolverDialogs {
public:
    explicit Chooser(int answer) : answer_(answer) {}
    int AskMaterialLack() override { return lack_cut_with_stock; }
    void ShowMessage(const std::string&) override {}
    int ChooseSolver(const std::string& text, const std::vector<TKZGenericSolver*>& list) override {
        caption = text;
        // offered stays 0 unless ChooseSolver is called, which is how the best mode is shown to
        // ask nobody.
        offered = list.size();
        return answer_;
    }
    std::string caption;
    std::size_t offered = 0;

private:
    int answer_;
};

// The counters are declared before job, so they are initialised before job stores the factories
// that refer to them through this. The factories capture this, so a copy or move of the struct
// would leave them counting into the old object.
struct TwoSolverJob {
    int built_in_runs = 0;
    int deep_runs = 0;
    TKZCutter job;

    // The first factory builds the built-in solver and the second the deep one, ignoring its
    // DeepSolverBudget; each call makes a fresh ScriptedSolver on a copy of its script.
    TwoSolverJob(std::vector<TKZMap> built_in, std::vector<TKZMap> deep, SolverRun run)
        : job([this,
               built_in] { return std::make_unique<ScriptedSolver>(built_in, built_in_runs); },
              [this, deep](const DeepSolverBudget&) {
                  return std::make_unique<ScriptedSolver>(deep, deep_runs);
              }) {
        job.SetOptimOptions(&options_);
        job.SetSolverChoice(SolverChoice{run, {}});
    }

    OptimOptions options_;
};

TEST(SolverChoice, TheBestResultPlacesMorePiecesThenUsesFewerSheetsThenKeepsMoreRemainder) {
    // In the first case both sides place 9 pieces on 3 sheets (3 x 3 against 3 x 2 + 3 x 1), so it
    // is a tie and the built-in result is kept. In the second case both place 6 pieces, but the
    // deep result uses 2 sheets against 3. An empty script loses to any result.
    const struct {
        const char* what;
        std::vector<TKZMap> built_in;
        std::vector<TKZMap> deep;
        SolverKind taken;
    } cases[] = {
        {"the same counted over two maps",
         {Map(3, 3, 100)},
         {Map(3, 2, 100), Map(3, 1, 100)},
         SolverKind::built_in},
        {"fewer sheets", {Map(2, 3, 100)}, {Map(3, 2, 100)}, SolverKind::deep},
        {"more remainder", {Map(2, 2, 100)}, {Map(2, 2, 300)}, SolverKind::deep},
        {"a tie", {Map(2, 2, 300)}, {Map(2, 2, 300)}, SolverKind::built_in},
        {"fewer sheets but fewer pieces", {Map(3, 3, 100)}, {Map(2, 2, 100)}, SolverKind::built_in},
        {"no maps", {Map(2, 2, 100)}, {}, SolverKind::built_in},
        {"no maps from the built-in solver", {}, {Map(2, 2, 100)}, SolverKind::deep},
    };
    for (const auto& c : cases) {
        TwoSolverJob run(c.built_in, c.deep, SolverRun::best);
        Chooser chooser(0);
        run.job.SetDialogs(&chooser);
        run.job.Solve();
        EXPECT_EQ(run.job.TakenSolver(), c.taken) << c.what;
        EXPECT_EQ(chooser.offered, 0u) << "nobody is asked: " << c.what;
        EXPECT_EQ(run.built_in_runs, 1) << c.what;
        EXPECT_EQ(run.deep_runs, 1) << c.what;
        // MapCount equals the number of maps in the taken script, 1 or 2 in the first case, which
        // tells the results apart when the totals tie.
        const std::vector<TKZMap>& taken = c.taken == SolverKind::deep ? c.deep : c.built_in;
        EXPECT_EQ(run.job.MapCount(), static_cast<int32_t>(taken.size())) << c.what;
    }
}

TEST(SolverChoice, ToCompareThePersonChoosesBetweenBothResults) {
    // With compare both results are offered under a caption ending with the sheets' material. The
    // returned index picks the result, 0 the built-in and 1 the deep, even when 0 uses 3 sheets
    // against 2.
    TwoSolverJob run({Map(2, 3, 100)}, {Map(3, 2, 100)}, SolverRun::compare);
    Chooser chooser(0);
    run.job.SetDialogs(&chooser);
    run.job.Solve();
    EXPECT_EQ(chooser.offered, 2u);
    EXPECT_EQ(chooser.caption, "Предварительный просмотр результатов раскроя.  Материал: ДСП");
    EXPECT_EQ(run.job.TakenSolver(), SolverKind::built_in) << "the person took the worse one";
    EXPECT_EQ(run.job.SheetsUsed(), 3);

    TwoSolverJob second({Map(2, 3, 100)}, {Map(3, 2, 100)}, SolverRun::compare);
    Chooser takes_deep(1);
    second.job.SetDialogs(&takes_deep);
    second.job.Solve();
    EXPECT_EQ(second.job.TakenSolver(), SolverKind::deep);
    EXPECT_EQ(second.job.SheetsUsed(), 2);
}

TEST(SolverChoice, OneKindRunsOnlyItsSolver) {
    // Asking for one kind builds only that solver: the cutter's list holds one entry and the other
    // counter stays 0.
    TwoSolverJob built_in({Map(2, 3, 100)}, {Map(3, 2, 100)}, SolverRun::built_in);
    built_in.job.Solve();
    EXPECT_EQ(built_in.deep_runs, 0);
    EXPECT_EQ(built_in.job.solvers.list.size(), 1u);
    EXPECT_EQ(built_in.job.TakenSolver(), SolverKind::built_in);

    TwoSolverJob deep({Map(2, 3, 100)}, {Map(3, 2, 100)}, SolverRun::deep);
    deep.job.Solve();
    EXPECT_EQ(deep.built_in_runs, 0);
    EXPECT_EQ(deep.job.TakenSolver(), SolverKind::deep);
    EXPECT_EQ(deep.job.SheetsUsed(), 2);
}

TEST(SolverChoice, JobFileNamesReadBack) {
    // Every mode but compare survives a trip through its name; compare has no name that reads
    // back, and an unknown name such as "Deep" gives nullopt too.
    for (const SolverRun run : {SolverRun::built_in, SolverRun::deep, SolverRun::best}) {
        EXPECT_EQ(SolverRunFromName(SolverRunName(run)), run);
    }
    EXPECT_EQ(SolverRunFromName("compare"), std::nullopt) << "job files do not ask a person";
    EXPECT_EQ(SolverRunFromName("Deep"), std::nullopt);
}

}  // namespace
}  // namespace Vardel
