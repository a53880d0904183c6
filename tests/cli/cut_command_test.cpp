/*
 * Drives the cut command end to end against fresh database folders and checks the JSON it writes.
 * A successful run is checked for totals, complete cutting and sound geometry through
 * ExpectSoundMaps, and each written job file is solved again with the solve command to see that it
 * gives the same result. Other tests check how the stored solver settings and the command-line
 * flags choose the solver, and that bad arguments, a folder without databases or an unknown
 * material exit with status 2 and the expected text on err. RunCommand captures the status and
 * both streams, so every check reads strings.
 */
#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "command_run.h"
#include "cut_command.h"
#include "database_folder.h"
#include "solve_command.h"

namespace Kerfmate {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// Reads the whole file in binary mode so the bytes reach json::parse unchanged.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every part lies inside its sheet and no two parts of a map overlap.
void ExpectSoundMaps(const json& result, const std::string& where) {
    // Each map pairs a sheet size with the parts placed on it, so bounds are checked per map.
    for (const json& map : result["maps"]) {
        const int w = map["sheet"]["width"];
        const int h = map["sheet"]["height"];
        const json& parts = map["details"];
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const json& a = parts[i];
            EXPECT_GE(a["x"].get<int>(), 0) << where;
            EXPECT_GE(a["y"].get<int>(), 0) << where;
            // Right and bottom edges may equal the sheet size: a part at x 2080 with width 720
            // just fits a 2800-wide sheet.
            EXPECT_LE(a["x"].get<int>() + a["width"].get<int>(), w) << where;
            EXPECT_LE(a["y"].get<int>() + a["height"].get<int>(), h) << where;
            // j starts after i, so each pair is checked once.
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                const json& b = parts[j];
                // Two rectangles are apart when one lies wholly left of, right of, above or below
                // the other; touching edges count as apart, so a at x 0 width 100 and b at x 100
                // share an edge without overlapping.
                const bool apart = a["x"].get<int>() + a["width"].get<int>() <= b["x"] ||
                                   b["x"].get<int>() + b["width"].get<int>() <= a["x"] ||
                                   a["y"].get<int>() + a["height"].get<int>() <= b["y"] ||
                                   b["y"].get<int>() + b["height"].get<int>() <= a["y"];
                EXPECT_TRUE(apart) << where << ": parts " << i << " and " << j << " overlap";
            }
        }
    }
}

