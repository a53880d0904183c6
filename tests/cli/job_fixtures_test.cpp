// The job files that once broke the command-line tool (found by fuzzing it),
// each with what it must give now: refused with exit status 2 and a message
// naming the field, or solved into a result that passes every check of a
// cutting.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "command_run.h"
#include "cutter.h"
#include "cutting_check.h"
#include "cutting_job_file.h"
#include "fixture_folder.h"
#include "layout_checks.h"
#include "solve_command.h"

namespace Kerfmate {
namespace {

namespace fs = std::filesystem;

// Empty: the job is solved (exit status 0). Otherwise: refused with status 2
// and this text in the message.
const std::map<std::string, std::string>& ExpectedRefusals() {
    // Keys are fixture file names in the jobs folder. A file missing from this table fails the
    // test, so every new fixture needs an entry. Built once, on the first call.
    static const std::map<std::string, std::string> expected = {
        {"unpaid_copies.json", ""},
        {"unpaid_copies_large.json", ""},
        {"no_kerf_between_parts.json", ""},
        {"negative_kerf.json", "material.saw_width: must be 0 or more"},
        {"negative_trim.json", "material.cut_left: must be 0 or more"},
        {"int32_kerf_min.json", "material.saw_width: must be 0 or more"},
        {"int32_kerf_max.json", ""},       // nothing fits beside a part, but nothing is wrong
        {"int32_kerf_max_deep.json", ""},  // the same, by the second solver
        {"int32_trim_min.json", "material.cut_left: must be 0 or more"},
        {"int32_trim_max.json", "material.cut_right: must be 0 or more"},
        {"area_overflow.json", "material.width: must be at most 46340"},
        {"sheets_ten_million.json", "sheets[0].cnt: must be at most 100000"},
        {"sheet_count_int32_max.json", "sheets[0].cnt: must be at most 100000"},
        {"detail_count_int32_max_no_stock.json", "details[0].cnt: must be at most 100000"},
        {"negative_machine_length_40000_sheets.json",
         "options.max_machine_length: must be 0 or more"},
        // A sheet 2147483647 mm long: areas would not fit 32 bits.
        {"many_slivers_slow.json", "sheets[0].width: must be at most 46340"},
        {"number_1e999.json", "malformed JSON: 1e999 is too large a number"},
        {"trailing_nul_and_garbage.json", "malformed JSON: a NUL byte at byte"},
    };
    return expected;
}

// Solves the job in this process and checks the cutting.
void ExpectSoundResult(const std::string& path) {
    // Solves the job again in this process, because the command's exit status alone says nothing
    // about the maps it made.
    CuttingJob job = ReadCuttingJob(path);
    // Collects any messages the solver raises; a sound solve leaves it empty.
    JobDialogs dialogs(job.stock_decision);
    Vardel::TKZCutter cutter;
    SolveJob(job, cutter, dialogs);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{}) << path;
    // Checks every map against the material, with the kerf JobKerf derives from the options and
    // the material.
    EXPECT_EQ(Vardel::testing::LayoutProblem(cutter.maps, job.material,
                                             Vardel::JobKerf(job.options, job.material)),
              "")
        << path;
    // Compares the placed and remaining details with the counts the job asked for.
    EXPECT_EQ(Vardel::testing::AccountingProblem(cutter.maps, cutter.details, job.details), "")
        << path;
}

TEST(JobFixtures, EachFileGivesWhatItsTableSays) {
    const fs::path folder = FixtureFolder("jobs");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Only .json files count; anything else in the folder is ignored.
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Without this, an empty or missing folder would let the loop pass without checking anything.
    ASSERT_FALSE(files.empty()) << folder;
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        const auto expected = ExpectedRefusals().find(name);
        if (expected == ExpectedRefusals().end()) {
            // Continues, so one unlisted file does not hide the results of the others.
            ADD_FAILURE() << name << ": a new fixture; say what it must give";
            continue;
        }
        // "-o -" sends the result to standard output, which is why a refusal must leave out empty.
        const CommandRun run = RunCommand(SolveCommand, {file.string(), "-o", "-"});
        if (expected->second.empty()) {
            EXPECT_EQ(run.status, 0) << name << ": " << run.err;
            ExpectSoundResult(file.string());
        } else {
            EXPECT_EQ(run.status, 2) << name;
            EXPECT_NE(run.err.find(expected->second), std::string::npos) << name << ": " << run.err;
            // A refused job must print no partial result.
            EXPECT_EQ(run.out, "") << name;
        }
    }
}

// A job at the edges of what a job file accepts: the largest sheets, a
// smaller kind beside them, details from a 1 mm square to a whole sheet, and
// the given kerf, trims, technological size, machine length and minimum
// remainder.
struct EdgeJob {
    // Label shown through SCOPED_TRACE when a check fails.
    const char* what;
    int64_t kerf = 4;
    int64_t trim_left = 0;
    int64_t trim_other = 0;  // right, top and bottom
    int64_t tech_size = 0;
    // The default equals the sheet side, 46340.
    int64_t machine = 46340;
    int64_t min_remainder = 0;
    // Count of the 46340 mm square sheets; the 1000 mm sheets are always 3.
    int32_t big_sheets = 12;
    bool one_part_per_sheet = false;  // no two parts fit a sheet with this kerf
    // -1 skips the count check.
    int64_t pieces_left = -1;         // when known

