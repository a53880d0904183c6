#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "solve_command.h"

namespace Kerfmate {
namespace {

struct CommandRun {
    int status = 0;
    std::string out;
    std::string err;
};

CommandRun Solve(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    CommandRun run;
    run.status = SolveCommand(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(SolveCommand, UnusableInputExitsTwoNamingTheProblem) {
    const std::string bad_field =
        WriteFile("bad_field.json", R"({"details": [{"width": 720, "height": 560, "cnt": -1}]})");
    const std::string missing = ::testing::TempDir() + "no_such_job.json";
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{bad_field}, bad_field + ": details[0].cnt: must be 0 or more"},
        {{missing}, "cannot read " + missing},
        {{WriteFile("bad_json.json", "{\"material\": }")}, "malformed JSON"},
        {{::testing::TempDir()}, "it is a folder"},
        {{}, "no job file"},
        {{bad_field, "-o"}, "-o needs a file name"},
        {{bad_field, "--fast"}, "unknown option --fast"},
        {{bad_field, bad_field}, "more than one job file"},
    };
    for (const auto& c : cases) {
        const CommandRun run = Solve(c.args);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace Kerfmate
