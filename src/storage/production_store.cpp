/*
 * Hands an order to production and reads production back. HandOverToProduction runs every step in
 * one transaction, in this order: it checks the order and works out the sheets used, writes the
 * cutter, map and region rows with each map's JSON layout, and sets the status. It then takes used
 * sheets out of stock, stores kept remainders as off-cut planes, issues whole sheets, releases the
 * reservations and commits. ReadProductionJobs walks the three levels back with prepared queries
 * that are rebound for each parent row, and prefers the kept layout over the region rows.
 */
#include "production_store.h"

#include <QSqlQuery>
#include <cmath>
#include <map>
#include <tuple>

#include "colors.h"
#include "dalayer.h"
#include "orders_table.h"
#include "production_layouts.h"
#include "reservations_store.h"
#include "sql_exec.h"
#include "string_format.h"

namespace Kerfmate {

namespace {

// These texts are written to ipr_type and compared again in ReadRegions. A region row with any
// other type is skipped there.
const QString kDetailType = QStringLiteral("деталь");
const QString kRemainderType = QStringLiteral("остаток");

// The statements that read production back, one for each level; each level
// is read with the key of the row above it.
const QString kJobsQuery = QStringLiteral(
    "SELECT\n"
    "ipc_id AS КодРаскройщика,\n"
    "ipc_material AS НаименованиеМатериала\n"
    "FROM in_production_cutters\n"
    "WHERE ipc_order_id = :param_order_id\n"
    "ORDER BY ipc_id");
// The column aliases are not used by the code: ReadProductionJobs reads the columns by index 0 to
// 4 in this order.
const QString kMapsQuery = QStringLiteral(
    "SELECT\n"
    "ipm_id AS КодКарты,\n"
    "ipm_no AS НомерКарты,\n"
    "ipm_count AS КоличествоКарты,\n"
    "ipm_plane_width AS ДлинаКарты,\n"
    "ipm_plane_height AS ШиринаКарты\n"
    "FROM in_production_maps\n"
    "WHERE ipm_cutter = :param_cutter_id\n"
    "ORDER BY ipm_id");
// RegionFromRow reads indexes 1 to 4 and 6 to 8, and ReadRegions reads index 5, the type. The
// column order must stay as it is.
const QString kRegionsQuery = QStringLiteral(
    "SELECT\n"
    "ipr_id AS КодРегиона,\n"
    "ipr_left AS ЛеваяГраницаРегиона,\n"
    "ipr_top AS ВерхняяГраницаРегиона,\n"
    "ipr_width AS ДлинаРегиона,\n"
    "ipr_height AS ШиринаРегиона,\n"
    "ipr_type AS ТипРегиона,\n"
    "ipr_good_no AS НомерИзделияРегиона,\n"
    "ipr_det_no AS НомерДеталиРегиона,\n"
    "ipr_det_name AS НаименованиеДеталиРегиона\n"
    "FROM in_production_regions\n"
    "WHERE ipr_map = :param_map_id\n"
    "ORDER BY ipr_id");

// Checks, inside the transaction, that the order may go to production.
OrderRow OrderToHandOver(const QSqlDatabase& db, int32_t order_id) {
    // Refusals are checked in order: missing order, status already equal to kStatusInProduction
    // (exact text), then sample order. Each refusal is thrown as ProductionRefusal.
    const std::optional<OrderRow> order = ReadOrder(db, order_id);
    if (!order) {
        throw ProductionRefusal(
            QStringLiteral("Заказ не найден в базе данных. Передать его в производство "
                           "невозможно."));
    }
    if (order->status == kStatusInProduction) {
        throw ProductionRefusal(QStringLiteral("Заказ уже передан в производство."));
    }
    if (order->sample_flag) {
        throw ProductionRefusal(QStringLiteral("Заказ-образец нельзя передать в производство."));
    }
    return *order;
}

// Only position, size, type, good number, detail id and name reach the production row; every other
// region field survives only in the JSON layout.
void InsertRegion(const QSqlDatabase& db, const QVariant& map_id, const Vardel::plane_region& r,
                  const QString& type) {
    RunSql(db,
           "INSERT INTO in_production_regions (ipr_map, ipr_left, ipr_top, ipr_width, "
           "ipr_height, ipr_type, ipr_good_no, ipr_det_no, ipr_det_name) "
           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {map_id, r.x, r.y, r.width, r.height, type, r.good_no, r.detail_id, ToQ(r.name)});
}

void WriteProductionRows(const QSqlDatabase& db, int32_t order_id,
                         const std::vector<ProductionJob>& jobs) {
    // Clears this order's cutter rows first, so the rows inserted below are the order's only
    // cutters.
    RunSql(db, "DELETE FROM in_production_cutters WHERE ipc_order_id = ?", {order_id});
    for (const ProductionJob& job : jobs) {
        // The new cutter's id keys its maps, as each map's id keys its regions and its layout.
        const QVariant cutter_id =
            RunSql(db,
                   "INSERT INTO in_production_cutters (ipc_order_id, ipc_material) VALUES (?, ?)",
                   {order_id, ToQ(job.material)})
                .lastInsertId();
        for (const Vardel::TKZMap& map : job.maps) {
            // ipm_no takes the map's sheet_index; ReadProductionJobs hands it back through
            // SetMapNumber.
            const QVariant map_id =
                RunSql(db,
                       "INSERT INTO in_production_maps (ipm_cutter, ipm_no, ipm_count, "
                       "ipm_plane_width, ipm_plane_height) VALUES (?, ?, ?, ?, ?)",
                       {cutter_id, map.sheet_index, map.repeat_count, map.sheet.width,
                        map.sheet.height})
                    .lastInsertId();
            for (const Vardel::plane_region& r : map.details) {
                InsertRegion(db, map_id, r, kDetailType);
            }
            // Only free areas that count as remainders get a row; other free areas live only in
            // the layout.
            for (const Vardel::plane_region& r : map.free_areas) {
                if (r.IsRemainder()) {
                    InsertRegion(db, map_id, r, kRemainderType);
                }
            }
            // The layout is written last for each map because it needs the map_id just inserted.
            WriteMapLayout(db, map_id, map);
        }
    }
}

// Each stored plane loses the pieces used, and a plane whose count drops to zero or below is
// deleted. For example, cnt 2 less 3 gives -1, so the row goes.
void TakeOutStoredSheets(const QSqlDatabase& db, const std::map<int32_t, double>& used) {
    for (const auto& [plane_key, pieces] : used) {
        RunSql(db, "UPDATE planes SET cnt = cnt - ? WHERE plane_key = ?", {pieces, plane_key});
        RunSql(db, "DELETE FROM planes WHERE plane_key = ? AND cnt <= 0", {plane_key});
    }
}

// The remainders kept, by material and size, with the pieces cut.
using RemainderKey = std::tuple<std::string, int32_t, int32_t>;

// Remainders marked for deletion are left out. Each kept remainder counts once per map repeat: two
// maps of one material with 600×400 remainders and repeat counts 3 and 2 give 5. Width and height
// are not swapped, so 400×600 is a separate key.
std::map<RemainderKey, int32_t> KeptRemainders(const std::vector<ProductionJob>& jobs) {
    std::map<RemainderKey, int32_t> kept;
    for (const ProductionJob& job : jobs) {
        for (const Vardel::TKZMap& map : job.maps) {
            for (const Vardel::plane_region& r : map.free_areas) {
                if (r.IsRemainder() && !r.delete_mark) {
                    kept[{job.material, r.width, r.height}] += map.repeat_count;
                }
            }
        }
    }
    return kept;
}

// Pieces are added to the lowest-keyed off-cut plane (is_crap = 1) of the same material and size;
// a new plane row is inserted only when there is none.
void StoreRemainders(const QSqlDatabase& db, const std::vector<ProductionJob>& jobs) {
    for (const auto& [key, pieces] : KeptRemainders(jobs)) {
        const auto& [material, width, height] = key;
        QSqlQuery same = RunSql(db,
                                "SELECT plane_key FROM planes WHERE material = ? AND width = ? "
                                "AND height = ? AND is_crap = 1 ORDER BY plane_key LIMIT 1",
                                {ToQ(material), width, height});
        if (same.next()) {
            RunSql(db, "UPDATE planes SET cnt = cnt + ? WHERE plane_key = ?",
                   {pieces, same.value(0)});
        } else {
            RunSql(db,
                   "INSERT INTO planes (material, width, height, cnt, is_crap) "
                   "VALUES (?, ?, ?, ?, 1)",
                   {ToQ(material), width, height, pieces});
        }
    }
}

// Reuses the lowest dest_id carrying the production destination name, and inserts that destination
// the first time it is needed.
QVariant ProductionDestination(const QSqlDatabase& db) {
    const QString name = QString::fromUtf8(kProductionDestination);
    QSqlQuery found =
        RunSql(db, "SELECT dest_id FROM Destinations WHERE dest_name = ? ORDER BY dest_id LIMIT 1",
               {name});
    if (found.next()) {
        return found.value(0);
    }
    return RunSql(db, "INSERT INTO Destinations (dest_name) VALUES (?)", {name}).lastInsertId();
}

// An order's day (days since 30 December 1899) as the documents write it.
QString DayText(double days) {
    // floor drops the time of day, so 45000.75 counts as day 45000.
    return QDate(1899, 12, 30)
        .addDays(static_cast<qint64>(std::floor(days)))
        .toString(QStringLiteral("dd.MM.yyyy"));
}

// The issue document of the whole sheets used: type 1, numbered with the
// order's number, its lines in each material's unit.
void IssueWholeSheets(const QSqlDatabase& db, const OrderRow& order,
                      const std::map<std::string, double>& used, const QDate& today) {
    // No document is written when no material used a positive number of whole sheets. The loop
    // below also skips each line with zero or fewer.
    bool any = false;
    for (const auto& entry : used) {
        any = any || entry.second > 0;
    }
    if (!any) {
        return;
    }
    const std::string reason =
        Vardel::Format("На заказ №%d %s от %s", order.order_no, order.name.c_str(),
                       DayText(order.creation_date).toStdString().c_str());
    // The document's date is today in ISO form, and its number is the order number as text.
    const QVariant outcome_id =
        RunSql(db,
               "INSERT INTO Outcomes (order_id, event_date, number, type, destination_id, actor, "
               "reason) VALUES (?, ?, ?, 1, ?, ?, ?)",
               {order.order_id, today.toString(Qt::ISODate), QString::number(order.order_no),
                ProductionDestination(db), QString::fromUtf8(kProductionActor), ToQ(reason)})
            .lastInsertId();
    for (const auto& [name, sheets] : used) {
        if (sheets <= 0) {
            continue;
        }
        // The issued quantity is converted into the material's unit, while materials.cnt is
        // lowered by the number of sheets.
        const Vardel::SMaterialData material = GetMaterialByName(db, name);
        RunSql(db,
               "INSERT INTO OutcomeDetails (outcome_id, outdet_material, outdet_quantity, "
               "outdet_price, outdet_unit) VALUES (?, ?, ?, 0, ?)",
               {outcome_id, ToQ(name), Vardel::SheetsToUnits(material, sheets),
                material.measurement_unit});
        RunSql(db, "UPDATE materials SET cnt = cnt - ? WHERE name = ?", {sheets, ToQ(name)});
    }
}

// The indexes follow kRegionsQuery. The colour is drawn afresh on each read, while the order
// colour depends only on order_id.
Vardel::plane_region RegionFromRow(const QSqlQuery& row, int32_t order_id) {
    Vardel::plane_region r;
    r.x = row.value(1).toInt();
    r.y = row.value(2).toInt();
    r.width = row.value(3).toInt();
    r.height = row.value(4).toInt();
    r.good_no = row.value(6).toInt();
    r.detail_id = row.value(7).toInt();
    r.name = ToStd(row.value(8));
    // Production keeps the good's number in the order, which tells the goods
    // apart as their keys did: equal details of one good are labelled in
    // full once per map, those of different goods each.
    r.good_id = r.good_no;
    // One piece each, as the cutting run leaves them; a stored remainder is
    // a cut area, never an untouched sheet.
    r.cnt = 1;
    r.is_full_sheet = false;
    r.color = Vardel::RandomDetailColor();
    r.order_color = Vardel::OrderColor(order_id);
    return r;
}

// The one prepared statement is rebound and run again for every map. Rows of other types add
// nothing to the map.
void ReadRegions(QSqlQuery& regions, const QVariant& map_id, int32_t order_id,
                 Vardel::TKZMap& map) {
    regions.bindValue(QStringLiteral(":param_map_id"), map_id);
    RunSql(regions);
    while (regions.next()) {
        Vardel::plane_region r = RegionFromRow(regions, order_id);
        const QString type = regions.value(5).toString();
        if (type == kDetailType) {
            r.kind = Vardel::region_detail;
            map.details.push_back(r);
        } else if (type == kRemainderType) {
            r.kind = Vardel::region_free;
            map.free_areas.push_back(r);
        }
    }
}

}  // namespace

void HandOverToProduction(const QSqlDatabase& db, int32_t order_id,
                          const std::vector<ProductionJob>& jobs, const QDate& today) {
    // The order is checked and the sheet use read inside the same transaction as every write that
    // follows.
    Transaction transaction(db, Transaction::Start::Immediate);
    const OrderRow order = OrderToHandOver(db, order_id);
    // The sheet use is worked out before any production or stock row is written.
    const SheetUse used = UsedSheets(db, jobs);
    WriteProductionRows(db, order_id, jobs);
    RunSql(db, "UPDATE orders SET status = ? WHERE order_id = ?",
           {QString::fromUtf8(kStatusInProduction), order_id});
    TakeOutStoredSheets(db, used.stored_sheets);
    StoreRemainders(db, jobs);
    IssueWholeSheets(db, order, used.whole_sheets, today);
    ReleaseReservationRows(db, order_id);
    // Commit is reached only when every step above has returned.
    transaction.Commit();
}

// The three statements are prepared once; maps and regions are rebound to each parent key and run
// again.
std::vector<ProductionJob> ReadProductionJobs(const QSqlDatabase& db, int32_t order_id) {
    QSqlQuery jobs = Prepare(db, kJobsQuery);
    QSqlQuery maps = Prepare(db, kMapsQuery);
    QSqlQuery regions = Prepare(db, kRegionsQuery);
    jobs.bindValue(QStringLiteral(":param_order_id"), order_id);
    RunSql(jobs);
    std::vector<ProductionJob> result;
    while (jobs.next()) {
        ProductionJob job;
        job.material = ToStd(jobs.value(1));
        maps.bindValue(QStringLiteral(":param_cutter_id"), jobs.value(0));
        RunSql(maps);
        while (maps.next()) {
            // The map as it was handed over; only the details and remainders
            // of the production rows for a hand-over made before maps were
            // kept whole.
            std::optional<Vardel::TKZMap> kept = ReadMapLayout(db, maps.value(0));
            // A kept layout gives back the whole map. Without one, the sheet is rebuilt from the
            // stored width and height and filled from the region rows.
            Vardel::TKZMap map = kept ? std::move(*kept) : Vardel::TKZMap();
            if (!kept) {
                Vardel::plane sheet;
                sheet.width = maps.value(3).toInt();
                sheet.height = maps.value(4).toInt();
                map.SetSheet(sheet);
                ReadRegions(regions, maps.value(0), order_id, map);
            }
            // A material renamed since is renamed in production too.
            map.sheet.material = job.material;
            // The repeat count and map number always come from the production row, since the
            // layout holds no repeat count.
            map.repeat_count = maps.value(2).toInt();
            map.SetMapNumber(maps.value(1).toInt());
            job.maps.push_back(std::move(map));
        }
        result.push_back(std::move(job));
    }
    return result;
}

}  // namespace Kerfmate
