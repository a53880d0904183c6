/*
 * Tests the render command, which draws one cutting map of a job file into a PNG or BMP image. The
 * first test gives argument sets that each must be refused with status 2, a message naming the
 * problem and nothing on standard output. The second renders map 1 of the sample job three ways:
 * plain at a set size, filled through a view-options file, and with --mono. It counts non-gray
 * pixels to tell the three apart, then asks for a map past the last one.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <fstream>

#include <sstream>
#include <string>
#include <vector>

#include "command_run.h"
#include "render_command.h"

namespace Kerfmate {
namespace {

CommandRun Render(const std::vector<std::string>& args) {
    return RunCommand(RenderCommand, args);
}

TEST(RenderCommand, UnusableArgumentsExitTwoNamingTheProblem) {
    // Path of the sample job, set by the build.
    const std::string job = KERFMATE_SAMPLE_JOB;
    const std::string png = ::testing::TempDir() + "map.png";
    // Each case breaks one thing, and the message must name that thing.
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
        {{job, "--map", "0", "--view-options",
          ::testing::TempDir() + "kerfmate_no_such_view_options.json", "-o", png},
         "cannot read"},
    };
    for (const auto& c : cases) {
        const CommandRun run = Render(c.args);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Refusals must print nothing to standard output.
        EXPECT_EQ(run.out, "");
    }
}

// Pixels that are neither gray nor the pure blue of the sheet hatch.
int ColouredPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Equal channels cover white, black and every gray, so background and outlines are not
            // counted.
            const bool gray = c.red() == c.green() && c.green() == c.blue();
            const bool blue = c.red() == 0 && c.green() == 0 && c.blue() == 255;
            // A bool adds 0 or 1.
            count += !gray && !blue;
        }
    }
    return count;
}

TEST(RenderCommand, DrawsTheMapOfTheSolvedJob) {
    const std::string job = KERFMATE_SAMPLE_JOB;
    // The directory and its files are removed when dir goes out of scope.
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto in_dir = [&](const char* name) {
        return dir.filePath(QString::fromLatin1(name)).toStdString();
    };
    const std::string look = in_dir("fill.json");
    std::ofstream(look) << R"({"view_options": {"coloring": 2, "show_names": true}})";

    const std::string plain = in_dir("plain.png");
    CommandRun run = Render({job, "--map", "1", "--width", "300", "--height", "200", "-o", plain});
    ASSERT_EQ(run.status, 0) << run.err;
    // rfind from position 0 returns 0 only when the output starts with "map 1 of ".
    EXPECT_EQ(run.out.rfind("map 1 of ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("Материал: [2800x2070]"), std::string::npos) << run.out;
    const QImage plain_image(QString::fromStdString(plain));
    EXPECT_EQ(plain_image.size(), QSize(300, 200));

    const std::string filled = in_dir("filled.bmp");
    run = Render({job, "--map", "1", "--view-options", look, "-o", filled});
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage filled_image(QString::fromStdString(filled));
    // With no --width or --height the image is 1200 × 800.
    EXPECT_EQ(filled_image.size(), QSize(1200, 800)) << "the default size";
    // More than half of the 960000 pixels must be coloured, so the details are filled and not just
    // outlined.
    EXPECT_GT(ColouredPixels(filled_image), 1200 * 800 / 2) << "details filled with colour";

    const std::string mono = in_dir("mono.png");
    run = Render({job, "--map", "1", "--view-options", look, "--mono", "-o", mono});
    ASSERT_EQ(run.status, 0) << run.err;
    // --mono must win over a view-options file that asks for colour.
    EXPECT_EQ(ColouredPixels(QImage(QString::fromStdString(mono))), 0)
        << "monochrome whatever the view options say";

    run = Render({job, "--map", "9", "-o", plain});
    EXPECT_EQ(run.status, 2);
    // The job has 4 maps, so map 9 is refused and the message gives the count.
    EXPECT_NE(run.err.find("there is no map 9; the job has 4 maps"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace Kerfmate
