#pragma once

#include <QSqlDatabase>
#include <QString>
#include <memory>

#include "optim_options.h"
#include "view_options.h"

namespace Kerfmate {

class Connection;

// The data module: owns the connection to the main database (KerfbaseDB.db)
// and to the reporting database (Reporting.db). Every other database object
// is made on these connections for one operation and freed afterwards.
class TMainDM {
public:
    TMainDM();
    ~TMainDM();
    TMainDM(const TMainDM&) = delete;
    TMainDM& operator=(const TMainDM&) = delete;

    // Opens both databases in folder (DefaultDatabaseFolder() when empty),
    // the main one first. A missing file is created as at first start; an
    // existing file that is not one of our databases is left untouched and
    // StorageError names it. On failure no connection stays open.
    void Connect(const QString& folder = {});

    bool IsConnected() const { return main_ != nullptr; }

    // The connections; only valid while connected.
    QSqlDatabase Main() const;
    QSqlDatabase Reporting() const;
    QString MainPath() const;
    QString ReportingPath() const;

    // The stored settings (see stored_settings.h).
    bool LoadSettings(Vardel::ViewOptions& view, Vardel::OptimOptions& optim,
                      Vardel::ColorOptions& colors) const;
    bool SaveSettings(const Vardel::ViewOptions& view, const Vardel::OptimOptions& optim,
                      const Vardel::ColorOptions& colors) const;

private:
    std::unique_ptr<Connection> main_;
    std::unique_ptr<Connection> reporting_;
};

}  // namespace Kerfmate
