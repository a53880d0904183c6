/*
 * Exercises the preparation and solving of a cutting run on a fresh test database that holds a
 * sample order, with no windows. Fixture pairs the database with a cutting list and first-start
 * options. Tests add the sample order or loose details, call Prepare, and inspect the prepared
 * run: its jobs, its material order, the refusal text, and the left_out text naming what was
 * dropped. The last test goes past preparation, building cutter jobs with BuildJobs and solving
 * them with SolveJobs through a RunQuestions whose answers come from lambdas.
 */
#include <QTest>
#include <memory>
#include <numeric>

#include "cutting_run.h"
#include "job_limits.h"
#include "window_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

// The cutting run without windows, on a new database with its sample order.
class CuttingRunTest : public QObject {
    Q_OBJECT

private:
    struct Fixture {
        TestDatabase base;
        Vardel::CuttingList list;
        Vardel::OptimOptions options = Vardel::FirstStartOptimOptions();
        int sample = 0;

        Fixture() {
            // The sample order is found once by its flag so tests can add it to the list and query
            // its details.
            sample = base.Value(QStringLiteral("SELECT order_id FROM orders WHERE sample_flag = 1"))
                         .toInt();
        }

        void AddSample() {
            auto order = std::make_unique<Vardel::DSOrder>();
            // Only the order's key is given. The tests compare the jobs' pieces with the order's
            // details in the database, so this one entry stands for all of its goods' details.
            order->order_id = sample;
            order->id = sample;
            list.Append(std::move(order));
        }

        // A loose detail known only by its material text, which need not exist in the catalog; the
        // refusal test relies on that.
        void AddDetail(const QString& material, int width, int height, int cnt) {
            auto detail = std::make_unique<Vardel::DSDetail>();
            detail->material = material.toStdString();
            detail->width = width;
            detail->height = height;
            detail->cnt = cnt;
            detail->name = "Проба";
            list.Append(std::move(detail));
        }

        PreparedRun Prepare() { return PrepareCuttingRun(base.db(), list, options); }

        int MaterialId(const QString& name) const {
            return base
                .Value(QStringLiteral("SELECT material_id FROM materials WHERE name = ?"), {name})
                .toInt();
        }
    };

    // Sums cnt over the job's details, so a detail with cnt 2 adds 2 pieces.
    static int Pieces(const CuttingJob& job) {
        return std::accumulate(job.details.begin(), job.details.end(), 0,
                               [](int sum, const Vardel::DSDetail& d) { return sum + d.cnt; });
    }

private slots:
    // One job per material in catalog order, each with every piece of its
    // material and its sheets: stored remainders first (each once, with its
    // free count), then the whole sheets with a synthetic key.
    void theSampleOrderGivesOneJobPerMaterial() {
        Fixture f;
        const int chipboard = f.MaterialId(kChipboard);
        // A stored chipboard remainder, 1200 x 800, with 3 in stock; Exec returns its new key.
        const int remainder =
            f.base
                .Exec(QStringLiteral("INSERT INTO planes (material, width, height, cnt, is_crap) "
                                     "VALUES (?, 1200, 800, 3, 1)"),
                      {kChipboard})
                .toInt();
        // Another order reserved one piece of it; the sample's own
        // reservation is the sample's to cut.
        const int other =
            f.base.Exec(QStringLiteral("INSERT INTO orders (order_no, name) VALUES (99, 'Шкаф')"))
                .toInt();
        // One reservation belongs to another order and one to the sample. Only the other's is
        // taken off the stock, so 3 - 1 = 2 pieces of the remainder are offered.
        for (int order : {other, f.sample}) {
            f.base.Exec(QStringLiteral("INSERT INTO planes_requests (order_id, plane_id, cnt) "
                                       "VALUES (?, ?, 1)"),
                        {order, remainder});
        }
        f.AddSample();
        const PreparedRun run = f.Prepare();
        QVERIFY(run.refusal.isEmpty());
        QVERIFY(run.left_out.isEmpty());
        QCOMPARE(run.materials,
                 (std::vector<std::string>{kChipboard.toStdString(), kFibreboard.toStdString(),
                                           kOak.toStdString()}));
        QCOMPARE(run.jobs.size(), size_t{3});
        // Ordered pieces are each detail's count times its good's count, summed over the sample's
        // goods; every one must reach some job.
        const int ordered = f.base
                                .Value(QStringLiteral("SELECT SUM(details.cnt * goods.cnt) FROM "
                                                      "details JOIN goods ON good_key = "
                                                      "details.good_id WHERE goods.order_id = ?"),
                                       {f.sample})
                                .toInt();
        int pieces = 0;
        for (const CuttingJob& job : run.jobs) {
            pieces += Pieces(job);
            QVERIFY(!job.virtual_cut);
            QCOMPARE(job.options, f.options);
        }
        QCOMPARE(pieces, ordered);

        const CuttingJob& first = run.jobs[0];
        QCOMPARE(first.material.material_id, chipboard);
        QCOMPARE(first.sheets.size(), size_t{2});
        // Remainders come first with their free count. The whole sheet follows with a key of
        // 1500000 or more and the material's catalog count.
        QCOMPARE(first.sheets[0].plane_key, remainder);
        QCOMPARE(first.sheets[0].cnt, 2);
        QVERIFY(first.sheets[0].is_crap);
        QVERIFY(first.sheets[1].plane_key >= 1500000);
        QCOMPARE(first.sheets[1].cnt, f.base
                                          .Value(QStringLiteral("SELECT cnt FROM materials "
                                                                "WHERE material_id = ?"),
                                                 {chipboard})
                                          .toInt());
    }

