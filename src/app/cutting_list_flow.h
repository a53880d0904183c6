#pragma once

#include "workspace.h"

namespace Kerfmate {

// The cutting work of the main window: entering the cutting-list and maps
// pages, the run "В раскрой", and the settings dialogs that change how maps
// are cut and drawn.
class CuttingListFlow {
public:
    CuttingListFlow(Workspace& ws, Navigator& nav) : ws_(ws), nav_(nav) {}

    // Entering the cutting-list page: an entry edit that just ended gives the
    // page its order back, and the open order heads an empty list.
    void EnterCuttingPage();
    // Entering the maps page: when the maps no longer match the list or the
    // order, offers to recalculate them.
    void EnterMapsPage();
    // "В раскрой": the open order saved, then every material cut.
    void RunCutting();
    void OptimOptionsClick();
    void ViewOptionsClick();

private:
    void SaveSettings();

    Workspace& ws_;
    Navigator& nav_;
};

}  // namespace Kerfmate
