#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>
#include <vector>

#include "cutter.h"
#include "cutting_list.h"
#include "material_data.h"
#include "optim_options.h"
#include "report_catalog.h"
#include "report_inputs.h"
#include "solver_settings.h"
#include "view_options.h"
#include "workspace.h"

class QLabel;
class QTabWidget;

namespace Kerfmate {

class AdvHintForm;
class CaptionPanel;
class CuttingListFlow;
class EntryEditFlow;
class MaterialsFlow;
class ProductionFlow;
class ReportsFlow;
class TCuttingListPage;
class TMainDM;
class TMapDesignerForm;
class TMapsPage;
class TOrderPage;
class TReportsPage;
class TSplashForm;
class UserDialogs;

// The main window "Brivex Раскрой 2.0": a main menu, a tool panel of five
// caption panels and four pages whose tabs are hidden. It owns the working
// state (the workspace: the open order on the order page, the cutting list,
// the jobs and the settings) and one flow per kind of work on it; it moves
// between its pages for them.
class TMainForm : public QMainWindow, private Navigator {
    Q_OBJECT
public:
    enum Panel { kOrdersPanel, kMaterialsPanel, kGoodsBasePanel, kCuttingPanel, kReportsPanel };
    enum Page { kOrderPage, kCuttingPage, kMapsPage, kReportsPage };

