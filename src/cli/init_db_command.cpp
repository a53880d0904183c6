#include "init_db_command.h"

#include <QDir>
#include <QFileInfo>
#include <memory>
#include <ostream>

#include "core_application.h"
#include "database_files.h"
#include "storage_error.h"

namespace Kerfmate {

int InitDbCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || args[0].empty()) {
        err << "kerfmate-cli: init-db: usage: kerfmate-cli init-db DIR\n";
        return 2;
    }
    const std::unique_ptr<QCoreApplication> app = EnsureCoreApplication();

    const QString folder = QString::fromStdString(args[0]);
    const QString paths[] = {MainDatabasePath(folder), ReportingDatabasePath(folder)};
    const bool existed[] = {QFileInfo::exists(paths[0]), QFileInfo::exists(paths[1])};
    try {
        CreateDatabaseFiles(folder);
    } catch (const StorageError& e) {
        err << "kerfmate-cli: init-db: " << e.what() << "\n";
        // A file that was there and is refused (or both there) is the
        // caller's to deal with; anything else failed while making a file.
        const bool refused = (existed[0] && existed[1]) || (existed[0] && e.file() == paths[0]) ||
                             (existed[1] && e.file() == paths[1]);
        return refused ? 2 : 1;
    }
    for (const QString& path : paths) {
        out << QDir::toNativeSeparators(path).toStdString() << "\n";
    }
    return 0;
}

}  // namespace Kerfmate
