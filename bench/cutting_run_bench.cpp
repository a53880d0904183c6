// The cutting run as the operator meets it, timed in the windows (offscreen):
//
//   kerfmate_run_bench [benchmark flags]
//
// On a new database with an order of 2000 details over five materials:
//   - Run: from pressing "В раскрой" (saving the order, the work table, the
//     jobs, solving every material) to the maps page painted;
//   - Paint/1x1, Paint/3x2: one repaint of the maps page.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "cutting_list_page.h"
#include "main_dm.h"
#include "main_form.h"
#include "maps_page.h"
#include "order_page.h"
#include "orders_table.h"
#include "russian_texts.h"
#include "sql_exec.h"
#include "user_dialogs.h"

namespace {

using namespace Kerfmate;

constexpr int kMaterials = 5;
constexpr int kGoods = 20;
constexpr int kDetailsPerGood = 100;

// A main window on a new database, with the large order open and the cutting
// list shown. Made once for all benchmarks.
struct Workshop {
    QTemporaryDir dir;
    TMainDM dm;
    QtUserDialogs dialogs;
    TMainForm form{dialogs};

    Workshop() {
        form.SetDataModule(&dm, dir.path());
        form.resize(1280, 800);
        form.show();
        form.FirstShow();
        const int order_id = AddLargeOrder();
        form.OrderPage()->OpenStoredOrder(ToOrderEntry(*ReadOrder(dm.Main(), order_id)));
        form.HighlightPanel(TMainForm::kCuttingPanel);
        form.CuttingPanelClick();
    }

    // Five materials with ample stock and an order of 2000 single details of
    // mixed sizes, the same every time.
    int AddLargeOrder() {
        const QSqlDatabase db = dm.Main();
        Transaction transaction(db);
        for (int m = 0; m < kMaterials; ++m) {
            RunSql(db,
                   "INSERT INTO materials (name, width, height, cnt, saw_width, has_texture, "
                   "cut_left, cut_right, cut_up, cut_down, measurement_unit) "
                   "VALUES (?, 2800, 2070, 1000, 4, ?, 10, 10, 10, 10, 1)",
                   {QStringLiteral("Плита %1").arg(m + 1), m % 2 == 0});
        }
        const int order_id =
            RunSql(db,
                   "INSERT INTO orders (order_no, name, creation_date, status, comment) "
                   "VALUES (90, 'Большой заказ', '2026-12-01', 'В разработке', ' ')")
                .lastInsertId()
                .toInt();
        QRandomGenerator random(1);
        for (int g = 0; g < kGoods; ++g) {
            const QVariant good_key =
                RunSql(db,
                       "INSERT INTO goods (good_id, order_id, name, comment, cnt) "
                       "VALUES (?, ?, ?, ' ', 1)",
                       {order_id, order_id, QStringLiteral("Изделие %1").arg(g + 1)})
                    .lastInsertId();
            for (int d = 0; d < kDetailsPerGood; ++d) {
                RunSql(db,
                       "INSERT INTO details (detail_id, good_id, good_no, material, width, "
                       "height, cnt, is_rotatable, name, comment, to_process) "
                       "VALUES (?, ?, ?, ?, ?, ?, 1, 1, 'Деталь', '', 1)",
                       {d + 1, good_key, g + 1,
                        QStringLiteral("Плита %1").arg((g * kDetailsPerGood + d) % kMaterials + 1),
                        random.bounded(100, 1500), random.bounded(80, 800)});
            }
        }
        transaction.Commit();
        return order_id;
    }
};

Workshop* workshop = nullptr;

void Run(benchmark::State& state) {
    for (auto _ : state) {
        workshop->form.RunCutting();
        workshop->form.MapsPage()->Surface()->repaint();
    }
    state.counters["jobs"] = static_cast<double>(workshop->form.Jobs().size());
}
BENCHMARK(Run)->Unit(benchmark::kMillisecond)->UseRealTime();

void Paint(benchmark::State& state) {
    TMapsPage* page = workshop->form.MapsPage();
    if (workshop->form.Jobs().empty()) {
        workshop->form.RunCutting();
    }
    page->SetLayout(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    page->SelectMaterial(0);
    for (auto _ : state) {
        page->Surface()->repaint();
    }
}
BENCHMARK(Paint)->Args({1, 1})->Args({3, 2})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseProgramFont();
    benchmark::Initialize(&argc, argv);
    Workshop shop;
    workshop = &shop;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    workshop = nullptr;
    return 0;
}
