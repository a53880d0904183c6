/*
 * Tests TSolverSelectorForm, a dialog that pages through the cutting maps of several solvers and
 * reports totals per solver. SolverJob builds a solver over one chipboard material with five 2800
 * x 2070 sheets and a list of parts, and solves it on construction unless told not to. The form
 * drops null solvers and solvers without maps, while ChosenIndex and the value Choose returns
 * still index the list it was given. Choose opens the form through a ScriptedDialogs object, so
 * each test scripts the clicks that end the modal run.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "adv_hint_form.h"
#include "deep_solver.h"
#include "floating_progress_bar.h"
#include "form_test_support.h"
#include "russian_texts.h"
#include "scripted_dialogs.h"
#include "simple_solver.h"
#include "solver_selector_form.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

// A 2800 x 2070 chipboard job with a 4 mm kerf, solved or not, by the
// built-in solver or another.
template <typename Solver>
class SolverJob {
public:
    struct Part {
        int32_t width;
        int32_t height;
        int32_t cnt;
    };

    // Extra arguments are forwarded to the Solver constructor, which is how the deep solver
    // receives its budget. Parts get consecutive ids starting at 1, and each id is also used as
    // the detail_id.
    template <typename... SolverArgs>
    explicit SolverJob(std::vector<Part> parts, bool solve = true, SolverArgs&&... args)
        : solver(std::forward<SolverArgs>(args)...) {
        options.kerf = 4;
        options.max_machine_length = 4200;
        options.min_remainder = 100;
        Vardel::SMaterialData material;
        material.material_id = 1;
        material.name = "ДСП 16";
        material.width = 2800;
        material.height = 2070;
        Vardel::plane sheet;
        sheet.width = 2800;
        sheet.height = 2070;
        sheet.cnt = 5;
        sheet.enabled = true;
        sheet.has_texture = false;
        sheet.material = material.name;
        sheet.material_id = 1;
        Vardel::RegionList details;
        int32_t id = 1;
        for (const Part& p : parts) {
            Vardel::plane_region d(id, p.width, p.height, p.cnt);
            d.kind = Vardel::region_detail;
            d.detail_id = id++;
            d.good_no = 1;
            d.initial_cnt = p.cnt;
            d.name = "Деталь";
            details.push_back(d);
        }
        // The solver is given the address of the member options. options is declared before
        // solver, so it is built first and destroyed after the solver.
        solver.SetOptimOptions(&options);
        solver.SetMaterial(material);
        solver.SetDetails(details);
        solver.SetSheets({sheet});
        // With solve false the solver has no maps, which is the case the form skips.
        if (solve) {
            solver.Solve();
        }
    }

    Vardel::OptimOptions options;
    Solver solver;
};

using Job = SolverJob<Vardel::TKZSimpleSolver>;

// Two large parts, one per sheet (one map cut twice), and a small one on a
// third sheet: two maps, three sheets.
std::unique_ptr<Job> TwoMapJob() {
    // Jobs are returned through unique_ptr, so the object whose options address went to its solver
    // never moves.
    return std::make_unique<Job>(std::vector<Job::Part>{{2600, 1900, 2}, {1000, 800, 1}});
}

// Four small parts on one sheet: one map.
std::unique_ptr<Job> OneMapJob() {
    return std::make_unique<Job>(std::vector<Job::Part>{{1000, 800, 4}});
}

std::unique_ptr<Job> UnsolvedJob() {
    return std::make_unique<Job>(std::vector<Job::Part>{{1000, 800, 4}}, false);
}

QString Text(const QWidget& form, const char* label) {
    return Control<QLabel>(form, label)->text();
}

}  // namespace

class SolverSelectorFormTest : public QObject {
    Q_OBJECT

private slots:
    // Every slot runs with a Russian default locale. The usage figures below still expect a point
    // as the decimal separator, not that locale's comma.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void solversWithoutMapsAreLeftOut() {
        const auto unsolved = UnsolvedJob();
        const auto two = TwoMapJob();
        const auto one = OneMapJob();
        QCOMPARE(two->solver.MapCount(), 2);
        QCOMPARE(one->solver.MapCount(), 1);
        // Of the four entries, only indices 1 and 3 have maps; the unsolved solver and nullptr are
        // skipped. The counter therefore reads 1 / 2, while ChosenIndex reports 1, the position in
        // the given list.
        TSolverSelectorForm form({&unsolved->solver, &two->solver, nullptr, &one->solver});
        QCOMPARE(form.windowTitle(), QStringLiteral("Просмотр результатов раскроя"));
        QCOMPARE(form.SolverCount(), 2);
        QCOMPARE(form.ChosenIndex(), 1);
        QCOMPARE(Text(form, "solverCounterLabel"), QStringLiteral("1 / 2"));
        QCOMPARE(Text(form, "mapCounterLabel"), QStringLiteral("1 / 2"));
        // NextSolver moves to the next kept entry: index 3 in the list, 2 / 2 on the counter.
        form.NextSolver();
        QCOMPARE(form.ChosenIndex(), 3);
        QCOMPARE(Text(form, "solverCounterLabel"), QStringLiteral("2 / 2"));
    }

    // The first solver's totals: three sheets cut; the two maps hold
    // 2.6 x 1.9 + 1.0 x 0.8 m² of parts on 2 x 2.8 x 2.07 m² of sheet, each
    // map counted once. Its first map is cut twice.
    void countersAndTotals() {
        const auto two = TwoMapJob();
        const auto one = OneMapJob();
        TSolverSelectorForm form({&two->solver, &one->solver});
        // The sheet count includes the repeated map, but usage counts each map once: (2.6 x 1.9 +
        // 1.0 x 0.8) / (2 x 2.8 x 2.07) = 5.74 / 11.592 = 49.52 %.
        QCOMPARE(Text(form, "sheetCountLabel"), QStringLiteral("3"));
        QCOMPARE(Text(form, "usageLabel"), QStringLiteral("49.52"));
        QCOMPARE(Text(form, "repeatCountLabel"), QStringLiteral("2"));
        QCOMPARE(Text(form, "sheetSizeLabel"), QStringLiteral("2800 x 2070"));
        form.NextMap();
        QCOMPARE(Text(form, "mapCounterLabel"), QStringLiteral("2 / 2"));
        // The second map holds the single 1000 x 800 part and is cut once.
        QCOMPARE(Text(form, "repeatCountLabel"), QStringLiteral("1"));
        form.NextSolver();
        QCOMPARE(Text(form, "sheetCountLabel"), QStringLiteral("1"));
        // The one-map job has four 1.0 x 0.8 parts on one sheet: 3.2 / 5.796 = 55.21 %.
        QCOMPARE(Text(form, "usageLabel"), QStringLiteral("55.21"));
        QCOMPARE(Text(form, "mapCounterLabel"), QStringLiteral("1 / 1"));
    }

    // Each result says which solver made it.
    void eachResultNamesItsSolver() {
        const auto built_in = OneMapJob();
        Vardel::DeepSolverBudget budget;
        budget.iteration_limit = 200;
        // The budget is forwarded to TKZDeepSolver's constructor. This job is a local that stays
        // in scope for the whole slot.
        SolverJob<Vardel::TKZDeepSolver> second({{1000, 800, 4}}, true, budget);
        TSolverSelectorForm form({&built_in->solver, &second.solver});
        QCOMPARE(form.SolverCount(), 2);
        QCOMPARE(Text(form, "solverNameLabel"), QStringLiteral("встроенный (быстрый раскрой)"));
        form.NextSolver();
        QCOMPARE(Text(form, "solverNameLabel"),
                 QStringLiteral("второй (поиск раскроя на меньшем числе листов)"));
        // ShownSolverName gives exactly the text of the name label.
        QCOMPARE(form.ShownSolverName(), Text(form, "solverNameLabel"));
    }

    // The choice comes at the end of a material's run: the run's progress
    // window is out of sight while it is open and back afterwards.
    void theProgressWindowStepsAsideForTheChoice() {
        const auto two = TwoMapJob();
        QWidget main;
        main.show();
        // The progress bar is a child of main, the same parent that is later passed to Choose.
        TFloatingProgressBar progress(&main);
        progress.show();
        ScriptedDialogs dialogs;
        bool covered = true;
        // The script runs while the modal form is open and samples the progress bar's visibility
        // at that moment. covered starts true, so the check also fails if the script never runs.
        dialogs.ModalNext(QStringLiteral("TSolverSelectorForm"), [&](QDialog* dialog) {
            covered = progress.isVisible();
            Control<QPushButton>(*dialog, "okButton")->click();
            return dialog->result();
        });
        TSolverSelectorForm::Choose(dialogs, &main, QStringLiteral("Материал: ДСП 16"),
                                    {&two->solver});
        QVERIFY(!covered);
        // After Choose returns, the progress bar is visible again.
        QVERIFY(progress.isVisible());
    }

    void steppingStaysWithinBounds() {
        const auto two = TwoMapJob();
        const auto one = OneMapJob();
        TSolverSelectorForm form({&two->solver, &one->solver});
        auto* previous_solver = Control<QPushButton>(form, "previousSolverButton");
        auto* next_solver = Control<QPushButton>(form, "nextSolverButton");
        auto* previous_map = Control<QPushButton>(form, "previousMapButton");
        auto* next_map = Control<QPushButton>(form, "nextMapButton");
        // At the start both previous buttons are disabled, and calling the methods directly does
        // not step below 0.
        QVERIFY(!previous_solver->isEnabled() && !previous_map->isEnabled());
        form.PreviousSolver();
        form.PreviousMap();
        QCOMPARE(form.CurrentSolver(), 0);
        QCOMPARE(form.CurrentMap(), 0);

        next_map->click();
        QCOMPARE(form.CurrentMap(), 1);
        // On the last map, Next map is disabled and NextMap keeps index 1.
        QVERIFY(!next_map->isEnabled());
        form.NextMap();
        QCOMPARE(form.CurrentMap(), 1);

        // Another solver starts on its first map.
        next_solver->click();
        QCOMPARE(form.CurrentSolver(), 1);
        QCOMPARE(form.CurrentMap(), 0);
        QVERIFY(!next_solver->isEnabled());
        form.NextSolver();
        QCOMPARE(form.CurrentSolver(), 1);
        previous_solver->click();
        QCOMPARE(form.CurrentSolver(), 0);
        // Back on solver 0 the map counter reads 1 / 2, so the map position is reset on each
        // solver change rather than remembered.
        QCOMPARE(Text(form, "mapCounterLabel"), QStringLiteral("1 / 2"));
    }

    void chooseShowsTheCaptionAndGivesTheSolverShownAtOk() {
        const auto unsolved = UnsolvedJob();
        const auto two = TwoMapJob();
        const auto one = OneMapJob();
        ScriptedDialogs dialogs;
        // The script steps to the next solver and presses OK. Choose returns that solver's list
        // index, 2, having skipped the unsolved entry at 1.
        dialogs.ModalNext(QStringLiteral("TSolverSelectorForm"), [](QDialog* dialog) {
            Control<QPushButton>(*dialog, "nextSolverButton")->click();
            Control<QPushButton>(*dialog, "okButton")->click();
            return dialog->result();
        });
        const QString caption =
            QStringLiteral("Предварительный просмотр результатов раскроя.  Материал: ДСП 16");
        QCOMPARE(TSolverSelectorForm::Choose(dialogs, nullptr, caption,
                                             {&two->solver, &unsolved->solver, &one->solver}),
                 2);
        // Exactly one dialog was shown, and it carried the caption.
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.front().caption, caption);
    }

    void withoutMapsNothingIsShown() {
        const auto unsolved = UnsolvedJob();
        ScriptedDialogs dialogs;
        // When no solver has maps, Choose returns 0 without showing a dialog.
        QCOMPARE(TSolverSelectorForm::Choose(dialogs, nullptr, QStringLiteral("Заголовок"),
                                             {&unsolved->solver}),
                 0);
        QVERIFY(dialogs.shown.isEmpty());
    }

    // No title-bar buttons, maximized, and only "OK" closes the window.
    void onlyOkCloses() {
        const auto one = OneMapJob();
        TSolverSelectorForm form({&one->solver});
        // The close and system menu hints are off. Escape and close() are both refused, and only
        // OK hides and accepts the form.
        QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(form.windowFlags() & Qt::WindowSystemMenuHint));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.windowState() & Qt::WindowMaximized);
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        Control<QPushButton>(form, "okButton")->click();
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int{QDialog::Accepted});
    }

    // The point hint shows what lies under the pressed mouse and goes with
    // the release; the margin around the map gives none.
    void pressingOnTheMapShowsThePointHint() {
        const auto one = OneMapJob();
        TSolverSelectorForm form({&one->solver});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* area = Control<QWidget>(form, "mapAreaWidget");
        AdvHintForm* hint = form.PointHintWindow();
        const int margin = TSolverSelectorForm::kMapMargin;

        // margin + 5 lies just inside the map, on a 1000 x 800 part. PointHint gives the same text
        // for that point without a press.
        QTest::mousePress(area, Qt::LeftButton, {}, QPoint(margin + 5, margin + 5));
        QVERIFY(hint->isVisible());
        QVERIFY2(hint->text().startsWith(QStringLiteral("Деталь: ")), qPrintable(hint->text()));
        QVERIFY(hint->text().endsWith(QStringLiteral("  1000 x 800")));
        QCOMPARE(hint->text(), form.PointHint(QPoint(margin + 5, margin + 5)));
        QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(margin + 5, margin + 5));
        QVERIFY(!hint->isVisible());

        // margin / 2 falls in the margin, where a press shows no hint.
        QTest::mousePress(area, Qt::LeftButton, {}, QPoint(margin / 2, margin / 2));
        QVERIFY(!hint->isVisible());
        QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(margin / 2, margin / 2));
    }

    void picture() {
        UseProgramFont();
        const auto two = TwoMapJob();
        const auto one = OneMapJob();
        TSolverSelectorForm form({&two->solver, &one->solver});
        form.setWindowTitle(
            QStringLiteral("Предварительный просмотр результатов раскроя.  Материал: ДСП 16"));
        SavePicture(form, QStringLiteral("solver_selector"));
        // The map is drawn inside the margin: the area's corner keeps the
        // window's background.
        const QImage image = form.grab().toImage();
        const QWidget* area = Control<QWidget>(form, "mapAreaWidget");
        const QPoint corner = area->mapTo(&form, QPoint(2, 2));
        QCOMPARE(image.pixelColor(corner), area->palette().color(QPalette::Window));
    }
};

QTEST_MAIN(SolverSelectorFormTest)
#include "solver_selector_form_test.moc"
