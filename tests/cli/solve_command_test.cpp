/*
 * Runs the solve command end to end through RunCommand, passing argument lists as a command line
 * would and checking exit status, standard output and standard error. Small helpers write job text
 * into the test temporary folder and read result files back as raw bytes, so output can be
 * compared byte for byte. The tests cover repeatable output of the sample job, the -o and
 * --summary options, the answer to a lack of stock, the choice of solver and the order of result
 * keys, and exit status 2 with a named problem for unusable input.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "command_run.h"
#include "cutting_job_file.h"
#include "solve_command.h"

namespace Kerfmate {
namespace {

CommandRun Solve(const std::vector<std::string>& args) {
    return RunCommand(SolveCommand, args);
}

// The path is TempDir joined to the name with no separator added, as TempDir's result ends in one.
// The stream is a temporary, so it is closed and flushed before the path is returned, and binary
// mode keeps the bytes exactly as given.
std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Reads the whole file in binary mode; a file that cannot be opened gives an empty string rather
// than a failure.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(SolveCommand, TheSampleJobGivesTheSameBytesEveryRun) {
    const CommandRun first = Solve({KERFMATE_SAMPLE_JOB});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    // The second run writes to a file instead, so standard output must stay empty and the file
    // must hold exactly the bytes the first run printed.
    const std::string out_path = ::testing::TempDir() + "sample_result.json";
    const CommandRun second = Solve({KERFMATE_SAMPLE_JOB, "-o", out_path});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, "");
    EXPECT_EQ(ReadFile(out_path), first.out);

    const auto result = nlohmann::json::parse(first.out);
    EXPECT_EQ(result["solved"], true);
    EXPECT_GT(result["sheets_used"].get<int>(), 0);
    EXPECT_EQ(result["summary"][1], "Материал: ДСП 16 Бук");

    // --summary prints only the summary array, one element per line, each ending in a newline, so
    // the expected text is rebuilt from the first run's JSON.
    const CommandRun summary = Solve({KERFMATE_SAMPLE_JOB, "--summary"});
    ASSERT_EQ(summary.status, 0) << summary.err;
    std::string expected;
    for (const auto& line : result["summary"]) {
        expected += line.get<std::string>() + "\n";
    }
    EXPECT_EQ(summary.out, expected);
}

// One stock sheet for three parts that need a sheet each: the material-lack
// question is answered from the job.
TEST(SolveCommand, TheStockDecisionAnswersTheMaterialLackQuestion) {
    // Builds the same job with only stock_decision changed. A 600 by 600 part fits once on a 1000
    // by 1000 sheet either way round, since two need 1200, so three parts need three sheets
    // against the one in stock.
    const auto job = [](int decision) {
        return R"({"material": {"material_id": 1, "name": "ДВП", "width": 1000, "height": 1000},
                   "sheets": [{"width": 1000, "height": 1000, "cnt": 1}],
                   "details": [{"detail_id": 1, "name": "Щит", "width": 600, "height": 600,
                                "cnt": 3, "is_rotatable": true}],
                   "stock_decision": )" +
               std::to_string(decision) + "}";
    };
    // Traced through the job above: decision 0 cuts one part and leaves cnt 2, decision 1 cuts all
    // three on three sheets, and decision 2 leaves all 3.
    const struct {
        int decision;
        bool solved;
        bool virtual_cut;
        int sheets_used;
        int pieces_left;
    } cases[] = {
        {0, true, false, 1, 2},   // cut what the stock allows
        {1, true, true, 3, 0},    // cut everything on sheets not in stock
        {2, false, false, 0, 3},  // cancel: no maps, the details as they were
    };
    for (const auto& c : cases) {
        const CommandRun run =
            Solve({WriteFile("lack" + std::to_string(c.decision) + ".json", job(c.decision))});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto result = nlohmann::json::parse(run.out);
        EXPECT_EQ(result["solved"], c.solved) << c.decision;
        EXPECT_EQ(result["virtual_cut"], c.virtual_cut) << c.decision;
        EXPECT_EQ(result["sheets_used"], c.sheets_used) << c.decision;
        EXPECT_EQ(result["details"][0]["cnt"], c.pieces_left) << c.decision;
    }
}

// The sample job with a choice of solvers and a search of a fixed number of
// steps.
std::string SampleWithSolver(const std::string& solver) {
    // A fixed iteration_limit fixes the number of search steps, so runs of the same job repeat
    // exactly; the solver in the file name keeps the jobs apart.
    auto job = nlohmann::json::parse(ReadFile(KERFMATE_SAMPLE_JOB));
    job["solver"] = solver;
    job["iteration_limit"] = 300;
    return WriteFile("sample_" + solver + ".json", job.dump());
}

TEST(SolveCommand, TheJobChoosesTheSolverAndTheResultNamesTheOneTaken) {
    const CommandRun simple = Solve({KERFMATE_SAMPLE_JOB});
    ASSERT_EQ(simple.status, 0) << simple.err;
    // A job that names no solver gets a result with no solver key.
    EXPECT_FALSE(nlohmann::json::parse(simple.out).contains("solver"));

    const std::string deep_job = SampleWithSolver("deep");
    const CommandRun deep = Solve({deep_job});
    ASSERT_EQ(deep.status, 0) << deep.err;
    const auto result = nlohmann::json::parse(deep.out);
    EXPECT_EQ(result["solver"], "deep");
    EXPECT_EQ(result["solved"], true);
    EXPECT_EQ(Solve({deep_job}).out, deep.out) << "an iteration limit repeats exactly";

    const auto best = nlohmann::json::parse(Solve({SampleWithSolver("best")}).out);
    ASSERT_TRUE(best.contains("solver"));
    // The best choice may not use more sheets than either the default solve or the deep one.
    EXPECT_LE(best["sheets_used"], nlohmann::json::parse(simple.out)["sheets_used"]);
    EXPECT_LE(best["sheets_used"], result["sheets_used"]);
    const std::string keys[] = {"solved", "solver", "virtual_cut", "sheets_used"};
    // ordered_json keeps keys in the order printed, so the first four keys are checked in
    // sequence.
    const auto in_order = nlohmann::ordered_json::parse(deep.out);
    auto key = in_order.begin();
    for (const std::string& expected : keys) {
        EXPECT_EQ(key.key(), expected) << "the solver follows solved";
        ++key;
    }
}

TEST(SolveCommand, UnusableInputExitsTwoNamingTheProblem) {
    const std::string bad_field =
        WriteFile("bad_field.json", R"({"details": [{"width": 720, "height": 560, "cnt": -1}]})");
    const std::string missing = ::testing::TempDir() + "no_such_job.json";
    // White space after the value would be fine, but not this much of it.
    const std::string huge = WriteFile("huge.json", "{}");
    // resize_file pads the file with zero bytes up to one byte past kMaxJobFileBytes, so it is
    // refused for its size alone.
    std::filesystem::resize_file(huge, kMaxJobFileBytes + 1);
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{bad_field}, bad_field + ": details[0].cnt: must be 0 or more"},
        {{missing}, "cannot read " + missing},
        {{WriteFile("bad_json.json", "{\"material\": }")}, "malformed JSON"},
        {{::testing::TempDir()}, "it is a folder"},
        {{huge}, "cannot read " + huge + ": larger than 64 MB"},
        {{}, "no job file"},
        {{bad_field, "-o"}, "-o needs a file name"},
        {{bad_field, "--fast"}, "unknown option --fast"},
        {{bad_field, bad_field}, "more than one job file"},
    };
    // Each case must exit with 2, with its message found somewhere in err and nothing on standard
    // output; the bad field message carries the file path and the field's path, details[0].cnt.
    for (const auto& c : cases) {
        const CommandRun run = Solve(c.args);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace Kerfmate
