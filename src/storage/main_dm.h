#pragma once

#include <QSqlDatabase>
#include <QString>
#include <memory>

#include "optim_options.h"
#include "view_options.h"

class QLockFile;

namespace Kerfmate {

class Connection;

// The data module: owns the connection to the main database (KerfbaseDB.db)
// and to the reporting database (Reporting.db), and while the data is open
// for work, the lock that tells other copies of the program that the data
// folder is in use. Every other database object is made on these connections
// for one operation and freed afterwards.
class TMainDM {
public:
    enum class Access {
        ReadWrite,  // for work: the folder is locked, missing files are made
        ReadOnly,   // for viewing: nothing in the folder is written
    };

    TMainDM();
    ~TMainDM();
    TMainDM(const TMainDM&) = delete;
    TMainDM& operator=(const TMainDM&) = delete;

    // Opens both databases in folder (DefaultDataLocation() when empty), the
    // main one first, after checking that each existing file is a whole
    // database with every table and column the program uses.
    //
    // For work: takes the folder's lock, removes what an interrupted creation
    // left, creates missing files as at first start. Throws StorageError of
    // kind InUse when another copy holds the lock, of kind ReadOnly when the
    // databases exist but cannot be written.
    //
    // For viewing: opens the files read-only; the work tables of the cutting
    // list and the reports are copied into temporary tables of the connection,
    // so the program can still view and cut while the files stay untouched.
    //
    // An existing file that is not one of our databases is left untouched and
    // StorageError names it. On failure no connection or lock stays.
    void Connect(const QString& folder = {}, Access access = Access::ReadWrite);
    // Closes the connections and releases the lock.
    void Close();

    bool IsConnected() const { return main_ != nullptr; }
    bool IsReadOnly() const { return read_only_; }
    // The folder of the open databases.
    const QString& Folder() const { return folder_; }
    // The last Connect made the main database.
    bool CreatedMainDatabase() const { return created_main_; }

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
    void OpenForWork(const QString& folder);
    void OpenForViewing(const QString& folder);

    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<Connection> main_;
    std::unique_ptr<Connection> reporting_;
    QString folder_;
    bool read_only_ = false;
    bool created_main_ = false;
};

}  // namespace Kerfmate
