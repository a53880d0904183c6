/*
 * Checks the deep solver as the cutting job drives it: a subclass hands it options, material,
 * details and stock, and Solve runs within a fixed step count or a time limit. Most tests pass
 * each result to CuttingProblem, or compare the Dump text of two runs to show that the search
 * repeats itself. Others check particular layouts: the lower bound, stored remainders, the
 * technological size and how free areas are classed. Material-lack answers come from
 * ScriptedDialogs, which are set before Solve. Two further tests cover SetTuning's parsing and
 * ranges, and solving with tunings at the ends of those ranges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cutting_check.h"
#include "deep_solver.h"
#include "deep_tuning.h"
#include "job_generator.h"
#include "solver_fixtures.h"

namespace Vardel {
namespace {

using namespace testing;

// A search of a fixed number of steps, so that every run is the same.
DeepSolverBudget Steps(int64_t steps, int32_t stages = 4) {
    DeepSolverBudget budget;
    // Only the step count and the stage limit are set here; every other budget field, the tuning
    // included, keeps its default.
    budget.iteration_limit = steps;
    budget.stage_limit = stages;
    return budget;
}

// A second solver set up as the cutting job sets it up.
class DeepSolver : public TKZDeepSolver {
public:
    DeepSolver(const SMaterialData& m, OptimOptions o, const std::vector<plane>& stock,
               const RegionList& list, DeepSolverBudget budget = Steps(200))
        : TKZDeepSolver(budget), options(o) {
        // The solver gets the address of this object's own copy of the options, taken by value in
        // the constructor, so the options live exactly as long as the solver.
        SetOptimOptions(&options);
        SetMaterial(m);
        SetDetails(list);
        SetSheets(stock);
    }

    // Kept as a member rather than borrowed from the caller, because SetOptimOptions receives a
    // pointer to it.
    OptimOptions options;
};

// Writes every map and the leftover detail list as one text, so two solvers compare with a single
// string equality. Each map gives its sheet index, repeat count and sheet size, then each region's
// kind, id, position, size, cut level, group and waste flag. Each leftover detail gives its count
// and to_process.
std::string Dump(const TKZGenericSolver& solver) {
    std::ostringstream out;
    for (const TKZMap& map : solver.maps) {
        out << "map " << map.sheet_index << " x" << map.repeat_count << ' ' << map.sheet.width
            << 'x' << map.sheet.height << '\n';
        // Details first, then free areas, each in list order, so any change in order between runs
        // also shows as a difference.
        for (const RegionList* list : {&map.details, &map.free_areas}) {
            for (const plane_region& r : *list) {
                out << r.kind << ' ' << r.detail_id << ' ' << r.x << ',' << r.y << ' ' << r.width
                    << 'x' << r.height << " l" << r.cut_level << " g" << r.cut_group << " w"
                    << r.is_waste << '\n';
            }
        }
    }
    for (const plane_region& d : solver.details) {
        out << "left " << d.detail_id << ' ' << d.cnt << ' ' << d.to_process << '\n';
    }
    return out.str();
}

TEST(DeepSolver, EveryResultKeepsTheCuttingRules) {
    // Kerf, trims per edge, texture, short machines, technological sizes,
    // remainders, stock that runs short, every answer to the material-lack
    // question and two to four stages.
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        // The job's shape follows the seed's residues. For example, seed 15 gives furniture (15 %
        // 3 == 0), no bin packing (15 % 5 is 0, not 1), not unusual (odd), 1 + 3 = 4 sheet records
        // and 2 + 0 = 2 stages.
        JobShape shape;
        shape.furniture = seed % 3 == 0;
        shape.bin_packing = seed % 5 == 1;
        shape.unusual = seed % 2 == 0;
        shape.sheet_count = 1 + seed % 4;
        const GeneratedJob job = RandomJob(seed, shape);
        const int32_t stages = 2 + static_cast<int32_t>(seed % 3);
        DeepSolver solver(job.material, job.options, job.sheets, job.details, Steps(60, stages));
        ScriptedDialogs dialogs(job.answer);
        solver.SetDialogs(&dialogs);
        const bool solved = solver.Solve();
        const std::string what = "seed " + std::to_string(seed);
        // Success must match exactly whether at least one map was made.
        EXPECT_EQ(solved, solver.MapCount() > 0) << what;
        // Whatever the job, the material-lack question may be asked at most once in a run.
        EXPECT_LE(dialogs.questions, 1) << what;
        // The rules use the job's kerf and machine length and the same stage limit the solver was
        // given, so a layout with more stages than it was allowed fails.
        const CuttingRules rules{JobKerf(job.options, job.material), job.options.max_machine_length,
                                 stages};
        // An empty text means the maps and the leftover details break no rule; any other text
        // names the problem found.
        EXPECT_EQ(CuttingProblem(solver.maps, job.material, rules, job.details, solver.details), "")
            << what;
        // A virtual cut may use sheets beyond the stock (see the material-lack test), so the stock
        // count is checked only for a real cut.
        if (!solver.virtual_cut) {
            // No sheet record is cut more often than the stock holds it.
            for (const plane& stock : job.sheets) {
                // Maps are matched to stock by width, height and the is_crap flag, and each map
                // uses repeat_count sheets.
                int32_t used = 0;
                for (const TKZMap& map : solver.maps) {
                    if (map.sheet.width == stock.width && map.sheet.height == stock.height &&
                        map.sheet.is_crap == stock.is_crap) {
                        used += map.repeat_count;
                    }
                }
                // Held pools every enabled record with the same three values, so duplicate records
                // add up and disabled ones add nothing.
                int32_t held = 0;
                for (const plane& other : job.sheets) {
                    if (other.enabled && other.width == stock.width &&
                        other.height == stock.height && other.is_crap == stock.is_crap) {
                        held += other.cnt;
                    }
                }
                EXPECT_LE(used, held) << what << " sheet " << stock.width << "x" << stock.height;
            }
        }
    }
}

TEST(DeepSolver, TheSameJobAndStepsGiveTheSameMaps) {
    // Seed 7 with 30 distinct sizes and furniture parts, on one textured stock record of 30 sheets
    // of 2800 x 2070 with a 4200 machine.
    GeneratedJob job = RandomJob(7, JobShape{.distinct = 30, .furniture = true});
    job.options.max_machine_length = 4200;
    job.sheets = {StockSheet(2800, 2070, 30, job.material.has_texture)};
    DeepSolver first(job.material, job.options, job.sheets, job.details);
    ASSERT_TRUE(first.Solve());
    DeepSolver second(job.material, job.options, job.sheets, job.details);
    ASSERT_TRUE(second.Solve());
    // Two separate solvers with the same 200 steps must give identical text.
    EXPECT_EQ(Dump(first), Dump(second));
    // Solving the first object again must still match, so no state left from the first run may
    // change the second.
    ASSERT_TRUE(first.Solve()) << "a second run of the same solver";
    EXPECT_EQ(Dump(first), Dump(second));
}

TEST(DeepSolver, AStuckSearchStartsOverAndStillRepeats) {
    // Four pieces that may not turn, two standing and two lying, take less
    // than a sheet's area but never fit one sheet: the lower bound of one
    // sheet is out of reach, the search stalls and starts over more than
    // once; the result keeps the rules and repeats.
    const RegionList details = {Detail(400, 600, 2, false, 1), Detail(600, 400, 2, false, 2)};
    const SMaterialData material = Material(1000, 1000, true, 0);
    const OptimOptions options = Options(0, 4200);
    const std::vector<plane> stock = {StockSheet(1000, 1000, 10, true)};
    std::string first;
    for (int run = 0; run < 2; ++run) {
        // 45000 steps: Iterations must reach the whole budget, because the bound of one sheet is
        // never met and the search cannot stop early.
        DeepSolver solver(material, options, stock, details, Steps(45000));
        ASSERT_TRUE(solver.Solve());
        EXPECT_EQ(solver.Iterations(), 45000);
        // Four pieces of 400 x 600 cover 4 x 240000 = 960000 of the sheet's 1000000 mm², yet the
        // result needs two maps.
        EXPECT_EQ(solver.maps.size(), 2U);
        EXPECT_EQ(PiecesInMaps(solver), 4);
        // Kerf 0, machine 4200 and four stages, the stage limit that Steps uses by default.
        EXPECT_EQ(CuttingProblem(solver.maps, material, CuttingRules{0, 4200, 4}, details,
                                 solver.details),
                  "");
        if (run == 0) {
            first = Dump(solver);
        } else {
            EXPECT_EQ(Dump(solver), first);
        }
    }
}

TEST(DeepSolver, AJobOfManyPiecesKeepsTheRulesAndRepeats) {
    // Over a thousand pieces: the start fills each sheet further before the
    // search, which must keep every rule and give the same maps again.
    RegionList details;
    const int32_t sizes[][2] = {{720, 560}, {564, 300}, {900, 400}, {396, 282}, {1200, 350},
                                {450, 450}, {600, 100}, {800, 250}, {330, 200}, {1700, 560}};
    int32_t id = 1;
    for (const auto& [width, height] : sizes) {
        // Ten sizes at 110 each make 1100 pieces; ids 3, 6 and 9 (id % 3 == 0) may not turn.
        details.push_back(Detail(width, height, 110, id % 3 != 0, id));
        ++id;
    }
    const SMaterialData material = Material(2800, 2070, true, 10);
    // Kerf 4 and machine 4200; the third value is the minimum remainder, 100, as in the free-area
    // test below.
    const OptimOptions options = Options(4, 4200, 100);
    const std::vector<plane> stock = {StockSheet(2800, 2070, 200, true)};
    std::string first;
    for (int run = 0; run < 2; ++run) {
        // Only five search steps, so nearly all of the placing is done by the start layout.
        DeepSolver solver(material, options, stock, details, Steps(5));
        ASSERT_TRUE(solver.Solve());
        // Every one of the 1100 pieces must be on a map; none may be left over.
        EXPECT_EQ(PiecesInMaps(solver), 1100);
        const CuttingRules rules{4, 4200, 4};
        EXPECT_EQ(CuttingProblem(solver.maps, material, rules, details, solver.details), "");
        if (run == 0) {
            first = Dump(solver);
        } else {
            EXPECT_EQ(Dump(solver), first);
        }
    }
}

TEST(DeepSolver, SetsDetailsAsideAsTheBuiltInSolverDoes) {
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        const GeneratedJob job = RandomJob(seed, JobShape{.unusual = true});
        // One step of the deep solver against a full run of TestSolver: setting details aside must
        // not depend on the search.
        DeepSolver deep(job.material, job.options, job.sheets, job.details, Steps(1));
        TestSolver simple(job.material, job.options, job.sheets, job.details);
        deep.Solve();
        simple.Solve();
        for (const plane_region& s : simple.details) {
            const auto d =
                std::find_if(deep.details.begin(), deep.details.end(),
                             [&](const plane_region& r) { return r.detail_id == s.detail_id; });
            // Fatal when the id is missing, because d is dereferenced on the next line.
            ASSERT_NE(d, deep.details.end());
            EXPECT_EQ(d->to_process, s.to_process) << "seed " << seed << " detail " << s.detail_id;
        }
    }
}

// Stock of one sheet for three 500 x 500 parts, of which it holds two.
class DeepMaterialLack : public ::testing::TestWithParam<int> {};

TEST_P(DeepMaterialLack, TheAnswerDecidesTheResultAsForTheBuiltInSolver) {
    // The stock sheet of 1000 x 500 holds two 500 x 500 parts and the job asks for three, so the
    // lack question must come up.
    const int answer = GetParam();
    DeepSolver solver(Material(1000, 500), Options(0, 1000), {StockSheet(1000, 500, 1)},
                      {Detail(500, 500, 3, true, 1)});
    ScriptedDialogs dialogs(answer);
    solver.SetDialogs(&dialogs);
    const bool solved = solver.Solve();
    // Exactly once, whatever the answer, even an unknown one.
    EXPECT_EQ(dialogs.questions, 1);
    const bool known = answer == lack_cut_without_stock || answer == lack_cancel;
    // Answers other than the two named ones, here -1 and 3, must act as lack_cut_with_stock, so
    // they go to that case.
    switch (known ? answer : lack_cut_with_stock) {
        case lack_cut_with_stock:
            ASSERT_TRUE(solved);
            EXPECT_FALSE(solver.virtual_cut);
            // Cutting only from stock places two parts and leaves one in the count.
            EXPECT_EQ(PiecesInMaps(solver), 2);
            EXPECT_EQ(solver.details.front().cnt, 1);
            break;
        case lack_cut_without_stock:
            ASSERT_TRUE(solved);
            EXPECT_TRUE(solver.virtual_cut);
            // Cutting without stock places all three parts on two virtual sheets of the material's
            // width and the material name the test expects.
            EXPECT_EQ(PiecesInMaps(solver), 3);
            EXPECT_EQ(solver.SheetCount(), 2);
            for (const auto& map : solver.maps) {
                EXPECT_EQ(map.sheet.material, "ДСП");
                EXPECT_EQ(map.sheet.width, 1000);
            }
            break;
        default:
            EXPECT_FALSE(solved);
            // Cancel leaves no map, and the count of 3 stays unchanged.
            EXPECT_EQ(solver.MapCount(), 0);
            EXPECT_EQ(solver.details.front().cnt, 3);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, DeepMaterialLack,
                         ::testing::Values(lack_cut_with_stock, lack_cut_without_stock, lack_cancel,
                                           -1, 3));

TEST(DeepSolver, AStoredRemainderTakesThePlaceOfAWholeSheet) {
    // One part fills a whole sheet; the second fits the stored remainder,
    // which the job lists before the whole sheets as the cutting run does.
    plane rest = StockSheet(500, 500, 1);
    // The is_crap flag makes this record a stored remainder of 500 x 500.
    rest.is_crap = true;
    DeepSolver solver(Material(1000, 1000), Options(0, 1000), {rest, StockSheet(1000, 1000, 3)},
                      {Detail(1000, 1000, 1, true, 1), Detail(400, 400, 1, true, 2)});
    ASSERT_TRUE(solver.Solve());
    // Two sheets: a whole one for the 1000 x 1000 part, and the remainder for the 400 x 400 part
    // instead of a second whole sheet.
    EXPECT_EQ(solver.SheetCount(), 2);
    ASSERT_EQ(solver.MapCount(), 2);
    // The remainder's map comes first, with part 2 on it.
    EXPECT_TRUE(solver.maps[0].sheet.is_crap);
    EXPECT_EQ(solver.maps[0].details.front().detail_id, 2);
    EXPECT_EQ(solver.maps[1].details.front().detail_id, 1);
}

TEST(DeepSolver, StopsAtTheLowerBoundAndSharesMapsBetweenEqualSheets) {
    // Each sheet holds four parts, exactly: 24 parts need six equal sheets.
    DeepSolver solver(Material(1000, 1000), Options(0, 1000), {StockSheet(1000, 1000, 10)},
                      {Detail(500, 500, 24, true, 1)}, Steps(100000));
    ASSERT_TRUE(solver.Solve());
    // Lower bound 6 = 24 parts / 4 per sheet; the first layout already uses six sheets, so the
    // search takes no step even with 100000 allowed.
    EXPECT_EQ(solver.Iterations(), 0) << "the first layout reaches the bound";
    EXPECT_EQ(solver.LowerBound(), 6);
    // Equal sheets share one map with a repeat count of six rather than six equal maps.
    ASSERT_EQ(solver.MapCount(), 1);
    EXPECT_EQ(solver.maps[0].repeat_count, 6);
    EXPECT_EQ(solver.SheetCount(), 6);
    EXPECT_EQ(solver.maps[0].details.size(), 4u);
    // With no kerf, four 500 x 500 parts tile the sheet exactly, so no free area is left.
    EXPECT_TRUE(solver.maps[0].free_areas.empty());
}

TEST(DeepSolver, KeepsTheTechnologicalSize) {
    // Twenty 50 mm wide parts fill a 1000 mm wide sheet exactly; with a
    // technological size of 100 the part before the last would leave only
    // 50 mm beside it.
    for (const auto& [tech_size, sheets] : {std::pair{0, 1}, std::pair{100, 2}}) {
        // Kerf 0, machine 1200, minimum remainder 0 and the technological size under test; the
        // textured sheet stops the parts from turning.
        DeepSolver solver(Material(1000, 1200, true), Options(0, 1200, 0, tech_size),
                          {StockSheet(1000, 1200, 3, true)}, {Detail(50, 1000, 20, false, 1)});
        ASSERT_TRUE(solver.Solve());
        EXPECT_EQ(solver.SheetCount(), sheets) << "technological size " << tech_size;
        EXPECT_EQ(PiecesInMaps(solver), 20);
    }
}

TEST(DeepSolver, FreeAreasAreRemaindersOrWasteWithTheirCutLevelAndGroup) {
    // A 600 wide part that may not turn on a 1000 x 1000 sheet with a 4 mm
    // kerf leaves 396 mm beside it.
    for (const auto& [min_remainder, waste] : {std::pair{300, false}, std::pair{400, true}}) {
        DeepSolver solver(Material(1000, 1000, true), Options(4, 1000, min_remainder),
                          {StockSheet(1000, 1000, 1, true)}, {Detail(600, 1000, 1, false, 1)});
        ASSERT_TRUE(solver.Solve());
        ASSERT_EQ(solver.MapCount(), 1);
        const TKZMap& map = solver.maps[0];
        ASSERT_EQ(map.free_areas.size(), 1u);
        const plane_region& f = map.free_areas.front();
        // x = 600 + 4 mm kerf = 604, and width = 1000 - 604 = 396.
        EXPECT_EQ(f.x, 604);
        EXPECT_EQ(f.width, 396);
        EXPECT_EQ(f.height, 1000);
        EXPECT_EQ(f.is_waste, waste);
        EXPECT_FALSE(f.is_full_sheet);
        EXPECT_EQ(f.cut_level, 0);
        EXPECT_EQ(f.cut_group, 1) << "the second strip of the first stage";
        EXPECT_EQ(map.details.front().cut_group, 0);
        // RemainderArea is positive only when the free area counts as a remainder, not as waste.
        EXPECT_EQ(map.RemainderArea() > 0, !waste);
    }
}

TEST(DeepTuning, SetsAFieldByNameWithinItsRange) {
    // SetTuning returns an empty text when it takes a value and an error text when it refuses one,
    // so taken means an empty result.
    const struct {
        const char* key;
        const char* value;
        bool taken;
    } cases[] = {
        {"ruin_mean", "4", true},
        {"beam.children_most", "3", true},
        {"blink_rate", "0.25", true},
        {"ruin_mean", "0", false},  // a ruin removes at least one node
        {"history_length", "2000000", false},
        {"choices", "2.5", false},
        {"value_exponent", "x", false},
        {"ruin_mean", "", false},
        {"children_most", "3", false},  // a field of the beam is named with its prefix
    };
    for (const auto& c : cases) {
        deep::SearchTuning tuning;
        const std::string problem = deep::SetTuning(tuning, c.key, c.value);
        EXPECT_EQ(problem.empty(), c.taken) << c.key << "=" << c.value << ": " << problem;
    }
    // A fresh tuning shows that taken values land in their fields.
    deep::SearchTuning tuning;
    ASSERT_EQ(deep::SetTuning(tuning, "beam.children_most", "3"), "");
    ASSERT_EQ(deep::SetTuning(tuning, "blink_rate", "0.25"), "");
    EXPECT_EQ(tuning.beam.children_most, 3);
    EXPECT_EQ(tuning.blink_rate, 0.25);
    // The refusal names the field and its range of 1 to 1000.
    EXPECT_EQ(deep::SetTuning(tuning, "ruin_mean", "0"),
              "ruin_mean must be a number from 1 to 1000");
    EXPECT_EQ(tuning.ruin_mean, deep::SearchTuning{}.ruin_mean)
        << "a refused value changes nothing";
}

TEST(DeepSolver, KeepsTheCuttingRulesWithTuningsAtTheEndsOfTheirRanges) {
    using Setting = std::pair<const char*, const char*>;
    // Four sets of values at the ends of their ranges, each applied to one budget and then used
    // over 20 jobs of 40 steps.
    const std::vector<std::vector<Setting>> tunings = {
        {{"choices", "1"},
         {"history_length", "1"},
         {"ruin_mean", "1"},
         {"ruin_draws", "1"},
         {"stall_steps", "1"},
         {"start_trials", "1"},
         {"start_noise", "0"},
         {"sheet_steps", "0"},
         {"sheet_ruin_max", "1"},
         {"blink_rate", "0"},
         {"value_exponent", "0.1"}},
        {{"blink_rate", "1"},
         {"value_exponent", "10"},
         {"start_noise", "1.99"},
         {"fill_sheets_from_pieces", "0"},
         {"full_start_pieces", "1"}},
        {{"beam.candidates_per_place", "1"},
         {"beam.archive_most", "1"},
         {"beam.checks_per_level", "0"},
         {"beam.refill_width_first", "1"},
         {"beam.children_most", "1"},
         {"strip_width_fixed", "1"}},
        {{"strip_fill_pieces", "0"}},
    };
    for (std::size_t i = 0; i < tunings.size(); ++i) {
        DeepSolverBudget budget = Steps(40);
        for (const auto& [key, value] : tunings[i]) {
            // Every value must be taken, or the test would run with only part of a set applied.
            ASSERT_EQ(deep::SetTuning(budget.tuning, key, value), "");
        }
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            JobShape shape;
            shape.furniture = seed % 3 == 0;
            shape.bin_packing = seed % 4 == 1;
            shape.unusual = seed % 2 == 0;
            const GeneratedJob job = RandomJob(seed, shape);
            // The stage limit alternates between 3 and 4 by seed parity, and the rule check below
            // uses the same value.
            budget.stage_limit = 3 + static_cast<int32_t>(seed % 2);
            DeepSolver solver(job.material, job.options, job.sheets, job.details, budget);
            ScriptedDialogs dialogs(job.answer);
            solver.SetDialogs(&dialogs);
            // Success is not checked here, only that any maps that come back keep the rules.
            solver.Solve();
            const CuttingRules rules{JobKerf(job.options, job.material),
                                     job.options.max_machine_length, budget.stage_limit};
            EXPECT_EQ(CuttingProblem(solver.maps, job.material, rules, job.details, solver.details),
                      "")
                << "tuning " << i << ", seed " << seed;
        }
    }
}

TEST(DeepSolver, ReportsTheBestSheetCountWhileSearching) {
    GeneratedJob job = RandomJob(3, JobShape{.distinct = 40, .furniture = true});
    job.options.max_machine_length = 4200;
    job.sheets = {StockSheet(2800, 2070, 30, job.material.has_texture)};
    DeepSolverBudget budget;
    // A time limit of 300 ms instead of a step count; the progress callback collects every
    // message.
    budget.time_limit_ms = 300;
    DeepSolver solver(job.material, job.options, job.sheets, job.details, budget);
    std::vector<std::string> messages;
    solver.SetProgress([&](SolverFeedback f) { messages.push_back(f.message); });
    ASSERT_TRUE(solver.Solve());
    ASSERT_FALSE(messages.empty());
    // The last message must be the solver's processing-maps message, which follows the search.
    EXPECT_EQ(messages.back(), TKZDeepSolver::kProcessingMapsMessage);
    const std::string best = "Листов в лучшем варианте: ";
    // At least one message during the search must carry the best variant's sheet count text.
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [&](const std::string& m) {
        return m.find(best) != std::string::npos;
    }));
}

}  // namespace
}  // namespace Vardel
