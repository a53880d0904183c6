#include "init_db_command.h"

#include <QDir>
#include <QFileInfo>
#include <memory>
#include <ostream>

#include "core_application.h"
#include "database_files.h"
#include "storage_error.h"

namespace Kerfmate {

namespace {

bool EitherFileExists(const QString& folder) {
    return QFileInfo::exists(MainDatabasePath(folder)) ||
           QFileInfo::exists(ReportingDatabasePath(folder));
}

}  // namespace

int InitDbCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || args[0].empty()) {
        err << "kerfmate-cli: init-db: usage: kerfmate-cli init-db DIR\n";
        return 2;
    }
    const std::unique_ptr<QCoreApplication> app = EnsureCoreApplication();

    const QString folder = QString::fromStdString(args[0]);
    try {
        CreateDatabaseFiles(folder);
    } catch (const StorageError& e) {
        err << "kerfmate-cli: init-db: " << e.what() << "\n";
        return EitherFileExists(folder) ? 2 : 1;
    }
    out << QDir::toNativeSeparators(MainDatabasePath(folder)).toStdString() << "\n"
        << QDir::toNativeSeparators(ReportingDatabasePath(folder)).toStdString() << "\n";
    return 0;
}

}  // namespace Kerfmate
