#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Kerfmate {

// kerfmate-cli solve JOB.json [-o OUT.json] [--summary]
// Solves one cutting job file and writes the result file ("-" is standard
// input or output); --summary writes the summary lines instead. Returns the
// exit status: 0 solved, 1 the result could not be written, 2 unusable input
// or arguments.
int SolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Kerfmate
