#include "simple_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "job_generator.h"
#include "layout_checks.h"
#include "solver_fixtures.h"

namespace Vardel {
namespace {

using namespace testing;

std::vector<int32_t> DetailIds(const RegionList& details) {
    std::vector<int32_t> ids;
    for (const auto& d : details) {
        ids.push_back(d.detail_id);
    }
    return ids;
}

TEST(SimpleSolverPreparation, OrdersDetailsByTurningAreaAndWidth) {
    // Non-turning parts first, then by area from largest, equal areas in the
    // reverse of their order; the parts ahead of the first turning one by
    // width from largest, equal widths reversed.
    RegionList details{Detail(1000, 200, 1, false, 1), Detail(500, 400, 1, false, 2),
                       Detail(800, 300, 1, false, 3),  Detail(800, 250, 1, false, 4),
                       Detail(600, 300, 1, true, 5),   Detail(300, 300, 1, true, 6)};
    TestSolver solver(Material(2800, 2070), Options(4, 2800), {StockSheet(2800, 2070, 1)}, details);
    solver.ResetRun();
    solver.OrderDetails();
    EXPECT_EQ(DetailIds(solver.details), (std::vector<int32_t>{1, 4, 3, 2, 5, 6}));
}

TEST(SimpleSolverPreparation, SetsAsideWhatCannotFitTheLargestSheet) {
    struct Case {
        const char* what;
        int32_t width, height;
        bool rotatable;
        bool kept;
    };
    // Largest sheet 2800 x 2070, machine length 2400, technological size 10.
    const Case cases[] = {
        {"fits", 2000, 600, true, true},
        {"turning part within the machine length less tech size", 2390, 600, true, true},
        {"turning part longer than machine length less tech size", 2391, 600, true, false},
        {"non-turning part longer than the sheet less tech size", 2795, 100, false, false},
        {"non-turning part is not held to the machine length", 2790, 100, false, true},
        {"non-turning part too wide upright", 100, 2065, false, false},
        {"part without size", 0, 100, true, false},
    };
    RegionList details;
    int32_t id = 0;
    for (const auto& c : cases) {
        details.push_back(Detail(c.width, c.height, 1, c.rotatable, ++id));
    }
    TestSolver solver(Material(2800, 2070), Options(4, 2400, 0, 10),
                      {StockSheet(1000, 1000, 1), StockSheet(2800, 2070, 1)}, details);
    solver.ResetRun();
    solver.SetAsideDetails();
    id = 0;
    for (const auto& d : solver.details) {
        EXPECT_EQ(d.to_process, cases[id++].kept) << cases[d.detail_id - 1].what;
    }
}

TEST(SimpleSolver, AJobWithoutSheetsSetsEverythingAsideAndAsksNothing) {
    // The largest "sheet" is then the 5 x 5 default region.
    TestSolver solver(Material(2800, 2070), Options(4, 2800), {},
                      {Detail(600, 400, 2, true, 1), Detail(6, 5, 1, true, 2)});
    ScriptedDialogs dialogs(lack_cut_without_stock);
    solver.SetDialogs(&dialogs);
    EXPECT_FALSE(solver.Solve());
    EXPECT_EQ(solver.MapCount(), 0);
    EXPECT_EQ(dialogs.questions, 0);
    ASSERT_EQ(solver.details.size(), 2u);
    for (const auto& d : solver.details) {
        EXPECT_FALSE(d.to_process);
        EXPECT_GT(d.cnt, 0);
    }
}

TEST(SimpleSolver, FillsAWholeSheetWithColumnsGroupByGroup) {
    // Two 500 x 500 parts on a 1000 x 500 sheet: a column of one at the
    // left, then one in the region beside it, which starts cut group 1.
    TestSolver solver(Material(1000, 500), Options(0, 1000), {StockSheet(1000, 500, 1)},
                      {Detail(500, 500, 2, true, 1)});
    ASSERT_TRUE(solver.Solve());
    ASSERT_EQ(solver.MapCount(), 1);
    const TKZMap& map = solver.maps[0];
    ASSERT_EQ(map.details.size(), 2u);
    EXPECT_EQ(map.details.front().x, 0);
    EXPECT_EQ(map.details.front().cut_group, 0);
    EXPECT_EQ(map.details.back().x, 500);
    EXPECT_EQ(map.details.back().cut_group, 1);
    EXPECT_TRUE(map.free_areas.empty());
    EXPECT_EQ(map.repeat_count, 1);
    ASSERT_EQ(solver.details.size(), 1u) << "no later step built blocks, so no clean-up";
    EXPECT_EQ(solver.details.front().cnt, 0);
}

// Three sheets cut alike by repetition, one with another layout, one unused.
class RepeatedLayouts : public ::testing::Test {
protected:
    RepeatedLayouts()
        : solver(Material(100, 100), Options(0, 100), {StockSheet(100, 100, 5)},
                 {Detail(100, 100, 3, true, 1), Detail(60, 60, 1, true, 2)}) {
        solver.SetProgress([this](SolverFeedback f) { reports.push_back(f); });
    }

