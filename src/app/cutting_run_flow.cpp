// The main window's part of the cutting work: entering the cutting-list and
// maps pages, the run "В раскрой", editing entries of the cutting list and
// the settings dialogs that change how maps are cut and drawn.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTime>
#include <QTimer>

#include "adv_hint_form.h"
#include "caption_panel.h"
#include "cutting_list_page.h"
#include "cutting_run.h"
#include "detail_add_form.h"
#include "floating_progress_bar.h"
#include "guarded_call.h"
#include "main_dm.h"
#include "main_form.h"
#include "maps_page.h"
#include "material_lack_alert_form.h"
#include "optim_options_form.h"
#include "order_page.h"
#include "pop_material_form.h"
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
    // Without this check a zero or negative delay would still run an event loop; here it returns
    // at once.
    if (ms <= 0) {
        return;
    }
    // The event loop keeps windows responsive during the wait, and the timer quits it after ms
    // milliseconds.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

void TMainForm::EnterCuttingPage() {
    // Set by EditEntry when a good was edited while the open order had not yet been saved.
    if (pending_new_order_) {
        // A good was edited while the open order was a new one: the page
        // starts a new order again and the cutting list stays.
        pending_new_order_ = false;
        // Cleared so that the reopen step below does not also run.
        pending_id_ = -1;
        order_page_->SetModified(false);
        order_page_->SetGoodMode(false);
        order_page_->NewOrder(true);
        DiscardJobs();
    }
    // Any value other than -1 is the id of the order that was open before an entry edit.
    if (pending_id_ != -1) {
        // An entry edit just ended: the open order comes back.
        const int reopened = pending_id_;
        order_page_->SetCurrentId(reopened);
        pending_id_ = -1;
        // The page is cleared and its flags reset before loading, so the reloaded order starts
        // unmodified, deletable and saved.
        order_page_->ClearPage();
        DiscardJobs();
        order_page_->SetModified(false);
        order_page_->SetDeleteEnabled(true);
        order_page_->SetSaved(true);
        order_page_->SetGoodMode(false);
        order_page_->LoadOrder(reopened);
        // Saving the edited order wrote its number into the open order's
        // record; the record, which heads the cutting list, is the open
        // order's again.
        Vardel::DSOrder& order = order_page_->MutableOrder();
        order.order_id = reopened;
        order.id = reopened;
        // The number and name are read back from the page header that LoadOrder filled.
        order.order_no = LeadingInt(order_page_->HeaderText(TOrderPage::kHeaderNo));
        order.name = order_page_->HeaderText(TOrderPage::kHeaderName).toStdString();
    }
    // Only an empty list gets a saved open order (id zero or more) put first.
    if (cutting_list_.empty() && order_page_->CurrentId() >= 0) {
        cutting_list_.PutOpenOrderFirst(order_page_->MutableOrder());
    }
    cutting_page_->SetOpenOrderId(order_page_->CurrentId());
    cutting_page_->ShowList();
}

void TMainForm::EnterMapsPage() {
    // No run can be made while the run button is disabled, so nothing is asked.
    if (!cutting_page_->RunButton()->isEnabled()) {
        return;
    }
    const bool changed = cutting_page_->ListChanged();
    const bool no_job = jobs_.empty();
    const bool modified = order_page_->IsModified();
    // The maps are current when the list is unchanged, jobs exist and the order is unedited.
    if (!changed && !no_job && !modified) {
        return;
    }
    // Later checks overwrite the text: a modified order outranks missing jobs, which outrank a
    // changed list.
    QString text = QStringLiteral("Состав списка раскроя изменился. Пересчитать карты?");
    if (no_job) {
        text = QStringLiteral("Карты еще не рассчитаны. Рассчитать?");
    }
    if (modified) {
        text = QStringLiteral(
            "Параметры заказа изменились, карты раскроя более не отражают "
            "реальной картины. Пересчитать карты?");
    }
    if (dialogs_.Ask(this, QString(), text, DialogButtons::OkCancel) == DialogAnswer::Ok) {
        // Cleared once the user agrees, before the run begins.
        cutting_page_->SetListChanged(false);
        RunCutting();
    }
}

void TMainForm::DiscardJobs() {
    // Every path that changes the order page's contents calls this, so no maps outlive the order
    // they were cut for.
    jobs_.clear();
    maps_page_->ShowNoRun();
}

