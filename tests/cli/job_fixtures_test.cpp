// The job files that once broke the command-line tool (found by fuzzing it),
// each with what it must give now: refused with exit status 2 and a message
// naming the field, or solved into a result that passes every check of a
// cutting.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "command_run.h"
#include "cutter.h"
#include "cutting_job_file.h"
#include "layout_checks.h"
#include "solve_command.h"

namespace Kerfmate {
namespace {

namespace fs = std::filesystem;

// Empty: the job is solved (exit status 0). Otherwise: refused with status 2
// and this text in the message.
const std::map<std::string, std::string>& ExpectedRefusals() {
    static const std::map<std::string, std::string> expected = {
        {"unpaid_copies.json", ""},
        {"unpaid_copies_large.json", ""},
        {"no_kerf_between_parts.json", ""},
        {"negative_kerf.json", "material.saw_width: must be 0 or more"},
        {"negative_trim.json", "material.cut_left: must be 0 or more"},
        {"int32_kerf_min.json", "material.saw_width: must be 0 or more"},
        {"int32_kerf_max.json", ""},  // nothing fits beside a part, but nothing is wrong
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
    CuttingJob job = ReadCuttingJob(path);
    JobDialogs dialogs(job.stock_decision);
    Vardel::TKZCutter cutter;
    SolveJob(job, cutter, dialogs);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{}) << path;
    EXPECT_EQ(Vardel::testing::LayoutProblem(cutter.maps, job.material,
                                             Vardel::JobKerf(job.options, job.material)),
              "")
        << path;
    EXPECT_EQ(Vardel::testing::AccountingProblem(cutter.maps, cutter.details, job.details), "")
        << path;
}

TEST(JobFixtures, EachFileGivesWhatItsTableSays) {
    const fs::path folder = fs::path(KERFMATE_SHARED_DIR) / "fixtures" / "jobs";
    if (!fs::is_directory(folder)) {
        GTEST_SKIP() << "no fixtures folder at " << folder;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    ASSERT_FALSE(files.empty()) << folder;
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        const auto expected = ExpectedRefusals().find(name);
        if (expected == ExpectedRefusals().end()) {
            ADD_FAILURE() << name << ": a new fixture; say what it must give";
            continue;
        }
        const CommandRun run = RunCommand(SolveCommand, {file.string(), "-o", "-"});
        if (expected->second.empty()) {
            EXPECT_EQ(run.status, 0) << name << ": " << run.err;
            ExpectSoundResult(file.string());
        } else {
            EXPECT_EQ(run.status, 2) << name;
            EXPECT_NE(run.err.find(expected->second), std::string::npos) << name << ": " << run.err;
            EXPECT_EQ(run.out, "") << name;
        }
    }
}

}  // namespace
}  // namespace Kerfmate
