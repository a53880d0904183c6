#include "main_dm.h"

#include <QFileInfo>

#include "connection.h"
#include "database_files.h"
#include "schema.h"
#include "storage_error.h"
#include "stored_settings.h"

namespace Kerfmate {

namespace {

struct DatabaseFile {
    QString path;
    const QStringList& required;
    void (*create)(const QString&);
};

const Connection& Opened(const std::unique_ptr<Connection>& connection) {
    if (!connection) {
        throw StorageError(QStringLiteral("База данных не открыта."));
    }
    return *connection;
}

}  // namespace

TMainDM::TMainDM() = default;
TMainDM::~TMainDM() = default;

void TMainDM::Connect(const QString& folder) {
    const QString where = folder.isEmpty() ? DefaultDatabaseFolder() : folder;
    main_.reset();
    reporting_.reset();
    const DatabaseFile files[] = {
        {MainDatabasePath(where), MainSchemaObjects(), &CreateMainDatabase},
        {ReportingDatabasePath(where), ReportingSchemaObjects(), &CreateReportingDatabase},
    };
    // Existing files are checked before anything is created, so a foreign
    // file stops the start before the folder changes.
    for (const DatabaseFile& file : files) {
        if (QFileInfo::exists(file.path)) {
            CheckExistingDatabase(file.path, file.required);
        }
    }
    for (const DatabaseFile& file : files) {
        if (!QFileInfo::exists(file.path)) {
            file.create(file.path);
        }
    }
    auto main = std::make_unique<Connection>(files[0].path, Connection::Mode::ReadWrite);
    auto reporting = std::make_unique<Connection>(files[1].path, Connection::Mode::ReadWrite);
    main_ = std::move(main);
    reporting_ = std::move(reporting);
}

QSqlDatabase TMainDM::Main() const {
    return Opened(main_).db();
}
QSqlDatabase TMainDM::Reporting() const {
    return Opened(reporting_).db();
}
QString TMainDM::MainPath() const {
    return Opened(main_).path();
}
QString TMainDM::ReportingPath() const {
    return Opened(reporting_).path();
}

bool TMainDM::LoadSettings(Vardel::ViewOptions& view, Vardel::OptimOptions& optim,
                           Vardel::ColorOptions& colors) const {
    return Kerfmate::LoadSettings(Main(), view, optim, colors);
}

bool TMainDM::SaveSettings(const Vardel::ViewOptions& view, const Vardel::OptimOptions& optim,
                           const Vardel::ColorOptions& colors) const {
    return Kerfmate::SaveSettings(Main(), view, optim, colors);
}

}  // namespace Kerfmate
