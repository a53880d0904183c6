/*
 * Reads and writes fixed-size option records as BLOB columns of named rows in system_one. ToBytes
 * copies a record's ToBlob bytes into a QByteArray for binding. FromBytes passes the column bytes
 * to the record's FromBlob and turns its std::invalid_argument into a StorageError that names the
 * column, the byte count found and kBlobSize. The load functions decode before assigning, so a
 * failed decode leaves the caller's records as they were.
 */
#include "stored_settings.h"

#include <QByteArray>
#include <QSqlQuery>
#include <stdexcept>

#include "sql_exec.h"
#include "storage_error.h"

namespace Kerfmate {

namespace {

template <typename Record>
QByteArray ToBytes(const Record& record) {
    const typename Record::Blob blob = record.ToBlob();
    return QByteArray(reinterpret_cast<const char*>(blob.data()),
                      static_cast<qsizetype>(blob.size()));
}

template <typename Record>
Record FromBytes(const QByteArray& bytes, const char* column) {
    try {
        return Record::FromBlob(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                static_cast<std::size_t>(bytes.size()));
    } catch (const std::invalid_argument&) {
        // The message carries the column name, the actual size and the expected size; the file and
        // details of the StorageError stay empty.
        throw StorageError(
            QStringLiteral("Сохраненные настройки повреждены: в поле %1 %2 байт вместо %3.")
                .arg(QString::fromLatin1(column))
                .arg(bytes.size())
                .arg(Record::kBlobSize));
    }
}

}  // namespace

bool LoadSettings(const QSqlDatabase& db, Vardel::ViewOptions& view, Vardel::OptimOptions& optim,
                  Vardel::ColorOptions& colors) {
    QSqlQuery row = RunSql(db,
                           "SELECT use_stored_options, view_options, optim_options, color_options "
                           "FROM system_one WHERE name = ? ORDER BY rowid LIMIT 1",
                           {QString::fromLatin1(kSettingsRowName)});
    // A missing row and a use_stored_options that is 0 or NULL (a null QVariant gives false) both
    // return false without touching the outputs.
    if (!row.next() || !row.value(0).toBool()) {
        return false;
    }
    // All three are decoded into locals first and assigned only after the last decode succeeds, so
    // a throw on color_options still leaves view and optim unchanged.
    const auto stored_view =
        FromBytes<Vardel::ViewOptions>(row.value(1).toByteArray(), "view_options");
    const auto stored_optim =
        FromBytes<Vardel::OptimOptions>(row.value(2).toByteArray(), "optim_options");
    const auto stored_colors =
        FromBytes<Vardel::ColorOptions>(row.value(3).toByteArray(), "color_options");
    view = stored_view;
    optim = stored_optim;
    colors = stored_colors;
    return true;
}

bool SaveSettings(const QSqlDatabase& db, const Vardel::ViewOptions& view,
                  const Vardel::OptimOptions& optim, const Vardel::ColorOptions& colors) {
    QSqlQuery update = RunSql(
        db,
        "UPDATE system_one SET view_options = ?, optim_options = ?, "
        "color_options = ?, use_stored_options = 1 WHERE name = ?",
        {ToBytes(view), ToBytes(optim), ToBytes(colors), QString::fromLatin1(kSettingsRowName)});
    // No row with the name means zero affected rows and false; several rows with that name would
    // all be overwritten.
    return update.numRowsAffected() > 0;
}

void InsertFirstStartSettings(const QSqlDatabase& db) {
    RunSql(db,
           "INSERT INTO system_one (name, use_stored_options, view_options, optim_options, "
           "color_options) VALUES (?, 1, ?, ?, ?)",
           {QString::fromLatin1(kSettingsRowName), ToBytes(Vardel::ViewOptions{}),
            ToBytes(Vardel::FirstStartOptimOptions()), ToBytes(Vardel::ColorOptions{})});
}

bool LoadSolverSettings(const QSqlDatabase& db, Vardel::SolverSettings& settings) {
    QSqlQuery row =
        RunSql(db, "SELECT optim_options FROM system_one WHERE name = ? ORDER BY rowid LIMIT 1",
               {QString::fromLatin1(kSolverSettingsRowName)});
    if (!row.next()) {
        return false;
    }
    settings = FromBytes<Vardel::SolverSettings>(row.value(0).toByteArray(), "optim_options");
    return true;
}

void SaveSolverSettings(const QSqlDatabase& db, const Vardel::SolverSettings& settings) {
    const QString name = QString::fromLatin1(kSolverSettingsRowName);
    QSqlQuery update = RunSql(db, "UPDATE system_one SET optim_options = ? WHERE name = ?",
                              {ToBytes(settings), name});
    // Update first, insert on a miss: zero affected rows means the row is absent, so one is
    // inserted with use_stored_options 1 and no view or colour records.
    if (update.numRowsAffected() == 0) {
        RunSql(db,
               "INSERT INTO system_one (name, use_stored_options, optim_options) VALUES (?, 1, ?)",
               {name, ToBytes(settings)});
    }
}

}  // namespace Kerfmate
