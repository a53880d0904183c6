#pragma once

#include <QGuiApplication>
#include <memory>

namespace Kerfmate {

// Fonts and text need a QGuiApplication. Outside the program's windows (the
// command-line tool) this makes one on the offscreen platform for as long as
// the object lives; when an application already exists it does nothing.
class OffscreenGui {
public:
    OffscreenGui();
    ~OffscreenGui();
    OffscreenGui(const OffscreenGui&) = delete;
    OffscreenGui& operator=(const OffscreenGui&) = delete;

private:
    int argc_ = 3;
    char name_[13] = "kerfmate-cli";
    char option_[10] = "-platform";
    char platform_[10] = "offscreen";
    char* argv_[4] = {name_, option_, platform_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

}  // namespace Kerfmate
