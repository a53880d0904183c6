#pragma once

#include <QWidget>
#include <exception>

#include "user_dialogs.h"

namespace Kerfmate {

// Runs a window operation; an exception it throws (a database error, a
// refusal) is shown to the user in an error box instead of leaving the
// event loop. Returns false when the operation threw.
template <typename Fn>
bool RunGuarded(UserDialogs& dialogs, QWidget* parent, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        dialogs.Message(parent, Caption::kError, QString::fromUtf8(e.what()));
    }
    return false;
}

}  // namespace Kerfmate
