#include "program_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Kerfmate {

ProgramFiles LocateProgramFiles(const QString& program_folder) {
    const QDir program(program_folder);
    if (!program.entryList({QStringLiteral("*.fr3")}, QDir::Files).isEmpty()) {
        return {program_folder, program_folder, false};
    }
    const QString shared = QDir::cleanPath(program.filePath(QStringLiteral("../share/kerfmate")));
    if (QFileInfo(shared).isDir()) {
        return {program_folder, shared, true};
    }
    return {program_folder, program_folder, false};
}

ProgramFiles RunningProgramFiles() {
    return LocateProgramFiles(QCoreApplication::applicationDirPath());
}

QString UserDataFolder() {
    // The data folder is named after the program alone, whatever organisation
    // the per-user settings are filed under, so it stays where earlier
    // versions made it.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Kerfmate"));
}

}  // namespace Kerfmate