    TestSolver solver;
    std::vector<SolverFeedback> reports;
};

TEST_F(RepeatedLayouts, EqualSheetsShareOneMapAndMapsAreNumberedInOrder) {
    ASSERT_TRUE(solver.Solve());
    ASSERT_EQ(solver.MapCount(), 2);
    EXPECT_EQ(solver.map_count, 2);
    EXPECT_EQ(solver.maps[0].repeat_count, 3);
    EXPECT_EQ(solver.maps[1].repeat_count, 1);
    EXPECT_EQ(solver.SheetCount(), 4);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(solver.maps[i].sheet_index, i);
        for (const auto& r : solver.maps[i].details) {
            EXPECT_EQ(r.sheet_index, i);
        }
        for (const auto& r : solver.maps[i].free_areas) {
            EXPECT_EQ(r.sheet_index, i);
        }
    }
    EXPECT_EQ(solver.maps[1].details.front().detail_id, 2);
    EXPECT_EQ(solver.maps[1].free_areas.size(), 2u);
    EXPECT_EQ(solver.maps[1].sheet.cnt, 1);
    EXPECT_EQ(solver.identical_pairs, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {0, 2}}));
    // The first detail was used up before the step that placed the second;
    // that step's block building saw it, and its clean-up at the end took out
    // both details, the second having just been used up too.
    EXPECT_TRUE(solver.details.empty());
}

TEST_F(RepeatedLayouts, ReportsProgressPerStepThenPerPlacedPart) {
    ASSERT_TRUE(solver.Solve());
    ASSERT_EQ(reports.size(), 8u);
    EXPECT_EQ(reports[0].message, TKZSimpleSolver::kFillProgressMessage);
    EXPECT_EQ(reports[0].total, 4);
    EXPECT_EQ(reports[0].processed, 0);
    EXPECT_EQ(reports[0].sheets_left, 5);
    EXPECT_EQ(reports[0].remainders_made, 0);
    EXPECT_EQ(reports[1].processed, 3);
    EXPECT_EQ(reports[1].sheets_left, 2);
    EXPECT_FLOAT_EQ(reports[1].progress, 0.75f);
    EXPECT_EQ(reports[2].message, TKZSimpleSolver::kProcessingMapsMessage);
    EXPECT_EQ(reports[3].message, TKZSimpleSolver::kProcessingMapsMessage);
    EXPECT_EQ(reports[3].total, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(reports[4 + i].message, TKZSimpleSolver::kAssemblyProgressMessage);
        EXPECT_FLOAT_EQ(reports[4 + i].progress, i / 4.0f);
    }
}

