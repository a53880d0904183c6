/*
 * Exercises TKZCutter, the job that filters sheets, hands sheets and details to a solver made by
 * its factory, and keeps the solver's maps for hit-testing, summaries and region rows. FakeSolver
 * records what the job passed to it and returns the maps, detail counts and virtual-cut flag set
 * in FakeScript. It also counts its own constructions and destructions, so tests can check which
 * job owns which solver. Before each test, CutterTest wires a material, options, dialogs, a draw
 * rect and one 720 x 560 detail of 4 pieces into the job. SolveTwoMaps then supplies four sheets
 * and the two-map result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cutter.h"

namespace Vardel {
namespace {

// What the fake solver saw and what it is to return.
struct FakeScript {
    // Each Solve copies these maps into the solver; an empty list makes Solve report failure.
    std::vector<TKZMap> maps;  // the result of every run
    bool virtual_cut = false;
    int32_t pieces_left = 0;  // every detail comes back with this cnt

    // Incremented by FakeSolver's constructor and destructor, so tests can tell whether the job
    // built a new solver or let one go.
    int created = 0;
    int destroyed = 0;
    RegionList seen_details;
    std::vector<plane> seen_sheets;
    // Compared by address with the fixture's members, to prove that the job passes its own
    // pointers through rather than copies.
    OptimOptions* seen_options = nullptr;
    SolverDialogs* seen_dialogs = nullptr;
    std::string seen_material;
    DrawRect seen_rect;
};

class FakeSolver : public TKZGenericSolver {
public:
    explicit FakeSolver(FakeScript& script) : script_(script) { ++script_.created; }
    ~FakeSolver() override { ++script_.destroyed; }

    // Forwards to the base class first, then keeps a copy of the list for assertions.
    void SetDetails(const RegionList& list) override {
        TKZGenericSolver::SetDetails(list);
        script_.seen_details = list;
    }
    void SetSheets(const std::vector<plane>& list) override {
        TKZGenericSolver::SetSheets(list);
        script_.seen_sheets = list;
    }
    bool SolveRegionwise() override { return false; }
    // Returns the scripted maps and a copy of input_details with every cnt overwritten by
    // pieces_left, and takes the scripted virtual-cut flag. It succeeds only when the script holds
    // at least one map.
    bool Solve() override {
        script_.seen_options = optim_options;
        script_.seen_dialogs = dialogs;
        script_.seen_material = material.name;
        script_.seen_rect = draw_rect;
        maps = script_.maps;
        details = input_details;
        for (auto& d : details) {
            d.cnt = script_.pieces_left;
        }
        virtual_cut = script_.virtual_cut;
        return !maps.empty();
    }

private:
    // A reference into the fixture. FakeScript is declared before the job in CutterTest, so it is
    // destroyed after the job and outlives every solver the job still owns.
    FakeScript& script_;
};

class NoDialogs : public SolverDialogs {
public:
    // Gives a fixed answer, so a material shortage never waits on a prompt.
    int AskMaterialLack() override { return lack_cut_with_stock; }
    void ShowMessage(const std::string&) override {}
};

class RowRecorder : public RegionRowSink {
public:
    void AppendRow(const RegionRow& row) override { rows.push_back(row); }
    std::vector<RegionRow> rows;
};

// The default material id of 7 matches the id the tests pass to TakeSheets. The material name
// matches the fixture's material, so these sheets pass the filter.
plane Sheet(int32_t width, int32_t height, int32_t cnt, int32_t material_id = 7,
            bool enabled = true) {
    plane p;
    p.width = width;
    p.height = height;
    p.cnt = cnt;
    p.material_id = material_id;
    p.enabled = enabled;
    p.material = "ДСП 16 Бук";
    return p;
}

// good_no 3 and detail_id 5 reappear in DescribePoint's detail text as "3-5".
plane_region Detail(int32_t x, int32_t y, int32_t width, int32_t height, int32_t cnt) {
    plane_region r(5, width, height, cnt);
    r.x = x;
    r.y = y;
    r.kind = region_detail;
    r.name = "Бок";
    r.good_no = 3;
    r.detail_id = 5;
    return r;
}

// The waste flag separates a waste strip from a reusable remainder. Waste is described differently
// and left out of the remainder lines and rows.
plane_region Free(int32_t x, int32_t y, int32_t width, int32_t height, bool waste = false) {
    plane_region r(0, width, height, 1);
    r.x = x;
    r.y = y;
    r.is_full_sheet = false;
    r.is_waste = waste;
    return r;
}

// Two maps as a solver leaves them: map 0 cut on three sheets, map 1 on one.
std::vector<TKZMap> TwoMaps() {
    // Map a is cut on 3 sheets and holds one 1000 x 500 region with cnt 2. Its free areas are two
    // remainders and a 66 mm waste strip along the bottom edge (2004 + 66 = 2070).
    TKZMap a;
    a.SetSheet(Sheet(2800, 2070, 1));
    a.repeat_count = 3;
    a.details = {Detail(0, 0, 1000, 500, 2)};
    a.free_areas = {Free(1004, 0, 1796, 2000), Free(0, 504, 1000, 1566),
                    Free(1004, 2004, 1796, 66, true)};
    a.SetMapNumber(0);
    TKZMap b;
    b.SetSheet(Sheet(2800, 2070, 1));
    b.repeat_count = 1;
    b.details = {Detail(0, 0, 600, 400, 1)};
    b.free_areas = {Free(0, 404, 1000, 1566)};
    b.SetMapNumber(1);
    return {a, b};
}

class CutterTest : public ::testing::Test {
protected:
    // The factory lambda captures this, so every solver it makes reports into the fixture's
    // script.
    CutterTest() : job([this] { return std::make_unique<FakeSolver>(script); }) {
        material.name = "ДСП 16 Бук";
        job.SetMaterial(material);
        job.SetOptimOptions(&options);
        job.SetDialogs(&dialogs);
        job.SetDrawRect(0, 0, 800, 600, -1);
        job.SetDetails({Detail(0, 0, 720, 560, 4)});
    }

    // Solves with the two-map result; details come back with `left` pieces.
    void SolveTwoMaps(int32_t left = 0) {
        script.maps = TwoMaps();
        script.pieces_left = left;
        job.TakeSheets({Sheet(2800, 2070, 4)}, 7);
        ASSERT_TRUE(job.Solve());
    }

    FakeScript script;
    SMaterialData material;
    OptimOptions options;
    NoDialogs dialogs;
    TKZCutter job;
};

// Only the enabled sheets of material 7 count: 3 of 1000 x 500 plus 2 of 2800 x 2070. They are
// expected as 5 single-count entries, indexed 0..4 in input order. The second call replaces the
// list, and its filter leaves nothing.
TEST_F(CutterTest, TakeSheetsNumbersTheEnabledSheetsOfTheMaterial) {
    job.TakeSheets({Sheet(1000, 500, 3), Sheet(900, 400, 6, 8), Sheet(700, 300, 2, 7, false),
                    Sheet(2800, 2070, 2)},
                   7);
    ASSERT_EQ(job.sheet_count, 5);
    ASSERT_EQ(job.sheets.size(), 5u);
    const int32_t widths[] = {1000, 1000, 1000, 2800, 2800};
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(job.sheets[i].sheet_index, i);
        EXPECT_EQ(job.sheets[i].cnt, 1);
        EXPECT_EQ(job.sheets[i].width, widths[i]);
    }

    job.TakeSheets({Sheet(700, 300, 2, 7, false), Sheet(900, 400, 6, 8)}, 7);
    EXPECT_TRUE(job.sheets.empty());
    EXPECT_EQ(job.sheet_count, 0);
}

// Before any Solve there are no maps, so every query is expected to give its empty answer.
TEST_F(CutterTest, AJobWithoutMapsAnswersEmpty) {
    EXPECT_EQ(job.HitTest(10, 10), -1);
    EXPECT_EQ(job.DescribePoint(0, 10, 10), "");
    const TKZMapStatistics s = job.MapStatistics(0);
    EXPECT_EQ(s.sheet, nullptr);
    EXPECT_EQ(s.sheet_width, 0);
    EXPECT_EQ(s.detail_area, 0);
    EXPECT_EQ(s.repeat_count, 0);
    EXPECT_EQ(job.SheetsUsed(), 0);
    const JobAreas a = job.Areas();
    EXPECT_EQ(a.sheet_area + a.detail_area + a.remainder_area, 0);

    std::vector<std::string> lines;
    EXPECT_EQ(job.SummaryLines(lines), "") << "no sheets: nothing is written";
    EXPECT_TRUE(lines.empty());
}

// The solver sees the fixture's detail with cnt 4 and hands it back with cnt 1. The job then takes
// the solver's details, maps and flag, and keeps exactly one solver.
TEST_F(CutterTest, SolveHandsTheJobToTheSolverAndTakesItsResult) {
    script.virtual_cut = true;
    SolveTwoMaps(1);

    EXPECT_EQ(script.seen_options, &options);
    EXPECT_EQ(script.seen_dialogs, &dialogs);
    EXPECT_EQ(script.seen_material, "ДСП 16 Бук");
    EXPECT_EQ(script.seen_rect, (DrawRect{0, 0, 800, 600}));
    EXPECT_EQ(script.seen_sheets.size(), 4u);
    ASSERT_EQ(script.seen_details.size(), 1u);
    EXPECT_EQ(script.seen_details.front().cnt, 4);

    EXPECT_EQ(job.MapCount(), 2);
    EXPECT_EQ(job.map_count, 2);
    // 3 repeats of map 0 plus 1 of map 1 gives 4 sheets.
    EXPECT_EQ(job.sheet_count, 4) << "the sum of the repeat counts";
    EXPECT_EQ(job.SheetsUsed(), 4);
    EXPECT_TRUE(job.virtual_cut);
    ASSERT_EQ(job.details.size(), 1u);
    EXPECT_EQ(job.details.front().cnt, 1);
    EXPECT_EQ(job.solvers.list.size(), 1u);
}

// A locked job is expected to throw before it makes a solver. The maps, the details and the solver
// from the earlier solve all stay as they were.
TEST_F(CutterTest, ALockedJobIsRefusedAndLeftAsItWas) {
    SolveTwoMaps(1);
    job.SetLocked(true);
    script.maps.clear();
    try {
        job.Solve();
        FAIL() << "a locked job was solved";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Нельзя раскроить заказ.");
    }
    EXPECT_EQ(script.created, 1) << "no new solver";
    EXPECT_EQ(script.destroyed, 0);
    EXPECT_EQ(job.solvers.list.size(), 1u);
    EXPECT_EQ(job.MapCount(), 2);
    EXPECT_EQ(job.details.front().cnt, 1);
}

// A failed solve leaves the previous maps, sheet count and details in place, but the virtual-cut
// flag still follows the new solver. The old solver is destroyed first, so the job still owns just
// one.
TEST_F(CutterTest, ASolverWithoutMapsKeepsThePreviousResult) {
    SolveTwoMaps(1);
    script.maps.clear();
    script.pieces_left = 4;
    script.virtual_cut = true;
    EXPECT_FALSE(job.Solve());

    EXPECT_EQ(script.destroyed, 1) << "the first solver goes before the second solve";
    EXPECT_EQ(job.solvers.list.size(), 1u);
    EXPECT_EQ(job.MapCount(), 2);
    EXPECT_EQ(job.sheet_count, 4);
    EXPECT_EQ(job.details.front().cnt, 1);
    EXPECT_TRUE(job.virtual_cut) << "the flag is the solver's even without maps";
}

// Copies never inherit solvers, so only the original owns and destroys its solver. Assigning over
// a job destroys the target's own solver, and destroying many copies leaves the original's solver
// untouched.
TEST_F(CutterTest, CopiesLeaveOneOwnerPerSolver) {
    SolveTwoMaps();
    TKZCutter copy = job;
    EXPECT_TRUE(copy.solvers.list.empty());
    EXPECT_EQ(job.solvers.list.size(), 1u);
    EXPECT_EQ(copy.MapCount(), 2);

    TKZCutter other([this] { return std::make_unique<FakeSolver>(script); });
    other.SetOptimOptions(&options);
    other.TakeSheets({Sheet(2800, 2070, 1)}, 7);
    other.Solve();
    other = job;
    EXPECT_EQ(script.destroyed, 1) << "the assigned job dropped its own solver";
    EXPECT_TRUE(other.solvers.list.empty());

    std::vector<TKZCutter> jobs;
    for (int i = 0; i < 5; ++i) {
        jobs.push_back(job);  // the vector copies and moves as it grows
    }
    jobs.clear();
    EXPECT_EQ(script.destroyed, 1);
    EXPECT_EQ(job.solvers.list.size(), 1u);
}

// Index -1 sets the job's rect and every map's rect, while a valid index sets only that map. Index
// 2 is past the two maps and changes nothing.
TEST_F(CutterTest, DrawRectGoesToAllMapsOrToOne) {
    SolveTwoMaps();
    job.SetDrawRect(5, 6, 7, 8, -1);
    EXPECT_EQ(job.draw_rect, (DrawRect{5, 6, 7, 8}));
    EXPECT_EQ(job.maps[0].draw_rect, (DrawRect{5, 6, 7, 8}));
    EXPECT_EQ(job.maps[1].draw_rect, (DrawRect{5, 6, 7, 8}));
    job.SetDrawRect(1, 2, 3, 4, 1);
    EXPECT_EQ(job.maps[1].draw_rect, (DrawRect{1, 2, 3, 4}));
    EXPECT_EQ(job.maps[0].draw_rect, (DrawRect{5, 6, 7, 8}));
    job.SetDrawRect(9, 9, 9, 9, 2);
    EXPECT_EQ(job.maps[1].draw_rect, (DrawRect{1, 2, 3, 4})) << "an index past the maps";
    EXPECT_EQ(job.draw_rect, (DrawRect{5, 6, 7, 8}));
}

// Containment is strict, so a point on a map's edge is outside it. Where drawn maps overlap, the
// lower index wins; maps not yet drawn are skipped.
TEST_F(CutterTest, HitTestTakesTheFirstDrawnMapStrictlyContainingThePoint) {
    SolveTwoMaps();
    job.SetDrawRect(0, 0, 100, 100, 0);
    job.SetDrawRect(50, 0, 150, 100, 1);
    EXPECT_EQ(job.HitTest(60, 50), -1) << "nothing drawn yet";
    job.maps[1].drawn = true;
    EXPECT_EQ(job.HitTest(60, 50), 1);
    job.maps[0].drawn = true;
    EXPECT_EQ(job.HitTest(60, 50), 0);
    EXPECT_EQ(job.HitTest(50, 50), 0) << "on map 1's left edge: map 0 only";
    EXPECT_EQ(job.HitTest(100, 50), 1) << "on map 0's right edge";
    EXPECT_EQ(job.HitTest(150, 50), -1);
    job.ClearDrawn();
    EXPECT_EQ(job.HitTest(60, 50), -1);
}

// 280 px across 2800 mm gives 10 mm per pixel. (115, 60) maps to (150, 100) mm, inside the detail.
// (250, 255) maps to (1500, 2050), inside the waste strip. (300, 254) maps to (2000, 2040), which
// lies in both the waste strip and the region pushed to the front; the front region wins. (40, 60)
// is left of the drawn rect and gives an empty answer.
TEST_F(CutterTest, DescribePointNamesTheRegionUnderIt) {
    SolveTwoMaps();
    // The 2800 x 2070 sheet drawn at one pixel per 10 mm from (100, 50).
    job.SetDrawRect(100, 50, 380, 257, -1);
    // A region of an unknown kind, first in the list, over the waste strip.
    job.maps[0].free_areas.push_front(Free(1990, 2030, 20, 20));
    // 7 is not one of the kinds the description names, so the region gets the unknown label.
    job.maps[0].free_areas.front().kind = 7;
    const struct {
        int32_t x, y;
        std::string text;
    } cases[] = {
        {115, 60, "Деталь:  3-5 \"Бок\"   1000 x 500"},
        {250, 100, "Остаток:   1796 x 2000"},
        {250, 255, "Отход:   1796 x 66"},
        {300, 254, "Неизвестно:   20 x 20"},
        {40, 60, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(job.DescribePoint(0, c.x, c.y), c.text) << c.x << "," << c.y;
    }
}

TEST_F(CutterTest, SummaryCountsEveryMapRepeatCountTimes) {
    SolveTwoMaps();
    std::vector<std::string> lines;
    const std::string one_line = job.SummaryLines(lines);
    const std::vector<std::string> expected = {
        "",
        "Материал: ДСП 16 Бук",
        "Использованные листы(4):",
        "1: ДСП 16 Бук [ 2800x2070 ], 4 шт.",
        "",
        "Общая площадь листов: 23.18 кв.м.",
        "",
        "Нераскроенные детали:",
        "Нераскроенных деталей нет.",
        "",
        "Остатки:",
        "1: [ 1796x2000 ]  3 шт.",
        "2: [ 1000x1566 ]  4 шт.",
        "",
        "Итоги:",
        "Общее количество деталей: 7 шт.",
        "Общая площадь деталей: 1.740 кв.м.",
        "Общее количество остатков: 7 шт.",
        "Общая площадь остатков: 17.040 кв.м.",
        "Длина пропила: 14.594 м.",
        "Площадь выброса: 4.404 кв. м.",
        "//-------------------------------------------------------------------",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(one_line,
              "площадь деталей: 1.740 кв.м., площадь остатков: 17.040 кв.м., "
              "длина пропила: 14.594 м,  Площадь выброса: 4.404 кв. м. ");

    const JobAreas a = job.Areas();
    EXPECT_DOUBLE_EQ(a.sheet_area, 23.184);
    EXPECT_DOUBLE_EQ(a.detail_area, 1.74);
    EXPECT_DOUBLE_EQ(a.remainder_area, 17.04);
}

// The first solve returns only map a, so one sheet line is printed and the area line is lines[5].
TEST_F(CutterTest, SummarySheetAreaAddsEachGroupInSquareMetres) {
    // 118 x 2750 x 1830 mm² is 593.835 m²; a group's area taken in m² is a
    // hair below that and prints 593.83 (dividing the mm² total once prints
    // 593.84). A second group is added after it.
    TKZMap a;
    a.SetSheet(Sheet(2750, 1830, 1));
    a.repeat_count = 118;
    a.details = {Detail(0, 0, 1000, 500, 1)};
    TKZMap b = a;
    b.SetSheet(Sheet(1000, 1000, 1));
    b.repeat_count = 5;
    script.maps = {a};
    job.TakeSheets({Sheet(2750, 1830, 118), Sheet(1000, 1000, 5)}, 7);
    ASSERT_TRUE(job.Solve());
    std::vector<std::string> lines;
    job.SummaryLines(lines);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[5], "Общая площадь листов: 593.83 кв.м.");

    // Map b adds 5 × 1 m², giving 593.83 + 5 = 598.83. Its sheet line pushes the area line down to
    // lines[6].
    script.maps = {a, b};
    ASSERT_TRUE(job.Solve());
    lines.clear();
    job.SummaryLines(lines);
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[4], "2: ДСП 16 Бук [ 1000x1000 ], 5 шт.");
    EXPECT_EQ(lines[6], "Общая площадь листов: 598.83 кв.м.");
}

// The solver hands every detail back with 2 pieces left, so the fixture's 720 x 560 detail is
// listed as uncut with count 2.
TEST_F(CutterTest, SummaryListsTheUncutDetails) {
    SolveTwoMaps(2);
    std::vector<std::string> lines;
    job.SummaryLines(lines);
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[7], "Нераскроенные детали:");
    EXPECT_EQ(lines[8], "Бок  [ 720x560 ], количество - 2");
    EXPECT_EQ(lines[9], "");
}

// With no details and no maps, no rows are written.
TEST_F(CutterTest, RegionRowsGiveDetailsThenRemaindersOfEveryMap) {
    RowRecorder none;
    job.details.clear();
    job.WriteRegionRows(none);
    EXPECT_TRUE(none.rows.empty());

    // The job's sheet 0 is a stored remainder that no map was cut from: the
    // rows name each map's own sheet.
    script.maps = TwoMaps();
    job.SetDetails({Detail(0, 0, 720, 560, 4)});
    plane offcut = Sheet(1200, 800, 1);
    offcut.is_crap = true;
    job.TakeSheets({offcut, Sheet(2800, 2070, 4)}, 7);
    job.Solve();
    RowRecorder sink;
    job.WriteRegionRows(sink);
    // Each map gives its detail rows (type 1) and then its remainder rows (type 2), once per map
    // whatever its repeat count. Map 0's waste strip gives no row.
    const struct {
        int32_t map_id, reg_width, reg_height, reg_type;
    } expected[] = {{0, 1000, 500, 1},
                    {0, 1796, 2000, 2},
                    {0, 1000, 1566, 2},
                    {1, 600, 400, 1},
                    {1, 1000, 1566, 2}};
    ASSERT_EQ(sink.rows.size(), std::size(expected));
    for (std::size_t i = 0; i < sink.rows.size(); ++i) {
        const RegionRow& row = sink.rows[i];
        EXPECT_EQ(row.map_id, expected[i].map_id) << i;
        EXPECT_EQ(row.mat_name, "ДСП 16 Бук") << i;
        EXPECT_EQ(row.map_width, 2800) << i;
        EXPECT_EQ(row.map_height, 2070) << i;
        EXPECT_EQ(row.reg_width, expected[i].reg_width) << i;
        EXPECT_EQ(row.reg_height, expected[i].reg_height) << i;
        EXPECT_EQ(row.reg_type, expected[i].reg_type) << i;
    }
}

}  // namespace
}  // namespace Vardel
