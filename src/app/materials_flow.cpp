// The main window's part of the materials base: the window opened modally
// from the tool panel and the menu, its reports and purchase statement, and the offer
// to cut the open order again when materials it uses were changed.

#include <QScopeGuard>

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

void TMainForm::MaterialsBaseClick() {
    HighlightPanel(kMaterialsPanel);
    auto back = qScopeGuard([this] { HighlightPanel(kOrdersPanel); });
    TMaterialsBase form(dm_->Main(), dialogs_, this);
    form.SetReservationsReport([this](QWidget* parent) {
        PreviewReport([&] { return MakeReservationsReport(dm_->Main(), template_folder_); },
                      QStringLiteral("Отчет по резервам"), dialogs_, parent);
    });
    using Command = TMaterialsBase::WarehouseCommand;
    const QSqlDatabase db = dm_->Main();
    form.SetWarehouseCommand(Command::kIncome, [this, db](QWidget* parent) {
        return RunIncomeDocument(db, dialogs_, TMaterialIncomeForm::kIncome, template_folder_,
                                 parent);
    });
    form.SetWarehouseCommand(Command::kIssue, [this, db](QWidget* parent) {
        return RunIncomeDocument(db, dialogs_, TMaterialIncomeForm::kIssue, template_folder_,
                                 parent);
    });
    form.SetWarehouseCommand(Command::kWriteOff, [this, db](QWidget* parent) {
        return RunWriteOffDocument(db, dialogs_, template_folder_, parent);
    });
    form.SetWarehouseCommand(Command::kIncomeArchive, [this, db](QWidget* parent) {
        RunIncomeArchive(db, dialogs_, template_folder_, parent);
        return false;
    });
    form.SetWarehouseCommand(Command::kOutcomeArchive, [this, db](QWidget* parent) {
        RunOutcomeArchive(db, dialogs_, template_folder_, parent);
        return false;
    });
    form.SetWarehouseCommand(Command::kStockState, [this](QWidget* parent) {
        TStoreStateReportForm dialog(dm_->Main(), dialogs_, parent);
        dialogs_.RunModal(&dialog);
        return false;
    });
    form.SetWarehouseCommand(Command::kOperations, [this](QWidget* parent) {
        TStoreOperationsReportForm dialog(dm_->Main(), dialogs_, template_folder_, parent);
        dialogs_.RunModal(&dialog);
        return false;
    });
    form.SetWarehouseCommand(Command::kPurchase, [this](QWidget* parent) {
        TVedomostForm dialog(dm_->Main(), dialogs_, parent);
        dialogs_.RunModal(&dialog);
        return false;
    });
    dialogs_.RunModal(&form);
    // While an entry of the cutting list is edited the order page shows that
    // entry, not the open order: nothing is cut then.
    const bool used = form.ResultTag() >= 1 && order_page_->PackCount() > 0 && editing_mode_ == 0 &&
                      OrderUsesMaterials(dm_->Main(), order_page_->CurrentId(), form.ChangedIds());
    back.dismiss();
    HighlightPanel(kOrdersPanel);
    if (used && dialogs_.Ask(this, Caption::kWarning,
                             QStringLiteral("Вы изменили параметры материалов, используемых в "
                                            "заказе. Пересчитать карты раскроя?"),
                             DialogButtons::OkCancel) == DialogAnswer::Ok) {
        HighlightPanel(kCuttingPanel);
        CuttingPanelClick();
        RunCutting();
    }
}

}  // namespace Kerfmate
