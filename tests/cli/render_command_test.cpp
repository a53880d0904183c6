#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "render_command.h"

namespace Kerfmate {
namespace {

struct CommandRun {
    int status = 0;
    std::string out;
    std::string err;
};

CommandRun Render(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    CommandRun run;
    run.status = RenderCommand(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

TEST(RenderCommand, UnusableArgumentsExitTwoNamingTheProblem) {
    const std::string job = KERFMATE_SAMPLE_JOB;
    const std::string png = ::testing::TempDir() + "map.png";
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--map", "0", "-o", png}, "no job file"},
        {{job, "-o", png}, "no map number"},
        {{job, "--map", "0"}, "no image file"},
        {{job, "--map", "-1", "-o", png}, "--map needs a map number"},
        {{job, "--map", "x", "-o", png}, "--map needs a map number"},
        {{job, "--map", "0", "--width", "0", "-o", png}, "--width needs a number of pixels"},
        {{job, "--map", "0", "--height", "99999", "-o", png}, "--height needs a number"},
        {{job, "--map", "0", "-o", ::testing::TempDir() + "map.jpg"}, "must end in .png or .bmp"},
        {{job, "--map", "0", "-o"}, "-o needs a value"},
        {{job, "--map", "0", "--sepia", "-o", png}, "unknown option --sepia"},
        {{job, job, "--map", "0", "-o", png}, "more than one job file"},
        {{job, "--map", "0", "--view-options", ::testing::TempDir() + "none.json", "-o", png},
         "cannot read"},
    };
    for (const auto& c : cases) {
        const CommandRun run = Render(c.args);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace Kerfmate
