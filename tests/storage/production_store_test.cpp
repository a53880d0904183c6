#include <QDate>
#include <QSqlRecord>
#include <map>

#include "dalayer.h"
#include "orders_table.h"
#include "picker_materials.h"
#include "production_layouts.h"
#include "production_store.h"
#include "reservations_store.h"
#include "sheet_list.h"
#include "storage_fixture.h"

namespace Kerfmate::testing {
namespace {

using Vardel::plane_region;
using Vardel::TKZMap;

plane_region Detail(int32_t x, int32_t y, int32_t w, int32_t h, int32_t detail_id) {
    plane_region r(0, w, h, 1);
    r.x = x;
    r.y = y;
    r.kind = Vardel::region_detail;
    r.good_no = 1;
    r.detail_id = detail_id;
    r.name = "Полка 'левая'";
    return r;
}

plane_region Free(int32_t x, int32_t y, int32_t w, int32_t h) {
    plane_region r(0, w, h, 1);
    r.x = x;
    r.y = y;
    r.is_full_sheet = false;
    return r;
}

// Tables a hand-over may touch, each read whole in a fixed order.
const char* const kTables[] = {"orders",
                               "planes",
                               "materials",
                               "in_production_cutters",
                               "in_production_maps",
                               "in_production_regions",
                               "production_map_layouts",
                               "Outcomes",
                               "OutcomeDetails",
                               "materials_requests",
                               "planes_requests",
                               "Destinations"};

// An order of chipboard ("ДСП", sold in square metres, 10 sheets in stock)
// and one stored remainder of it, cut on two maps: three whole sheets cut
// alike, with a remainder kept, one marked for deletion, waste and an
// untouched strip; and the stored remainder, with a remainder of the same
// size as the first.
class Production : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        Exec("INSERT INTO mat_group (id, name) VALUES (50, 'Плиты')");
        Exec(
            "INSERT INTO materials (name, \"group\", width, height, cnt, measurement_unit) "
            "VALUES ('ДСП', 50, 2800, 2070, 10, 4)");
        Exec(
            "INSERT INTO materials (name, \"group\", width, height, cnt, measurement_unit) "
            "VALUES ('МДФ', 50, 2800, 2070, 5, 1)");
        stored_ = Exec(
                      "INSERT INTO planes (material, width, height, cnt, is_crap) "
                      "VALUES ('ДСП', 900, 600, 2, 1)")
                      .toInt();
        order_ = AddOrder(7, "Кухня");
        jobs_ = {{"ДСП", {WholeSheetMap(), StoredSheetMap()}}};
    }

    int32_t AddOrder(int32_t number, const char* name) {
        OrderRow row;
        row.order_no = number;
        row.name = name;
        row.creation_date = 45383;  // 1 April 2024
        row.status = kStatusInDevelopment;
        return InsertOrder(db(), row);
    }

    TKZMap WholeSheetMap() const {
        TKZMap map;
        Vardel::plane sheet;
        sheet.width = 2800;
        sheet.height = 2070;
        sheet.material = "ДСП";
        sheet.plane_key = 1500001;
        map.SetSheet(sheet);
        map.repeat_count = 3;
        map.details = {Detail(0, 0, 1000, 500, 1), Detail(0, 504, 1000, 500, 2)};
        plane_region marked = Free(1004, 0, 300, 300);
        marked.delete_mark = true;
        plane_region waste = Free(1004, 304, 20, 700);
        waste.is_waste = true;
        plane_region untouched = Free(0, 1008, 2800, 1062);
        untouched.is_full_sheet = true;
        map.free_areas = {Free(1308, 0, 500, 400), marked, waste, untouched};
        map.SetMapNumber(1);
        return map;
    }

    TKZMap StoredSheetMap() const {
        TKZMap map;
        Vardel::plane sheet;
        sheet.width = 900;
        sheet.height = 600;
        sheet.material = "ДСП";
        sheet.plane_key = stored_;
        sheet.is_crap = true;
        map.SetSheet(sheet);
        map.repeat_count = 1;
        map.details = {Detail(0, 0, 350, 150, 3)};
        map.free_areas = {Free(354, 0, 500, 400)};
        map.SetMapNumber(2);
        return map;
    }

    void HandOver() { HandOverToProduction(db(), order_, jobs_, QDate(2024, 4, 3)); }

