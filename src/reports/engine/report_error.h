#pragma once

#include <QString>
#include <stdexcept>

namespace Kerfmate {

// A report that cannot be made: a malformed template, an expression that
// names an unknown dataset, field or variable, a file that cannot be
// written. The text is the message shown to the user (UTF-8).
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromUtf8(what()); }
};

}  // namespace Kerfmate