    explicit TMainForm(UserDialogs& dialogs, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The data module and the folder of the databases (empty: the program's
    // folder, or the user's data folder when that holds no databases and is
    // not writable).
    void SetDataModule(TMainDM* dm, const QString& folder = QString());

    // The first showing: opens the data unless it is open already, loads the
    // settings, starts a new order and shows the order page. When the data is
    // refused or the user chose not to open it, the window closes instead.
    // Runs once.
    void FirstShow();
    // The first showing found no data to work with and closed the window.
    bool ClosedWithoutData() const { return closed_without_data_; }
    // The two closing questions; true when the window may close.
    bool CanClose();

    TOrderPage* OrderPage() const { return order_page_; }
    TCuttingListPage* CuttingPage() const { return cutting_page_; }
    TMapsPage* MapsPage() const { return maps_page_; }
    TReportsPage* ReportsPage() const { return reports_page_; }
    std::vector<Vardel::TKZCutter>& Jobs() { return ws_.jobs; }
    QTabWidget* Pages() const { return pages_; }
    CaptionPanel* ToolPanel(int panel) const { return panels_[panel]; }
    int HighlightedPanel() const { return highlighted_; }
    AdvHintForm* AdviceHint() const { return advice_hint_; }
    AdvHintForm* PointHint() const { return point_hint_; }
    TSplashForm* Splash() const { return splash_.get(); }
    QLabel* AdvicePanel() const { return advice_panel_; }
    Vardel::CuttingList& CuttingList() { return ws_.cutting_list; }
    EditingMode Editing() const { return ws_.editing_mode; }

    Vardel::ViewOptions& ViewOptions() { return ws_.view_options; }
    Vardel::OptimOptions& OptimOptions() { return ws_.optim_options; }
    Vardel::SolverSettings& SolverSettings() { return ws_.solver_settings; }
    Vardel::ColorOptions& ColorOptions() { return ws_.color_options; }
    int32_t ColorMode() const { return ws_.color_mode; }

    // Tool panel.
    void HighlightPanel(int panel) override;
    // Highlights the panel of the page shown.
    void HighlightShownPage() override;
    void OrdersPanelClick();
    // "Раскрой": the tabs of the cutting list and of the maps, the cutting
    // list shown and entered.
    void CuttingPanelClick();
    // Hides the tabs of all pages.
    void HideAllTabs() override;

    // Entering the cutting-list page: an order whose edit just ended is
    // reopened, and the open order heads an empty list.
    void EnterCuttingPage();
    // Entering the maps page: when the maps no longer match the list or the
    // order, offers to recalculate them.
    void EnterMapsPage();

    // The cutting run "В раскрой" (the cutting-list flow).
    void RunCutting();
    // How long the run waits after resetting the stock decision (tests set 0).
    void SetRunPause(int ms) { ws_.run_pause_ms = ms; }
    // "Редактировать" on an entry of the cutting list.
    void EditEntry(int index);
    // The goods catalog in management mode ("Банк изделий", "База изделий").
    void GoodsBaseClick();
    // The materials base ("Банк материалов", "База материалов"), modally; when
    // it changed materials the open order uses, offers to cut the order again
    // (the materials flow).
    void MaterialsBaseClick();
    // The materials renamed since `before` was read: the open order and the
    // single details of the cutting list take the new names.
    void FollowRenames(const std::vector<Vardel::SMaterialData>& before);
    // The jobs of the last run are discarded; the maps page shows none.
    void DiscardJobs();

    // The reports (the reports flow).
    // "Отчеты": as "Заказы", then the reports page shown and entered.
    void ReportsPanelClick();
    // Entering the reports page: a modified order is offered for
    // recalculation, otherwise the list of reports is filled.
    void EnterReportsPage();
    // Lists the report templates; while the order is in production the
    // express report and the labels are left out of the list and the menu.
    void FillReportsList();
    // Prepares a report from the current state and shows its preview; a
    // report with nothing to show shows nothing.
    void RunReport(ReportKind kind);
    // "Показать отчет" on an entry of the reports page.
    void ShowListedReport(const QString& entry);
    // "Отчет" of the cutting list: a new order is saved first when the user
    // agrees; then the details of the orders of the list.
    void ReportButtonClick();
    // The hidden commands: a template opened for editing, the table report
    // and the details per map.
    void DesignReport(const QString& file, const QString& missing_name);
    void TableReportClick();
    void DetailsPerMapClick();
    // What the reports are made from now.
    ReportInputs CurrentReportInputs();
    // Where the report templates are found: the program's folder.
    QString TemplateFolder() const { return ws_.template_folder; }
    void SetTemplateFolder(const QString& folder) { ws_.template_folder = folder; }

    // "Редактор" on the maps page: the map designer on the current job at
    // the current map; afterwards the page shows the job's maps anew
    // (map_editing_flow.cpp). The designer window is made once.
    void EditMapsClick();
    TMapDesignerForm* MapDesigner();
    // "Таблица остатков": the remainders of the current map.
    void RemaindersClick();

    // The order and production (the production flow).
    // "В производство": the maps of the last run go to production with the
    // open order; the order is then shown again as production keeps it.
    void HandOverClick();
    // "Зарезервировать материал" / "Удалить резерв" for the open order.
    void ReserveClick();
    void RemoveReserveClick();
    // An order in production was opened: its locked jobs are rebuilt from
    // what production keeps and the maps page shows them.
    void RebuildProductionJobs(int order_id);
    // The maps page's order commands follow the open order's state.
    void UpdateOrderCommands();

    // The settings dialogs and the storing of the settings.
    void OptimOptionsClick();
    void ViewOptionsClick();

    // Main menu.
    // "Общие сведения" (F1): opens the user guide beside the program, or says
    // where it is expected when it is not there.
    void HelpClick();
    QString GuideFile() const { return guide_file_; }
    void SetGuideFile(const QString& path) { guide_file_ = path; }
    void AboutClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void BuildPages();
    void PageChosen(int index);
    // Switches pages without running a page's entry step.
    void ShowPage(int page);
    void ApplyAdvicePanel();
    void CloseWithoutData();
    // Moving between the pages for the flows.
    Navigator& Nav() { return *this; }
    void ShowOrders() override { OrdersPanelClick(); }
    void ShowCutting() override { CuttingPanelClick(); }
    void ShowPageOnly(int page) override { ShowPage(page); }
    void SetEditingMode(EditingMode mode) override;

    UserDialogs& dialogs_;
    Workspace ws_;
    std::unique_ptr<CuttingListFlow> cutting_flow_;
    std::unique_ptr<EntryEditFlow> entry_flow_;
    std::unique_ptr<ProductionFlow> production_flow_;
    std::unique_ptr<MaterialsFlow> materials_flow_;
    std::unique_ptr<ReportsFlow> reports_flow_;
    TMainDM* dm_ = nullptr;
    QString folder_;
    std::unique_ptr<TSplashForm> splash_;
    AdvHintForm* advice_hint_ = nullptr;
    AdvHintForm* point_hint_ = nullptr;
    QLabel* advice_panel_ = nullptr;
    CaptionPanel* panels_[5] = {};
    QTabWidget* pages_ = nullptr;
    TOrderPage* order_page_ = nullptr;
    TCuttingListPage* cutting_page_ = nullptr;
    TMapsPage* maps_page_ = nullptr;
    TReportsPage* reports_page_ = nullptr;
    TMapDesignerForm* designer_ = nullptr;
    bool switching_pages_ = false;
    int highlighted_ = kOrdersPanel;
    bool first_show_done_ = false;
    QString guide_file_;
    bool closed_without_data_ = false;
};

}  // namespace Kerfmate
