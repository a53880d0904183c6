/*
 * Creates an offscreen QGuiApplication only when no Qt application exists yet.
 */
#include "offscreen_gui.h"

namespace Kerfmate {

OffscreenGui::OffscreenGui() {
    if (QCoreApplication::instance() == nullptr) {
        // argc_ and argv_ are members because QGuiApplication keeps referring to them for as long
        // as it lives.
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
}

OffscreenGui::~OffscreenGui() = default;

}  // namespace Kerfmate