    // Every row of every table a hand-over may touch, as text.
    QStringList Snapshot() {
        QStringList rows;
        for (const char* table : kTables) {
            QSqlQuery query = RunSql(
                db(),
                QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromLatin1(table)));
            while (query.next()) {
                QStringList values;
                for (int i = 0; i < query.record().count(); ++i) {
                    values << query.value(i).toString();
                }
                rows << QString::fromLatin1(table) + ": " + values.join('|');
            }
        }
        return rows;
    }

    int32_t stored_ = 0;
    int32_t order_ = 0;
    std::vector<ProductionJob> jobs_;
};

TEST_F(Production, HandOverStoresTheMapsAndSettlesTheStock) {
    Exec("INSERT INTO materials_requests (order_id, material_name, cnt) VALUES (?, 'ДСП', 3)",
         {order_});
    Exec("UPDATE orders SET materials_reserved = 1 WHERE order_id = ?", {order_});
    HandOver();

    const std::optional<OrderRow> order = ReadOrder(db(), order_);
    EXPECT_EQ(order->status, kStatusInProduction);
    EXPECT_FALSE(order->materials_reserved);
    EXPECT_EQ(Count("materials_requests"), 0);

    EXPECT_EQ(
        Value("SELECT ipc_material FROM in_production_cutters WHERE ipc_order_id = ?", {order_})
            .toString(),
        QStringLiteral("ДСП"));
    EXPECT_EQ(Value("SELECT group_concat(ipm_no || ':' || ipm_count || ':' || ipm_plane_width "
                    "|| 'x' || ipm_plane_height, ' ') FROM in_production_maps")
                  .toString(),
              QStringLiteral("1:3:2800x2070 2:1:900x600"));
    // Details first, then every remainder (the marked one too: it is still on
    // the map); waste and the untouched strip have no rows here (the maps are
    // kept whole beside these rows).
    EXPECT_EQ(Value("SELECT group_concat(ipr_type || ' ' || ipr_left || ',' || ipr_top || ' ' || "
                    "ipr_width || 'x' || ipr_height, '; ') FROM in_production_regions")
                  .toString(),
              QStringLiteral("деталь 0,0 1000x500; деталь 0,504 1000x500; остаток 1308,0 "
                             "500x400; остаток 1004,0 300x300; деталь 0,0 350x150; остаток "
                             "354,0 500x400"));
    EXPECT_EQ(
        Value("SELECT ipr_det_name FROM in_production_regions WHERE ipr_det_no = 3").toString(),
        QStringLiteral("Полка 'левая'"));

    // The stored remainder used once is left once; the kept remainders of one
    // size come to one row of 3 + 1 pieces; the marked one is gone.
    EXPECT_EQ(Value("SELECT cnt FROM planes WHERE plane_key = ?", {stored_}).toInt(), 1);
    EXPECT_EQ(Value("SELECT cnt FROM planes WHERE width = 500 AND height = 400 AND is_crap = 1 "
                    "AND material = 'ДСП'")
                  .toInt(),
              4);
    EXPECT_EQ(Count("planes WHERE width = 300"), 0);
    EXPECT_EQ(Count("planes"), 2);

    // Three whole sheets issued, in square metres, to production.
    EXPECT_DOUBLE_EQ(Value("SELECT cnt FROM materials WHERE name = 'ДСП'").toDouble(), 7);
    EXPECT_DOUBLE_EQ(Value("SELECT cnt FROM materials WHERE name = 'МДФ'").toDouble(), 5);
    QSqlQuery outcome = RunSql(db(),
                               "SELECT order_id, event_date, number, type, actor, reason, "
                               "dest_name FROM Outcomes JOIN Destinations "
                               "ON dest_id = destination_id");
    ASSERT_TRUE(outcome.next());
    EXPECT_EQ(outcome.value(0).toInt(), order_);
    EXPECT_EQ(outcome.value(1).toString(), QStringLiteral("2024-04-03"));
    EXPECT_EQ(outcome.value(2).toString(), QStringLiteral("7"));
    EXPECT_EQ(outcome.value(3).toInt(), 1);
    EXPECT_EQ(outcome.value(4).toString(), QStringLiteral("Brivex Раскрой 2.0"));
    EXPECT_EQ(outcome.value(5).toString(), QStringLiteral("На заказ №7 Кухня от 01.04.2024"));
    EXPECT_EQ(outcome.value(6).toString(), QStringLiteral("Производство"));
    EXPECT_FALSE(outcome.next());
    QSqlQuery line = RunSql(db(),
                            "SELECT outdet_material, outdet_quantity, outdet_unit "
                            "FROM OutcomeDetails");
    ASSERT_TRUE(line.next());
    EXPECT_EQ(line.value(0).toString(), QStringLiteral("ДСП"));
    EXPECT_NEAR(line.value(1).toDouble(), 3 * 2.8 * 2.07, 1e-9);
    EXPECT_EQ(line.value(2).toInt(), 4);
    EXPECT_FALSE(line.next());
}

