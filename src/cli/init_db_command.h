#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Kerfmate {

// kerfmate-cli init-db DIR
// Makes the main and the reporting database in DIR (made when missing)
// exactly as the program does at its start: a folder holding one of them is
// completed with the other. Prints the paths of both.
// Returns the exit status: 0 made, 1 a file could not be made, 2 wrong
// arguments, both files already in DIR, or a file in DIR that is not a
// usable database (nothing is then made or changed).
int InitDbCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Kerfmate
