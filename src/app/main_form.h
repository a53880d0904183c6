#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>

#include "cutting_list.h"
#include "optim_options.h"
#include "view_options.h"

class QLabel;
class QTabWidget;

namespace Kerfmate {

class AdvHintForm;
class CaptionPanel;
class TMainDM;
class TOrderPage;
class TSplashForm;
class UserDialogs;

// The main window "Brivex Раскрой 2.0": a main menu, a tool panel of five
// caption panels and four pages whose tabs are hidden. It owns the working
// state: the open order (on the order page), the cutting list and the three
// settings records.
class TMainForm : public QMainWindow {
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
    QTabWidget* Pages() const { return pages_; }
    CaptionPanel* ToolPanel(int panel) const { return panels_[panel]; }
    int HighlightedPanel() const { return highlighted_; }
    AdvHintForm* AdviceHint() const { return advice_hint_; }
    AdvHintForm* PointHint() const { return point_hint_; }
    TSplashForm* Splash() const { return splash_.get(); }
    QLabel* AdvicePanel() const { return advice_panel_; }
    Vardel::CuttingList& CuttingList() { return cutting_list_; }
    int PendingId() const { return pending_id_; }
    int EditingMode() const { return editing_mode_; }

    Vardel::ViewOptions& ViewOptions() { return view_options_; }
    Vardel::OptimOptions& OptimOptions() { return optim_options_; }
    Vardel::ColorOptions& ColorOptions() { return color_options_; }

    // Tool panel.
    void HighlightPanel(int panel);
    void OrdersPanelClick();
    // Hides the tabs of all pages.
    void HideAllTabs();

    // Main menu.
    void HelpClick();
    void AboutClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void BuildPages();
    void ApplyAdvicePanel();
    void ChangesDialogClosed();
    void CloseWithoutData();

    UserDialogs& dialogs_;
    TMainDM* dm_ = nullptr;
    QString folder_;
    std::unique_ptr<TSplashForm> splash_;
    AdvHintForm* advice_hint_ = nullptr;
    AdvHintForm* point_hint_ = nullptr;
    QLabel* advice_panel_ = nullptr;
    CaptionPanel* panels_[5] = {};
    QTabWidget* pages_ = nullptr;
    TOrderPage* order_page_ = nullptr;
    int highlighted_ = kOrdersPanel;
    int pending_id_ = -1;
    int editing_mode_ = 0;
    bool first_show_done_ = false;
    bool closed_without_data_ = false;

    Vardel::CuttingList cutting_list_;
    Vardel::ViewOptions view_options_;
    Vardel::OptimOptions optim_options_;
    Vardel::ColorOptions color_options_;
};

}  // namespace Kerfmate
