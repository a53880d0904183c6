#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Kerfmate {

// kerfmate-cli report DIR --order ORDER_ID --template NAME -o OUT.pdf
//                     [--answer 0|1|2] [--templates TEMPLATEDIR]
// Cuts the order as `cut` does and writes the report NAME (a name the reports
// page lists, e.g. "Карты раскроя - Подробно") as a PDF file, through the
// same data and templates as the program. The template file NAME.fr3 is
// looked up in TEMPLATEDIR (default: the folder of kerfmate-cli); without it
// the report's built-in layout is used. Returns 0 when written, 1 when the
// file could not be written, 2 for an unusable argument, database, order or
// template, or a report with nothing to print.
//
// kerfmate-cli report DIR --template "Отчет по состоянию склада" -o OUT.pdf
// Writes the warehouse's stock state report of every material, with the free
// remainders, from the databases as they are; no order is cut.
int ReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Kerfmate