    void aMaterialWithoutStockIsCutOnSheetsNotInStock() {
        Fixture f;
        // With oak's stock count at 0, its job, the third in catalog order, is marked virtual_cut
        // while chipboard's is not.
        f.base.Exec(QStringLiteral("UPDATE materials SET cnt = 0 WHERE name = ?"), {kOak});
        f.AddSample();
        const PreparedRun run = f.Prepare();
        QCOMPARE(run.jobs.size(), size_t{3});
        QVERIFY(!run.jobs[0].virtual_cut);
        QVERIFY(run.jobs[2].virtual_cut);
    }

    void materialsMissingFromTheCatalogStopTheRun() {
        Fixture f;
        f.AddSample();
        f.AddDetail(QStringLiteral("Фанера 10"), 500, 400, 1);
        f.AddDetail(QStringLiteral("МДФ \"Белый\" 100%"), 500, 400, 1);
        // Both unknown materials are named in one refusal, in the order added, each line ending in
        // a space and a newline. No job is prepared at all.
        const PreparedRun run = f.Prepare();
        QCOMPARE(run.refusal, QStringLiteral("Материал \"Фанера 10\" в базе данных не обнаружен. \n"
                                             "Материал \"МДФ \"Белый\" 100%\" в базе данных не "
                                             "обнаружен. \nПроцесс прерван. \n"));
        QVERIFY(run.jobs.empty());
    }

    // Sizes and counts a job cannot hold are named in one message and never
    // reach the solver; a material left without details gets no job.
    void detailsBeyondTheLimitsAreLeftOut() {
        Fixture f;
        f.AddDetail(kChipboard, 600, 400, 2);
        // Of the five details only the first is valid: one has a side over kMaxSideMm, one a side
        // of 0, one a count over kMaxPieceCount, and one a negative count. The last is oak's only
        // detail, so oak gets no job.
        f.AddDetail(kChipboard, Vardel::kMaxSideMm + 1, 400, 1);
        f.AddDetail(kChipboard, 600, 0, 1);
        f.AddDetail(kChipboard, 600, 400, Vardel::kMaxPieceCount + 1);
        f.AddDetail(kOak, 600, 400, -3);
        const PreparedRun run = f.Prepare();
        QVERIFY(run.refusal.isEmpty());
        QCOMPARE(run.jobs.size(), size_t{1});
        QCOMPARE(run.jobs[0].details.size(), size_t{1});
        QCOMPARE(run.jobs[0].details[0].cnt, 2);
        // Sizes are named as width x height and counts with шт.; the expected texts put kMaxSideMm
        // + 1 at 46341 and kMaxPieceCount + 1 at 100001, and the limit 46340 also appears.
        for (const char* named : {"46341 x 400", "600 x 0", "100001 шт.", "-3 шт.", "46340"}) {
            QVERIFY2(run.left_out.contains(QString::fromUtf8(named)), named);
        }
    }

    // A detail whose material was wiped by another program belongs to no
    // job; the run names it instead of cutting fewer pieces without a word.
    void aDetailWithoutMaterialIsNamed() {
        Fixture f;
        // Takes the sample's first detail by key and clears its material, so it matches no job;
        // the new name is what the message must show.
        const QVariant detail = f.base.Value(
            QStringLiteral("SELECT detail_key FROM details JOIN goods ON good_key = "
                           "details.good_id WHERE goods.order_id = ? ORDER BY detail_key"),
            {f.sample});
        f.base.Exec(QStringLiteral("UPDATE details SET material = NULL, name = 'Цоколь' "
                                   "WHERE detail_key = ?"),
                    {detail});
        // Its count times its good's count is what must go missing from the jobs' total; 2 pieces
        // in a good ordered 3 times leaves 6 fewer.
        const int pieces_of_it =
            f.base
                .Value(QStringLiteral("SELECT details.cnt * goods.cnt FROM details JOIN goods "
                                      "ON good_key = details.good_id WHERE detail_key = ?"),
                       {detail})
                .toInt();
        const int ordered = f.base
                                .Value(QStringLiteral("SELECT SUM(details.cnt * goods.cnt) FROM "
                                                      "details JOIN goods ON good_key = "
                                                      "details.good_id WHERE goods.order_id = ?"),
                                       {f.sample})
                                .toInt();
        f.AddSample();
        const PreparedRun run = f.Prepare();
        QVERIFY(run.refusal.isEmpty());
        int pieces = 0;
        for (const CuttingJob& job : run.jobs) {
            pieces += Pieces(job);
        }
        QCOMPARE(pieces, ordered - pieces_of_it);
        QVERIFY2(run.left_out.contains(QStringLiteral("деталь \"Цоколь\": не указан материал")),
                 qPrintable(run.left_out));
    }

