#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Kerfmate {

// kerfmate-cli render JOB.json --map N [--width W --height H] [--mono]
//                    [--view-options FILE] -o MAP.png|MAP.bmp
// Solves the job as solve does and draws map N (0-based) into a W x H image
// (1200 x 800 unless given) with the default view and colour options, or
// those of the view options file; --mono draws in monochrome. Writes the
// map's title to `out`. Returns the exit status: 0 written, 1 the job could
// not be solved or the image not written, 2 unusable input or arguments.
int RenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Kerfmate
