#pragma once

#include <QString>

#include "detailed_error.h"

namespace Kerfmate {

// A database failure. The message says in plain words what failed and what to
// do; the details hold the driver's text and the statement. file() names the
// database file concerned, when there is one.
class StorageError : public DetailedError {
public:
    enum class Kind {
        Failure,   // anything else
        ReadOnly,  // the data can be read but not written
        Busy,      // another program holds the database locked
        Damaged,   // the file is not a whole SQLite database
        InUse,     // another copy of the program works with this data folder
    };

    explicit StorageError(const QString& message, QString file = {}, const QString& details = {},
                          Kind kind = Kind::Failure)
        : DetailedError(message.toStdString(), details.toStdString()),
          file_(std::move(file)),
          kind_(kind) {}

    QString message() const { return QString::fromUtf8(what()); }
    QString detailText() const { return QString::fromStdString(details()); }
    const QString& file() const { return file_; }
    Kind kind() const { return kind_; }

private:
    QString file_;
    Kind kind_;
};

}  // namespace Kerfmate
