// The maps report of a large order, timed (offscreen):
//
//   kerfmate_report_bench [benchmark flags]
//
// On a new database with an order that cuts into about 100 maps of one
// material (cut once, before timing):
//   - MapsReport/pdf:1: the reporting tables filled with the maps and their
//     pictures, the report prepared from them and written as a PDF file;
//   - MapsReport/pdf:0: the same without writing the file.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "cutting_run.h"
#include "main_dm.h"
#include "make_report.h"
#include "orders_table.h"
#include "report_render.h"
#include "sql_exec.h"

namespace {

using namespace Kerfmate;

constexpr int kDetails = 720;

// A database with one order of kDetails parts of mixed sizes on one
// material, cut as the program cuts it. Made once for all benchmarks.
struct LargeCut {
    QTemporaryDir dir;
    TMainDM dm;
    Vardel::ViewOptions view;
    Vardel::OptimOptions optim;
    Vardel::ColorOptions colors;
    int32_t color_mode = 0;
    Vardel::CuttingList list;
    std::vector<Vardel::TKZCutter> jobs;

    LargeCut() {
        dm.Connect(dir.path());
        dm.LoadSettings(view, optim, colors);
        const int order_id = AddOrder();
        list.Append(
            std::make_unique<Vardel::DSOrder>(ToOrderEntry(*ReadOrder(dm.Main(), order_id))));
        const PreparedRun run = PrepareCuttingRun(dm.Main(), list, optim);
        jobs = BuildJobs(run.jobs, JobSettings{&view, &optim, &colors, &color_mode});
        RunQuestions questions([] { return 0; }, [](const std::string&, const std::string&) {});
        SolveJobs(jobs, questions, {});
    }

    int AddOrder() {
        const QSqlDatabase db = dm.Main();
        Transaction transaction(db);
        RunSql(db,
               "INSERT INTO materials (name, width, height, cnt, saw_width, has_texture, "
               "cut_left, cut_right, cut_up, cut_down, measurement_unit) "
               "VALUES ('Плита', 2800, 2070, 1000, 4, 0, 10, 10, 10, 10, 1)");
        const int order_id = RunSql(db,
                                    "INSERT INTO orders (order_no, name, creation_date, status, "
                                    "comment) VALUES (91, 'Большой заказ', '2026-12-01', "
                                    "'В разработке', ' ')")
                                 .lastInsertId()
                                 .toInt();
        const QVariant good = RunSql(db,
                                     "INSERT INTO goods (good_id, order_id, name, comment, cnt) "
                                     "VALUES (?, ?, 'Изделие', ' ', 1)",
                                     {order_id, order_id})
                                  .lastInsertId();
        QRandomGenerator random(7);
        for (int d = 0; d < kDetails; ++d) {
            RunSql(db,
                   "INSERT INTO details (detail_id, good_id, good_no, material, width, height, "
                   "cnt, is_rotatable, name, comment, to_process) "
                   "VALUES (?, ?, 1, 'Плита', ?, ?, 1, 1, ?, '', 1)",
                   {d + 1, good, random.bounded(300, 1800), random.bounded(200, 1200),
                    QStringLiteral("Деталь %1").arg(d + 1)});
        }
        transaction.Commit();
        return order_id;
    }

    ReportInputs Inputs() const {
        ReportInputs inputs;
        inputs.main = dm.Main();
        inputs.reporting = dm.Reporting();
        inputs.jobs = &jobs;
        inputs.orders = CuttingListOrders(list);
        inputs.current_order_id = inputs.orders.front().order_id;
        inputs.template_folder = dir.path();  // the built-in layout
        return inputs;
    }

    int Maps() const {
        int maps = 0;
        for (const Vardel::TKZCutter& job : jobs) {
            maps += job.MapCount();
        }
        return maps;
    }
};

LargeCut* cut = nullptr;

void MapsReport(benchmark::State& state) {
    const ReportInputs inputs = cut->Inputs();
    const QString pdf = cut->dir.filePath(QStringLiteral("maps.pdf"));
    int pages = 0;
    for (auto _ : state) {
        const std::optional<PreparedReport> report = MakeReport(ReportKind::MapsDetailed, inputs);
        if (state.range(0) != 0) {
            WritePdf(*report, pdf, QStringLiteral("Карты раскроя"));
        }
        pages = report->PageCount();
    }
    state.counters["maps"] = cut->Maps();
    state.counters["pages"] = pages;
}
BENCHMARK(MapsReport)
    ->ArgName("pdf")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    LargeCut large;
    cut = &large;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    cut = nullptr;
    return 0;
}
