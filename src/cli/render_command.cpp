/*
 * Implements `render`: it parses the arguments, reads the job file and optionally replaces its
 * look with a view-options file. It then solves the job and draws the chosen map into an image of
 * the requested size, saved as PNG or BMP. Bad arguments, unreadable files and a map number past
 * the last map give exit status 2; a failed save gives 1.
 */
#include "render_command.h"

#include <QString>
#include <iostream>

#include "command_args.h"
#include "cutter.h"
#include "cutting_job_file.h"
#include "image_export.h"
#include "offscreen_gui.h"
#include "qt_canvas.h"
#include "view_options_json.h"

namespace Kerfmate {

namespace {

constexpr const char* kUsage =
    "usage: kerfmate-cli render JOB.json --map N [--width W --height H] [--mono]\n"
    "                           [--view-options FILE] -o MAP.png|MAP.bmp\n";

// Images larger than this on a side are refused rather than allocated.
constexpr int kMaxSide = 10000;

// map -1 marks "not given" and is refused after parsing. The image size defaults to 1200 by 800.
struct RenderArgs {
    std::string job;
    std::string output;
    std::string view_options;
    int map = -1;
    int width = 1200;
    int height = 800;
    bool mono = false;
    bool help = false;
};

// Both bounds are inclusive, and `out` stays unchanged when the text is not a whole number in
// range.
bool ParseNumber(const std::string& text, int low, int high, int& out) {
    int value = 0;
    if (!ParseWholeNumber(text, value) || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

// Returns false on arguments that do not make a command.
bool ParseArgs(const std::vector<std::string>& args, RenderArgs& parsed, std::ostream& err) {
    bool have_job = false;
    const auto fail = [&](const std::string& problem) {
        err << "kerfmate-cli render: " << problem << "\n";
        return false;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Checked before any branch reads args[++i], so a value option given last fails with
        // "needs a value" instead of reading past the end.
        const bool takes_value =
            a == "-o" || a == "--map" || a == "--width" || a == "--height" || a == "--view-options";
        if (takes_value && i + 1 == args.size()) {
            return fail(a + " needs a value");
        }
        // Help does not stop parsing; an unknown option after it still fails.
        if (a == "-h" || a == "--help") {
            parsed.help = true;
        } else if (a == "--mono") {
            parsed.mono = true;
        } else if (a == "-o") {
            parsed.output = args[++i];
        } else if (a == "--view-options") {
            parsed.view_options = args[++i];
        } else if (a == "--map") {
            if (!ParseNumber(args[++i], 0, INT32_MAX, parsed.map)) {
                return fail("--map needs a map number from 0");
            }
        } else if (a == "--width" || a == "--height") {
            if (!ParseNumber(args[++i], 1, kMaxSide,
                             a == "--width" ? parsed.width : parsed.height)) {
                return fail(a + " needs a number of pixels from 1 to " + std::to_string(kMaxSide));
            }
        } else if (a.size() > 1 && a[0] == '-') {
            return fail("unknown option " + a);
        } else if (have_job) {
            return fail("more than one job file");
        } else {
            parsed.job = a;
            have_job = true;
        }
    }
    // With help, the checks for a job, map and output are skipped.
    if (parsed.help) {
        return true;
    }
    if (!have_job) {
        return fail("no job file");
    }
    if (parsed.map < 0) {
        return fail("no map number (--map N)");
    }
    if (parsed.output.empty()) {
        return fail("no image file (-o MAP.png)");
    }
    // Only an extension ImageFormatForPath recognises is accepted, so a bad name is refused before
    // any solving.
    if (!ImageFormatForPath(QString::fromStdString(parsed.output))) {
        return fail("the image file name must end in .png or .bmp: " + parsed.output);
    }
    return true;
}

}  // namespace

int RenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    RenderArgs parsed;
    if (!ParseArgs(args, parsed, err)) {
        err << kUsage;
        return 2;
    }
    if (parsed.help) {
        out << kUsage;
        return 0;
    }

    CuttingJob job;
    MapLook look;
    try {
        job = ReadCuttingJob(parsed.job);
        look = MapLook{job.view_options, job.color_options, job.color_mode};
        if (!parsed.view_options.empty()) {
            ReadMapLook(parsed.view_options, look);
        }
    } catch (const std::runtime_error& e) {  // JobFileError, ViewOptionsFileError
        err << "kerfmate-cli: " << e.what() << "\n";
        return 2;
    }
    job.view_options = look.view;
    job.color_options = look.colors;
    // --mono forces colour mode 1 whatever the job or view-options file says.
    job.color_mode = parsed.mono ? 1 : look.color_mode;

    // Material-lack questions are answered with the job's stock_decision.
    JobDialogs dialogs(job.stock_decision);
    Vardel::TKZCutter cutter;
    SolveJob(job, cutter, dialogs);
    // Map numbers start at 0, so a job with 3 maps accepts --map 0 to 2, and --map 3 is refused
    // here.
    if (parsed.map >= cutter.MapCount()) {
        err << "kerfmate-cli render: there is no map " << parsed.map << "; the job has "
            << cutter.MapCount() << " map" << (cutter.MapCount() == 1 ? "" : "s") << "\n";
        return 2;
    }

    // Kept alive to the end of the function, covering both drawing and saving.
    const OffscreenGui gui;
    cutter.SetDrawRect(0, 0, parsed.width, parsed.height, -1);
    ImageCanvas canvas(parsed.width, parsed.height);
    cutter.DrawMap(parsed.map, canvas);
    try {
        SaveImage(canvas.TakeImage(), QString::fromStdString(parsed.output));
    } catch (const std::exception& e) {
        err << "kerfmate-cli: " << e.what() << "\n";
        return 1;
    }
    // Prints the drawn map's number, the map count and its title.
    out << "map " << parsed.map << " of " << cutter.MapCount() << ": "
        << cutter.MapTitle(parsed.map) << "\n";
    return 0;
}

}  // namespace Kerfmate
