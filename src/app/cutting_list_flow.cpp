/*
 * Carries the main window's cutting work through the shared Workspace (order page, cutting list,
 * jobs, pages, options, dialogs) and a Navigator that switches pages. Entering the cutting page
 * gives the order page its order back after an entry edit and puts a saved open order at the head
 * of an empty list. Entering the maps page asks whether to recalculate when the maps look stale.
 * RunCutting saves the order, prepares jobs from the database, builds and solves one cutter per
 * job under a progress bar, and shows the maps. The options dialogs save what changed and may
 * start a new run.
 */
#include "cutting_list_flow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTime>
#include <QTimer>

#include "cutting_list_page.h"
#include "cutting_run.h"
#include "floating_progress_bar.h"
#include "guarded_call.h"
#include "main_dm.h"
#include "main_form.h"
#include "maps_page.h"
#include "material_lack_alert_form.h"
#include "optim_options_form.h"
#include "order_page.h"
#include "russian_texts.h"
#include "solver_selector_form.h"
#include "stored_settings.h"
#include "user_dialogs.h"
#include "view_options_form.h"
#include "wait_cursor.h"

namespace Kerfmate {

namespace {

// Waits while the windows go on processing their events.
void Pause(int ms) {
    // A zero or negative delay returns at once, with no event loop.
    if (ms <= 0) {
        return;
    }
    // A local event loop keeps painting and input going during the wait; the single-shot timer
    // ends it after ms milliseconds.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

void CuttingListFlow::EnterCuttingPage() {
    TOrderPage* page = ws_.order_page;
    if (page->IsEditingEntry()) {
        // An entry edit just ended: the open order comes back (a new one when
        // it was never saved); the cutting list stays.
        page->EndEntryEdit();
        // The jobs were built before the edit, so they are dropped.
        ws_.DiscardJobs();
    }
    // Only a saved open order, one with an id of zero or more, is put first, and only into an
    // empty list.
    if (ws_.cutting_list.empty() && page->CurrentId() >= 0) {
        ws_.cutting_list.PutOpenOrderFirst(page->MutableOrder());
    }
    ws_.cutting_page->SetOpenOrderId(page->CurrentId());
    ws_.cutting_page->ShowList();
}

void CuttingListFlow::EnterMapsPage() {
    // A disabled run button means no run can be made now, so nothing is asked.
    if (!ws_.cutting_page->RunButton()->isEnabled()) {
        return;
    }
    const bool changed = ws_.cutting_page->ListChanged();
    const bool no_job = ws_.jobs.empty();
    const bool modified = ws_.order_page->IsModified();
    // Nothing is asked when the list is unchanged, jobs exist and the order is unedited.
    if (!changed && !no_job && !modified) {
        return;
    }
    // Each later check overwrites the text, so the last true condition wins. With no jobs and a
    // modified order, the order-changed question is shown.
    QString text = QStringLiteral("Состав списка раскроя изменился. Пересчитать карты?");
    if (no_job) {
        text = QStringLiteral("Карты еще не рассчитаны. Рассчитать?");
    }
    if (modified) {
        text = QStringLiteral(
            "Параметры заказа изменились, карты раскроя более не отражают "
            "реальной картины. Пересчитать карты?");
    }
    if (ws_.dialogs.Ask(ws_.window, QString(), text, DialogButtons::OkCancel) == DialogAnswer::Ok) {
        // The flag is cleared as soon as the user agrees, before the run starts.
        ws_.cutting_page->SetListChanged(false);
        RunCutting();
    }
}

void CuttingListFlow::RunCutting() {
    TOrderPage* page = ws_.order_page;
    UserDialogs& dialogs = ws_.dialogs;
    QWidget* window = ws_.window;
    // An order in production stops the run before anything is saved or changed.
    if (page->Order().in_production) {
        dialogs.Message(
            window, Caption::kProgram,
            QStringLiteral("Заказ передан в производство. Изменить карты раскроя невозможно."));
        return;
    }
    // When saving fails, the run stops and the list and jobs stay as they were.
    if (!page->SaveForRun()) {
        return;
    }
    // A saved open order heads the cutting list.
    if (page->CurrentId() >= 0) {
        ws_.cutting_list.PutOpenOrderFirst(page->MutableOrder());
        ws_.cutting_page->SetOpenOrderId(page->CurrentId());
        ws_.cutting_page->ShowList();
    }
    // The solving code asks through these callbacks: about a lack of material, with messages whose
    // empty caption falls back to the program caption, and for a choice of solver. They capture
    // the dialogs by reference, so they must not outlive this call.
    RunQuestions questions(
        [&dialogs, window] { return TMaterialLackAlertForm::Ask(dialogs, window); },
        [&dialogs, window](const std::string& caption, const std::string& text) {
            dialogs.Message(window,
                            caption.empty() ? Caption::kProgram : QString::fromStdString(caption),
                            QString::fromStdString(text));
        },
        [&dialogs, window](const std::string& caption,
                           const std::vector<Vardel::TKZGenericSolver*>& solvers) {
            return TSolverSelectorForm::Choose(dialogs, window, QString::fromStdString(caption),
                                               solvers);
        });
    // Gives the window run_pause_ms of event processing before the blocking work starts.
    Pause(ws_.run_pause_ms);

    // The callback lets the windows process events while the jobs are prepared.
    PreparedRun prepared = PrepareCuttingRun(ws_.Main(), ws_.cutting_list, ws_.optim_options,
                                             [] { QApplication::processEvents(); });
    for (CuttingJob& job : prepared.jobs) {
        // Every job's solver choice is replaced from the stored solver settings, whatever the
        // preparation put there.
        job.solver = RunSolverChoice(ws_.solver_settings, true);
    }
    // A refusal ends the run here, and the old jobs are kept because they have not been discarded
    // yet.
    if (!prepared.refusal.isEmpty()) {
        dialogs.Message(window, Caption::kProgram, prepared.refusal);
        return;
    }
    // Left-out items only raise a warning; the run goes on.
    if (!prepared.left_out.isEmpty()) {
        dialogs.Message(window, Caption::kWarning, prepared.left_out);
    }
    // The old jobs are dropped only now that new ones will replace them.
    ws_.DiscardJobs();
    const JobSettings settings{&ws_.view_options, &ws_.optim_options, &ws_.color_options,
                               &ws_.color_mode};
    ws_.jobs = BuildJobs(prepared.jobs, settings);
    ws_.cutting_page->SetListChanged(false);
    // With no jobs, neither the progress bar nor the maps page appears.
    if (ws_.jobs.empty()) {
        return;
    }
    const QWidget* surface = ws_.maps_page->Surface();
    for (Vardel::TKZCutter& job : ws_.jobs) {
        // Each cutter draws into the maps surface's current size.
        job.SetDrawRect(0, 0, surface->width(), surface->height(), -1);
    }

    TFloatingProgressBar progress(window);
    // Centres the bar on the window, in global coordinates, offset by half the bar's size.
    progress.move(window->mapToGlobal(window->rect().center()) -
                  QPoint(progress.width() / 2, progress.height() / 2));
    progress.show();
    QElapsedTimer elapsed;
    elapsed.start();
    {
        // The busy cursor is scoped so that it ends as soon as solving ends, before the elapsed
        // time is shown.
        WaitCursor wait;
        SolveJobs(ws_.jobs, questions,
                  [&progress](Vardel::SolverFeedback feedback) { progress.Report(feedback); });
    }
    progress.hide();
    // The elapsed milliseconds become a time of day; 75000 ms shows as "0:01:15".
    const QTime spent = QTime(0, 0).addMSecs(static_cast<int>(elapsed.elapsed()));
    page->ShowConfirmation(
        QStringLiteral("Затрачено времени: %1").arg(spent.toString(QStringLiteral("H:mm:ss"))));

    QStringList materials;
    for (const std::string& name : prepared.materials) {
        materials.push_back(QString::fromStdString(name));
    }
    // The maps page is shown alone, then given the material names in the order the preparation
    // listed them.
    nav_.ShowPageOnly(TMainForm::kMapsPage);
    ws_.maps_page->ShowRun(materials);
}

void CuttingListFlow::SaveSettings() {
    RunGuarded(ws_.dialogs, ws_.window, [this] {
        // View, optimisation and colour options go through the data module; the solver settings
        // are saved to the main database on their own.
        ws_.dm->SaveSettings(ws_.view_options, ws_.optim_options, ws_.color_options);
        SaveSolverSettings(ws_.Main(), ws_.solver_settings);
    });
}

void CuttingListFlow::OptimOptionsClick() {
    // The form edits the workspace's options in place, so copies taken beforehand are the only way
    // to tell whether anything changed.
    const Vardel::OptimOptions before = ws_.optim_options;
    const Vardel::SolverSettings solver_before = ws_.solver_settings;
    TOptimOptionsForm form(ws_.optim_options, ws_.window, &ws_.solver_settings);
    // A cancelled dialog, or one that changed nothing, saves nothing and asks nothing.
    if (ws_.dialogs.RunModal(&form) != QDialog::Accepted ||
        (ws_.optim_options == before && ws_.solver_settings == solver_before)) {
        return;
    }
    SaveSettings();
    // The settings are already saved even if the user declines; no run is made while an editing
    // mode is active.
    if (ws_.dialogs.Ask(ws_.window, QStringLiteral("Раскройщик"),
                        QStringLiteral("Вы изменили настройки оптимизации. \nПересчитать карты?"),
                        DialogButtons::OkCancel) != DialogAnswer::Ok ||
        ws_.editing_mode != EditingMode::kNone) {
        return;
    }
    RunGuarded(ws_.dialogs, ws_.window, [this] {
        // The cutting panel and page are brought up before the run, so the run starts from the
        // cutting list as the user sees it.
        nav_.HighlightPanel(TMainForm::kCuttingPanel);
        nav_.ShowCutting();
        RunCutting();
    });
}

void CuttingListFlow::ViewOptionsClick() {
    TViewOptionsForm form(ws_.view_options, ws_.color_options, ws_.dialogs, ws_.window);
    if (ws_.dialogs.RunModal(&form) == QDialog::Accepted) {
        SaveSettings();
    }
    // The surface is repainted even after a cancel.
    ws_.maps_page->Surface()->update();
}

}  // namespace Kerfmate
