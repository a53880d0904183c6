/*
 * Builds the main window: a column of five caption panels beside a tab widget holding the order,
 * cutting-list, maps and reports pages, plus the menu bar. It wires the signals of panels, pages
 * and menu actions to handlers. Most handlers forward to flow objects that share the workspace ws_
 * and reach the window back through Nav(), and most run inside RunGuarded with the dialogs and
 * this window. SetDataModule must come before the window shows, because FirstShow is posted from
 * the first show event and uses dm_ without a null check to open the data, load settings and start
 * a new order. switching_pages_ tells the program's own tab switches apart from the user's.
 */
#include "main_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdlib>
#include <ctime>
#include <functional>

#include "adv_hint_form.h"
#include "caption_button.h"
#include "caption_panel.h"
#include "cutting_list_flow.h"
#include "cutting_list_page.h"
#include "entry_edit_flow.h"
#include "good_base_form.h"
#include "guarded_call.h"
#include "kerfmate_version.h"
#include "main_dm.h"
#include "maps_page.h"
#include "materials_flow.h"
#include "order_page.h"
#include "production_flow.h"
#include "program_files.h"
#include "reports_flow.h"
#include "reports_page.h"
#include "splash_form.h"
#include "start_up.h"
#include "stored_settings.h"
#include "user_dialogs.h"
#include "view_options_form.h"

