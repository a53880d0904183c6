/*
 * Runs the materials base as a modal dialog and then brings the open order and the cutting list in
 * line with what changed there. MaterialsBaseClick reads every material before the dialog opens
 * and connects the dialog's reservations report and warehouse commands to functions on the main
 * database. After the dialog closes, it passes the earlier reading to FollowRenames and may start
 * a new cutting run through the cutting-list flow. The materials panel stays highlighted only
 * while the dialog is up.
 */
#include "materials_flow.h"

#include <QHash>
#include <QScopeGuard>

#include "cutting_list_flow.h"
#include "cutting_list_page.h"
#include "dalayer.h"
#include "main_dm.h"
#include "main_form.h"
#include "materials_base_form.h"
#include "materials_store.h"
#include "order_page.h"
#include "report_preview.h"
#include "reservations_report.h"
#include "store_operations_report_form.h"
#include "store_state_report_form.h"
#include "user_dialogs.h"
#include "vedomost_form.h"
#include "warehouse_commands.h"

namespace Kerfmate {

void MaterialsFlow::FollowRenames(const std::vector<Vardel::SMaterialData>& before) {
    // Current names keyed by material id; a material deleted in the base has no entry here, so it
    // is not counted as renamed.
    QHash<int32_t, std::string> names;
    for (const Vardel::SMaterialData& m : GetAllMaterials(ws_.Main())) {
        names.insert(m.material_id, m.name);
    }
    // Old and new name pairs, in the order of `before`: id 7 read as "A" before and "B" now gives
    // ("A", "B"); an unchanged name adds nothing.
    QList<QPair<QString, QString>> renames;
    for (const Vardel::SMaterialData& m : before) {
        const auto now = names.constFind(m.material_id);
        if (now != names.cend() && *now != m.name) {
            renames.push_back({QString::fromStdString(m.name), QString::fromStdString(*now)});
        }
    }
    // With no renames, neither the order page nor the list page is touched or redrawn.
    if (renames.isEmpty()) {
        return;
    }
    ws_.order_page->RenameMaterials(renames);
    // The goods of the cutting list are renamed in the database; its single
    // details are here.
    for (Vardel::DSRoot& entry : ws_.cutting_list.Entries()) {
        // Only entries of the detail kind are changed here; all other kinds are skipped.
        if (entry.kind != Vardel::kKindDetail) {
            continue;
        }
        auto& detail = static_cast<Vardel::DSDetail&>(entry);
        for (const auto& [from, to] : renames) {
            // The first pair whose old name matches is applied and the search stops, so a detail
            // is renamed at most once: with A→B listed before B→C, a detail on A ends on B, not C.
            if (detail.material == from.toStdString()) {
                detail.material = to.toStdString();
                break;
            }
        }
    }
    ws_.cutting_page->ShowList();
}

void MaterialsFlow::MaterialsBaseClick() {
    nav_.HighlightPanel(TMainForm::kMaterialsPanel);
    // The guard restores the shown page's highlight on any early exit, including an exception out
    // of the dialog; on the normal path it is dismissed below.
    auto back = qScopeGuard([this] { nav_.HighlightShownPage(); });
    // Materials renamed in the base are followed by the open order and the
    // cutting list.
    const std::vector<Vardel::SMaterialData> before = GetAllMaterials(ws_.Main());
    TMaterialsBase form(ws_.Main(), ws_.dialogs, ws_.window);
    form.SetReservationsReport([this](QWidget* parent) {
        PreviewReport([&] { return MakeReservationsReport(ws_.Main(), ws_.template_folder); },
                      QStringLiteral("Отчет по резервам"), ws_.dialogs, parent);
    });
    using Command = TMaterialsBase::WarehouseCommand;
    // The document commands capture this handle by value; the report commands call ws_.Main()
    // again when they run.
    const QSqlDatabase db = ws_.Main();
    form.SetWarehouseCommand(Command::kIncome, [this, db](QWidget* parent) {
        return RunIncomeDocument(db, ws_.dialogs, TMaterialIncomeForm::kIncome, ws_.template_folder,
                                 parent);
    });
    form.SetWarehouseCommand(Command::kIssue, [this, db](QWidget* parent) {
        return RunIncomeDocument(db, ws_.dialogs, TMaterialIncomeForm::kIssue, ws_.template_folder,
                                 parent);
    });
    form.SetWarehouseCommand(Command::kWriteOff, [this, db](QWidget* parent) {
        return RunWriteOffDocument(db, ws_.dialogs, ws_.template_folder, parent);
    });
    // The archive and report commands always return false, unlike the income, issue and write-off
    // documents, which pass on their Run function's result.
    form.SetWarehouseCommand(Command::kIncomeArchive, [this, db](QWidget* parent) {
        RunIncomeArchive(db, ws_.dialogs, ws_.template_folder, parent);
        return false;
    });
    form.SetWarehouseCommand(Command::kOutcomeArchive, [this, db](QWidget* parent) {
        RunOutcomeArchive(db, ws_.dialogs, ws_.template_folder, parent);
        return false;
    });
    form.SetWarehouseCommand(Command::kStockState, [this](QWidget* parent) {
        TStoreStateReportForm dialog(ws_.Main(), ws_.dialogs, parent);
        ws_.dialogs.RunModal(&dialog);
        return false;
    });
    form.SetWarehouseCommand(Command::kOperations, [this](QWidget* parent) {
        TStoreOperationsReportForm dialog(ws_.Main(), ws_.dialogs, ws_.template_folder, parent);
        ws_.dialogs.RunModal(&dialog);
        return false;
    });
    form.SetWarehouseCommand(Command::kPurchase, [this](QWidget* parent) {
        TVedomostForm dialog(ws_.Main(), ws_.dialogs, parent);
        ws_.dialogs.RunModal(&dialog);
        return false;
    });
    ws_.dialogs.RunModal(&form);
    // Renames are followed whatever the dialog's result tag, before the decision to cut again.
    FollowRenames(before);
    // While an entry of the cutting list is edited the order page shows that
    // entry, not the open order: nothing is cut then.
    const bool used =
        form.ResultTag() >= 1 && ws_.order_page->PackCount() > 0 &&
        ws_.editing_mode == EditingMode::kNone &&
        OrderUsesMaterials(ws_.Main(), ws_.order_page->CurrentId(), form.ChangedIds());
    // The guard is dismissed so the highlight is restored once, here, before the question;
    // recalculation then moves it to the cutting panel.
    back.dismiss();
    nav_.HighlightShownPage();
    if (used && ws_.dialogs.Ask(ws_.window, Caption::kWarning,
                                QStringLiteral("Вы изменили параметры материалов, используемых в "
                                               "заказе. Пересчитать карты раскроя?"),
                                DialogButtons::OkCancel) == DialogAnswer::Ok) {
        // The cutting panel and page are shown before the run, so the run starts from the
        // cutting-list view.
        nav_.HighlightPanel(TMainForm::kCuttingPanel);
        nav_.ShowCutting();
        cutting_.RunCutting();
    }
}

}  // namespace Kerfmate