TEST(SimpleSolverRepetition, NeedsEnoughPiecesOfEverySize) {
    // Sheet 0 takes two 50 x 100 parts; one piece is left, so its layout is
    // not repeated and sheet 1 gets the last part in a layout of its own.
    TestSolver solver(Material(100, 100, true), Options(0, 100), {StockSheet(100, 100, 2, true)},
                      {Detail(50, 100, 3, false, 1)});
    ASSERT_TRUE(solver.Solve());
    ASSERT_EQ(solver.MapCount(), 2);
    EXPECT_EQ(solver.maps[0].details.size(), 2u);
    EXPECT_EQ(solver.maps[1].details.size(), 1u);
}

TEST(SimpleSolverRepetition, CopiesAndSharesMapsOnlyBetweenSheetsOfOneSize) {
    // The 200 x 200 sheet comes second. Repeating the 100 x 100 layout on it
    // would leave three quarters of it unrecorded; and though its own layout
    // holds every rectangle of the first sheet's, it is not that sheet.
    TestSolver solver(Material(200, 200), Options(0, 200),
                      {StockSheet(100, 100, 1), StockSheet(200, 200, 1)},
                      {Detail(100, 100, 2, true, 1)});
    ASSERT_TRUE(solver.Solve());
    ASSERT_EQ(solver.MapCount(), 2);
    EXPECT_EQ(solver.maps[0].repeat_count, 1);
    const TKZMap& larger = solver.maps[1];
    EXPECT_EQ(larger.sheet.width, 200);
    int64_t free_area = 0;
    for (const auto& f : larger.free_areas) {
        free_area += int64_t{f.width} * f.height;
    }
    EXPECT_EQ(free_area, 200 * 200 - 100 * 100);
}

// Pieces on all sheets cut to the maps plus pieces left.
int32_t PiecesAccountedFor(const TKZGenericSolver& solver) {
    int32_t total = PiecesInMaps(solver);
    for (const auto& d : solver.details) {
        total += d.cnt;
    }
    return total;
}

TEST(SimpleSolverRepetition, EveryPartOfACopyTakesAPiece) {
    // Grouping the layout's parts by size finds a detail for each group, but
    // taking a piece for each part would find none for some: the layout is
    // not repeated. First: parts of a detail that may not turn, laid turned
    // on a sheet without texture, and of one that may, make two size groups
    // that both lean on the second detail. Then: a part cut upright groups
    // lying, where only a detail that may not turn and is set aside matches,
    // once with a second stock sheet and once on sheets not in stock.
    const struct {
        const char* what;
        SMaterialData material;
        std::vector<plane> stock;
        RegionList details;
        int answer;
        int32_t maps, ordered;
    } cases[] = {
        {"two groups, one detail",
         Material(2440, 1220),
         {StockSheet(2440, 1220, 1)},
         {Detail(733, 649, 3, false, 1), Detail(733, 649, 2, true, 2)},
         lack_cut_without_stock,
         2,
         5},
        {"upright part, lying detail set aside",
         Material(300, 600, true),
         {StockSheet(300, 600, 2, true)},
         {Detail(300, 600, 1, true, 1), Detail(600, 300, 1, false, 2)},
         lack_cut_with_stock,
         1,
         2},
        {"the same without stock",
         Material(300, 600, true),
         {StockSheet(300, 600, 1, true)},
         {Detail(300, 600, 2, true, 1), Detail(600, 300, 1, false, 2)},
         lack_cut_without_stock,
         1,
         3},
    };
    for (const auto& c : cases) {
        TestSolver solver(c.material, Options(0, 2440), c.stock, c.details);
        ScriptedDialogs dialogs(c.answer);
        solver.SetDialogs(&dialogs);
        ASSERT_TRUE(solver.Solve()) << c.what;
        EXPECT_EQ(dialogs.messages, std::vector<std::string>{}) << c.what;
        EXPECT_EQ(solver.MapCount(), c.maps) << c.what;
        EXPECT_EQ(PiecesAccountedFor(solver), c.ordered) << c.what;
    }
}

// Stock of one sheet for three 500 x 500 parts, of which it holds two.
class MaterialLack : public ::testing::TestWithParam<int> {};