namespace Kerfmate {

namespace {

// BuildPages reads both arrays with the same index from 0 to 4, so they must keep the same order
// and five entries each. The panel constants used to index panels_ name these same positions.
const char* const kPanelCaptions[] = {"Заказы", "Банк материалов", "Банк изделий", "Раскрой",
                                      "Отчеты"};
const char* const kPanelNames[] = {"ordersPanel", "materialsBasePanel", "goodsBasePanel",
                                   "cuttingPanel", "reportsPanel"};

}  // namespace

// materials_flow_ and reports_flow_ dereference cutting_flow_ here, so cutting_flow_ must be
// declared, and therefore built, before them.
TMainForm::TMainForm(UserDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      ws_(dialogs),
      cutting_flow_(std::make_unique<CuttingListFlow>(ws_, Nav())),
      entry_flow_(std::make_unique<EntryEditFlow>(ws_, Nav())),
      production_flow_(std::make_unique<ProductionFlow>(ws_)),
      materials_flow_(std::make_unique<MaterialsFlow>(ws_, Nav(), *cutting_flow_)),
      reports_flow_(std::make_unique<ReportsFlow>(ws_, Nav(), *cutting_flow_)) {
    setObjectName(QStringLiteral("mainForm"));
    // Flows read ws_.window as the parent of the forms and dialogs they open, for example the
    // detail form in EntryEditFlow.
    ws_.window = this;
    setWindowTitle(QStringLiteral("Brivex Раскрой 2.0"));
    // BuildPages creates order_page_ and maps_page_, which the hint setup below uses, so it must
    // run first.
    BuildPages();
    BuildMenu();

    splash_ = std::make_unique<TSplashForm>();
    splash_->Start();
    // Seeds std::rand with the current time, so each run starts a different sequence for any code
    // that draws from it.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    advice_hint_ = AdvHintForm::CreateAdviceHint(this);
    // point_hint_ is parented to the window; advice_hint_ is deleted explicitly in closeEvent, and
    // the order page is detached from it there.
    point_hint_ = new AdvHintForm(this);
    point_hint_->setObjectName(QStringLiteral("pointHintForm"));
    order_page_->SetAdviceHint(advice_hint_);
    maps_page_->SetPointHint(point_hint_);
    resize(1180, 760);
    // The help file is looked for in the running program's shared folder; HelpClick checks that it
    // exists before opening it.
    ws_.template_folder = RunningProgramFiles().shared_folder;
    guide_file_ = QDir(ws_.template_folder).filePath(QStringLiteral("Brivex Cutter Help.html"));
}

TMainForm::~TMainForm() = default;

// An empty folder makes FirstShow fall back to DefaultDataLocation() when the data is not yet
// connected; otherwise that folder is opened. Both pages that use the data get the same module.
void TMainForm::SetDataModule(TMainDM* dm, const QString& folder) {
    dm_ = dm;
    ws_.dm = dm;
    folder_ = folder;
    order_page_->SetDataModule(dm);
    cutting_page_->SetDataModule(dm);
}

void TMainForm::BuildPages() {
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(4, 4, 4, 4);

    advice_panel_ = new QLabel(central);
    advice_panel_->setObjectName(QStringLiteral("advicePanel"));
    // A four-pixel strip whose font and place (above or below the body) ApplyAdvicePanel sets
    // later from the view options.
    advice_panel_->setFixedHeight(4);

    auto* body = new QHBoxLayout;
    auto* tools = new QVBoxLayout;
    tools->setSpacing(6);
    for (int i = 0; i < 5; ++i) {
        panels_[i] = new CaptionPanel(QString::fromUtf8(kPanelCaptions[i]), central);
        panels_[i]->setObjectName(QString::fromLatin1(kPanelNames[i]));
        panels_[i]->setMinimumSize(150, 56);
        tools->addWidget(panels_[i]);
    }
    tools->addStretch();
    // The materials and goods panels do not highlight here: GoodsBaseClick highlights itself and
    // restores the highlight afterwards. The other three panels highlight before their guarded
    // handler runs, so the highlight stays even when the handler fails.
    connect(panels_[kMaterialsPanel], &CaptionPanel::clicked, this,
            [this] { RunGuarded(dialogs_, this, [this] { MaterialsBaseClick(); }); });
    connect(panels_[kGoodsBasePanel], &CaptionPanel::clicked, this,
            [this] { RunGuarded(dialogs_, this, [this] { GoodsBaseClick(); }); });
    connect(panels_[kOrdersPanel], &CaptionPanel::clicked, this, [this] {
        HighlightPanel(kOrdersPanel);
        RunGuarded(dialogs_, this, [this] { OrdersPanelClick(); });
    });
    connect(panels_[kCuttingPanel], &CaptionPanel::clicked, this, [this] {
        HighlightPanel(kCuttingPanel);
        RunGuarded(dialogs_, this, [this] { CuttingPanelClick(); });
    });
    connect(panels_[kReportsPanel], &CaptionPanel::clicked, this, [this] {
        HighlightPanel(kReportsPanel);
        RunGuarded(dialogs_, this, [this] { ReportsPanelClick(); });
    });
    HighlightPanel(kOrdersPanel);

    // Tabs are added in the order order, cutting, maps, reports; these indices must match
    // kOrderPage, kCuttingPage, kMapsPage and kReportsPage used by ShowPage, PageChosen and
    // HighlightShownPage.
    pages_ = new QTabWidget(central);
    pages_->setObjectName(QStringLiteral("pagesTabWidget"));
    order_page_ = new TOrderPage(dialogs_, pages_);
    ws_.order_page = order_page_;
    pages_->addTab(order_page_, QStringLiteral("Заказ"));
    // The cutting page works on ws_.cutting_list itself, the same list the flows and the
    // orderReplaced handler change.
    cutting_page_ = new TCuttingListPage(dialogs_, ws_.cutting_list, pages_);
    ws_.cutting_page = cutting_page_;
    pages_->addTab(cutting_page_, QStringLiteral("Формирование раскроя"));
    maps_page_ = new TMapsPage(dialogs_, pages_);
    // The maps page gets pointers into the workspace, so it sees the current jobs and colour mode
    // without being handed them again.
    maps_page_->SetJobs(&ws_.jobs);
    maps_page_->SetColorMode(&ws_.color_mode);
    ws_.maps_page = maps_page_;
    pages_->addTab(maps_page_, QStringLiteral("Карты раскроя"));
    reports_page_ = new TReportsPage(pages_);
    ws_.reports_page = reports_page_;
    pages_->addTab(reports_page_, QStringLiteral("Отчеты"));
    connect(pages_, &QTabWidget::currentChanged, this, &TMainForm::PageChosen);
    // A new order makes the cutting list and computed jobs of the previous one stale, so both are
    // emptied.
    connect(order_page_, &TOrderPage::orderReplaced, this, [this] {
        ws_.cutting_list.Clear();
        DiscardJobs();
    });
    connect(order_page_, &TOrderPage::orderStateChanged, this, [this] {
        // Cutting cannot be rerun while the open order is in production.
        cutting_page_->RunButton()->setEnabled(!order_page_->Order().in_production);
        UpdateOrderCommands();
    });
    connect(order_page_, &TOrderPage::productionOrderOpened, this, [this](int order_id) {
        RunGuarded(dialogs_, this, [this, order_id] { RebuildProductionJobs(order_id); });
    });
    connect(maps_page_, &TMapsPage::productionRequested, this,
            [this] { RunGuarded(dialogs_, this, [this] { HandOverClick(); }); });
    connect(maps_page_, &TMapsPage::reserveRequested, this,
            [this] { RunGuarded(dialogs_, this, [this] { ReserveClick(); }); });
    connect(maps_page_, &TMapsPage::removeReserveRequested, this,
            [this] { RunGuarded(dialogs_, this, [this] { RemoveReserveClick(); }); });
    // Ends an entry edit started by EditEntry: EntryEditFlow restores the panels and, for an entry
    // edit, returns to the cutting page.
    connect(order_page_, &TOrderPage::changesDialogClosed, this,
            [this] { entry_flow_->ChangesDialogClosed(); });
    connect(cutting_page_, &TCuttingListPage::runRequested, this,
            [this] { RunGuarded(dialogs_, this, [this] { RunCutting(); }); });
    connect(cutting_page_, &TCuttingListPage::editRequested, this,
            [this](int index) { RunGuarded(dialogs_, this, [this, index] { EditEntry(index); }); });
    connect(maps_page_, &TMapsPage::optimOptionsRequested, this, &TMainForm::OptimOptionsClick);
    connect(maps_page_, &TMapsPage::expressReportRequested, this,
            [this] { RunGuarded(dialogs_, this, [this] { RunReport(ReportKind::Express); }); });
    connect(cutting_page_, &TCuttingListPage::reportRequested, this,
            [this] { RunGuarded(dialogs_, this, [this] { ReportButtonClick(); }); });
    connect(reports_page_, &TReportsPage::showRequested, this, [this](const QString& entry) {
        RunGuarded(dialogs_, this, [this, &entry] { ShowListedReport(entry); });
    });
    connect(maps_page_, &TMapsPage::viewOptionsRequested, this, &TMainForm::ViewOptionsClick);
    connect(maps_page_, &TMapsPage::editorRequested, this, &TMainForm::EditMapsClick);
    connect(maps_page_, &TMapsPage::remaindersRequested, this, &TMainForm::RemaindersClick);

    body->addLayout(tools);
    body->addWidget(pages_, 1);
    outer->addWidget(advice_panel_);
    outer->addLayout(body, 1);
    setCentralWidget(central);
}

void TMainForm::BuildMenu() {
    QMenuBar* bar = menuBar();
    // Creates a menu action with an object name and an enabled state, and returns it so the caller
    // can connect it.
    const auto add = [this](QMenu* menu, const QString& text, const char* name, bool enabled) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(enabled);
        return action;
    };

    QMenu* file = bar->addMenu(QStringLiteral("Файл"));
    connect(add(file, QStringLiteral("Выход"), "fileExitAction", true), &QAction::triggered, this,
            &QWidget::close);

    QMenu* bases = bar->addMenu(QStringLiteral("Базы данных"));
    connect(add(bases, QStringLiteral("База изделий"), "goodsBaseAction", true),
            &QAction::triggered, this,
            [this] { RunGuarded(dialogs_, this, [this] { GoodsBaseClick(); }); });
    connect(add(bases, QStringLiteral("База материалов"), "materialsBaseAction", true),
            &QAction::triggered, this,
            [this] { RunGuarded(dialogs_, this, [this] { MaterialsBaseClick(); }); });

    QMenu* reports = bar->addMenu(QStringLiteral("Отчеты"));
    // The reference captures (reports, add) are only used while BuildMenu runs; the connected slot
    // copies this and kind by value.
    const auto report = [&](const QString& text, const char* name, ReportKind kind) {
        connect(add(reports, text, name, true), &QAction::triggered, this,
                [this, kind] { RunGuarded(dialogs_, this, [this, kind] { RunReport(kind); }); });
    };
    // The maps reports are named in the menu as in the reports list.
    report(ReportName(ReportKind::MapsDetailed), "mapsDetailedReportAction",
           ReportKind::MapsDetailed);
    report(ReportName(ReportKind::MapsLarge), "mapsLargeReportAction", ReportKind::MapsLarge);
    report(QStringLiteral("Детали в заказе"), "detailsReportAction", ReportKind::DetailsInOrder);
    report(QStringLiteral("Выходная информация"), "expressReportAction", ReportKind::Express);
    report(QStringLiteral("Наклейки"), "labelsReportAction", ReportKind::Labels);
    report(QStringLiteral("Наклейки на детали"), "partLabelsReportAction", ReportKind::PartLabels);
    report(ReportName(ReportKind::CutOrder), "cutOrderReportAction", ReportKind::CutOrder);
    // Commands kept out of sight: the table report, opening the templates for
    // editing, the details per map.
    const auto hidden = [&](const QString& text, const char* name, bool enabled,
                            std::function<void()> action) {
        QAction* command = add(reports, text, name, enabled);
        command->setVisible(false);
        if (action) {
            connect(command, &QAction::triggered, this,
                    [this, action] { RunGuarded(dialogs_, this, action); });
        }
    };
    // Both maps designer commands pass this same name as the second argument of DesignReport.
    const QString maps_missing = QStringLiteral("Карты раскроя.fr3");
    hidden(QStringLiteral("Отчет по таблицам"), "tableReportAction", true,
           [this] { TableReportClick(); });
    hidden(QStringLiteral("Изменить \"Карты раскроя - Подробно\""), "designMapsDetailedAction",
           true, [this, maps_missing] {
               DesignReport(QStringLiteral("Карты раскроя - Подробно.fr3"), maps_missing);
           });
    hidden(QStringLiteral("Изменить \"Карты раскроя - Крупно\""), "designMapsLargeAction", true,
           [this, maps_missing] {
               DesignReport(QStringLiteral("Карты раскроя - Крупно.fr3"), maps_missing);
           });
    // The details and combo designers are created disabled as well as hidden.
    hidden(QStringLiteral("Изменить \"Детали в заказе\""), "designDetailsAction", false, [this] {
        DesignReport(QStringLiteral("Детали в заказе.fr3"), QStringLiteral("Детали в заказе.fr3"));
    });
    hidden(QStringLiteral("Modify ComboReport"), "designComboReportAction", false, [this] {
        DesignReport(QStringLiteral("Комбо-отчет.fr3"), QStringLiteral("Комбо-отчет.fr3"));
    });
    hidden(QStringLiteral("Комбо-отчет"), "comboReportAction", false, {});
    hidden(QStringLiteral("Детали по картам"), "detailsPerMapAction", false,
           [this] { DetailsPerMapClick(); });

    QMenu* settings = bar->addMenu(QStringLiteral("Настройки"));
    connect(add(settings, QStringLiteral("Параметры отображения"), "viewOptionsAction", true),
            &QAction::triggered, this, &TMainForm::ViewOptionsClick);
    connect(add(settings, QStringLiteral("Параметры оптимизации"), "optimOptionsAction", true),
            &QAction::triggered, this, &TMainForm::OptimOptionsClick);

    QMenu* help = bar->addMenu(QStringLiteral("Помощь"));
    QAction* guide = add(help, QStringLiteral("Общие сведения"), "helpAction", true);
    guide->setShortcut(QKeySequence(Qt::Key_F1));
    connect(guide, &QAction::triggered, this, &TMainForm::HelpClick);
    connect(add(help, QStringLiteral("О программе"), "aboutAction", true), &QAction::triggered,
            this, &TMainForm::AboutClick);

    // A second exit sits directly on the menu bar; like the File one it goes through close() and
    // so through closeEvent and CanClose.
    QAction* exit = bar->addAction(QStringLiteral("Выход"));
    exit->setObjectName(QStringLiteral("exitAction"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

// For a panel from 0 to 4 exactly one panel is highlighted; any other value leaves all five normal
// but is still stored in highlighted_.
void TMainForm::HighlightPanel(int panel) {
    highlighted_ = panel;
    for (int i = 0; i < 5; ++i) {
        panels_[i]->SetLook(i == panel ? CaptionPanel::Look::Highlighted
                                       : CaptionPanel::Look::Normal);
    }
}

// The maps tab belongs to the cutting panel, since CuttingPanelClick shows the cutting and maps
// tabs together; any other index, including -1, highlights the orders panel.
void TMainForm::HighlightShownPage() {
    switch (pages_->currentIndex()) {
        case kCuttingPage:
        case kMapsPage:
            HighlightPanel(kCuttingPanel);
            break;
        case kReportsPage:
            HighlightPanel(kReportsPanel);
            break;
        default:
            HighlightPanel(kOrdersPanel);
            break;
    }
}

void TMainForm::HideAllTabs() {
    // Hiding the current tab moves to another page; that is no choice of the
    // user's and enters no page.
    switching_pages_ = true;
    for (int i = 0; i < pages_->count(); ++i) {
        pages_->setTabVisible(i, false);
    }
    // With the bar hidden the shown page stands alone; CuttingPanelClick is the one place here
    // that shows the bar again.
    pages_->tabBar()->hide();
    switching_pages_ = false;
}

// The flag keeps PageChosen from entering the page, so each caller enters it itself, as
// OrdersPanelClick does right after.
void TMainForm::ShowPage(int page) {
    switching_pages_ = true;
    pages_->setCurrentIndex(page);
    switching_pages_ = false;
}

void TMainForm::PageChosen(int index) {
    // Only a tab chosen by the user enters its page; the program's own
    // switches say what they enter.
    if (switching_pages_) {
        return;
    }
    // index comes from currentChanged; -1 (no tab) falls to the default branch and enters nothing.
    RunGuarded(dialogs_, this, [this, index] {
        switch (index) {
            case kOrderPage:
                order_page_->EnterPage();
                break;
            case kCuttingPage:
                EnterCuttingPage();
                break;
            case kMapsPage:
                EnterMapsPage();
                break;
            case kReportsPage:
                EnterReportsPage();
                break;
            default:
                break;
        }
    });
}

// The order page is shown alone, without a tab bar.
void TMainForm::OrdersPanelClick() {
    HideAllTabs();
    ShowPage(kOrderPage);
    order_page_->EnterPage();
}

void TMainForm::CuttingPanelClick() {
    HideAllTabs();
    // Making tabs visible can change the current tab, which would fire currentChanged; the flag
    // keeps that from entering a page before the cutting page is entered below.
    switching_pages_ = true;
    pages_->setTabVisible(kCuttingPage, true);
    pages_->setTabVisible(kMapsPage, true);
    pages_->tabBar()->show();
    switching_pages_ = false;
    ShowPage(kCuttingPage);
    EnterCuttingPage();
}

// Runs once, posted from showEvent so the window is already on screen when the dialogs below
// appear. first_show_done_ is set before any work so a second show event cannot start it again.
void TMainForm::FirstShow() {
    if (first_show_done_) {
        return;
    }
    first_show_done_ = true;
    // No window runs on without its data: the program closes instead.
    if (!dm_->IsConnected() &&
        !OpenData(*dm_, dialogs_,
                  folder_.isEmpty() ? DefaultDataLocation() : DataLocation{folder_, false}, this)) {
        // When the data stays closed the window closes at once instead of running without it.
        CloseWithoutData();
        return;
    }
    if (dm_->IsReadOnly()) {
        setWindowTitle(Caption::kProgram + kViewOnlyCaption);
    }
    // Settings that cannot be read leave the defaults; the data is still fine.
    RunGuarded(dialogs_, this, [this] {
        // Settings must load before ApplyAdvicePanel, which reads ws_.view_options.
        dm_->LoadSettings(ws_.view_options, ws_.optim_options, ws_.color_options);
    });
    RunGuarded(dialogs_, this, [this] { LoadSolverSettings(dm_->Main(), ws_.solver_settings); });
    ApplyAdvicePanel();
    // A new empty order is started and the order page shown alone, as with a click on the orders
    // panel.
    RunGuarded(dialogs_, this, [this] { order_page_->NewOrder(); });
    HideAllTabs();
    ShowPage(kOrderPage);
    order_page_->EnterPage();
    // The splash stays in front of the main window until its time is up.
    if (splash_->isVisible()) {
        splash_->raise();
    }
    // As if the order caption were pressed: the page is ready for the order
    // menu.
    const QPointF centre = QRectF(order_page_->OrderCaption()->rect()).center();
    // The press is posted rather than sent, so it is handled after FirstShow returns, at the
    // caption's centre in both local and global coordinates.
    QCoreApplication::postEvent(order_page_->OrderCaption(),
                                new QMouseEvent(QEvent::MouseButtonPress, centre,
                                                order_page_->OrderCaption()->mapToGlobal(centre),
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
}

// The flag is set before close() so closeEvent accepts at once without the quit and save
// questions; disabling the window blocks input meanwhile.
void TMainForm::CloseWithoutData() {
    closed_without_data_ = true;
    splash_->close();
    setEnabled(false);
    close();
}

void TMainForm::ApplyAdvicePanel() {
    const Vardel::AdvicePanelOptions& o = ws_.view_options.advice_panel;
    advice_panel_->setFont(TViewOptionsForm::AdviceFont(o));
    auto* outer = static_cast<QVBoxLayout*>(centralWidget()->layout());
    // Placement 0 puts the strip first and 1 last; other values leave it where it is. With the
    // strip and the body in the layout, removing the strip leaves a count of 1, so placement 1
    // inserts it at 1, below the body.
    if (o.placement == 0 || o.placement == 1) {
        outer->removeWidget(advice_panel_);
        outer->insertWidget(o.placement == 0 ? 0 : outer->count(), advice_panel_);
    }
}

// Returns false when the user declines to quit, cancels the save question, or chose to save and
// the save failed or left the order unsaved. Answering No closes without saving.
bool TMainForm::CanClose() {
    if (dialogs_.Ask(this, Caption::kConfirm,
                     QStringLiteral("Действительно ли вы хотите завершить работу и выйти?"),
                     DialogButtons::OkCancel) != DialogAnswer::Ok) {
        return false;
    }
    // A cell still being typed into counts as a change.
    order_page_->FinishCellEdits();
    if (order_page_->IsModified()) {
        const DialogAnswer answer = dialogs_.Ask(
            this, Caption::kConfirm, QStringLiteral("Текущий заказ был изменен. Сохранить?"),
            DialogButtons::YesNoCancel);
        if (answer == DialogAnswer::Cancel) {
            return false;
        }
        if (answer == DialogAnswer::Yes) {
            bool saved = false;
            // saved stays false when the guarded call does not complete, so a failed save also
            // keeps the window open.
            RunGuarded(dialogs_, this, [&] { saved = order_page_->SaveOrder(); });
            if (!saved || !order_page_->IsSaved()) {
                return false;
            }
        }
    }
    return true;
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!first_show_done_) {
        // A zero-delay single shot runs FirstShow from the event loop after the show has been
        // processed.
        QTimer::singleShot(0, this, &TMainForm::FirstShow);
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (closed_without_data_) {
        event->accept();
        return;
    }
    if (!CanClose()) {
        event->ignore();
        return;
    }
    // The hint is deleted and the order page's pointer to it cleared before the order page is
    // cleared, so the page is not left holding the deleted hint.
    delete advice_hint_;
    advice_hint_ = nullptr;
    order_page_->SetAdviceHint(nullptr);
    ws_.cutting_list.Clear();
    DiscardJobs();
    order_page_->ClearPage();
    event->accept();
}

// Only the orders panel is forced on; the materials panel is never touched here, so it keeps
// whatever state it has. Leaving a mode does not restore the highlight; callers highlight a panel
// themselves.
void TMainForm::SetEditingMode(EditingMode mode) {
    ws_.editing_mode = mode;
    // While an entry is edited only the orders and the materials catalog can
    // be reached.
    const bool free = mode == EditingMode::kNone;
    panels_[kOrdersPanel]->setEnabled(true);
    panels_[kGoodsBasePanel]->setEnabled(free);
    panels_[kCuttingPanel]->setEnabled(free);
    panels_[kReportsPanel]->setEnabled(free);
    if (!free) {
        HighlightPanel(kOrdersPanel);
    }
}

void TMainForm::GoodsBaseClick() {
    HighlightPanel(kGoodsBasePanel);
    // The guard puts the highlight back on the panel of the shown page when the form closes, even
    // if the call leaves by an exception.
    const auto back = qScopeGuard([this] { HighlightShownPage(); });
    TGoodBaseForm form(dm_->Main(), dialogs_, TGoodBaseForm::Mode::kManage, this);
    dialogs_.RunModal(&form);
}

void TMainForm::HelpClick() {
    // A missing guide gets a message with the expected path in native separators instead of an
    // attempt to open it.
    if (!QFileInfo::exists(guide_file_)) {
        dialogs_.Message(this, Caption::kProgram,
                         QStringLiteral("Руководство пользователя не найдено.\nОно ожидается в "
                                        "файле:\n%1")
                             .arg(QDir::toNativeSeparators(guide_file_)));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(guide_file_));
}

void TMainForm::AboutClick() {
    QString text = QStringLiteral(
                       "Brivex Раскрой 2.0\nKerfmate, версия %1\n\nРаскрой листовых материалов: "
                       "заказы, карты раскроя, склад материалов.")
                       .arg(QString::fromLatin1(kVersion));
    // The data folder and the view-only note are only added when a data module is set and
    // connected.
    if (dm_ != nullptr && dm_->IsConnected()) {
        text += QStringLiteral("\n\nДанные программы хранятся в папке:\n") +
                QDir::toNativeSeparators(dm_->Folder());
        if (dm_->IsReadOnly()) {
            text += QStringLiteral("\nОни открыты только для просмотра: изменения не сохраняются.");
        }
    }
    dialogs_.Message(this, QStringLiteral("О программе"), text);
}

// ---------------------------------------------------------------- flows

void TMainForm::EnterCuttingPage() {
    // From here on the handlers forward to the flow objects; the window only adds work around them
    // where a flow cannot reach its widgets.
    cutting_flow_->EnterCuttingPage();
}

void TMainForm::EnterMapsPage() {
    cutting_flow_->EnterMapsPage();
}

void TMainForm::RunCutting() {
    cutting_flow_->RunCutting();
}

void TMainForm::DiscardJobs() {
    ws_.DiscardJobs();
}

void TMainForm::OptimOptionsClick() {
    cutting_flow_->OptimOptionsClick();
}

void TMainForm::ViewOptionsClick() {
    cutting_flow_->ViewOptionsClick();
    // New view options can move the advice strip or change its font, so it is laid out again after
    // the dialog.
    ApplyAdvicePanel();
}

void TMainForm::EditEntry(int index) {
    entry_flow_->EditEntry(index);
}

void TMainForm::MaterialsBaseClick() {
    materials_flow_->MaterialsBaseClick();
}

void TMainForm::FollowRenames(const std::vector<Vardel::SMaterialData>& before) {
    materials_flow_->FollowRenames(before);
}

void TMainForm::HandOverClick() {
    production_flow_->HandOverClick();
}

void TMainForm::ReserveClick() {
    production_flow_->ReserveClick();
}

void TMainForm::RemoveReserveClick() {
    production_flow_->RemoveReserveClick();
}

void TMainForm::RebuildProductionJobs(int order_id) {
    production_flow_->RebuildProductionJobs(order_id);
}

void TMainForm::UpdateOrderCommands() {
    production_flow_->UpdateOrderCommands();
}

void TMainForm::ReportsPanelClick() {
    reports_flow_->ReportsPanelClick();
}

void TMainForm::EnterReportsPage() {
    reports_flow_->EnterReportsPage();
}

void TMainForm::FillReportsList() {
    reports_flow_->FillReportsList();
}

void TMainForm::RunReport(ReportKind kind) {
    reports_flow_->RunReport(kind);
}

void TMainForm::ShowListedReport(const QString& entry) {
    reports_flow_->ShowListedReport(entry);
}

void TMainForm::ReportButtonClick() {
    reports_flow_->ReportButtonClick();
}

void TMainForm::DesignReport(const QString& file, const QString& missing_name) {
    reports_flow_->DesignReport(file, missing_name);
}

void TMainForm::TableReportClick() {
    reports_flow_->TableReportClick();
}

void TMainForm::DetailsPerMapClick() {
    reports_flow_->DetailsPerMapClick();
}

ReportInputs TMainForm::CurrentReportInputs() {
    return reports_flow_->CurrentReportInputs();
}

}  // namespace Kerfmate