TEST_F(Production, AStoredSheetUsedUpLeavesTheStockAndNoIssueWithoutWholeSheets) {
    jobs_[0].maps = {StoredSheetMap()};
    jobs_[0].maps[0].repeat_count = 2;
    HandOver();
    EXPECT_EQ(Count("planes WHERE plane_key = " + QString::number(stored_)), 0);
    EXPECT_EQ(Count("Outcomes"), 0);
    EXPECT_DOUBLE_EQ(Value("SELECT cnt FROM materials WHERE name = 'ДСП'").toDouble(), 10);
}

TEST_F(Production, AFailureAnywhereLeavesEveryTableAsItWas) {
    Exec("INSERT INTO planes_requests (order_id, plane_id, cnt) VALUES (?, ?, 1)",
         {order_, stored_});
    Exec("UPDATE orders SET materials_reserved = 1 WHERE order_id = ?", {order_});
    const QStringList before = Snapshot();
    // Each step of the hand-over in turn refuses to write.
    const char* const steps[] = {"BEFORE INSERT ON in_production_regions",
                                 "BEFORE INSERT ON production_map_layouts",
                                 "BEFORE UPDATE OF status ON orders",
                                 "BEFORE UPDATE OF cnt ON planes",
                                 "BEFORE INSERT ON planes",
                                 "BEFORE INSERT ON OutcomeDetails",
                                 "BEFORE UPDATE OF cnt ON materials",
                                 "BEFORE DELETE ON planes_requests"};
    for (const char* step : steps) {
        Exec(QStringLiteral("CREATE TRIGGER fail %1 BEGIN SELECT RAISE(ABORT, 'injected'); END")
                 .arg(QString::fromLatin1(step)));
        EXPECT_THROW(HandOver(), StorageError) << step;
        Exec("DROP TRIGGER fail");
        EXPECT_EQ(Snapshot(), before) << step;
    }
    HandOver();
    EXPECT_NE(Snapshot(), before);
}

TEST_F(Production, ASecondHandOverOrAHandOverOfASampleIsRefused) {
    HandOver();
    const QStringList after = Snapshot();
    EXPECT_THROW(HandOver(), ProductionRefusal);
    EXPECT_EQ(Snapshot(), after);

    order_ = AddOrder(8, "Образец");
    Exec("UPDATE orders SET sample_flag = 1 WHERE order_id = ?", {order_});
    const QStringList sample = Snapshot();
    EXPECT_THROW(HandOver(), ProductionRefusal);
    EXPECT_EQ(Snapshot(), sample);
}

// Two materials of three maps each, one cut four times: read back in the same
// job and map order with counts, details and remainders.
TEST_F(Production, ReadingBackGivesTheSameJobsAndMaps) {
    std::vector<ProductionJob> jobs = {{"МДФ", {}}, {"ДСП", {}}};
    for (ProductionJob& job : jobs) {
        for (int32_t i = 1; i <= 3; ++i) {
            TKZMap map = WholeSheetMap();
            map.sheet.material = job.material;
            map.repeat_count = i == 2 ? 4 : 1;
            map.details.pop_back();
            map.SetMapNumber(i);
            job.maps.push_back(map);
        }
    }
    HandOverToProduction(db(), order_, jobs, QDate(2024, 4, 3));
    const std::vector<ProductionJob> read = ReadProductionJobs(db(), order_);
    ASSERT_EQ(read.size(), 2u);
    for (size_t j = 0; j < read.size(); ++j) {
        EXPECT_EQ(read[j].material, jobs[j].material);
        ASSERT_EQ(read[j].maps.size(), 3u);
        for (size_t m = 0; m < 3; ++m) {
            const TKZMap& got = read[j].maps[m];
            const TKZMap& cut = jobs[j].maps[m];
            EXPECT_EQ(got.repeat_count, cut.repeat_count);
            EXPECT_EQ(got.sheet_index, cut.sheet_index);
            EXPECT_EQ(got.sheet.width, 2800);
            EXPECT_EQ(got.sheet.material, jobs[j].material);
            // Every region as it was cut: waste and the untouched strip too.
            EXPECT_EQ(MapLayoutText(got).toStdString(), MapLayoutText(cut).toStdString());
        }
    }
    EXPECT_TRUE(ReadProductionJobs(db(), AddOrder(9, "Пустой")).empty());
}

