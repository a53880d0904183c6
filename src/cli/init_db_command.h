#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Kerfmate {

// kerfmate-cli init-db DIR
// Creates the main and the reporting database in DIR (made when missing)
// exactly as the program does at its first start. Returns the exit status:
// 0 created, 1 the files could not be made, 2 wrong arguments or a database
// file already in DIR (nothing is then created or changed).
int InitDbCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Kerfmate
