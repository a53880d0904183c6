// kerfmate-cli: the program's work without the windows, one subcommand each.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cut_command.h"
#include "init_db_command.h"
#include "kerfmate_version.h"
#include "render_command.h"
#include "report_command.h"
#include "solve_command.h"

namespace {

// Printed to standard error when no command is given or the command is unknown, and to standard
// output for --help.
constexpr const char* kUsage =
    "usage: kerfmate-cli COMMAND ...\n"
    "commands:\n"
    "  solve JOB.json [-o OUT.json] [--summary]   solve a cutting job file\n"
    "  render JOB.json --map N -o MAP.png [...]   draw one map of a solved job\n"
    "  init-db DIR                                create the database files in DIR\n"
    "  cut DIR --order ID [...]                   cut a stored order as the program does\n"
    "  report DIR --order ID --template NAME -o OUT.pdf [...]\n"
    "                                             cut a stored order and print a report\n"
    "  report DIR --template \"Отчет по состоянию склада\" -o OUT.pdf\n"
    "                                             print the stock of every material\n"
    "  --help, --version                          print this help or the version\n";

}  // namespace

// Exit status 2 means no command or an unknown one, and 1 means an exception no subcommand caught.
// Otherwise the subcommand's own status is returned.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string command = argv[1];
    // Everything after the command name goes to the subcommand; argv[0] and argv[1] are left out.
    const std::vector<std::string> args(argv + 2, argv + argc);
    // Any std::exception escaping a subcommand is printed with the program prefix and ends with
    // status 1.
    try {
        if (command == "solve") {
            return Kerfmate::SolveCommand(args, std::cout, std::cerr);
        }
        if (command == "render") {
            return Kerfmate::RenderCommand(args, std::cout, std::cerr);
        }
        if (command == "cut") {
            return Kerfmate::CutCommand(args, std::cout, std::cerr);
        }
        if (command == "report") {
            return Kerfmate::ReportCommand(args, std::cout, std::cerr);
        }
        if (command == "init-db") {
            return Kerfmate::InitDbCommand(args, std::cout, std::cerr);
        }
        // Help and version are recognised only in the command position, not after a subcommand.
        if (command == "-h" || command == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (command == "-v" || command == "--version") {
            std::cout << "kerfmate-cli " << Kerfmate::kVersion << "\n";
            return 0;
        }
    } catch (const std::exception& e) {
        std::cerr << "kerfmate-cli: " << e.what() << "\n";
        return 1;
    }
    // Reached only when no branch returned, that is for an unrecognised command.
    std::cerr << "kerfmate-cli: unknown command " << command << "\n" << kUsage;
    return 2;
}
