#pragma once

#include <QString>
#include <stdexcept>

namespace Kerfmate {

// A database failure. The text is the message shown to the user (UTF-8);
// file() names the database file concerned, when there is one.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const QString& message, QString file = {})
        : std::runtime_error(message.toStdString()), file_(std::move(file)) {}

    QString message() const { return QString::fromUtf8(what()); }
    const QString& file() const { return file_; }

private:
    QString file_;
};

}  // namespace Kerfmate
