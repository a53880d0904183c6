#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace Kerfmate {

// What one command of the command-line tool returned and printed.
struct CommandRun {
    int status = 0;
    std::string out;
    std::string err;
};

// Runs a command function (args, out, err) -> status and keeps its output.
template <typename Command>
CommandRun RunCommand(Command command, const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    CommandRun run;
    run.status = command(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace Kerfmate
