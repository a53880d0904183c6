/*
 * Writes a command's text to a named file or to `out`, checking the stream after flushing or
 * closing so that late write errors are reported.
 */
#include "text_output.h"

#include <fstream>
#include <ostream>

namespace Kerfmate {

bool WriteText(const std::string& text, const std::string& path, std::ostream& out,
               std::ostream& err) {
    if (path == "-") {
        out << text;
        out.flush();
        if (!out) {
            err << "kerfmate-cli: cannot write the result to standard output\n";
            return false;
        }
        return true;
    }
    // Binary mode keeps the newlines byte for byte, and trunc replaces any earlier content;
    // closing before the check makes flush errors count.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
        err << "kerfmate-cli: cannot write " << path << "\n";
        return false;
    }
    return true;
}

}  // namespace Kerfmate