// The maps once came back from production without their waste (drawn as
// sheet, cut lengths shorter), colours, turned parts and the details of
// their later sheets. Each map comes back as it was handed over, also after
// the program starts again; its cut length and areas are those worked out
// by hand.
TEST_F(Production, AMapComesBackAsItWasHandedOverAlsoAfterARestart) {
    TKZMap& whole = jobs_[0].maps[0];
    whole.details.front().turned = true;
    whole.details.front().order_id = order_;
    whole.details.front().color = 0x00336699;
    whole.details.front().good_name = "Шкаф";
    Vardel::PartCredit other = Vardel::CreditOf(whole.details.back());
    other.detail_id = 7;
    other.name = "Дно";
    whole.details.back().sheet_credits = {Vardel::CreditOf(whole.details.back()), other, other};
    whole.free_areas.front().edge_mark = 1;
    const std::vector<ProductionJob> cut = jobs_;
    HandOver();

    // Sheet 2800 x 2070, parts 2 x 1000 x 500, remainders 500 x 400 and
    // 300 x 300, waste 20 x 700, untouched 2800 x 1062: half the perimeters,
    // (9740 + 2 * 3000 + 1800 + 1200 + 1440 + 7724) / 2 = 13952 mm. Parts
    // 1.0 m², remainders 0.2 + 0.09 m².
    const auto expect_as_cut = [&](const std::vector<ProductionJob>& read) {
        ASSERT_EQ(read.size(), 1u);
        ASSERT_EQ(read[0].maps.size(), 2u);
        for (std::size_t m = 0; m < 2; ++m) {
            const TKZMap& got = read[0].maps[m];
            const TKZMap& then = cut[0].maps[m];
            EXPECT_EQ(MapLayoutText(got).toStdString(), MapLayoutText(then).toStdString());
            EXPECT_EQ(got.repeat_count, then.repeat_count);
            EXPECT_EQ(got.CutLength(), then.CutLength());
            EXPECT_EQ(got.StatisticsText(), then.StatisticsText());
        }
        const TKZMap& got = read[0].maps[0];
        EXPECT_NEAR(got.CutLength(), 13.952, 1e-4);
        EXPECT_NEAR(got.DetailArea(), 1.0, 1e-6);
        EXPECT_NEAR(got.RemainderArea(), 0.29, 1e-6);
        EXPECT_TRUE(got.SheetsDiffer());
        EXPECT_EQ(Vardel::CreditOnSheet(got.details.back(), 2).name, "Дно");
    };
    expect_as_cut(ReadProductionJobs(db(), order_));

    dm_.Close();
    dm_.Connect(dir_.path());
    expect_as_cut(ReadProductionJobs(db(), order_));
}

// A database from before the whole maps were kept gets their table when the
// program starts on it; its maps come back from the production rows, and a
// material renamed since is renamed on them.
TEST_F(Production, MapsHandedOverBeforeComeBackFromTheProductionRows) {
    HandOver();
    Exec("DROP TABLE production_map_layouts");
    Exec("UPDATE in_production_cutters SET ipc_material = 'ДСП 16'");
    dm_.Close();
    dm_.Connect(dir_.path());
    EXPECT_EQ(Count("production_map_layouts"), 0);

    const std::vector<ProductionJob> read = ReadProductionJobs(db(), order_);
    ASSERT_EQ(read.size(), 1u);
    const TKZMap& got = read[0].maps[0];
    EXPECT_EQ(got.sheet.material, "ДСП 16");
    EXPECT_EQ(got.repeat_count, 3);
    EXPECT_EQ(got.details.size(), 2u);
    EXPECT_EQ(got.free_areas.size(), 2u);  // the remainders only
    EXPECT_EQ(got.details.back().name, "Полка 'левая'");

    // Maps handed over now are kept whole.
    order_ = AddOrder(9, "Прихожая");
    HandOver();
    EXPECT_EQ(Count("production_map_layouts"), 2);
    EXPECT_EQ(ReadProductionJobs(db(), order_)[0].maps[0].free_areas.size(), 4u);
}

