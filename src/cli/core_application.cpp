/*
 * Creates a QCoreApplication only when none exists; otherwise it returns null, so the caller owns
 * and destroys only one it made.
 */
#include "core_application.h"

namespace Kerfmate {

std::unique_ptr<QCoreApplication> EnsureCoreApplication() {
    // Static, because QCoreApplication keeps references to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "kerfmate-cli";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() != nullptr) {
        return nullptr;
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace Kerfmate
