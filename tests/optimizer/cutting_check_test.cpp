/*
 * Checks the cutting validator. GuillotineStages counts the nested stages of edge-to-edge cuts
 * needed to free a set of parts from a sheet, given a kerf, a machine length and a stage limit.
 * CuttingProblem checks solver maps against the material's trims, the kerf, turning rules, sheet
 * credits, the ordered counts and the stage limit. It returns a message naming the first broken
 * rule, or empty text when every rule holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cutting_check.h"
#include "solver_fixtures.h"

namespace Vardel {
namespace {

using namespace testing;

// A plain region with count 1, used both as a part and as a free area.
plane_region Rect(int32_t x, int32_t y, int32_t width, int32_t height) {
    plane_region r(0, width, height, 1);
    r.x = x;
    r.y = y;
    return r;
}

TEST(GuillotineStages, CountsTheStagesThatFreeTheParts) {
    const struct {
        const char* what;
        std::vector<plane_region> parts;
        int32_t kerf;
        int32_t machine_length;
        int32_t stages;  // 3 means more than the limit of 2
    } cases[] = {
        {"nothing to cut", {}, 0, 100, 0},
        {"the whole sheet", {Rect(0, 0, 100, 100)}, 0, 100, 0},
        {"two halves", {Rect(0, 0, 50, 100), Rect(50, 0, 50, 100)}, 0, 100, 1},
        {"two halves a kerf apart", {Rect(0, 0, 48, 100), Rect(52, 0, 48, 100)}, 4, 100, 1},
        {"closer than the kerf", {Rect(0, 0, 49, 100), Rect(52, 0, 48, 100)}, 4, 100, 3},
        {"a corner part, trimmed both ways", {Rect(0, 0, 50, 50)}, 0, 100, 2},
        {"a column of two and a part beside",
         {Rect(0, 0, 50, 50), Rect(0, 50, 50, 50), Rect(50, 0, 50, 100)},
         0,
         100,
         2},
        {"a pinwheel",
         {Rect(0, 0, 60, 40), Rect(60, 0, 40, 60), Rect(40, 60, 60, 40), Rect(0, 40, 40, 60)},
         0,
         100,
         3},
        {"a cut across the sheet longer than the machine", {Rect(0, 0, 50, 100)}, 0, 90, 3},
        {"no machine at all", {Rect(0, 0, 50, 100)}, 0, 0, 3},
    };
    for (const auto& c : cases) {
        // The sheet is 100 x 100 and the limit is 2. Halves 48 wide with a gap of 4 fill 48 + 4 +
        // 48 = 100 in one stage, while a gap of 3 fails. A machine shorter than the sheet's 100 mm
        // side, or a machine length of 0, fails even for one part.
        EXPECT_EQ(GuillotineStages(c.parts, Rect(0, 0, 100, 100), c.kerf, c.machine_length, 2),
                  c.stages)
            << c.what;
    }
}

TEST(CuttingProblem, NamesTheFirstBrokenRule) {
    // With 10 mm trims on every edge, the usable area is 980 x 480 starting at 10,10.
    const SMaterialData material = Material(1000, 500, true, 10);  // trims of 10 on every edge
    const RegionList ordered = {Detail(400, 200, 2, false, 1), Detail(100, 300, 1, true, 2)};
    const auto part = [&](int32_t id, int32_t x, int32_t y, int32_t w, int32_t h) {
        plane_region p = Detail(w, h, 1, id == 2, id);
        p.x = x;
        p.y = y;
        // A part counts as turned when its placed width differs from its ordered width. Detail 2,
        // ordered 100 x 300, is turned when it is placed as 300 x 100.
        p.turned = w != (id == 1 ? 400 : 100);
        return p;
    };
    // Flips the turned flag, so the flag disagrees with the part's shape.
    const auto unmarked = [&](plane_region p) {
        p.turned = !p.turned;
        return p;
    };
    // Credits the part on one sheet only, which falls short once the map is cut on 2 sheets.
    const auto credited_on_one_sheet = [&](plane_region p) {
        p.sheet_credits = {CreditOf(p)};
        return p;
    };
    const auto map_of = [](RegionList parts, RegionList free_areas = {}) {
        TKZMap map;
        map.SetSheet(StockSheet(1000, 500, 1, true));
        map.repeat_count = 1;
        map.details = std::move(parts);
        map.free_areas = std::move(free_areas);
        return map;
    };
    const RegionList none_left = {Detail(400, 200, 0, false, 1), Detail(100, 300, 0, true, 2)};
    // Read from the messages: the kerf is 4, the machine length 2000 and the stage limit 4.
    const CuttingRules rules{4, 2000, 4};
    const struct {
        const char* what;
        TKZMap map;
        RegionList left;
        std::string problem;
    } cases[] = {
        {"a valid cutting",
         map_of({part(1, 10, 10, 400, 200), part(1, 10, 214, 400, 200), part(2, 414, 10, 300, 100)},
                {Rect(718, 10, 272, 480)}),
         none_left, ""},
        {"one piece on the maps, one left",
         map_of({part(1, 10, 10, 400, 200)}),
         {Detail(400, 200, 1, false, 1), Detail(100, 300, 1, true, 2)},
         ""},
        {"over the trim",
         map_of({part(1, 5, 10, 400, 200)}),
         {Detail(400, 200, 1, false, 1), Detail(100, 300, 1, true, 2)},
         "map 0: 400x200 at 5,10 outside the trimmed sheet 980x480 at 10,10"},
        {"no kerf between two parts",
         map_of({part(1, 10, 10, 400, 200), part(1, 10, 212, 400, 200)}),
         {Detail(400, 200, 0, false, 1), Detail(100, 300, 1, true, 2)},
         "map 0: 400x200 at 10,10 and 400x200 at 10,212 closer than the kerf 4"},
        {"no kerf between a part and a free area",
         map_of({part(1, 10, 10, 400, 200)}, {Rect(412, 10, 100, 100)}),
         {Detail(400, 200, 1, false, 1), Detail(100, 300, 1, true, 2)},
         "map 0: 400x200 at 10,10 and 100x100 at 412,10 closer than the kerf 4"},
        {"turned on a textured sheet",
         map_of({part(1, 10, 10, 200, 400)}),
         {Detail(400, 200, 1, false, 1), Detail(100, 300, 1, true, 2)},
         "map 0: part 200x400 at 10,10 is not its detail 400x200 (turned, which it may not be)"},
        {"a turned part not marked so",
         map_of({part(1, 10, 10, 400, 200), unmarked(part(2, 414, 10, 300, 100))}),
         {Detail(400, 200, 1, false, 1), Detail(100, 300, 0, true, 2)},
         "map 0: part 300x100 at 414,10 lies turned but is not marked so"},
        {"a part marked turned that is not",
         map_of({unmarked(part(1, 10, 10, 400, 200))}),
         {Detail(400, 200, 1, false, 1), Detail(100, 300, 1, true, 2)},
         "map 0: part 400x200 at 10,10 lies as ordered but is marked turned"},
        {"credits for fewer sheets than the map is cut on",
         [&] {
             TKZMap map = map_of({credited_on_one_sheet(part(1, 10, 10, 400, 200))});
             map.repeat_count = 2;
             return map;
         }(),
         {Detail(400, 200, 0, false, 1), Detail(100, 300, 1, true, 2)},
         "map 0: part 400x200 at 10,10 is credited on 1 of 2 sheets"},
        {"a piece too many",
         map_of({part(2, 10, 10, 300, 100)}),
         {Detail(400, 200, 2, false, 1), Detail(100, 300, 1, true, 2)},
         "detail 2 of good 0: 1 pieces more placed and left than ordered"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CuttingProblem({c.map}, material, rules, ordered, c.left), c.problem) << c.what;
    }

    // The valid cutting needs two stages, and its first cuts run the whole
    // width or height of the trimmed sheet.
    const TKZMap valid = cases[0].map;
    // The trimmed height is 480, so a machine length of 479 cannot make the first full-height cut,
    // and the check fails even with 4 stages allowed.
    EXPECT_EQ(CuttingProblem({valid}, material, CuttingRules{4, 2000, 2}, ordered, none_left), "");
    const std::string too_deep = "map 0: the parts need more than " +
                                 std::string("1 guillotine stages within the machine length");
    EXPECT_EQ(CuttingProblem({valid}, material, CuttingRules{4, 2000, 1}, ordered, none_left),
              too_deep);
    EXPECT_EQ(CuttingProblem({valid}, material, CuttingRules{4, 479, 4}, ordered, none_left),
              "map 0: the parts need more than 4 guillotine stages within the machine length");
}

}  // namespace
}  // namespace Vardel