// Whole sheets per material and pieces per stored sheet are reserved; the
// free stock the picker and the next run see goes down, and removing the
// reservation brings it back.
TEST_F(Production, ReservingLowersTheFreeStockAndRemovingRestoresIt) {
    const auto picker_pieces = [this] {
        for (const PickerMaterial& m : ReadPickerMaterials(db())) {
            if (m.name == "ДСП") {
                return m.pieces;
            }
        }
        return -1.0;
    };
    const auto next_run_sheets = [this] {
        std::map<int32_t, int32_t> counts;
        for (const Vardel::plane& p : LoadSheetList(db())) {
            counts[p.is_crap ? p.plane_key : 0] = p.cnt;
        }
        return counts;
    };
    // Another order's run of chipboard.
    const int32_t other = AddOrder(8, "Шкаф");
    Exec(
        "INSERT INTO details_to_process (order_id, material, width, height, cnt) "
        "VALUES (?, 'ДСП', 100, 100, 1)",
        {other});
    EXPECT_EQ(next_run_sheets(), (std::map<int32_t, int32_t>{{0, 10}, {stored_, 2}}));

    ReserveMaterials(db(), order_, jobs_);
    EXPECT_TRUE(ReadOrder(db(), order_)->materials_reserved);
    EXPECT_DOUBLE_EQ(GetMaterialReservedCount(db(), "ДСП"), 3);
    EXPECT_DOUBLE_EQ(GetPlaneReservedCount(db(), stored_), 1);
    EXPECT_DOUBLE_EQ(picker_pieces(), 7);
    EXPECT_EQ(next_run_sheets(), (std::map<int32_t, int32_t>{{0, 7}, {stored_, 1}}));
    EXPECT_DOUBLE_EQ(Value("SELECT cnt FROM materials WHERE name = 'ДСП'").toDouble(), 10);

    // The other order reserves too: each order's run sees the other's
    // reservation and may use its own.
    std::vector<ProductionJob> others = {{"ДСП", {WholeSheetMap()}}};
    others[0].maps[0].repeat_count = 2;
    ReserveMaterials(db(), other, others);
    EXPECT_DOUBLE_EQ(picker_pieces(), 5);
    EXPECT_EQ(next_run_sheets(), (std::map<int32_t, int32_t>{{0, 7}, {stored_, 1}}));
    Exec("UPDATE details_to_process SET order_id = ?", {order_});
    EXPECT_EQ(next_run_sheets(), (std::map<int32_t, int32_t>{{0, 8}, {stored_, 2}}));

    RemoveReservation(db(), order_);
    EXPECT_FALSE(ReadOrder(db(), order_)->materials_reserved);
    EXPECT_TRUE(ReadOrder(db(), other)->materials_reserved);
    EXPECT_DOUBLE_EQ(picker_pieces(), 8);
    EXPECT_DOUBLE_EQ(GetPlaneFreeCount(db(), stored_), 2);
    EXPECT_EQ(Count("materials_requests WHERE order_id = " + QString::number(order_)), 0);
}

TEST_F(Production, HandingOverReleasesTheOrdersOwnReservationOnly) {
    const int32_t other = AddOrder(8, "Шкаф");
    ReserveMaterials(db(), other, jobs_);
    ReserveMaterials(db(), order_, jobs_);
    HandOver();
    EXPECT_EQ(Count("materials_requests WHERE order_id = " + QString::number(order_)), 0);
    EXPECT_EQ(Count("materials_requests WHERE order_id = " + QString::number(other)), 1);
    EXPECT_EQ(Count("planes_requests WHERE order_id = " + QString::number(other)), 1);
}

}  // namespace
}  // namespace Kerfmate::testing
