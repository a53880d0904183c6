// The main window's part of the order's way to production: reserving the
// material its maps use, handing it over with those maps, and showing the
// maps of an order in production again when it is opened.

#include <QComboBox>
#include <QDate>

#include "cutting_list_page.h"
#include "dalayer.h"
#include "main_dm.h"
#include "main_form.h"
#include "maps_page.h"
#include "order_page.h"
#include "orders_table.h"
#include "production_store.h"
#include "reservations_store.h"
#include "user_dialogs.h"

namespace Kerfmate {

namespace {

std::vector<ProductionJob> ProductionJobsOf(const std::vector<Vardel::TKZCutter>& jobs) {
    std::vector<ProductionJob> result;
    result.reserve(jobs.size());
    for (const Vardel::TKZCutter& job : jobs) {
        result.push_back({job.material.name, job.maps});
    }
    return result;
}

// Whether the maps on the page are those of the open order as it is saved;
// when they are not, says so and returns false.
bool MapsUsable(TOrderPage& page, const TCuttingListPage& list, bool no_jobs, UserDialogs& dialogs,
                QWidget* parent) {
    page.FinishCellEdits();
    QString why;
    if (no_jobs) {
        why = QStringLiteral("Карты раскроя еще не рассчитаны.");
    } else if (page.GoodMode() || page.CurrentId() < 0 || page.IsModified() || list.ListChanged()) {
        why = QStringLiteral(
            "Карты раскроя не соответствуют текущему заказу. Сохраните заказ и пересчитайте "
            "карты, затем повторите команду.");
    }
    if (!why.isEmpty()) {
        dialogs.Message(parent, Caption::kProgram, why);
    }
    return why.isEmpty();
}

}  // namespace

void TMainForm::UpdateOrderCommands() {
    const Vardel::DSOrder& order = order_page_->Order();
    maps_page_->SetOrderState(order_page_->IsSample(), order.in_production,
                              order.materials_reserved);
}

void TMainForm::HandOverClick() {
    const Vardel::DSOrder& order = order_page_->Order();
    if (order.in_production) {
        dialogs_.Message(this, Caption::kProgram,
                         QStringLiteral("Заказ уже передан в производство."));
        return;
    }
    if (order_page_->IsSample()) {
        dialogs_.Message(this, Caption::kProgram,
                         QStringLiteral("Заказ-образец нельзя передать в производство."));
        return;
    }
    if (!MapsUsable(*order_page_, *cutting_page_, jobs_.empty(), dialogs_, this)) {
        return;
    }
    const QString name = order_page_->HeaderText(TOrderPage::kHeaderName);
    if (dialogs_.Ask(this, Caption::kConfirm,
                     QStringLiteral("Передать заказ \"%1\" в производство?\n\nКарты раскроя "
                                    "будут сохранены, использованные листы списаны со склада, "
                                    "остатки оприходованы. Изменить заказ после этого будет "
                                    "нельзя.")
                         .arg(name),
                     DialogButtons::OkCancel) != DialogAnswer::Ok) {
        return;
    }
    const int order_id = order_page_->CurrentId();
    try {
        HandOverToProduction(dm_->Main(), order_id, ProductionJobsOf(jobs_), QDate::currentDate());
    } catch (const ProductionRefusal& refusal) {
        dialogs_.Message(this, Caption::kProgram, refusal.message());
        return;
    } catch (const StorageError& e) {
        dialogs_.Failure(this, Caption::kError,
                         QStringLiteral("Заказ не передан в производство: в базе данных ничего "
                                        "не изменилось.\n\n") +
                             e.message(),
                         e.detailText());
        return;
    }
    // The order is shown again as production keeps it: locked, with the
    // stored maps.
    if (const std::optional<OrderRow> stored = ReadOrder(dm_->Main(), order_id)) {
        const int material = maps_page_->MaterialSelector()->currentIndex();
        order_page_->OpenStoredOrder(ToOrderEntry(*stored));
        if (material > 0 && material < maps_page_->MaterialSelector()->count()) {
            maps_page_->SelectMaterial(material);
        }
    }
    order_page_->ShowConfirmation(QStringLiteral("Заказ \"%1\" передан в производство").arg(name));
}

void TMainForm::ReserveClick() {
    const Vardel::DSOrder& order = order_page_->Order();
    if (order.in_production || order_page_->IsSample() || order.materials_reserved) {
        return;
    }
    if (!MapsUsable(*order_page_, *cutting_page_, jobs_.empty(), dialogs_, this)) {
        return;
    }
    ReserveMaterials(dm_->Main(), order_page_->CurrentId(), ProductionJobsOf(jobs_));
    order_page_->MutableOrder().materials_reserved = true;
    UpdateOrderCommands();
    order_page_->ShowConfirmation(QStringLiteral("Материал для заказа зарезервирован"));
}

void TMainForm::RemoveReserveClick() {
    RemoveReservation(dm_->Main(), order_page_->CurrentId());
    order_page_->MutableOrder().materials_reserved = false;
    UpdateOrderCommands();
    order_page_->ShowConfirmation(QStringLiteral("Резерв материала для заказа удален"));
}

void TMainForm::RebuildProductionJobs(int order_id) {
    DiscardJobs();
    const std::vector<ProductionJob> stored = ReadProductionJobs(dm_->Main(), order_id);
    QStringList materials;
    for (const ProductionJob& entry : stored) {
        Vardel::TKZCutter job;
        job.SetViewOptions(&view_options_);
        Vardel::SMaterialData material = GetMaterialByName(dm_->Main(), entry.material);
        // A material deleted since keeps its name on its maps.
        material.name = entry.material;
        job.SetMaterial(material);
        job.SetOptimOptions(&optim_options_);
        job.SetColors(&color_options_, &color_mode_);
        job.SetLocked(true);
        job.maps = entry.maps;
        for (Vardel::TKZMap& map : job.maps) {
            map.SetColors(&color_options_, &color_mode_);
            map.SetOptimOptions(&optim_options_);
            map.SetViewOptions(&view_options_);
            // The job's sheets are those of its maps, so that the reports
            // find each map's sheet by its number.
            Vardel::plane sheet = map.sheet;
            sheet.sheet_index = map.sheet_index;
            job.sheets.push_back(sheet);
        }
        job.map_count = job.MapCount();
        job.sheet_count = job.SheetsUsed();
        jobs_.push_back(std::move(job));
        materials.push_back(QString::fromStdString(entry.material));
    }
    if (jobs_.empty()) {
        return;
    }
    const QWidget* surface = maps_page_->Surface();
    for (Vardel::TKZCutter& job : jobs_) {
        job.SetDrawRect(0, 0, surface->width(), surface->height(), -1);
    }
    maps_page_->ShowRun(materials);
}

}  // namespace Kerfmate
