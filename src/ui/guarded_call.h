#pragma once

#include <QWidget>
#include <exception>

#include "detailed_error.h"
#include "user_dialogs.h"

namespace Kerfmate {

// Runs a window operation; an exception it throws (a database error, a
// refusal) is shown to the user as a failure instead of leaving the event
// loop, with the error's details (a driver's text, a statement) kept for the
// "Подробнее" section. Returns false when the operation threw.
template <typename Fn>
bool RunGuarded(UserDialogs& dialogs, QWidget* parent, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const DetailedError& e) {
        dialogs.Failure(parent, Caption::kError, QString::fromUtf8(e.what()),
                        QString::fromStdString(e.details()));
    } catch (const std::exception& e) {
        dialogs.Failure(parent, Caption::kError, QString::fromUtf8(e.what()), QString());
    }
    return false;
}

}  // namespace Kerfmate
