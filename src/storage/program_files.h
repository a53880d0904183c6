#pragma once

#include <QString>

namespace Kerfmate {

// Where the program finds the files it ships with: the report layouts with
// their descriptions and the user guide.
//
// In a build folder or a portable copy they lie beside the program. An
// installed program keeps them in share/kerfmate beside its bin folder
// (/usr/bin/kerfmate reads /usr/share/kerfmate).
struct ProgramFiles {
    // The folder of the program itself.
    QString program_folder;
    // The folder of the shipped files.
    QString shared_folder;
    // The shipped files are in share/kerfmate, not beside the program.
    bool installed = false;
};

// The shipped files of a program in program_folder: beside it when a report
// layout (*.fr3) is there; else in ../share/kerfmate when that folder
// exists; else beside it again, so that a message about a missing file
// names the program's folder.
ProgramFiles LocateProgramFiles(const QString& program_folder);

// LocateProgramFiles for the running program.
ProgramFiles RunningProgramFiles();

// The user's own data folder (~/.local/share/Kerfmate), where the data of an
// installed program lives.
QString UserDataFolder();

}  // namespace Kerfmate
