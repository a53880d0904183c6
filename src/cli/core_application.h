#pragma once

#include <QCoreApplication>
#include <memory>

namespace Kerfmate {

// Qt SQL loads its database driver through the application object: the
// commands that open databases make one when there is none yet (the tests
// call the commands inside their own). Keep the result alive while working.
std::unique_ptr<QCoreApplication> EnsureCoreApplication();

}  // namespace Kerfmate
