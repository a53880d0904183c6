#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace Kerfmate::testing {

// The storage tests start their own program again as a second copy that
// opens the data in a folder, as the program does at start:
//   storage_tests --open-data-child FOLDER [STOP_AT_STEP] [--hold]
// It prints "ready" just before opening and "open" after. With STOP_AT_STEP
// it kills itself at that step of making a database (counting from 1); with
// --hold it keeps the data open until it is killed.
inline constexpr const char* kDataChildFlag = "--open-data-child";

// Runs the child when the arguments ask for it; returns its exit status, or
// -1 when this is not a child's command line.
int RunDataChildIfAsked(int argc, char** argv);

// Starts the child and waits until it printed `line` (true) or ended.
bool StartDataChild(QProcess& child, const QStringList& arguments, const QByteArray& line);

}  // namespace Kerfmate::testing