void TMainForm::RunCutting() {
    // A run on an order in production is refused before any saving.
    if (order_page_->Order().in_production) {
        dialogs_.Message(
            this, Caption::kProgram,
            QStringLiteral("Заказ передан в производство. Изменить карты раскроя невозможно."));
        return;
    }
    // Pending cell edits are committed first so the save includes them.
    order_page_->FinishCellEdits();
    // Marked unsaved before saving, so IsSaved below reports the outcome of this save alone.
    order_page_->SetSaved(false);
    order_page_->SaveOrder();
    if (!order_page_->IsSaved()) {
        return;
    }
    // A saved open order heads the cutting list.
    if (order_page_->CurrentId() >= 0) {
        // The saved open order is moved to the head of the cutting list, and the page shows it.
        cutting_list_.PutOpenOrderFirst(order_page_->MutableOrder());
        cutting_page_->SetOpenOrderId(order_page_->CurrentId());
        cutting_page_->ShowList();
    }
    // These callbacks let the solver ask about a lack of material, show messages (an empty caption
    // means the program caption) and let the user choose a solver, all over this window.
    RunQuestions questions(
        [this] { return TMaterialLackAlertForm::Ask(dialogs_, this); },
        [this](const std::string& caption, const std::string& text) {
            dialogs_.Message(this,
                             caption.empty() ? Caption::kProgram : QString::fromStdString(caption),
                             QString::fromStdString(text));
        },
        [this](const std::string& caption, const std::vector<Vardel::TKZGenericSolver*>& solvers) {
            return TSolverSelectorForm::Choose(dialogs_, this, QString::fromStdString(caption),
                                               solvers);
        });
    // Lets the window process events for run_pause_ms before the blocking work; zero or less skips
    // it.
    Pause(run_pause_ms_);

    PreparedRun prepared = PrepareCuttingRun(dm_->Main(), cutting_list_, optim_options_,
                                             [] { QApplication::processEvents(); });
    for (CuttingJob& job : prepared.jobs) {
        // Every job's solver is taken from the stored settings, overriding what the preparation
        // set.
        job.solver = RunSolverChoice(solver_settings_, true);
    }
    // A refusal stops the run with the previous jobs still in place.
    if (!prepared.refusal.isEmpty()) {
        dialogs_.Message(this, Caption::kProgram, prepared.refusal);
        return;
    }
    if (!prepared.left_out.isEmpty()) {
        dialogs_.Message(this, Caption::kWarning, prepared.left_out);
    }
    // The old jobs are dropped only now that a new set will be built.
    DiscardJobs();
    const JobSettings settings{&view_options_, &optim_options_, &color_options_, &color_mode_};
    jobs_ = BuildJobs(prepared.jobs, settings);
    cutting_page_->SetListChanged(false);
    // An empty job list leaves the maps page showing no run.
    if (jobs_.empty()) {
        return;
    }
    const QWidget* surface = maps_page_->Surface();
    for (Vardel::TKZCutter& job : jobs_) {
        job.SetDrawRect(0, 0, surface->width(), surface->height(), -1);
    }

    TFloatingProgressBar progress(this);
    // Places the bar so that its centre lies on the window's centre.
    progress.move(mapToGlobal(rect().center()) -
                  QPoint(progress.width() / 2, progress.height() / 2));
    progress.show();
    QElapsedTimer elapsed;
    elapsed.start();
    {
        WaitCursor wait;
        SolveJobs(jobs_, questions,
                  [&progress](Vardel::SolverFeedback feedback) { progress.Report(feedback); });
    }
    progress.hide();
    // The elapsed time is shown as H:mm:ss; 75000 ms becomes "0:01:15".
    const QTime spent = QTime(0, 0).addMSecs(static_cast<int>(elapsed.elapsed()));
    order_page_->ShowConfirmation(
        QStringLiteral("Затрачено времени: %1").arg(spent.toString(QStringLiteral("H:mm:ss"))));

    QStringList materials;
    for (const std::string& name : prepared.materials) {
        materials.push_back(QString::fromStdString(name));
    }
    ShowPage(kMapsPage);
    maps_page_->ShowRun(materials);
}

