/*
 * Moves the open order toward production. It can reserve material for the order's maps, hand the
 * order over with those maps, and rebuild the maps-page jobs of an order already in production.
 * HandOverClick and ReserveClick first check MapsUsable, so only maps of the saved, unmodified
 * open order are stored, and ProductionJobsOf reduces each job to its material's name and maps.
 * RebuildProductionJobs works the other way: it turns stored name-and-maps pairs back into locked
 * cutter jobs tied to the workspace's shared option objects. UpdateOrderCommands passes the
 * sample, production and reserve flags to the maps page after each change.
 */
#include "production_flow.h"

#include <QComboBox>
#include <QDate>

#include "cutting_list_page.h"
#include "dalayer.h"
#include "main_dm.h"
#include "maps_page.h"
#include "order_page.h"
#include "orders_table.h"
#include "production_store.h"
#include "reservations_store.h"
#include "user_dialogs.h"

namespace Kerfmate {

namespace {

// One entry per job, in job order: the material's name and a copy of the job's maps.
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
    // Pending cell edits are finished first so that IsModified takes them into account.
    page.FinishCellEdits();
    QString why;
    // An empty job list wins; otherwise the maps are refused when the page is in goods mode, the
    // id is negative, the order has unsaved changes or the cutting list changed.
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
    // True exactly when no reason was set, so a message appears only on refusal.
    return why.isEmpty();
}

}  // namespace

void ProductionFlow::UpdateOrderCommands() {
    const Vardel::DSOrder& order = ws_.order_page->Order();
    ws_.maps_page->SetOrderState(ws_.order_page->IsSample(), order.in_production,
                                 order.materials_reserved);
}

void ProductionFlow::HandOverClick() {
    const Vardel::DSOrder& order = ws_.order_page->Order();
    // The checks run in order: already in production, sample, then the maps; each refusal shows
    // its own message and stops.
    if (order.in_production) {
        ws_.dialogs.Message(ws_.window, Caption::kProgram,
                            QStringLiteral("Заказ уже передан в производство."));
        return;
    }
    if (ws_.order_page->IsSample()) {
        ws_.dialogs.Message(ws_.window, Caption::kProgram,
                            QStringLiteral("Заказ-образец нельзя передать в производство."));
        return;
    }
    if (!MapsUsable(*ws_.order_page, *ws_.cutting_page, ws_.jobs.empty(), ws_.dialogs,
                    ws_.window)) {
        return;
    }
    const QString name = ws_.order_page->HeaderText(TOrderPage::kHeaderName);
    if (ws_.dialogs.Ask(ws_.window, Caption::kConfirm,
                        QStringLiteral("Передать заказ \"%1\" в производство?\n\nКарты раскроя "
                                       "будут сохранены, использованные листы списаны со склада, "
                                       "остатки оприходованы. Изменить заказ после этого будет "
                                       "нельзя.")
                            .arg(name),
                        DialogButtons::OkCancel) != DialogAnswer::Ok) {
        return;
    }
    const int order_id = ws_.order_page->CurrentId();
    // A ProductionRefusal shows its own message; a StorageError shows a failure whose text tells
    // the user the database is unchanged, with the error's detail.
    try {
        HandOverToProduction(ws_.Main(), order_id, ProductionJobsOf(ws_.jobs),
                             QDate::currentDate());
    } catch (const ProductionRefusal& refusal) {
        ws_.dialogs.Message(ws_.window, Caption::kProgram, refusal.message());
        return;
    } catch (const StorageError& e) {
        ws_.dialogs.Failure(ws_.window, Caption::kError,
                            QStringLiteral("Заказ не передан в производство: в базе данных ничего "
                                           "не изменилось.\n\n") +
                                e.message(),
                            e.detailText());
        return;
    }
    // The order is shown again as production keeps it: locked, with the
    // stored maps.
    if (const std::optional<OrderRow> stored = ReadOrder(ws_.Main(), order_id)) {
        // The selector index is read before OpenStoredOrder and reapplied only when above 0 and
        // below the count after reopening: 2 with three entries is reselected, 0 is not.
        const int material = ws_.maps_page->MaterialSelector()->currentIndex();
        ws_.order_page->OpenStoredOrder(ToOrderEntry(*stored));
        if (material > 0 && material < ws_.maps_page->MaterialSelector()->count()) {
            ws_.maps_page->SelectMaterial(material);
        }
    }
    ws_.order_page->ShowConfirmation(QStringLiteral("Заказ \"%1\" передан в производство").arg(name));
}

