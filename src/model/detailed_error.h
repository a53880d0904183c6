#pragma once

#include <stdexcept>
#include <string>

namespace Kerfmate {

// An error whose message is meant for the user and whose details (a driver's
// text, a statement) are kept apart, for a "more" section of the message box.
// Texts are UTF-8.
class DetailedError : public std::runtime_error {
public:
    DetailedError(const std::string& message, std::string details)
        : std::runtime_error(message), details_(std::move(details)) {}

    const std::string& details() const { return details_; }

private:
    std::string details_;
};

}  // namespace Kerfmate