// The sample order of a new database cuts completely on the demonstration
// stock, one job per material, and every job file written on the way solves
// to the same result as the run gave.
TEST(CutCommand, TheSampleOrderCutsAndEveryJobFileSolvesTheSame) {
    const fs::path folder = FreshDatabases("cut_sample");
    const fs::path jobs_dir = folder / "jobs";
    const fs::path result_path = folder / "result.json";
    // -o sends the result to a file and --jobs-out writes each material's job as a numbered JSON
    // file, so both can be read back below.
    const CommandRun run =
        RunCommand(CutCommand, {folder.string(), "--order", SampleOrderId(folder), "--jobs-out",
                                jobs_dir.string(), "-o", result_path.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // A clean run writes nothing to err.
    EXPECT_EQ(run.err, "");

    const json document = json::parse(ReadFile(result_path));
    const json& jobs = document["jobs"];
    ASSERT_EQ(jobs.size(), 3u);  // the three demonstration materials
    // The run's cut statistics are the sums of its jobs'.
    long long cuts = 0;
    long long sheets = 0;
    for (const json& job : jobs) {
        cuts += job["cut_statistics"]["cuts"].get<long long>();
        sheets += job["cut_statistics"]["sheets"].get<long long>();
    }
    EXPECT_GT(cuts, 0);
    // The document totals must equal the sums over the jobs.
    EXPECT_EQ(document["cut_statistics"]["cuts"], cuts);
    EXPECT_EQ(document["cut_statistics"]["sheets"], sheets);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const std::string where = "job " + std::to_string(i);
        EXPECT_TRUE(jobs[i]["solved"].get<bool>()) << where;
        EXPECT_FALSE(jobs[i]["virtual_cut"].get<bool>()) << where;
        EXPECT_EQ(jobs[i]["messages"].size(), 0u) << where;
        for (const json& detail : jobs[i]["details"]) {
            // A cnt of 0 left on a detail means all its pieces were placed.
            EXPECT_EQ(detail["cnt"], 0) << where << ": a detail was left uncut";
        }
        ExpectSoundMaps(jobs[i], where);

        // Job files are named by their index in the result: 0.json, 1.json and so on.
        const fs::path job_file = jobs_dir / (std::to_string(i) + ".json");
        const CommandRun solved = RunCommand(SolveCommand, {job_file.string()});
        ASSERT_EQ(solved.status, 0) << solved.err;
        // Solving the job file alone must reproduce the job entry exactly, so the file has to
        // carry everything the run used.
        EXPECT_EQ(json::parse(solved.out), jobs[i]) << where;
    }
}

// The stored solver settings choose the solvers of every job ("Сравнить"
// takes the better result, as nobody is asked), and the command line goes
// over them; the job files written carry the choice.
TEST(CutCommand, TheSolverComesFromTheSettingsOrTheCommandLine) {
    const fs::path folder = FreshDatabases("cut_solver");
    const std::string sample = SampleOrderId(folder);
    // "Сравнить" with 150 ms of search, as the options dialog stores it.
    Sql(folder, {QStringLiteral("INSERT INTO system_one (name, use_stored_options, optim_options) "
                                "VALUES ('kestrel_solver', 1, X'0200000096000000')")});
    // Each case gives extra flags and the solver and time limit the job files must carry; the
    // first case has no flags, so its expected best and 150 come from the stored settings row
    // alone.
    const struct {
        std::vector<std::string> extra;
        const char* solver;
        int time_limit_ms;
    } cases[] = {
        {{}, "best", 150},
        {{"--solver", "deep"}, "deep", 150},
        {{"--solver", "simple", "--time-limit", "300"}, "simple", 300},
    };
    for (const auto& c : cases) {
        // A separate jobs folder per case keeps one case from reading files left by another.
        const fs::path jobs_dir = folder / (std::string("jobs_") + c.solver);
        std::vector<std::string> args = {folder.string(), "--order", sample, "--jobs-out",
                                         jobs_dir.string()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const CommandRun run = RunCommand(CutCommand, args);
        ASSERT_EQ(run.status, 0) << run.err;
        // Without -o the result is read from out.
        const json jobs = json::parse(run.out)["jobs"];
        ASSERT_EQ(jobs.size(), 3u);
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            const json job_file = json::parse(ReadFile(jobs_dir / (std::to_string(i) + ".json")));
            EXPECT_EQ(job_file["solver"], c.solver);
            EXPECT_EQ(job_file["time_limit_ms"], c.time_limit_ms);
            // The result names the solver taken when the second one ran.
            const std::string taken = jobs[i].value("solver", "");
            if (std::string(c.solver) == "best") {
                // best may report either solver, whichever result it kept.
                EXPECT_TRUE(taken == "simple" || taken == "deep") << taken;
            } else if (std::string(c.solver) == "deep") {
                EXPECT_EQ(taken, "deep");
            } else {
                EXPECT_EQ(taken, "");
            }
            ExpectSoundMaps(jobs[i], c.solver);
        }
    }
}

TEST(CutCommand, UnusableArgumentsAndDataExitTwo) {
    const fs::path folder = FreshDatabases("cut_refusals");
    const std::string sample = SampleOrderId(folder);
    // A folder with no database files, emptied first so leftovers of an earlier run cannot count.
    const fs::path empty = fs::path(::testing::TempDir()) / "cut_no_databases";
    fs::remove_all(empty);
    fs::create_directories(empty);
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{folder.string()}, "no --order"},
        {{"--order", sample}, "no database folder"},
        {{folder.string(), "--order", "x"}, "--order must be a whole number"},
        {{folder.string(), "--order", sample, "--answer", "3"}, "--answer must be 0, 1 or 2"},
        {{folder.string(), "--order", sample, "--solver", "compare"},
         "--solver must be simple, deep or best"},
        {{folder.string(), "--order", sample, "--time-limit", "0"}, "--time-limit must be"},
        {{folder.string(), "--order", "99999"}, "no order 99999"},
        {{empty.string(), "--order", sample}, "Нет файла базы данных"},
    };
    for (const auto& c : cases) {
        const CommandRun run = RunCommand(CutCommand, c.args);
        // Every refusal exits with 2; find lets other text surround the expected message.
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Nothing was made in the folder without databases.
    EXPECT_TRUE(fs::is_empty(empty));
}

// A material the catalog does not know stops the run with the program's
// message and makes no job.
TEST(CutCommand, AMaterialMissingFromTheCatalogStopsTheRun) {
    const fs::path folder = FreshDatabases("cut_missing_material");
    const std::string sample = SampleOrderId(folder);
    // Points the detail with the smallest key at a material name the catalog does not hold.
    Sql(folder, {QStringLiteral("UPDATE details SET material = 'Фанера 10' WHERE detail_key = "
                                "(SELECT MIN(detail_key) FROM details)")});
    const fs::path jobs_dir = folder / "jobs";
    const CommandRun run = RunCommand(
        CutCommand, {folder.string(), "--order", sample, "--jobs-out", jobs_dir.string()});
    EXPECT_EQ(run.status, 2);
    // The message must match exactly, line breaks and trailing spaces included.
    EXPECT_EQ(run.err, "Материал \"Фанера 10\" в базе данных не обнаружен. \nПроцесс прерван. \n");
    // No job file may be written before the run stops.
    EXPECT_TRUE(fs::is_empty(jobs_dir));
}

}  // namespace
}  // namespace Kerfmate
