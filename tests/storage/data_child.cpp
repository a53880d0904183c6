/*
 * Runs the second copy of the test program that the storage tests start, and starts it from the
 * parent. RunDataChildIfAsked reads a folder, a step number and --hold, and installs a hook that
 * kills the process at that step of making a database. It then opens the folder and prints its
 * progress. StartDataChild launches the same executable with the flag and reads its output until a
 * given line appears.
 */
#include "data_child.h"

#include <QCoreApplication>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "database_files.h"
#include "main_dm.h"

namespace Kerfmate::testing {

int RunDataChildIfAsked(int argc, char** argv) {
    // Needs the flag and a folder; a shorter command line is an ordinary test run.
    if (argc < 3 || std::strcmp(argv[1], kDataChildFlag) != 0) {
        return -1;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    int stop_at = 0;
    bool hold = false;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hold") == 0) {
            hold = true;
        } else {
            // Any argument other than --hold is read as the step. The default 0 never matches,
            // because the count starts at 1.
            stop_at = std::atoi(argv[i]);
        }
    }
    int steps = 0;
    SetCreationStepHook([&steps, stop_at] {
        if (++steps == stop_at) {
            std::raise(SIGKILL);
        }
    });
    // Flushing makes each line reach the parent's pipe at once rather than staying in the stdout
    // buffer.
    std::printf("ready\n");
    std::fflush(stdout);
    TMainDM dm;
    dm.Connect(folder);
    std::printf("open %d\n", steps);
    std::fflush(stdout);
    while (hold) {
        QThread::sleep(1);
    }
    return 0;
}

bool StartDataChild(QProcess& child, const QStringList& arguments, const QByteArray& line) {
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QString::fromLatin1(kDataChildFlag)} + arguments);
    if (!child.waitForStarted()) {
        return false;
    }
    QByteArray seen;
    // Output may arrive in pieces, so it is gathered until the line appears. Thirty seconds
    // without output, or the child's end, returns false.
    while (!seen.contains(line)) {
        if (!child.waitForReadyRead(30000)) {
            return false;
        }
        seen += child.readAllStandardOutput();
    }
    return true;
}

}  // namespace Kerfmate::testing
