#pragma once

#include <QSqlDatabase>
#include <QString>
#include <cstdint>
#include <vector>

#include "cutter.h"
#include "cutting_list.h"
#include "optim_options.h"
#include "solver_settings.h"
#include "view_options.h"

class QWidget;

namespace Kerfmate {

class TCuttingListPage;
class TMainDM;
class TMapsPage;
class TOrderPage;
class TReportsPage;
class UserDialogs;

// What the main window is doing with the order page: nothing besides, or
// editing an entry of the cutting list on it (the tool panel then reaches the
// orders and the materials base only).
enum class EditingMode { kNone, kEntry };

// What the main window's flows work on together: the dialogs, the data, the
// pages, the cutting list with the jobs of its last run, and the settings.
struct Workspace {
    explicit Workspace(UserDialogs& dialogs_) : dialogs(dialogs_) {}
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    QSqlDatabase Main() const;
    // The jobs of the last run are discarded; the maps page shows none.
    void DiscardJobs();

    UserDialogs& dialogs;
    // The parent of the dialogs.
    QWidget* window = nullptr;
    TMainDM* dm = nullptr;
    TOrderPage* order_page = nullptr;
    TCuttingListPage* cutting_page = nullptr;
    TMapsPage* maps_page = nullptr;
    TReportsPage* reports_page = nullptr;

    Vardel::CuttingList cutting_list;
    // One job per material of the last run; the maps page shows them.
    std::vector<Vardel::TKZCutter> jobs;
    Vardel::ViewOptions view_options;
    Vardel::OptimOptions optim_options;
    Vardel::ColorOptions color_options;
    int32_t color_mode = 0;
    Vardel::SolverSettings solver_settings;
    EditingMode editing_mode = EditingMode::kNone;
    // Where the report templates are found.
    QString template_folder;
    // How long a run waits after resetting the stock decision (tests set 0).
    int run_pause_ms = 200;
};

// How a flow moves the main window between its pages.
class Navigator {
public:
    virtual ~Navigator() = default;
    // "Заказы": the order page shown and entered.
    virtual void ShowOrders() = 0;
    // "Раскрой": the cutting list shown and entered.
    virtual void ShowCutting() = 0;
    // Another page shown without entering it.
    virtual void ShowPageOnly(int page) = 0;
    virtual void HideAllTabs() = 0;
    virtual void HighlightPanel(int panel) = 0;
    virtual void HighlightShownPage() = 0;
    virtual void SetEditingMode(EditingMode mode) = 0;
};

}  // namespace Kerfmate
