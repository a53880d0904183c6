/*
 * Drives the main window through whole cutting runs. A fixture opens the sample order on a fresh
 * folder and shows the cutting list; each test then presses buttons and checks jobs, pages, grid
 * texts and stored settings. Modal windows are answered by ModalNext handlers queued in advance:
 * each works the dialog's named children and returns its result. Plain questions take answers
 * queued with AnswerNext. Every answer must be queued before the action that opens its dialog, and
 * most tests end by checking that no dialog came unexpectedly.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "adv_hint_form.h"
#include "caption_panel.h"
#include "cutting_list_page.h"
#include "detail_add_form.h"
#include "main_form.h"
#include "main_window_fixture.h"
#include "maps_page.h"
#include "material_lack_alert_form.h"
#include "optim_options_form.h"
#include "order_mgmnt_form.h"
#include "order_page.h"
#include "orders_table.h"
#include "select_grid.h"
#include "stored_settings.h"
#include "window_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

// A main window on a new folder with the sample order open and the cutting
// list shown.
struct Fixture : MainWindowOnNewFolder {
    // Initialised after the base class and before the constructor body that opens this order; the
    // editing tests expect the order page to come back to this id.
    int sample = SampleOrderId();

    // The click on the cutting panel leaves the cutting list shown, which the tests take as their
    // starting page.
    Fixture() : MainWindowOnNewFolder(QSize(1180, 760), true) {
        form.OrderPage()->OpenStoredOrder(ToOrderEntry(*ReadOrder(dm.Main(), sample)));
        QTest::mouseClick(form.ToolPanel(TMainForm::kCuttingPanel), Qt::LeftButton);
    }

    TCuttingListPage* list() const { return form.CuttingPage(); }
    TMapsPage* maps() const { return form.MapsPage(); }

    // Presses the cutting list's run button; the maps, any stock question and any error message
    // all come from this press.
    void Run() { list()->RunButton()->click(); }

    // The stock question answered with a button of its window.
    void AnswerStockQuestion(const char* button) {
        // Queues a handler for the next TMaterialLackAlertForm. It clicks the button with that
        // object name and returns the dialog's result, so the answer is whatever that button sets.
        // Call it before Run, since the window opens during the run.
        dialogs.ModalNext(QStringLiteral("TMaterialLackAlertForm"), [button](QDialog* d) {
            d->findChild<QPushButton*>(QString::fromLatin1(button))->click();
            return d->result();
        });
    }

    // Counts the cut pieces as each map's detail count times its repeat count, summed over every
    // map of every job; a map of 4 details repeated 3 times adds 12.
    int Pieces() {
        int pieces = 0;
        for (const Vardel::TKZCutter& job : form.Jobs()) {
            for (const Vardel::TKZMap& map : job.maps) {
                pieces += static_cast<int>(map.details.size()) * map.repeat_count;
            }
        }
        return pieces;
    }
};

}  // namespace

class CuttingRunFlowTest : public QObject {
    Q_OBJECT

private slots:
    // The operator's road: the sample order is the list's first entry, one
    // press cuts every material and the maps page shows the first one.
    void theSampleOrderIsCutIntoMapsOfEveryMaterial() {
        Fixture f;
        // The fixture's click leaves the cutting page current, and the maps tab is visible before
        // any run.
        QCOMPARE(f.form.Pages()->currentIndex(), int{TMainForm::kCuttingPage});
        QVERIFY(f.form.Pages()->isTabVisible(TMainForm::kMapsPage));
        // The list holds only the open order: its type, a caption built from the order header, and
        // the included flag.
        QCOMPARE(f.list()->Grid()->rowCount(), 1);
        QCOMPARE(f.list()->Grid()->Text(0, 0), QStringLiteral("Заказ"));
        // The caption is the number, two spaces, then the order name; the sample order carries
        // number 0.
        QCOMPARE(f.list()->Grid()->Text(0, 1),
                 QStringLiteral("№0  ") + f.form.OrderPage()->HeaderText(TOrderPage::kHeaderName));
        QCOMPARE(f.list()->Grid()->Text(0, 2), QStringLiteral("да"));

        f.Run();
        // A clean run shows no dialog at all; on failure, the texts of those shown are printed.
        QVERIFY2(f.dialogs.shown.isEmpty(), qPrintable(f.dialogs.Messages().join('|')));
        QCOMPARE(f.form.Pages()->currentIndex(), int{TMainForm::kMapsPage});
        // The sample order uses three materials, so the run makes three jobs, and the selector
        // lists the same three, kChipboard first.
        QCOMPARE(f.form.Jobs().size(), size_t{3});
        QCOMPARE(f.maps()->MaterialSelector()->count(), 3);
        QCOMPARE(f.maps()->MaterialSelector()->itemText(0), kChipboard);
        const Vardel::TKZCutter& first = f.form.Jobs()[0];
        // The counter starts on the first map of the first material, reading "1/N" with N its map
        // count.
        QCOMPARE(f.maps()->CounterText(), QStringLiteral("1/%1").arg(first.MapCount()));
        QCOMPARE(f.maps()->TotalText(), QStringLiteral("Всего листов: %1").arg(first.SheetsUsed()));
        QVERIFY(f.form.AdviceHint()->text().startsWith(QStringLiteral("Затрачено времени: ")));
        // The expected total is each detail's count times its good's count, summed over the order;
        // every ordered piece must land on some map.
        const int ordered =
            f.Value(QStringLiteral("SELECT SUM(details.cnt * goods.cnt) FROM "
                                   "details JOIN goods ON good_key = details.good_id"))
                .toInt();
        QCOMPARE(f.Pieces(), ordered);

        // Paging the third material: the total follows the selector.
        f.maps()->SelectMaterial(2);
        QCOMPARE(f.maps()->TotalText(),
                 QStringLiteral("Всего листов: %1").arg(f.form.Jobs()[2].SheetsUsed()));
        // The last button jumps to the final map, so the counter reads "N/N".
        f.maps()->LastButton()->click();
        QCOMPARE(f.maps()->CounterText(), QStringLiteral("%1/%1").arg(f.form.Jobs()[2].MapCount()));
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // Too little stock: one question for the whole run, and each answer does
    // what it says.
    void theStockQuestionIsAskedOnceAndAnswered() {
        // Each case names the button clicked in the stock window, whether the first job then has
        // maps, and whether it is cut virtually.
        const struct {
            const char* button;
            bool maps;
            bool virtual_cut;
        } cases[] = {
            {"withStockButton", true, false},
            {"withoutStockButton", true, true},
            {"cancelCuttingButton", false, false},
        };
        for (const auto& c : cases) {
            // A fresh fixture per case, so the queued answers and the list of shown dialogs start
            // empty.
            Fixture f;
            // A stock of 1 for every material leaves too little for the order, which brings up the
            // stock question.
            RunSql(f.dm.Main(), QStringLiteral("UPDATE materials SET cnt = 1"));
            f.AnswerStockQuestion(c.button);
            f.Run();
            // The queued handler must have been used up, which proves the stock window appeared.
            QVERIFY2(f.dialogs.AllAnswersUsed(), c.button);
            int questions = 0;
            for (const auto& shown : f.dialogs.shown) {
                // Counts every showing of the stock window in the run; although every material is
                // short, it must show only once.
                questions += shown.text == QStringLiteral("TMaterialLackAlertForm") ? 1 : 0;
            }
            QCOMPARE(questions, 1);
            QCOMPARE(f.form.Jobs()[0].MapCount() > 0, c.maps);
            QCOMPARE(f.form.Jobs()[0].virtual_cut, c.virtual_cut);
            QVERIFY(f.dialogs.unexpected.isEmpty());
        }
    }

    // A detail whose material is missing from the catalog stops the run with a single message. No
    // job is made and the cutting page stays current.
    void aMaterialMissingFromTheCatalogStopsTheRun() {
        Fixture f;
        auto detail = std::make_unique<Vardel::DSDetail>();
        detail->material = "Фанера 10";
        detail->width = 500;
        detail->height = 400;
        detail->cnt = 1;
        // Appends the detail straight to the cutting list, without the add-detail window.
        f.form.CuttingList().Append(std::move(detail));
        f.Run();
        QCOMPARE(f.dialogs.Messages(),
                 QStringList{
                     "Материал \"Фанера 10\" в базе данных не обнаружен. \nПроцесс прерван. \n"});
        QVERIFY(f.form.Jobs().empty());
        QCOMPARE(f.form.Pages()->currentIndex(), int{TMainForm::kCuttingPage});
    }

    // An excluded entry gives nothing to cut: no job, the maps stay away.
    // Toggling alone is no change of the list.
    void excludedEntriesGiveNoJobs() {
        Fixture f;
        // Excludes the only entry, so its include column reads "нет" while the list still counts
        // as unchanged.
        f.list()->ToggleInclude(0);
        QCOMPARE(f.list()->Grid()->Text(0, 2), QStringLiteral("нет"));
        QVERIFY(!f.list()->ListChanged());
        f.Run();
        QVERIFY(f.form.Jobs().empty());
        QCOMPARE(f.form.Pages()->currentIndex(), int{TMainForm::kCuttingPage});
        // Nothing is queued in details_to_process either.
        QCOMPARE(f.Value(QStringLiteral("SELECT COUNT(*) FROM details_to_process")).toInt(), 0);
    }

    // Entering the maps tab asks to recalculate when the maps are out of
    // date, with the text that fits best.
    void enteringTheMapsPageOffersARecalculation() {
        Fixture f;
        // Cancel refuses the offer, so no jobs are made and the page can be left again.
        f.dialogs.AnswerNext(DialogAnswer::Cancel);
        f.form.Pages()->setCurrentIndex(TMainForm::kMapsPage);
        QCOMPARE(f.dialogs.Questions(), QStringList{"Карты еще не рассчитаны. Рассчитать?"});
        QVERIFY(f.form.Jobs().empty());

        f.form.Pages()->setCurrentIndex(TMainForm::kCuttingPage);
        // Ok this time: entering the maps tab recalculates and yields three jobs.
        f.dialogs.AnswerNext(DialogAnswer::Ok);
        f.form.Pages()->setCurrentIndex(TMainForm::kMapsPage);
        QCOMPARE(f.form.Jobs().size(), size_t{3});

        // Up to date: no question.
        f.form.Pages()->setCurrentIndex(TMainForm::kCuttingPage);
        f.form.Pages()->setCurrentIndex(TMainForm::kMapsPage);
        // Still two questions in all, the refused one and the accepted one.
        QCOMPARE(f.dialogs.Questions().size(), 2);

        // A detail added to the list.
        f.form.Pages()->setCurrentIndex(TMainForm::kCuttingPage);
        // Fills the first row of the add-detail window with a 500 x 300 chipboard detail of 2
        // pieces and accepts it.
        f.dialogs.ModalNext(QStringLiteral("TDetailAddForm"), [](QDialog* d) {
            auto* form = qobject_cast<TDetailAddForm*>(d);
            form->Grid()->item(0, TDetailAddForm::kMaterial)->setText(kChipboard);
            form->Grid()->item(0, TDetailAddForm::kLength)->setText(QStringLiteral("500"));
            form->Grid()->item(0, TDetailAddForm::kWidth)->setText(QStringLiteral("300"));
            form->Grid()->item(0, TDetailAddForm::kCount)->setText(QStringLiteral("2"));
            form->OkButton()->click();
            return form->result();
        });
        f.list()->AddDetail();
        QCOMPARE(f.list()->Grid()->rowCount(), 2);
        QVERIFY(f.list()->ListChanged());
        // Cancel again, so the changed-list question is recorded without a recalculation.
        f.dialogs.AnswerNext(DialogAnswer::Cancel);
        f.form.Pages()->setCurrentIndex(TMainForm::kMapsPage);
        QCOMPARE(f.dialogs.Questions().last(),
                 QStringLiteral("Состав списка раскроя изменился. Пересчитать карты?"));
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // Changed optimization options are stored and, when the operator agrees,
    // the maps are cut again with them.
    void changedOptimizationOptionsAreStoredAndRecalculated() {
        Fixture f;
        // Turns off taking the kerf from the material and types "6mm". The form reads this as a
        // kerf of 6, so text after the number does not make it fail.
        f.dialogs.ModalNext(QStringLiteral("TOptimOptionsForm"), [](QDialog* d) {
            d->findChild<QCheckBox*>(QStringLiteral("kerfFromMaterialCheckBox"))->setChecked(false);
            d->findChild<QLineEdit*>(QStringLiteral("kerfEdit"))->setText(QStringLiteral("6mm"));
            d->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
            return d->result();
        });
        // Agrees to the recalculation question that follows the accepted options.
        f.dialogs.AnswerNext(DialogAnswer::Ok);
        f.form.OptimOptionsClick();
        QCOMPARE(f.dialogs.shown.last().caption, QStringLiteral("Раскройщик"));
        QCOMPARE(f.dialogs.shown.last().text,
                 QStringLiteral("Вы изменили настройки оптимизации. \nПересчитать карты?"));
        QCOMPARE(f.form.OptimOptions().kerf, 6);
        Vardel::ViewOptions view;
        Vardel::OptimOptions stored;
        Vardel::ColorOptions colors;
        // The options are read back from the main database and must equal the form's.
        QVERIFY(LoadSettings(f.dm.Main(), view, stored, colors));
        QCOMPARE(stored, f.form.OptimOptions());
        QCOMPARE(f.form.Jobs().size(), size_t{3});
        QCOMPARE(f.form.Pages()->currentIndex(), int{TMainForm::kMapsPage});

        // "Отмена" in the dialog: nothing stored, nothing asked.
        const int shown = f.dialogs.shown.size();
        f.dialogs.ModalNext(QStringLiteral("TOptimOptionsForm"), [](QDialog* d) {
            d->findChild<QLineEdit*>(QStringLiteral("kerfEdit"))->setText(QStringLiteral("9"));
            d->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
            return d->result();
        });
        f.form.OptimOptionsClick();
        QCOMPARE(f.form.OptimOptions().kerf, 6);
        QCOMPARE(f.dialogs.shown.size(), shown + 1);
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // "Сравнить" chosen in the options dialog is stored and the recalculation
    // shows both solvers' results of every material for the operator to pick;
    // "Лучший" then takes the better one without asking.
    void theSecondSolverIsOfferedBesideTheBuiltInOne() {
        Fixture f;
        f.dialogs.ModalNext(QStringLiteral("TOptimOptionsForm"), [](QDialog* d) {
            // Index 2 of the mode box is the compare mode, as the stored mode checked below shows;
            // the 0.2 s limit is stored as 200 ms.
            d->findChild<QComboBox*>(QStringLiteral("solverModeComboBox"))->setCurrentIndex(2);
            d->findChild<QDoubleSpinBox*>(QStringLiteral("timeLimitSpinBox"))->setValue(0.2);
            d->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
            return d->result();
        });
        f.dialogs.AnswerNext(DialogAnswer::Ok);
        // What each material's selector showed: its counters before and after
        // paging, the sheet counts and the use percentage of both results.
        QStringList counters;
        std::vector<int> built_in_sheets;
        std::vector<int> deep_sheets;
        std::vector<double> usages;
        // One handler per material, queued in material order. Each selector opens on the built-in
        // result ("1 / 2") and is paged to the second ("2 / 2"), and both results' sheet counts
        // and usage are recorded.
        for (int material = 0; material < 3; ++material) {
            f.dialogs.ModalNext(QStringLiteral("TSolverSelectorForm"), [&, material](QDialog* d) {
                const auto label = [d](const char* name) {
                    return d->findChild<QLabel*>(QString::fromLatin1(name))->text();
                };
                counters << label("solverCounterLabel");
                built_in_sheets.push_back(label("sheetCountLabel").toInt());
                usages.push_back(label("usageLabel").toDouble());
                d->findChild<QPushButton*>(QStringLiteral("nextSolverButton"))->click();
                counters << label("solverCounterLabel");
                deep_sheets.push_back(label("sheetCountLabel").toInt());
                usages.push_back(label("usageLabel").toDouble());
                // The first material takes the second solver's result.
                if (material > 0) {
                    // Later materials page back to the built-in result before OK, so job 1 keeps
                    // it.
                    d->findChild<QPushButton*>(QStringLiteral("previousSolverButton"))->click();
                }
                d->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
                return d->result();
            });
        }
        f.form.OptimOptionsClick();
        QVERIFY2(f.dialogs.unexpected.isEmpty(), qPrintable(f.dialogs.unexpected.join('|')));
        QCOMPARE(deep_sheets.size(), size_t{3});
        for (int i = 0; i < 3; ++i) {
            // Each selector held exactly two results and opened on the first.
            QCOMPARE(counters.at(2 * i), QStringLiteral("1 / 2"));
            QCOMPARE(counters.at(2 * i + 1), QStringLiteral("2 / 2"));
            QVERIFY(built_in_sheets[i] > 0 && deep_sheets[i] > 0);
        }
        for (const double usage : usages) {
            QVERIFY(usage > 0 && usage <= 100);
        }
        Vardel::SolverSettings stored;
        QVERIFY(LoadSolverSettings(f.dm.Main(), stored));
        QCOMPARE(stored.mode, int32_t{Vardel::SolverSettings::compare});
        QCOMPARE(stored.time_limit_ms, 200);
        QCOMPARE(f.form.Jobs().size(), size_t{3});
        // Material 0 took the deep solver's result and material 1 the built-in one, each with the
        // sheet count its selector showed.
        QCOMPARE(f.form.Jobs()[0].TakenSolver(), Vardel::SolverKind::deep);
        QCOMPARE(f.form.Jobs()[0].SheetsUsed(), deep_sheets[0]);
        QCOMPARE(f.form.Jobs()[1].TakenSolver(), Vardel::SolverKind::built_in);
        QCOMPARE(f.form.Jobs()[1].SheetsUsed(), built_in_sheets[1]);

        // In best mode the choice is made without asking, so no selector handler is queued; a
        // selector appearing would count as unexpected.
        f.form.SolverSettings().mode = Vardel::SolverSettings::best;
        f.Run();
        QVERIFY2(f.dialogs.unexpected.isEmpty(), qPrintable(f.dialogs.unexpected.join('|')));
        // The built-in solver's result does not vary, so the better one never
        // uses more sheets.
        for (std::size_t i = 0; i < 3; ++i) {
            QVERIFY(f.form.Jobs()[i].SheetsUsed() <= built_in_sheets[i]);
        }
    }

    // The view options are stored with the others when the dialog closes
    // with "OK".
    void changedViewOptionsAreStored() {
        Fixture f;
        // Hatching of remainders starts off on a new folder.
        QCOMPARE(f.form.ViewOptions().hatch_remainders, 0);
        f.dialogs.ModalNext(QStringLiteral("TViewOptionsForm"), [](QDialog* d) {
            d->findChild<QCheckBox*>(QStringLiteral("hatchRemaindersCheckBox"))->setChecked(true);
            d->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
            return d->result();
        });
        f.form.ViewOptionsClick();
        QCOMPARE(f.form.ViewOptions().hatch_remainders, 1);
        Vardel::ViewOptions stored;
        Vardel::OptimOptions optim;
        Vardel::ColorOptions colors;
        QVERIFY(LoadSettings(f.dm.Main(), stored, optim, colors));
        QCOMPARE(stored.hatch_remainders, 1);
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // "Редактировать" on an added order shows it on the order page; when its
    // dialog closes, the open order comes back at the head of the list.
    void editingAnOrderEntryReturnsToTheOpenOrder() {
        Fixture f;
        // Adds a second order straight to the database and keeps its id for the picker handler.
        const int other =
            RunSql(f.dm.Main(), QStringLiteral("INSERT INTO orders (order_no, name, creation_date, "
                                               "status) VALUES (5, 'Прихожая', '2026-12-01', "
                                               "'В разработке')"))
                .lastInsertId()
                .toInt();
        f.dialogs.ModalNext(QStringLiteral("TOrderMgmntForm"), [other](QDialog* d) {
            auto* form = qobject_cast<TOrderMgmntForm*>(d);
            // Moves row by row until the picker's chosen order is the inserted one.
            for (int row = 0; form->ChosenOrder().order_id != other; ++row) {
                form->ChooseRow(row);
            }
            form->OkClick();
            return form->result();
        });
        // The added order becomes row 1, captioned "№5  Прихожая".
        f.list()->AddOrder();
        QCOMPARE(f.list()->Grid()->rowCount(), 2);
        QCOMPARE(f.list()->Grid()->Text(1, 1), QStringLiteral("№5  Прихожая"));

        // Editing row 1 opens that order on the order page and disables the cutting panel for the
        // length of the edit.
        f.form.EditEntry(1);
        QCOMPARE(f.form.Pages()->currentIndex(), int{TMainForm::kOrderPage});
        QCOMPARE(f.form.OrderPage()->HeaderText(TOrderPage::kHeaderName),
                 QStringLiteral("Прихожая"));
        QCOMPARE(f.form.Editing(), EditingMode::kEntry);
        QVERIFY(!f.form.ToolPanel(TMainForm::kCuttingPanel)->isEnabled());

        // Rejecting the changed-order dialog drops the edit. The sample order must be current
        // again afterwards, and both list entries must remain.
        f.dialogs.ModalNext(QStringLiteral("TOrderChangedForm"), [](QDialog* d) {
            d->reject();
            return d->result();
        });
        f.form.OrderPage()->OkButtonClick();
        QCOMPARE(f.form.Editing(), EditingMode::kNone);
        QCOMPARE(f.form.Pages()->currentIndex(), int{TMainForm::kCuttingPage});
        QCOMPARE(f.form.OrderPage()->CurrentId(), f.sample);
        QCOMPARE(f.form.OrderPage()->Order().order_id, f.sample);
        QCOMPARE(f.list()->Grid()->rowCount(), 2);
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // The maps page as an operator sees it, 1 x 1 and 3 x 2. The PNGs go to
    // $KERFMATE_SCREENSHOT_DIR when that is set.
    void mapsPagePictures() {
        // Sets the program font first, so the pictures match what the operator sees.
        UseProgramFont();
        Fixture f;
        f.form.resize(1280, 800);
        // A grab needs the window actually shown on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        f.Run();
        QCOMPARE(f.form.Pages()->currentIndex(), int{TMainForm::kMapsPage});
        const QString folder = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
        const auto picture = [&](const QString& name) {
            // The short wait lets pending paints finish before the grab.
            QTest::qWait(50);
            const QImage image = f.form.grab().toImage();
            QCOMPARE(image.size(), f.form.size());
            if (!folder.isEmpty()) {
                QVERIFY(image.save(folder + QLatin1Char('/') + name));
            }
        };
        picture(QStringLiteral("maps_1x1.png"));
        // Three columns by two rows of maps.
        f.maps()->SetLayout(3, 2);
        picture(QStringLiteral("maps_3x2.png"));

        // Both solvers compared: the selector on the second solver's result
        // of the first material, then its maps on the page.
        f.form.SolverSettings().mode = Vardel::SolverSettings::compare;
        f.form.SolverSettings().time_limit_ms = 1000;
        // The first material's selector is paged to the second result, saved as a picture and
        // accepted, so job 0 takes that result.
        f.dialogs.ModalNext(QStringLiteral("TSolverSelectorForm"), [&](QDialog* d) {
            d->resize(1280, 800);
            d->findChild<QPushButton*>(QStringLiteral("nextSolverButton"))->click();
            QTest::qWait(50);
            const QImage image = d->grab().toImage();
            if (!folder.isEmpty()) {
                image.save(folder + QStringLiteral("/solver_selector.png"));
            }
            d->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
            return d->result();
        });
        // The other two materials accept the result their selector opens on.
        for (int material = 1; material < 3; ++material) {
            f.dialogs.ModalNext(QStringLiteral("TSolverSelectorForm"), [](QDialog* d) {
                d->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
                return d->result();
            });
        }
        f.Run();
        QVERIFY(f.dialogs.unexpected.isEmpty());
        // Back to one map per view, showing the second solver's maps of the first material.
        f.maps()->SetLayout(1, 1);
        picture(QStringLiteral("maps_second_solver.png"));
    }
};

// Generates a main function that runs each private slot as a test.
QTEST_MAIN(CuttingRunFlowTest)
#include "cutting_run_flow_test.moc"
