// The order's way to production from the maps page: reserving its material,
// handing it over with its maps, the stock that follows, and the locked maps
// of an order in production.

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <map>
#include <tuple>

#include "adv_hint_form.h"
#include "archives.h"
#include "caption_panel.h"
#include "cutting_list_page.h"
#include "main_form.h"
#include "main_window_fixture.h"
#include "maps_page.h"
#include "order_page.h"
#include "orders_table.h"
#include "picker_materials.h"
#include "stock_reports.h"
#include "window_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

using RemainderKey = std::tuple<std::string, int32_t, int32_t>;

// A main window on a new folder with an ordinary order open: the sample
// order's goods under its own number, cut on the demonstration stock.
struct Fixture : MainWindowOnNewFolder {
    int order = SampleOrderId();

    Fixture() : MainWindowOnNewFolder(QSize(1280, 800), true) {
        RunSql(dm.Main(), QStringLiteral("UPDATE orders SET sample_flag = 0"));
        Open(order);
    }
    int Count(const QString& table) const {
        return Value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
    double Stock(const std::string& material) const {
        QSqlQuery query =
            RunSql(dm.Main(), QStringLiteral("SELECT cnt FROM materials WHERE name = ?"),
                   {QString::fromStdString(material)});
        return query.next() ? query.value(0).toDouble() : -1;
    }

    void Open(int order_id) {
        form.OrderPage()->OpenStoredOrder(ToOrderEntry(*ReadOrder(dm.Main(), order_id)));
    }
    void Cut() {
        QTest::mouseClick(form.ToolPanel(TMainForm::kCuttingPanel), Qt::LeftButton);
        form.CuttingPage()->RunButton()->click();
    }
    TMapsPage* maps() const { return form.MapsPage(); }

    // A copy of the open order's goods under a new order of its own.
    int CopyOfOrder(int source) {
        OrderRow row = *ReadOrder(dm.Main(), source);
        row.order_no += 100;
        row.status = kStatusInDevelopment;
        row.materials_reserved = false;
        const int copy = InsertOrder(dm.Main(), row);
        QSqlQuery goods = RunSql(
            dm.Main(),
            QStringLiteral("SELECT good_key, name, comment, cnt FROM goods WHERE order_id = ?"),
            {source});
        while (goods.next()) {
            const QVariant key =
                RunSql(dm.Main(),
                       QStringLiteral("INSERT INTO goods (good_id, order_id, name, comment, cnt) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {copy, copy, goods.value(1), goods.value(2), goods.value(3)})
                    .lastInsertId();
            RunSql(dm.Main(),
                   QStringLiteral("INSERT INTO details (detail_id, good_id, good_no, material, "
                                  "width, height, cnt, is_rotatable, name, comment, to_process) "
                                  "SELECT detail_id, ?, good_no, material, width, height, cnt, "
                                  "is_rotatable, name, comment, to_process FROM details "
                                  "WHERE good_id = ?"),
                   {key, goods.value(0)});
        }
        return copy;
    }

    // The remainders of the maps kept when the order goes to production.
    std::map<RemainderKey, int> KeptRemainders() {
        std::map<RemainderKey, int> kept;
        for (const Vardel::TKZCutter& job : form.Jobs()) {
            for (const Vardel::TKZMap& map : job.maps) {
                for (const Vardel::plane_region& r : map.free_areas) {
                    if (r.IsRemainder() && !r.delete_mark) {
                        kept[{job.material.name, r.width, r.height}] += map.repeat_count;
                    }
                }
            }
        }
        return kept;
    }

    std::map<RemainderKey, int> StoredRemainders() {
        std::map<RemainderKey, int> stored;
        QSqlQuery rows = RunSql(dm.Main(), QStringLiteral("SELECT material, width, height, cnt "
                                                          "FROM planes WHERE is_crap = 1"));
        while (rows.next()) {
            stored[{rows.value(0).toString().toStdString(), rows.value(1).toInt(),
                    rows.value(2).toInt()}] += rows.value(3).toInt();
        }
        return stored;
    }
};

// The rectangles of a list of regions, in order.
std::vector<std::array<int32_t, 4>> Rects(const Vardel::RegionList& regions, bool remainders) {
    std::vector<std::array<int32_t, 4>> rects;
    for (const Vardel::plane_region& r : regions) {
        if (!remainders || r.IsRemainder()) {
            rects.push_back({r.x, r.y, r.width, r.height});
        }
    }
    return rects;
}

}  // namespace

class ProductionFlowTest : public QObject {
    Q_OBJECT

private slots:
    // The whole loop: cut, mark a remainder, hand over; the stock follows,
    // the page shows the locked maps, and the next order is cut on the
    // stored remainders first.
    void handingOverStoresTheMapsAndSettlesTheStock() {
        Fixture f;
        f.Cut();
        QCOMPARE(f.form.Jobs().size(), size_t{3});
        QVERIFY(f.maps()->ProductionButton()->isEnabled());
        QVERIFY(f.maps()->ReserveButton()->isEnabled());
        QVERIFY(!f.maps()->RemoveReserveButton()->isVisible());

        // One remainder marked for deletion, as the remainders table does.
        Vardel::plane_region* marked = nullptr;
        for (Vardel::TKZCutter& job : f.form.Jobs()) {
            for (Vardel::TKZMap& map : job.maps) {
                for (Vardel::plane_region& r : map.free_areas) {
                    if (marked == nullptr && r.IsRemainder()) {
                        marked = &r;
                    }
                }
            }
        }
        QVERIFY(marked != nullptr);
        marked->delete_mark = true;
        const std::map<RemainderKey, int> kept = f.KeptRemainders();
        QVERIFY(!kept.empty());

        const std::vector<Vardel::TKZCutter> cut = f.form.Jobs();
        std::map<std::string, double> stock;
        int map_total = 0;
        for (const Vardel::TKZCutter& job : cut) {
            stock[job.material.name] = f.Stock(job.material.name);
            map_total += job.MapCount();
        }

        f.dialogs.AnswerNext(DialogAnswer::Ok);
        f.maps()->ProductionButton()->click();
        QVERIFY2(f.dialogs.Failures().isEmpty(), qPrintable(f.dialogs.Messages().join('|')));
        QVERIFY(f.dialogs.AllAnswersUsed());

        // Production rows and the order's state.
        QCOMPARE(ReadOrder(f.dm.Main(), f.order)->status, std::string(kStatusInProduction));
        QCOMPARE(f.form.OrderPage()->HeaderText(TOrderPage::kHeaderStatus),
                 QStringLiteral("В производстве"));
        QCOMPARE(f.Count(QStringLiteral("in_production_cutters")), 3);
        QCOMPARE(f.Count(QStringLiteral("in_production_maps")), map_total);

        // The kept remainders in stock with their counts; the whole sheets
        // issued by one document.
        QCOMPARE(f.StoredRemainders(), kept);
        QCOMPARE(f.Count(QStringLiteral("Outcomes")), 1);
        QCOMPARE(f.Count(QStringLiteral("OutcomeDetails")), 3);
        for (const Vardel::TKZCutter& job : cut) {
            QCOMPARE(f.Stock(job.material.name), stock[job.material.name] - job.SheetsUsed());
        }
        // The issue is a waybill of the archive and lines of the operations
        // report like any other, dated today.
        const std::vector<SDocument> issued =
            ListArchiveDocuments(f.dm.Main(), ArchiveKind::IssueWaybills,
                                 {false, QDate::currentDate(), QDate::currentDate()});
        QCOMPARE(issued.size(), size_t{1});
        StockOperationsFilter filter;
        filter.incomes = false;
        filter.whole_period = true;
        for (const Vardel::TKZCutter& job : cut) {
            filter.names << QString::fromStdString(job.material.name);
        }
        const std::vector<StockOperation> lines = ReadStockOperations(f.dm.Main(), filter);
        QCOMPARE(lines.size(), size_t{3});
        for (const StockOperation& line : lines) {
            QCOMPARE(line.operation, kIssueOperation);
            QCOMPARE(line.partner, QStringLiteral("Производство"));
        }

        // The page shows the same maps, locked, and its commands follow.
        QCOMPARE(f.form.Jobs().size(), cut.size());
        for (size_t j = 0; j < cut.size(); ++j) {
            const Vardel::TKZCutter& job = f.form.Jobs()[j];
            QVERIFY(job.locked);
            QCOMPARE(job.material.name, cut[j].material.name);
            QCOMPARE(job.MapCount(), cut[j].MapCount());
            for (int m = 0; m < job.MapCount(); ++m) {
                const Vardel::TKZMap& now = job.maps[static_cast<size_t>(m)];
                const Vardel::TKZMap& then = cut[j].maps[static_cast<size_t>(m)];
                QCOMPARE(now.repeat_count, then.repeat_count);
                QCOMPARE(Rects(now.details, false), Rects(then.details, false));
                QCOMPARE(Rects(now.free_areas, false), Rects(then.free_areas, true));
            }
        }
        QCOMPARE(f.maps()->MaterialSelector()->count(), 3);
        QCOMPARE(f.maps()->TotalText(),
                 QStringLiteral("Всего листов: %1").arg(cut[0].SheetsUsed()));
        QVERIFY(!f.maps()->ProductionButton()->isEnabled());
        QVERIFY(!f.maps()->ReserveButton()->isEnabled());
        QVERIFY(!f.maps()->EditorButton()->isEnabled());
        QVERIFY(!f.maps()->RemaindersButton()->isEnabled());
        QVERIFY(!f.form.CuttingPage()->RunButton()->isEnabled());

        // The locked maps refuse the designer; a second hand-over is refused.
        f.dialogs.Clear();
        f.form.EditMapsClick();
        QCOMPARE(f.dialogs.Messages(),
                 QStringList{QStringLiteral("Заказ уже в производстве. В доступе отказано.")});
        f.dialogs.Clear();
        f.form.HandOverClick();
        QCOMPARE(f.dialogs.Messages(),
                 QStringList{QStringLiteral("Заказ уже передан в производство.")});
        QCOMPARE(f.Count(QStringLiteral("Outcomes")), 1);

        // The next order takes the stored remainders as its first sheets.
        f.dialogs.Clear();
        f.Open(f.CopyOfOrder(f.order));
        f.Cut();
        QVERIFY2(f.dialogs.Failures().isEmpty(), qPrintable(f.dialogs.Messages().join('|')));
        bool on_remainder = false;
        for (const Vardel::TKZCutter& job : f.form.Jobs()) {
            QVERIFY(!job.locked);
            const bool has_stored = std::any_of(kept.begin(), kept.end(), [&](const auto& k) {
                return std::get<0>(k.first) == job.material.name;
            });
            if (has_stored) {
                QVERIFY(job.sheets.front().is_crap);
            }
            for (const Vardel::TKZMap& map : job.maps) {
                on_remainder = on_remainder || map.sheet.is_crap;
            }
        }
        QVERIFY(on_remainder);
    }

    // A hand-over that fails on the way says so and leaves the order and its
    // maps as they were, ready to be handed over again.
    void aFailedHandOverChangesNothing() {
        Fixture f;
        f.Cut();
        RunSql(f.dm.Main(), QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON OutcomeDetails "
                                           "BEGIN SELECT RAISE(ABORT, 'disk'); END"));
        f.dialogs.AnswerNext(DialogAnswer::Ok);
        f.maps()->ProductionButton()->click();
        QCOMPARE(f.dialogs.Failures().size(), 1);
        QVERIFY(f.dialogs.Failures()[0].text.startsWith(QStringLiteral(
            "Заказ не передан в производство: в базе данных ничего не изменилось.")));
        QCOMPARE(f.Count(QStringLiteral("in_production_cutters")), 0);
        QCOMPARE(f.Count(QStringLiteral("planes")), 0);
        QCOMPARE(ReadOrder(f.dm.Main(), f.order)->status, std::string(kStatusInDevelopment));
        QVERIFY(!f.form.OrderPage()->Order().in_production);
        QVERIFY(!f.form.Jobs().front().locked);
        QVERIFY(f.maps()->ProductionButton()->isEnabled());

        RunSql(f.dm.Main(), QStringLiteral("DROP TRIGGER fail"));
        f.dialogs.AnswerNext(DialogAnswer::Ok);
        f.maps()->ProductionButton()->click();
        QVERIFY(f.form.OrderPage()->Order().in_production);
    }

    // Opening an order in production again rebuilds the same locked maps.
    void reopeningAnOrderInProductionShowsItsStoredMaps() {
        Fixture f;
        f.Cut();
        const std::vector<Vardel::TKZCutter> cut = f.form.Jobs();
        f.dialogs.AnswerNext(DialogAnswer::Ok);
        f.form.HandOverClick();

        QVERIFY(f.form.OrderPage()->NewOrder());
        QVERIFY(f.form.Jobs().empty());
        f.Open(f.order);
        QVERIFY(f.form.OrderPage()->Order().in_production);
        QCOMPARE(f.form.Jobs().size(), cut.size());
        for (size_t j = 0; j < cut.size(); ++j) {
            const Vardel::TKZCutter& job = f.form.Jobs()[j];
            QVERIFY(job.locked);
            QCOMPARE(job.SheetsUsed(), cut[j].SheetsUsed());
            QCOMPARE(job.Areas().detail_area, cut[j].Areas().detail_area);
            QCOMPARE(job.Areas().remainder_area, cut[j].Areas().remainder_area);
        }
        QCOMPARE(f.maps()->CounterText(), QStringLiteral("1/%1").arg(cut[0].MapCount()));

        // No recalculation is offered; a run is refused.
        f.dialogs.Clear();
        f.form.RunCutting();
        QCOMPARE(f.dialogs.Messages().size(), 1);
        QCOMPARE(f.form.Jobs().size(), cut.size());

        // Production without stored maps shows none.
        RunSql(f.dm.Main(), QStringLiteral("DELETE FROM in_production_cutters"));
        QVERIFY(f.form.OrderPage()->NewOrder());
        f.Open(f.order);
        QVERIFY(f.form.Jobs().empty());
        QCOMPARE(f.maps()->MaterialSelector()->count(), 0);
    }

    // Reserving sets the material aside for the order: the picker and the
    // next run see less; removing the reservation gives it back.
    void reservingAndRemovingTheReservation() {
        Fixture f;
        f.Cut();
        const std::string chipboard = kChipboard.toStdString();
        const auto picker_pieces = [&] {
            for (const PickerMaterial& m : ReadPickerMaterials(f.dm.Main())) {
                if (m.name == chipboard) {
                    return m.pieces;
                }
            }
            return -1.0;
        };
        const double free_before = picker_pieces();
        const int used = f.form.Jobs()[0].SheetsUsed();

        // The confirmations are successes, whole inside the main window.
        const auto confirmed = [&f](const QString& text) {
            const AdvHintForm* advice = f.form.AdviceHint();
            QCOMPARE(advice->text(), text);
            QVERIFY(advice->Kind() == AdviceKind::kSuccess);
            QVERIFY(advice->isVisible());
            QVERIFY(QRect(f.form.mapToGlobal(QPoint(0, 0)), f.form.size())
                        .contains(advice->geometry()));
        };
        f.maps()->ReserveButton()->click();
        confirmed(QStringLiteral("Материал для заказа зарезервирован"));
        QVERIFY(f.dialogs.Failures().isEmpty());
        QVERIFY(ReadOrder(f.dm.Main(), f.order)->materials_reserved);
        QVERIFY(f.form.OrderPage()->Order().materials_reserved);
        QCOMPARE(f.Count(QStringLiteral("materials_requests")), 3);
        QCOMPARE(picker_pieces(), free_before - used);
        QVERIFY(f.maps()->RemoveReserveButton()->isVisible());
        QVERIFY(!f.maps()->ReserveButton()->isEnabled());
        QVERIFY(f.maps()->ProductionButton()->isEnabled());

        // Another order cut now sees the stock less the reservation.
        const int other = f.CopyOfOrder(f.order);
        f.Open(other);
        f.Cut();
        QVERIFY2(f.dialogs.unexpected.isEmpty(), qPrintable(f.dialogs.unexpected.join('|')));
        QCOMPARE(f.form.Jobs()[0].sheets.size(), size_t(free_before - used));
        QVERIFY(!f.maps()->RemoveReserveButton()->isVisible());

        f.Open(f.order);
        QVERIFY(f.maps()->RemoveReserveButton()->isVisible());
        f.maps()->RemoveReserveButton()->click();
        confirmed(QStringLiteral("Резерв материала для заказа удален"));
        QVERIFY(!ReadOrder(f.dm.Main(), f.order)->materials_reserved);
        QCOMPARE(f.Count(QStringLiteral("materials_requests")), 0);
        QCOMPARE(picker_pieces(), free_before);
        QVERIFY(!f.maps()->RemoveReserveButton()->isVisible());
    }

    // The maps page of a reserved order and of an order handed over to
    // production, as the operator sees them. The PNGs go to
    // $KERFMATE_SCREENSHOT_DIR when that is set.
    void productionMapsPicture() {
        UseProgramFont();
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        const QString folder = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
        const auto picture = [&](const QString& name) {
            QTest::qWait(50);
            const QImage image = f.form.grab().toImage();
            QCOMPARE(image.size(), f.form.size());
            if (!folder.isEmpty()) {
                QVERIFY(image.save(folder + QLatin1Char('/') + name));
            }
        };
        f.Cut();
        f.form.ReserveClick();
        picture(QStringLiteral("maps_reserved.png"));
        f.form.RemoveReserveClick();
        f.dialogs.AnswerNext(DialogAnswer::Ok);
        f.form.HandOverClick();
        QVERIFY(f.form.OrderPage()->Order().in_production);
        picture(QStringLiteral("maps_in_production.png"));
    }
};

QTEST_MAIN(ProductionFlowTest)
#include "production_flow_test.moc"