TEST_P(MaterialLack, TheAnswerDecidesTheResult) {
    const int answer = GetParam();
    TestSolver solver(Material(1000, 500), Options(0, 1000), {StockSheet(1000, 500, 1)},
                      {Detail(500, 500, 3, true, 1)});
    ScriptedDialogs dialogs(answer);
    solver.SetDialogs(&dialogs);
    const bool solved = solver.Solve();
    EXPECT_EQ(dialogs.questions, 1);
    // An answer outside the three buttons counts as cutting with stock.
    const bool known = answer == lack_cut_without_stock || answer == lack_cancel;
    switch (known ? answer : lack_cut_with_stock) {
        case lack_cut_with_stock:
            ASSERT_TRUE(solved);
            EXPECT_FALSE(solver.virtual_cut);
            EXPECT_EQ(PiecesInMaps(solver), 2);
            EXPECT_EQ(solver.details.front().cnt, 1);
            break;
        case lack_cut_without_stock:
            ASSERT_TRUE(solved);
            EXPECT_TRUE(solver.virtual_cut);
            EXPECT_EQ(PiecesInMaps(solver), 3);
            EXPECT_EQ(solver.SheetCount(), 2);
            for (const auto& map : solver.maps) {
                EXPECT_EQ(map.sheet.material, "ДСП");
                EXPECT_EQ(map.sheet.width, 1000);
            }
            break;
        default:
            EXPECT_FALSE(solved);
            EXPECT_EQ(solver.MapCount(), 0);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, MaterialLack,
                         ::testing::Values(lack_cut_with_stock, lack_cut_without_stock, lack_cancel,
                                           -1, 3));

TEST(SimpleSolver, WithoutDialogsTheQuestionIsAnsweredWithStock) {
    TestSolver solver(Material(1000, 500), Options(0, 1000), {StockSheet(1000, 500, 1)},
                      {Detail(500, 500, 3, true, 1)});
    ASSERT_TRUE(solver.Solve());
    EXPECT_FALSE(solver.virtual_cut);
    EXPECT_EQ(PiecesInMaps(solver), 2);
}

// A part that may not turn and is longer than the machine length (2050 high
// against 2000) passes the setting aside but fits no column on any sheet.
RegionList PartsWithAnUncuttableOne() {
    return {Detail(300, 2050, 1, false, 1), Detail(500, 400, 3, true, 2)};
}

TEST(SimpleSolver, CuttingWithoutStockEndsWhenAFreshSheetTakesNothing) {
    TestSolver solver(Material(2800, 2070, true), Options(0, 2000),
                      {StockSheet(2800, 2070, 1, true)}, PartsWithAnUncuttableOne());
    ScriptedDialogs dialogs(lack_cut_without_stock);
    solver.SetDialogs(&dialogs);
    ASSERT_TRUE(solver.Solve());
    EXPECT_EQ(dialogs.questions, 1) << "asking again would start the same run again";
    EXPECT_TRUE(solver.virtual_cut);
    ASSERT_EQ(solver.MapCount(), 1);
    EXPECT_EQ(solver.maps[0].details.size(), 3u);
    const auto uncut = std::find_if(solver.details.begin(), solver.details.end(),
                                    [](const plane_region& d) { return d.detail_id == 1; });
    ASSERT_NE(uncut, solver.details.end());
    EXPECT_EQ(uncut->cnt, 1);
}

TEST(SimpleSolver, WarnsWhenPiecesAndUsableWholeSheetsAreLeft) {
    // Sheet 0 is too narrow for part 2 and the long part 1 cannot be cut at
    // all; after part 2 is cut on sheet 1 the merge finds that part 1 would
    // fit sheet 0 by size and marks it usable again.
    TestSolver solver(Material(2800, 2070, true), Options(0, 2000),
                      {StockSheet(350, 2060, 1, true), StockSheet(2800, 2070, 1, true)},
                      {Detail(300, 2050, 1, false, 1), Detail(500, 400, 1, true, 2)});
    ScriptedDialogs dialogs(lack_cut_without_stock);
    solver.SetDialogs(&dialogs);
    ASSERT_TRUE(solver.Solve());
    EXPECT_EQ(dialogs.questions, 0);
    EXPECT_EQ(dialogs.captions, (std::vector<std::string>{"Предупреждение"}));
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{TKZSimpleSolver::kImpossibleEndMessage}));
    ASSERT_EQ(solver.MapCount(), 1);
    EXPECT_EQ(solver.maps[0].sheet.width, 2800);
}