void TMainForm::EditEntry(int index) {
    // Set before anything else, so even a cancelled edit makes the maps page offer to recalculate.
    cutting_page_->SetListChanged(true);
    // index must be a valid position in the cutting list; it is not checked.
    Vardel::DSRoot& entry = cutting_list_[static_cast<size_t>(index)];
    if (entry.kind == Vardel::kKindDetail) {
        // The cast relies on the kind tag matching the entry's real type.
        auto& detail = static_cast<Vardel::DSDetail&>(entry);
        TDetailAddForm form(
            detail,
            [this](const QString& current) {
                return PickMaterialName(dm_->Main(), dialogs_, current, this);
            },
            this);
        if (dialogs_.RunModal(&form) == QDialog::Accepted) {
            const Vardel::DSDetail& edited = form.Detail();
            // Only these fields are copied from the form; the entry's other fields keep their
            // values.
            detail.name = edited.name;
            detail.material = edited.material;
            detail.width = edited.width;
            detail.height = edited.height;
            detail.cnt = edited.cnt;
            detail.is_rotatable = edited.is_rotatable;
            cutting_page_->ShowList();
        }
        return;
    }
    if (entry.kind == Vardel::kKindGood) {
        // The good's copy in the cutting list is edited alone on the order
        // page; the catalog itself is not touched.
        const int good_id = entry.id;
        // If the user cancels or the save fails, nothing below runs.
        if (!LeaveOpenOrderForEdit()) {
            return;
        }
        // Remembers whether the open order was unsaved, so EnterCuttingPage starts a new order
        // instead of reloading one.
        pending_new_order_ = order_page_->CurrentId() < 0;
        pending_id_ = order_page_->CurrentId();
        order_page_->SetCurrentId(good_id);
        order_page_->ClearPage();
        DiscardJobs();
        order_page_->SetModified(false);
        // Deleting is disabled while a copy is being edited.
        order_page_->SetDeleteEnabled(false);
        order_page_->SetSaved(true);
        HideAllTabs();
        ShowPage(kOrderPage);
        order_page_->SetGoodMode(true);
        order_page_->LoadTemporaryGoodPack(good_id);
        // A nonzero editing mode also makes OptimOptionsClick skip recalculation.
        SetEditingMode(1);
        order_page_->OkButton()->show();
        return;
    }
    if (entry.kind != Vardel::kKindOrder) {
        return;
    }
    // The open order is not loaded a second time; the user is sent to the orders panel instead.
    if (cutting_list_.IsOpenOrder(static_cast<size_t>(index))) {
        // The open order is edited where it is: on the order page.
        HighlightPanel(kOrdersPanel);
        OrdersPanelClick();
        return;
    }
    if (!LeaveOpenOrderForEdit()) {
        return;
    }
    const int order_id = entry.id;
    // EnterCuttingPage reloads this id once the edit ends; pending_new_order_ is left unchanged
    // here.
    pending_id_ = order_page_->CurrentId();
    order_page_->SetCurrentId(order_id);
    order_page_->ClearPage();
    DiscardJobs();
    order_page_->SetModified(false);
    order_page_->SetDeleteEnabled(false);
    order_page_->SetSaved(true);
    order_page_->SetGoodMode(false);
    order_page_->LoadOrder(order_id);
    SetEditingMode(1);
    HideAllTabs();
    ShowPage(kOrderPage);
    order_page_->OkButton()->show();
}

// Returns true when the order is unmodified or the user answers No, which drops the changes when
// the caller clears the page. Cancel gives false; Yes gives the result of SaveOrder.
bool TMainForm::LeaveOpenOrderForEdit() {
    // The open order leaves the page for the edit; unsaved work on it is not
    // thrown away without asking.
    order_page_->FinishCellEdits();
    if (!order_page_->IsModified()) {
        return true;
    }
    const DialogAnswer answer = dialogs_.Ask(
        this, Caption::kConfirm, QStringLiteral("Текущий заказ был изменен. Сохранить?"),
        DialogButtons::YesNoCancel);
    return answer != DialogAnswer::Cancel &&
           (answer != DialogAnswer::Yes || order_page_->SaveOrder());
}

void TMainForm::SaveSettings() {
    // Both saves run under RunGuarded, with this window as the dialogs' parent.
    RunGuarded(dialogs_, this, [this] {
        dm_->SaveSettings(view_options_, optim_options_, color_options_);
        SaveSolverSettings(dm_->Main(), solver_settings_);
    });
}

void TMainForm::OptimOptionsClick() {
    // The form changes the options in place, so copies are taken to detect changes.
    const Vardel::OptimOptions before = optim_options_;
    const Vardel::SolverSettings solver_before = solver_settings_;
    TOptimOptionsForm form(optim_options_, this, &solver_settings_);
    // A cancelled dialog, or one that changed nothing, leaves everything as it was.
    if (dialogs_.RunModal(&form) != QDialog::Accepted ||
        (optim_options_ == before && solver_settings_ == solver_before)) {
        return;
    }
    SaveSettings();
    // The settings are saved even if recalculation is declined; a nonzero editing mode also
    // prevents the run.
    if (dialogs_.Ask(this, QStringLiteral("Раскройщик"),
                     QStringLiteral("Вы изменили настройки оптимизации. \nПересчитать карты?"),
                     DialogButtons::OkCancel) != DialogAnswer::Ok ||
        editing_mode_ != 0) {
        return;
    }
    RunGuarded(dialogs_, this, [this] {
        // The cutting panel is brought up before the run so that it works from the cutting page.
        HighlightPanel(kCuttingPanel);
        CuttingPanelClick();
        RunCutting();
    });
}

void TMainForm::ViewOptionsClick() {
    TViewOptionsForm form(view_options_, color_options_, dialogs_, this);
    if (dialogs_.RunModal(&form) == QDialog::Accepted) {
        SaveSettings();
    }
    // The surface is repainted and the advice panel applied whether or not the dialog was
    // accepted.
    maps_page_->Surface()->update();
    ApplyAdvicePanel();
}

}  // namespace Kerfmate