    // Material and large sheets are 46340 mm square, the largest the reader accepts, because 46340
    // × 46340 = 2147395600 still fits in int32. The details total 10 pieces (4 + 3 + 2 + 1), the
    // last one a whole large sheet. The trim_other value goes to cut_right, cut_up and cut_down.
    std::string Json(const std::string& solver) const {
        const auto n = [](int64_t v) { return std::to_string(v); };
        return R"({"material": {"material_id": 1, "name": "M", "width": 46340, "height": 46340,
                   "saw_width": )" +
               n(kerf) + R"(, "cut_left": )" + n(trim_left) + R"(, "cut_right": )" + n(trim_other) +
               R"(, "cut_up": )" + n(trim_other) + R"(, "cut_down": )" + n(trim_other) + R"(},
            "options": {"kerf_from_material": 1, "max_machine_length": )" +
               n(machine) + R"(, "tech_size": )" + n(tech_size) + R"(, "min_remainder": )" +
               n(min_remainder) + R"(},
            "sheets": [{"width": 1000, "height": 1000, "cnt": 3},
                       {"width": 46340, "height": 46340, "cnt": )" +
               n(big_sheets) + R"(}],
            "details": [{"detail_id": 1, "width": 1, "height": 1, "cnt": 4},
                        {"detail_id": 2, "width": 300, "height": 200, "cnt": 3, "is_rotatable": true},
                        {"detail_id": 3, "width": 23170, "height": 15000, "cnt": 2},
                        {"detail_id": 4, "width": 46340, "height": 46340, "cnt": 1}],
            "stock_decision": 1, "solver": ")" +
               solver + R"(", "iteration_limit": 300})";
    }
};

TEST(JobFixtures, KerfTrimsAndOptionsAtTheirLimitsGiveSoundCuttings) {
    // INT32_MAX is written into the JSON through int64 fields, so the text carries the exact
    // value.
    constexpr int64_t kMax = INT32_MAX;
    // Unnamed fields keep the EdgeJob defaults. In "stock short", one part per sheet means 10
    // sheets are needed, but only 2 large and 3 small are listed, so with pieces_left 0 the solver
    // has to add sheets. The largest technological size expects all 10 pieces left, so nothing is
    // placed.
    const EdgeJob jobs[] = {
        {.what = "the largest kerf",
         .kerf = kMax,
         .machine = kMax,
         .one_part_per_sheet = true,
         .pieces_left = 0},
        {.what = "the largest kerf, stock short: sheets made",
         .kerf = kMax,
         .big_sheets = 2,
         .one_part_per_sheet = true,
         .pieces_left = 0},
        {.what = "a kerf as wide as the sheet", .kerf = 46340, .one_part_per_sheet = true},
        {.what = "a kerf one wider than the sheet", .kerf = 46341, .one_part_per_sheet = true},
        {.what = "a kerf that leaves room for two 1 mm parts side by side", .kerf = 46338},
        {.what = "the largest trims (wider than any sheet: not cut)",
         .trim_left = kMax,
         .trim_other = kMax},
        {.what = "trims that leave a 1 mm strip of the large sheets", .trim_left = 46339},
        {.what = "the largest trims and kerf",
         .kerf = kMax,
         .trim_left = kMax,
         .trim_other = kMax,
         .one_part_per_sheet = true},
        {.what = "the largest technological size", .tech_size = kMax, .pieces_left = 10},
        {.what = "a technological size just below the sheet", .tech_size = 46339},
        {.what = "the largest machine length", .kerf = 0, .machine = kMax},
        {.what = "no machine length", .machine = 0},
        {.what = "the largest minimum remainder", .min_remainder = kMax},
        {.what = "everything at its largest",
         .kerf = kMax,
         .trim_left = kMax,
         .trim_other = kMax,
         .tech_size = kMax,
         .machine = kMax,
         .min_remainder = kMax,
         .pieces_left = 10},
    };
    for (const EdgeJob& edge : jobs) {
        // Every edge job goes through both solvers, since each has its own arithmetic.
        for (const char* solver : {"deep", "best"}) {
            SCOPED_TRACE(std::string(edge.what) + ", solver " + solver);
            CuttingJob job = ParseCuttingJob(edge.Json(solver));
            JobDialogs dialogs(job.stock_decision);
            Vardel::TKZCutter cutter;
            // The details are copied after setup and before Solve, because solving lowers their
            // counts; CuttingProblem needs the order they started in.
            SetUpCutter(job, cutter);
            const Vardel::RegionList ordered = cutter.details;
            cutter.SetDialogs(&dialogs);
            cutter.Solve();
            const int32_t kerf = Vardel::JobKerf(job.options, job.material);
            EXPECT_EQ(Vardel::testing::LayoutProblem(cutter.maps, job.material, kerf), "");
            EXPECT_EQ(Vardel::testing::AccountingProblem(cutter.maps, cutter.details, job.details),
                      "");
            // The full cutting check runs only when the deep solver was the one actually used,
            // which TakenSolver reports and which may differ from the one requested.
            if (cutter.TakenSolver() == Vardel::SolverKind::deep) {
                const Vardel::CuttingRules rules{kerf, job.options.max_machine_length,
                                                 job.solver.budget.stage_limit};
                EXPECT_EQ(Vardel::CuttingProblem(cutter.maps, job.material, rules, ordered,
                                                 cutter.details),
                          "");
            }
            // Sums the counts the solver could not place, out of the job's 10 pieces.
            int64_t left = 0;
            for (const auto& d : cutter.details) {
                left += d.cnt;
            }
            if (edge.pieces_left >= 0) {
                EXPECT_EQ(left, edge.pieces_left);
            }
            for (const auto& map : cutter.maps) {
                // With that kerf no second part fits beside the first, so each map must hold
                // exactly one detail.
                if (edge.one_part_per_sheet) {
                    EXPECT_EQ(map.details.size(), 1u) << "map " << map.sheet_index;
                }
            }
        }
    }
}

}  // namespace
}  // namespace Kerfmate