TEST(SimpleSolverRegionwise, FillsLowestSheetsFirstAndStillSharesMaps) {
    TestSolver solver(Material(100, 100), Options(0, 100), {StockSheet(100, 100, 5)},
                      {Detail(100, 100, 3, true, 1), Detail(60, 60, 1, true, 2)});
    ASSERT_TRUE(solver.SolveRegionwise());
    ASSERT_EQ(solver.MapCount(), 2);
    EXPECT_EQ(solver.maps[0].repeat_count, 3);
    EXPECT_EQ(solver.SheetCount(), 4);
}

TEST(SimpleSolverRegionwise, CuttingWithoutStockGoesOnInTheSameRunAndEnds) {
    TestSolver solver(Material(2800, 2070, true), Options(0, 2000),
                      {StockSheet(2800, 2070, 1, true)},
                      {Detail(300, 2050, 1, false, 1), Detail(500, 400, 30, true, 2)});
    ScriptedDialogs dialogs(lack_cut_without_stock);
    solver.SetDialogs(&dialogs);
    ASSERT_TRUE(solver.SolveRegionwise());
    EXPECT_EQ(dialogs.questions, 1);
    EXPECT_TRUE(solver.virtual_cut);
    EXPECT_EQ(PiecesInMaps(solver), 30);
}

TEST(SimpleSolver, PartsBesideAndBelowALongRowDoNotOverlap) {
    // The 96 long row leaves a 4 wide region beside it at full height; the
    // 2 x 78 part goes there, so the 98 wide part may not go below the row.
    TestSolver solver(Material(100, 100, true), Options(0, 100), {StockSheet(100, 100, 2, true)},
                      {Detail(100, 8, 1, false, 1), Detail(96, 47, 1, false, 2),
                       Detail(2, 78, 1, false, 3), Detail(98, 42, 1, false, 4)});
    ASSERT_TRUE(solver.Solve());
    ASSERT_EQ(solver.MapCount(), 2);
    EXPECT_EQ(solver.maps[0].details.size(), 3u);
    EXPECT_EQ(solver.maps[1].details.front().detail_id, 4);
}

TEST(SimpleSolver, EveryResultIsAValidLayout) {
    // Kerf, trims per edge, texture, short machines, technological sizes,
    // stock that runs short and every answer to the material-lack question.
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        JobShape shape;
        shape.furniture = seed % 3 == 0;
        shape.bin_packing = seed % 5 == 1;
        shape.unusual = seed % 2 == 0;
        shape.sheet_count = 1 + seed % 4;
        const GeneratedJob job = RandomJob(seed, shape);
        TestSolver solver(job.material, job.options, job.sheets, job.details);
        ScriptedDialogs dialogs(job.answer);
        solver.SetDialogs(&dialogs);
        const bool solved = solver.Solve();
        const std::string what = "seed " + std::to_string(seed);
        EXPECT_EQ(solved, solver.MapCount() > 0) << what;
        EXPECT_EQ(LayoutProblem(solver.maps, job.material, JobKerf(job.options, job.material)), "")
            << what;
        EXPECT_EQ(std::count(dialogs.messages.begin(), dialogs.messages.end(),
                             TKZSimpleSolver::kRepeatFailedMessage),
                  0)
            << what;
        if (job.answer != lack_cancel) {  // a cancelled run leaves no maps to count
            EXPECT_EQ(AccountingProblem(solver.maps, solver.details, job.details), "") << what;
        }
    }
}

}  // namespace
}  // namespace Vardel
