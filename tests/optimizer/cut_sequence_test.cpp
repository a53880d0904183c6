/*
 * Tests MapCutSequence, which turns a cutting map into an ordered list of through saw cuts, and
 * JobCutStatistics, which totals those cuts over every sheet of a job. Maps are built by hand with
 * MapOf, Part and Free, or made by the solvers from generated jobs. Each sequence is checked
 * twice: against expected lines as the cut tables show them, and by SawProblem, which replays the
 * cuts on plain boxes without the code under test. Maps that cannot be cut must come back with a
 * reason and no cuts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cut_sequence.h"
#include "cut_statistics.h"
#include "cutter.h"
#include "job_generator.h"
#include "solver_fixtures.h"

namespace Vardel {
namespace {

using namespace testing;

// The cut text names a part by good_no and detail_id, so these parts appear as деталь 1-<id>.
plane_region Part(int32_t x, int32_t y, int32_t w, int32_t h, int32_t id = 1) {
    plane_region p(0, w, h, 1);
    p.kind = region_detail;
    p.x = x;
    p.y = y;
    p.good_no = 1;
    p.detail_id = id;
    return p;
}

// A free area with is_full_sheet cleared. With waste set it shows as отход in the cut text,
// otherwise as остаток.
plane_region Free(int32_t x, int32_t y, int32_t w, int32_t h, bool waste = false) {
    plane_region f(0, w, h, 1);
    f.x = x;
    f.y = y;
    f.is_full_sheet = false;
    f.is_waste = waste;
    return f;
}

TKZMap MapOf(int32_t width, int32_t height, RegionList parts, RegionList free_areas = {}) {
    TKZMap map;
    map.SetSheet(StockSheet(width, height, 1));
    map.repeat_count = 1;
    map.details = std::move(parts);
    map.free_areas = std::move(free_areas);
    return map;
}

// SawRules takes the kerf, then the machine length, then one trim used for all four sides.
SawRules Rules(int32_t kerf, int32_t machine, int32_t trim = 0) {
    return SawRules{kerf, machine, trim, trim, trim, trim};
}

// A cut as the tables show it: stage, direction, offset, length, what it parts.
std::string Line(const SawCut& cut, const TKZMap& map) {
    // Offsets are measured from the start of the piece being cut, not from the sheet. The second
    // trim in the trims case shows 980 because its piece starts at 10, after the first trim.
    std::string text = std::to_string(cut.stage) + " " + (cut.across_length ? "|" : "-") + " " +
                       std::to_string(cut.offset) + " " + std::to_string(cut.length) + " " +
                       CutPieceText(cut.off, map);
    // A cut whose rest kind is none shows only the piece it parts off, as in the third expected
    // line of the long-machine case.
    if (cut.rest.kind != CutPiece::Kind::none) {
        text += " / " + CutPieceText(cut.rest, map);
    }
    return text;
}

std::vector<std::string> Lines(const TKZMap& map, const CutSequence& sequence) {
    std::vector<std::string> lines;
    for (const SawCut& cut : sequence.cuts) {
        lines.push_back(Line(cut, map));
    }
    return lines;
}

// Makes the cuts on a sheet: each must go through one piece from side to
// side, no longer than the machine past the trims, crossing no part or remainder; at the end
// every part and remainder must be a piece of its own. Returns the first fault.
std::string SawProblem(const TKZMap& map, const CutSequence& sequence, const SawRules& rules) {
    // Half-open boxes in 64-bit coordinates, so adding a width or length to a position cannot
    // overflow.
    struct Box {
        int64_t x0, y0, x1, y1;
    };
    // pieces holds the uncut pieces, starting with the whole sheet. kept holds every part and
    // remainder, which each cut must miss and which must all come out whole.
    std::vector<Box> pieces{{0, 0, map.sheet.width, map.sheet.height}};
    std::vector<Box> kept;
    for (const auto* list : {&map.details, &map.free_areas}) {
        for (const plane_region& r : *list) {
            if (r.kind == region_detail || r.IsRemainder()) {
                kept.push_back({r.x, r.y, int64_t{r.x} + r.width, int64_t{r.y} + r.height});
            }
        }
    }
    for (const SawCut& cut : sequence.cuts) {
        const std::string where = "cut " + std::to_string(cut.number) + ": ";
        // The trims are stage 0 in the expected lines, and only cuts of a higher stage are held to
        // the machine length here.
        if (cut.stage > 0 && cut.length > rules.machine_length) {
            return where + "longer than the machine";
        }
        if (cut.width > rules.kerf) {
            return where + "wider than the saw";
        }
        // An across_length cut runs along y, so its kerf box is width wide in x and length long in
        // y; the other direction swaps them.
        const Box kerf =
            cut.across_length
                ? Box{cut.x, cut.y, int64_t{cut.x} + cut.width, int64_t{cut.y} + cut.length}
                : Box{cut.x, cut.y, int64_t{cut.x} + cut.length, int64_t{cut.y} + cut.width};
        for (const Box& k : kept) {
            // Overlap is strict, so a kerf of width 0 lying on a part's edge does not cross it.
            if (k.x0 < kerf.x1 && kerf.x0 < k.x1 && k.y0 < kerf.y1 && kerf.y0 < k.y1) {
                return where + "through a part or remainder";
            }
        }
        // The cut must span its piece exactly along the line it runs and start inside it across
        // that line. A cut that ends short or runs past matches no piece.
        const auto through = std::find_if(pieces.begin(), pieces.end(), [&](const Box& p) {
            return cut.across_length
                       ? p.y0 == kerf.y0 && p.y1 == kerf.y1 && p.x0 <= kerf.x0 && kerf.x0 < p.x1
                       : p.x0 == kerf.x0 && p.x1 == kerf.x1 && p.y0 <= kerf.y0 && kerf.y0 < p.y1;
        });
        if (through == pieces.end()) {
            return where + "goes through no piece from side to side";
        }
        Box before = *through;
        Box after = *through;
        if (cut.across_length) {
            before.x1 = kerf.x0;
            // after starts where the kerf ends, clamped to the piece's end, so a kerf reaching
            // past the edge leaves an empty box rather than an inverted one. A 4 mm kerf at 998 in
            // a piece ending at 1000 gives 1000..1000.
            after.x0 = std::min(kerf.x1, through->x1);
        } else {
            before.y1 = kerf.y0;
            after.y0 = std::min(kerf.y1, through->y1);
        }
        // The kerf's own material belongs to neither box, and before is empty when the cut lies at
        // the piece's start.
        pieces.erase(through);
        pieces.push_back(before);
        pieces.push_back(after);
    }
    // Each kept box must now be exactly one of the pieces, so a part still joined to a neighbour
    // fails here.
    for (const Box& k : kept) {
        if (std::none_of(pieces.begin(), pieces.end(), [&](const Box& p) {
                return p.x0 == k.x0 && p.y0 == k.y0 && p.x1 == k.x1 && p.y1 == k.y1;
            })) {
            return "a part or remainder at " + std::to_string(k.x0) + "," + std::to_string(k.y0) +
                   " is not freed";
        }
    }
    return {};
}

TEST(CutSequence, CutsKnownMapsAsASawyerWould) {
    // A designer's move: a part taken off its strip and put into the remainder.
    TKZMap designed = MapOf(1000, 500, {Part(0, 0, 400, 500, 1)}, {Free(400, 0, 600, 500)});
    OptimOptions no_kerf = Options(0, 4200);
    designed.SetOptimOptions(&no_kerf);
    designed.SetDrawRect(0, 0, 2000, 1000);
    // The drop point is in drawing coordinates. The expected lines show the 300 x 200 part landing
    // at (400, 0) in the remainder, so the map is no longer a plain strip beside a remainder.
    ASSERT_TRUE(designed.PlaceRegion(Part(0, 0, 300, 200, 2), 500, 100));

    const struct {
        const char* what;
        TKZMap map;
        SawRules rules;
        std::vector<std::string> cuts;
        // The highest stage number in the lines. The short machine needs 3 because it cannot make
        // the 2000 mm cut along, which the long machine makes first, finishing in 2.
        int32_t stages;
        // Sums every cut, trims included: the trims case gives 500 + 500 + 980 + 980 + 480 = 3440,
        // with the kerf inside the 10 mm trims at 6 on the left and 990 on the right.
        int64_t length;
    } cases[] = {
        {"a single strip of two parts beside a remainder",
         MapOf(1000, 500, {Part(0, 0, 300, 248, 1), Part(0, 252, 300, 248, 2)},
               {Free(304, 0, 696, 500)}),
         Rules(4, 4200),
         {"1 | 300 500 полоса 300x500 / остаток 696x500",
          "2 - 248 300 деталь 1-1 300x248 / деталь 1-2 300x248"},
         2,
         800},
        {"three stages",
         MapOf(1000, 500,
               {Part(0, 0, 400, 200, 1), Part(0, 200, 200, 300, 2), Part(200, 200, 200, 300, 3)},
               {Free(400, 0, 600, 500)}),
         Rules(0, 4200),
         {"1 | 400 500 полоса 400x500 / остаток 600x500",
          "2 - 200 400 деталь 1-1 400x200 / полоса 400x300",
          "3 | 200 300 деталь 1-2 200x300 / деталь 1-3 200x300"},
         3,
         1200},
        {"trims first, the kerf inside them",
         MapOf(1000, 500, {Part(10, 10, 480, 480, 1), Part(494, 10, 496, 480, 2)}),
         Rules(4, 4200, 10),
         {"0 | 6 500 обрезка", "0 | 980 500 обрезка", "0 - 6 980 обрезка", "0 - 480 980 обрезка",
          "1 | 480 480 деталь 1-1 480x480 / деталь 1-2 496x480"},
         1,
         3440},
        {"waste is cut off a part, not cut up",
         MapOf(1000, 500, {Part(0, 0, 600, 400, 1)},
               {Free(600, 0, 400, 400, true), Free(0, 400, 1000, 100, true)}),
         Rules(0, 4200),
         {"1 - 400 1000 деталь 1-1 600x400 / отход", "2 | 600 400 деталь 1-1 600x400 / отход"},
         2,
         1400},
        {"a short machine cuts across first although along needs a stage less",
         MapOf(2000, 1000,
               {Part(0, 0, 1000, 500, 1), Part(1000, 0, 1000, 500, 2), Part(0, 500, 500, 500, 3),
                Part(500, 500, 500, 500, 4), Part(1000, 500, 1000, 500, 5)}),
         Rules(0, 1500),
         {"1 | 1000 1000 полоса 1000x1000 / полоса 1000x1000",
          "2 - 500 1000 деталь 1-1 1000x500 / полоса 1000x500",
          "3 | 500 500 деталь 1-3 500x500 / деталь 1-4 500x500",
          "2 - 500 1000 деталь 1-2 1000x500 / деталь 1-5 1000x500"},
         3,
         3500},
        {"the same map on a long machine",
         MapOf(2000, 1000,
               {Part(0, 0, 1000, 500, 1), Part(1000, 0, 1000, 500, 2), Part(0, 500, 500, 500, 3),
                Part(500, 500, 500, 500, 4), Part(1000, 500, 1000, 500, 5)}),
         Rules(0, 2000),
         {"1 - 500 2000 полоса 2000x500 / полоса 2000x500",
          "2 | 1000 500 деталь 1-1 1000x500 / деталь 1-2 1000x500",
          "2 | 500 500 деталь 1-3 500x500", "2 | 500 500 деталь 1-4 500x500 / деталь 1-5 1000x500"},
         2,
         3500},
        {"a map changed in the designer",
         designed,
         Rules(0, 4200),
         {"1 | 400 500 деталь 1-1 400x500", "1 | 300 500 полоса 300x500 / остаток 300x500",
          "2 - 200 300 деталь 1-2 300x200 / остаток 300x300"},
         2,
         1300},
    };
    // Each map must give no problem, exactly the expected lines, stage count and length, and a
    // replay that SawProblem accepts.
    for (const auto& c : cases) {
        const CutSequence sequence = MapCutSequence(c.map, c.rules);
        EXPECT_EQ(sequence.problem, "") << c.what;
        EXPECT_EQ(Lines(c.map, sequence), c.cuts) << c.what;
        EXPECT_EQ(sequence.stages, c.stages) << c.what;
        EXPECT_EQ(sequence.length, c.length) << c.what;
        EXPECT_EQ(SawProblem(c.map, sequence, c.rules), "") << c.what;
    }
}

TEST(CutSequence, SaysWhyAMapCannotBeCut) {
    const struct {
        const char* what;
        TKZMap map;
        SawRules rules;
        // Each map fails for one reason. Four parts around a free square leave no through cut, and
        // a 3 mm gap is narrower than the 4 mm kerf. The only dividing cut of the 2000 x 1000
        // sheet is 1000 mm, longer than the 900 mm machine. A part at x 50, 60 wide, passes the
        // 100 mm sheet.
        std::string problem;
    } cases[] = {
        {"a pinwheel left by the designer",
         MapOf(100, 100,
               {Part(0, 0, 60, 40), Part(60, 0, 40, 60), Part(40, 60, 60, 40), Part(0, 40, 40, 60)},
               {Free(40, 40, 20, 20)}),
         Rules(0, 4200),
         "детали и остатки на участке 100x100 от (0, 0) не разделить сквозными резами"},
        {"parts closer than the kerf", MapOf(100, 100, {Part(0, 0, 49, 100), Part(52, 0, 48, 100)}),
         Rules(4, 4200),
         "детали и остатки на участке 100x100 от (0, 0) не разделить сквозными резами"},
        {"a machine shorter than every cut",
         MapOf(2000, 1000, {Part(0, 0, 1000, 1000), Part(1000, 0, 1000, 1000)}), Rules(0, 900),
         "рез длиной 1000 мм длиннее станка (900 мм)"},
        {"a part off the sheet", MapOf(100, 100, {Part(50, 0, 60, 100)}), Rules(0, 4200),
         "участок 60x100 от (50, 0) не лежит на листе"},
    };
    for (const auto& c : cases) {
        const CutSequence sequence = MapCutSequence(c.map, c.rules);
        EXPECT_EQ(sequence.problem, c.problem) << c.what;
        // A map with a problem yields no cuts at all, not a partial list.
        EXPECT_TRUE(sequence.cuts.empty()) << c.what;
    }
}

// Every map either solver makes is cut so that each part and remainder comes
// off whole, by cuts the machine can make.
TEST(CutSequence, FreesEveryPartOfTheSolversMaps) {
    // The seeds vary the job: every third is furniture, every fourth is unusual, and the sheet
    // count runs from 1 to 3.
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        JobShape shape;
        shape.furniture = seed % 3 == 0;
        shape.unusual = seed % 4 == 0;
        shape.sheet_count = 1 + seed % 3;
        const GeneratedJob generated = RandomJob(seed, shape);
        for (const SolverRun run : {SolverRun::built_in, SolverRun::deep}) {
            TKZCutter job;
            // The job keeps a pointer to the options, so each run gets its own copy that lives
            // until the run's checks are done.
            OptimOptions options = generated.options;
            ScriptedDialogs dialogs(generated.answer);
            job.SetMaterial(generated.material);
            job.SetOptimOptions(&options);
            job.SetDialogs(&dialogs);
            job.TakeSheets(generated.sheets, generated.material.material_id);
            job.SetDetails(generated.details);
            SolverChoice choice;
            choice.run = run;
            choice.budget.iteration_limit = 40;
            job.SetSolverChoice(choice);
            job.Solve();
            // Rules for the replay come from the solved job's material and options.
            const SawRules rules = JobSawRules(job.material, job.optim_options);
            const std::vector<CutSequence> sequences = JobCutSequences(job);
            for (std::size_t m = 0; m < job.maps.size(); ++m) {
                const std::string what = "seed " + std::to_string(seed) + " solver " +
                                         SolverRunName(run) + " map " + std::to_string(m);
                // The built-in solver may leave a sheet that a machine much
                // shorter than it cannot cut at all.
                if (run == SolverRun::deep) {
                    EXPECT_EQ(sequences[m].problem, "") << what;
                }
                // Only a sequence reported as cuttable is replayed; for the built-in solver a map
                // may have none.
                if (sequences[m].Cuttable()) {
                    EXPECT_EQ(SawProblem(job.maps[m], sequences[m], rules), "") << what;
                }
            }
        }
    }
}

// The sample order worked by hand: a 1000 x 500 sheet cut twice to one map
// and once to another, kerf 4, trims of 10.
TEST(CutStatistics, CountsEverySheetOfAJob) {
    TKZCutter job;
    OptimOptions options = Options(4, 4200);
    job.SetOptimOptions(&options);
    job.SetMaterial(Material(1000, 500, false, 10));
    TKZMap twice = MapOf(1000, 500, {Part(10, 10, 480, 480, 1), Part(494, 10, 496, 480, 2)});
    twice.repeat_count = 2;
    TKZMap once = MapOf(1000, 500, {Part(10, 10, 300, 480, 3)}, {Free(314, 10, 676, 480)});
    job.maps = {twice, once};

    const CutStatistics s = JobCutStatistics(job);
    EXPECT_EQ(s.maps, 2);
    // The first map repeated twice and the second once make three sheets on two maps.
    EXPECT_EQ(s.sheets, 3);
    EXPECT_EQ(s.maps_without_cuts, 0);
    // Per sheet of the first map: four trims (500 + 500 + 980 + 980) and one
    // cut of 480; of the second the trims and one cut of 480.
    EXPECT_EQ(s.cuts, 2 * 5 + 5);
    EXPECT_EQ(s.cut_length, 3 * 3440);
    EXPECT_EQ(s.sheet_area, 3 * 500000);
    // Details 480 x 480 and 496 x 480 twice and 300 x 480 once: 2 × 468480 + 144000 = 1080960 mm².
    EXPECT_EQ(s.detail_area, 2 * (480 * 480 + 496 * 480) + 300 * 480);
    // Only the single sheet of the second map has a remainder: 676 × 480 = 324480.
    EXPECT_EQ(s.remainder_area, 676 * 480);
    // Waste is what is neither detail nor remainder: 1500000 − 1080960 − 324480 = 94560 mm², shown
    // as 0.095 m².
    EXPECT_EQ(s.WasteArea(), 1500000 - 1080960 - 324480);
    // Use counts only the details: 1080960 / 1500000 gives 72.064%, shown as 72.06%.
    EXPECT_NEAR(s.UsePercent(), 1080960.0 / 1500000 * 100, 1e-9);
    // The cut length of 3 × 3440 = 10320 mm shows as 10.320 m, and the remainder of 324480 mm² as
    // 0.324 m².
    EXPECT_EQ(RunStatisticsLines(s),
              (std::vector<std::string>{"Всего по раскрою:", "Листов: 3 шт., карт: 2",
                                        "Процент использования: 72.06%", "Количество резов: 15 шт.",
                                        "Длина резов: 10.320 м.", "Площадь остатков: 0.324 кв. м.",
                                        "Площадь выброса: 0.095 кв. м."}));

    // Part 4 at x 300..400 overlaps part 3 at 10..310, so the second map has no cut sequence. Its
    // 5 cuts drop out of the totals, leaving 10.
    job.maps[1].details.push_back(Part(300, 0, 100, 100, 4));  // over the first part: no cuts
    const CutStatistics broken = JobCutStatistics(job);
    EXPECT_EQ(broken.maps_without_cuts, 1);
    EXPECT_EQ(broken.cuts, 10);
    EXPECT_EQ(CutStatisticsLines(broken).back(),
              "Карт, резы которых не определить: 1 (их резы не посчитаны)");
}

}  // namespace
}  // namespace Vardel
