#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Kerfmate {

// kerfmate-cli cut DIR --order ORDER_ID [--answer 0|1|2] [--jobs-out JOBDIR]
//                  [-o RESULT.json]
// Runs the program's cutting run on the databases in DIR with the stored
// settings, with that order as the only entry of the cutting list. --answer
// answers the material-lack question (default 0). --jobs-out writes each
// material's job as a job file JOBDIR/<position>.json just before it is
// solved; -o writes {"jobs": [...]} with one result per job ("-", the
// default, is standard output). Returns 0 when the run completed, 1 when a
// result could not be written, 2 for an unusable argument, a missing order
// or database, or a material missing from the catalog.
int CutCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Kerfmate