    // A material whose sheet cannot be cut is left out with the field at
    // fault named: the trim when a trim is wrong, not the sheet's size.
    void aWrongTrimIsNamedWhenItsMaterialIsLeftOut() {
        // Each case breaks one field of the chipboard material, and the message must name that
        // field. Top and bottom trims of 1500 + 600 = 2100 mm exceed the 2070 mm side.
        const struct {
            const char* update;
            QString named;
        } cases[] = {
            {"cut_left = -10", "Обрезка слева не может быть меньше 0: -10 мм"},
            {"cut_up = 1500, cut_down = 600",
             "Обрезка сверху и снизу (1500 + 600 мм) не оставляет ничего от ширины листа 2070 мм"},
            {"height = 0", "Ширина листа должна быть от 1 до 46340 мм, а не 0"},
        };
        for (const auto& c : cases) {
            // A fresh fixture per case, so each update starts from the unchanged catalog; oak
            // stays the only material prepared.
            Fixture f;
            f.base.Exec(QStringLiteral("UPDATE materials SET %1 WHERE name = ?")
                            .arg(QString::fromLatin1(c.update)),
                        {kChipboard});
            f.AddDetail(kChipboard, 600, 400, 1);
            f.AddDetail(kOak, 600, 400, 1);
            const PreparedRun run = f.Prepare();
            QCOMPARE(run.materials, std::vector<std::string>{kOak.toStdString()});
            QVERIFY2(run.left_out.contains(
                         QStringLiteral("материал \"%1\": %2").arg(kChipboard, c.named)),
                     qPrintable(run.left_out));
        }
    }

    // Options no job accepts leave every material out, named with the
    // option; so do more pieces in all than a job takes.
    void jobsBeyondTheLimitsAreLeftOutWhole() {
        Fixture f;
        f.AddSample();
        // A negative kerf with kerf_from_material set to 0 is refused for every material, so no
        // job is prepared and the message names the option field.
        f.options.kerf = -1;
        f.options.kerf_from_material = 0;
        PreparedRun run = f.Prepare();
        QVERIFY(run.jobs.empty());
        QVERIFY(run.left_out.contains(QStringLiteral("options.kerf")));

        Fixture g;
        // Each detail passes on its own, but kMaxPieceCount + 1 chipboard pieces in all exceed
        // what one job takes, so the whole chipboard job is dropped while oak stays.
        g.AddDetail(kChipboard, 100, 100, Vardel::kMaxPieceCount);
        g.AddDetail(kChipboard, 100, 100, 1);
        g.AddDetail(kOak, 100, 100, 1);
        run = g.Prepare();
        QCOMPARE(run.materials, std::vector<std::string>{kOak.toStdString()});
        QVERIFY(run.left_out.contains(kChipboard));
    }

    // Two materials run short: the question is asked once and its answer
    // holds for the whole run.
    void theStockQuestionIsAskedOncePerRun() {
        Fixture f;
        // Every material gets a stock count of 1, and oak gets four more 2000 x 1000 pieces, so
        // more than one material runs short.
        f.base.Exec(QStringLiteral("UPDATE materials SET cnt = 1"));
        f.AddSample();
        f.AddDetail(kOak, 2000, 1000, 4);
        const PreparedRun run = f.Prepare();
        Vardel::ViewOptions view;
        Vardel::ColorOptions colors;
        int32_t mode = 0;
        std::vector<Vardel::TKZCutter> jobs =
            BuildJobs(run.jobs, JobSettings{&view, &f.options, &colors, &mode});
        int asked = 0;
        QStringList shown;
        // The first lambda answers the lack question and counts its calls; the second collects the
        // texts shown.
        RunQuestions questions(
            [&] {
                ++asked;
                return int{Vardel::lack_cut_without_stock};
            },
            [&](const std::string&, const std::string& text) {
                shown.push_back(QString::fromStdString(text));
            });
        // RunQuestions keeps the first answer and reuses it for later materials, so asked stays at
        // 1, Decision reports that answer, and every job solves.
        const std::vector<bool> solved = SolveJobs(jobs, questions, {});
        QCOMPARE(asked, 1);
        QCOMPARE(questions.Decision(), int{Vardel::lack_cut_without_stock});
        QCOMPARE(solved, std::vector<bool>(jobs.size(), true));
        // The chipboard and the oak run short, the fibreboard does not.
        const std::vector<bool> virtual_cut{true, false, true};
        // After solving, no job keeps a dialog attached, and each still points at the fixture's
        // options rather than a copy.
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            QCOMPARE(jobs[i].virtual_cut, bool{virtual_cut[i]});
            QVERIFY(jobs[i].dialogs == nullptr);
            QCOMPARE(jobs[i].optim_options, &f.options);
        }
    }
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this file.
QTEST_MAIN(CuttingRunTest)
#include "cutting_run_test.moc"