void ProductionFlow::ReserveClick() {
    const Vardel::DSOrder& order = ws_.order_page->Order();
    // Refused silently, unlike HandOverClick: no message when in production, a sample or already
    // reserved.
    if (order.in_production || ws_.order_page->IsSample() || order.materials_reserved) {
        return;
    }
    if (!MapsUsable(*ws_.order_page, *ws_.cutting_page, ws_.jobs.empty(), ws_.dialogs,
                    ws_.window)) {
        return;
    }
    ReserveMaterials(ws_.Main(), ws_.order_page->CurrentId(), ProductionJobsOf(ws_.jobs));
    // Only the in-memory order is flagged here, after ReserveMaterials returns, and the maps page
    // commands are refreshed.
    ws_.order_page->MutableOrder().materials_reserved = true;
    UpdateOrderCommands();
    ws_.order_page->ShowConfirmation(QStringLiteral("Материал для заказа зарезервирован"));
}

void ProductionFlow::RemoveReserveClick() {
    // No state checks: removal runs for the current id whatever the order's flags.
    RemoveReservation(ws_.Main(), ws_.order_page->CurrentId());
    ws_.order_page->MutableOrder().materials_reserved = false;
    UpdateOrderCommands();
    ws_.order_page->ShowConfirmation(QStringLiteral("Резерв материала для заказа удален"));
}

void ProductionFlow::RebuildProductionJobs(int order_id) {
    // The earlier jobs go first, so the jobs list holds only this order's stored jobs.
    ws_.DiscardJobs();
    const std::vector<ProductionJob> stored = ReadProductionJobs(ws_.Main(), order_id);
    QStringList materials;
    for (const ProductionJob& entry : stored) {
        Vardel::TKZCutter job;
        job.SetViewOptions(&ws_.view_options);
        // The material is looked up by its stored name; the name is then forced back to the stored
        // one.
        Vardel::SMaterialData material = GetMaterialByName(ws_.Main(), entry.material);
        // A material deleted since keeps its name on its maps.
        material.name = entry.material;
        job.SetMaterial(material);
        job.SetOptimOptions(&ws_.optim_options);
        job.SetColors(&ws_.color_options, &ws_.color_mode);
        job.SetLocked(true);
        job.maps = entry.maps;
        // Each copied map is pointed at the workspace's option and colour objects, so these jobs
        // rely on the workspace outliving them.
        for (Vardel::TKZMap& map : job.maps) {
            map.SetColors(&ws_.color_options, &ws_.color_mode);
            map.SetOptimOptions(&ws_.optim_options);
            map.SetViewOptions(&ws_.view_options);
            // The job's sheets are those of its maps, so that the reports
            // find each map's sheet by its number.
            Vardel::plane sheet = map.sheet;
            sheet.sheet_index = map.sheet_index;
            job.sheets.push_back(sheet);
        }
        // The counts are taken after the sheets are filled from the maps.
        job.map_count = job.MapCount();
        job.sheet_count = job.SheetsUsed();
        ws_.jobs.push_back(std::move(job));
        // One name per job, in the same order as ws_.jobs.
        materials.push_back(QString::fromStdString(entry.material));
    }
    // With nothing stored, the page is not asked to show a run.
    if (ws_.jobs.empty()) {
        return;
    }
    const QWidget* surface = ws_.maps_page->Surface();
    for (Vardel::TKZCutter& job : ws_.jobs) {
        // Every job's drawing area is set to the surface's current width and height before the
        // page shows them.
        job.SetDrawRect(0, 0, surface->width(), surface->height(), -1);
    }
    ws_.maps_page->ShowRun(materials);
}

}  // namespace Kerfmate
