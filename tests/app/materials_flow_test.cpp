/*
 * Drives the main window through the materials base dialog with scripted modals: the fixture opens
 * the sample order on a new folder, EditBase queues a script for the next TMaterialsBase, and
 * OpenBase clicks the materials panel that opens it. The tests check what follows once the base
 * closes, such as the recalculation question and a new cut when a material the order uses changed,
 * the stock after a write-off, renamed materials followed by the order and its cutting list, and
 * reports previewed from the base. A modal's script must be queued before the action that opens
 * it, so dialogs opened from inside another are queued from within the outer script.
 */
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "caption_panel.h"
#include "dalayer.h"
#include "document_lines.h"
#include "edit_detail_form.h"
#include "grid_pack.h"
#include "main_form.h"
#include "main_window_fixture.h"
#include "material_outcome_form.h"
#include "materials_base_form.h"
#include "materials_store.h"
#include "order_page.h"
#include "order_save_as_form.h"
#include "orders_table.h"
#include "report_preview.h"
#include "unit_choice_form.h"
#include "window_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

// A main window on a new folder with the sample order open; it uses all
// three demonstration materials.
struct Fixture : MainWindowOnNewFolder {
    // Initialized before the constructor body, which opens this order.
    int sample = SampleOrderId();

    Fixture() : MainWindowOnNewFolder(QSize(1180, 760), false) {
        form.OrderPage()->OpenStoredOrder(ToOrderEntry(*ReadOrder(dm.Main(), sample)));
    }

    // The next materials base runs the script and closes with "OK".
    void EditBase(std::function<void(TMaterialsBase&)> edit) {
        dialogs.ModalNext(QStringLiteral("TMaterialsBase"), [edit](QDialog* d) {
            auto* base = qobject_cast<TMaterialsBase*>(d);
            edit(*base);
            base->OkClick();
            return base->result();
        });
    }

    void OpenBase() {
        QTest::mouseClick(form.ToolPanel(TMainForm::kMaterialsPanel), Qt::LeftButton);
    }
};

// The exact text of the question asked when the base closes after a change to a material the order
// uses.
const QString kRecalculate = QStringLiteral(
    "Вы изменили параметры материалов, используемых в заказе. Пересчитать карты "
    "раскроя?");

}  // namespace

class MaterialsFlowTest : public QObject {
    Q_OBJECT

private slots:
    // A changed material of the open order: the question, and "OK" cuts the
    // order as "В раскрой" does.
    void aChangedMaterialOfTheOrderIsCutAgain() {
        Fixture f;
        f.EditBase([](TMaterialsBase& base) {
            base.SelectNode(base.MaterialNode(kFibreboard));
            // Sets the kerf in the first sheet row of the fibreboard to 3.
            base.SheetGrid()->item(0, TMaterialsBase::kKerf)->setText(QStringLiteral("3"));
        });
        // The answer is queued before the base opens, since the question comes only after the base
        // closes.
        f.dialogs.AnswerNext(DialogAnswer::Ok);
        f.OpenBase();
        QCOMPARE(f.dialogs.Questions(), QStringList{kRecalculate});
        QCOMPARE(f.dialogs.shown.last().caption, QStringLiteral("Предупреждение"));
        QCOMPARE(f.Value(QStringLiteral("SELECT saw_width FROM materials WHERE name = '") +
                         kFibreboard + QLatin1Char('\''))
                     .toInt(),
                 3);
        QCOMPARE(f.form.Jobs().size(), size_t{3});
        QCOMPARE(f.form.Pages()->currentIndex(), int{TMainForm::kMapsPage});
        // The test expects the second job to be the fibreboard's, cut with the new kerf of 3.
        QCOMPARE(f.form.Jobs()[1].material.saw_width, 3);
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // No question when nothing changed, when only materials the order does
    // not use changed, or for "Отмена"; "Отмена" cuts nothing.
    void noQuestionWithoutAChangeTheOrderUses() {
        Fixture f;
        // The base opened and closed with only a selection made must ask nothing.
        f.EditBase([](TMaterialsBase& base) { base.SelectNode(base.MaterialNode(kOak)); });
        f.OpenBase();
        f.EditBase([&f](TMaterialsBase& base) {
            base.SelectNode(base.MaterialNode(kOak));
            // Queued inside the script, right before AddSheetClick opens the unit choice, and
            // accepted without changes.
            f.dialogs.ModalNext(QStringLiteral("TUnitChoiceForm"),
                                [](QDialog*) { return int{QDialog::Accepted}; });
            base.AddSheetClick();
        });
        f.OpenBase();
        QVERIFY(f.dialogs.Questions().isEmpty());
        QCOMPARE(f.form.HighlightedPanel(), int{TMainForm::kOrdersPanel});

        f.EditBase([](TMaterialsBase& base) {
            base.SelectNode(base.MaterialNode(kOak));
            // Unticking the texture of the oak is a change the order uses, so the question comes;
            // with Cancel no jobs are made.
            base.TextureBox()->setChecked(false);
        });
        f.dialogs.AnswerNext(DialogAnswer::Cancel);
        f.OpenBase();
        QCOMPARE(f.dialogs.Questions(), QStringList{kRecalculate});
        QVERIFY(f.form.Jobs().empty());
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // A write-off from the base's menu lowers the stock of a material the
    // open order uses, but changes none of its parameters: closing the base
    // asks nothing.
    void aWriteOffFromTheBaseChangesTheOrdersMaterial() {
        Fixture f;
        f.EditBase([&f](TMaterialsBase& base) {
            // Each action is looked up by object name; QVERIFY2 reports which name was not
            // enabled.
            for (const char* name : {"newIncomeAction", "issueAction", "writeOffAction",
                                     "incomeArchiveAction", "outcomeArchiveAction"}) {
                QVERIFY2(base.findChild<QAction*>(QString::fromLatin1(name))->isEnabled(), name);
            }
            // The nested modals are queued in the order they open: the write-off act, then its
            // line form, then the material picker that the line's PickMaterial opens.
            f.dialogs.ModalNext(QStringLiteral("TMaterialOutcomeForm"), [&f](QDialog* d) {
                auto* act = qobject_cast<TMaterialOutcomeForm*>(d);
                f.dialogs.ModalNext(QStringLiteral("TEditOutcomeDetailForm"), [](QDialog* l) {
                    auto* line = static_cast<TEditDetailForm*>(l);
                    line->PickMaterial();
                    line->QuantityEdit()->setText(QStringLiteral("2"));
                    line->OkClick();
                    return line->result();
                });
                f.dialogs.ModalNext(QStringLiteral("TPopMaterialForm"), PickMaterial(kChipboard));
                act->LinesBox()->AddClick();
                act->ActorEdit()->setText(QStringLiteral("Петров"));
                act->ReasonEdit()->setText(QStringLiteral("Сколы"));
                act->OkClick();
                return act->result();
            });
            base.findChild<QAction*>(QStringLiteral("writeOffAction"))->trigger();
        });
        f.OpenBase();
        // 18 is the chipboard stock expected after the write-off of 2.
        QCOMPARE(f.Value(QStringLiteral("SELECT cnt FROM materials WHERE name = '") + kChipboard +
                         QStringLiteral("'"))
                     .toDouble(),
                 18.0);
        QVERIFY(f.dialogs.Questions().isEmpty());
        QVERIFY(f.form.Jobs().empty());
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // "Отчет по резервам" from the base: the preview of the reservations of
    // the sample order, saved as a PDF. With $KERFMATE_SCREENSHOT_DIR set the
    // preview's picture and the PDF go there.
    // A material renamed in the base is followed by the open order and the
    // details of the cutting list: the run finds every material, and a save
    // stores the new name.
    void aRenamedMaterialIsFollowed() {
        Fixture f;
        // A copy of the sample: an order that is saved before each run.
        f.dialogs.ModalNext(QStringLiteral("TOrderSaveAsForm"), [](QDialog* d) {
            auto* form = qobject_cast<TOrderSaveAsForm*>(d);
            form->NameEdit()->setText(QStringLiteral("Кухня Сидоровых"));
            form->OkButton()->click();
            return form->result();
        });
        QVERIFY(f.form.OrderPage()->SaveOrderAs());
        QVERIFY(!f.form.OrderPage()->IsLocked());
        f.form.CuttingPanelClick();
        // A new detail on the oak, appended after the list's existing detail, so it is read back
        // below at index 1.
        auto detail = std::make_unique<Vardel::DSDetail>();
        detail->name = "Полка";
        detail->material = kOak.toStdString();
        detail->width = 500;
        detail->height = 300;
        detail->cnt = 1;
        f.form.CuttingList().Append(std::move(detail));
        const QString renamed = QStringLiteral("ДСП белый 16 мм");
        f.dialogs.ModalNext(QStringLiteral("TMaterialsBase"), [&](QDialog* d) {
            for (const QString& name : {kChipboard, kOak}) {
                // Each id is looked up by the old name, then renamed straight in the database;
                // "Дуб" for the oak, the new chipboard name otherwise.
                const int32_t id = GetMaterialByName(f.dm.Main(), name.toStdString()).material_id;
                RenameMaterial(f.dm.Main(), id,
                               (name == kOak ? QStringLiteral("Дуб") : renamed).toStdString());
            }
            // The base is closed with reject, yet the renames already stand in the database.
            d->reject();
            return d->result();
        });
        f.OpenBase();
        // The cutting page is still shown, and so is its panel.
        QCOMPARE(f.form.HighlightedPanel(), int{TMainForm::kCuttingPanel});
        QCOMPARE(f.form.ToolPanel(TMainForm::kCuttingPanel)->look(),
                 CaptionPanel::Look::Highlighted);
        QCOMPARE(f.form.ToolPanel(TMainForm::kMaterialsPanel)->look(), CaptionPanel::Look::Normal);
        TOrderPage* page = f.form.OrderPage();
        QStringList materials;
        for (int k = 0; k < page->PackCount(); ++k) {
            // The material cell of row 1 of each pack, gathered so the failure message can list
            // them.
            materials << page->Pack(k)->Cell(GridPack::kMaterial, 1);
        }
        QVERIFY2(materials.contains(renamed), qPrintable(materials.join(", ")));
        QVERIFY(!materials.contains(kChipboard));
        const auto* listed = static_cast<const Vardel::DSDetail*>(&f.form.CuttingList()[1]);
        QCOMPARE(listed->material, std::string("Дуб"));

        // Cleared so only messages from this run are checked.
        f.dialogs.Clear();
        f.form.RunCutting();
        QVERIFY2(f.dialogs.Messages().isEmpty(), qPrintable(f.dialogs.Messages().join("\n")));
        QVERIFY(!f.form.Jobs().empty());
        // No detail row is left with the old chipboard name after the run saves the order.
        QCOMPARE(f.Value(QStringLiteral("SELECT COUNT(*) FROM details WHERE material = '") +
                         kChipboard + QLatin1Char('\''))
                     .toInt(),
                 0);
    }

    void theReservationsReportIsPreviewedAndSaved() {
        Fixture f;
        // Reserves 2 chipboard sheets and 1 oak sheet for the sample order.
        RunSql(f.dm.Main(),
               "INSERT INTO materials_requests (order_id, material_name, cnt) VALUES (?, ?, 2), "
               "(?, ?, 1)",
               {f.sample, kChipboard, f.sample, kOak});
        // A remainder of 1200 x 800, two pieces, both then reserved for the order.
        const int piece = RunSql(f.dm.Main(),
                                 "INSERT INTO planes (material, width, height, cnt, is_crap) "
                                 "VALUES (?, 1200, 800, 2, 1)",
                                 {kChipboard})
                              .lastInsertId()
                              .toInt();
        RunSql(f.dm.Main(),
               "INSERT INTO planes_requests (order_id, plane_id, cnt) VALUES (?, ?, 2)",
               {f.sample, piece});

        const QString folder = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
        // The PDF goes to the screenshot folder when it is set, otherwise into the test's
        // temporary folder.
        const QString pdf = QDir(folder.isEmpty() ? f.dir.path() : folder)
                                .filePath(QStringLiteral("reservations_report.pdf"));
        int pages = 0;
        f.dialogs.ModalNext(QStringLiteral("TMaterialsBase"), [&](QDialog* d) {
            f.dialogs.ModalNext(QStringLiteral("TReportPreviewForm"), [&](QDialog* p) {
                auto* preview = qobject_cast<TReportPreviewForm*>(p);
                pages = preview->Pages().PageCount();
                if (!folder.isEmpty()) {
                    preview->resize(1100, 800);
                    preview->show();
                    QTest::qWait(200);
                    preview->grab().save(folder + QStringLiteral("/reservations_preview.png"));
                }
                // The file answer is queued before the save action asks for a file name.
                f.dialogs.FileNext(pdf);
                preview->SavePdfAction()->trigger();
                return int{QDialog::Rejected};
            });
            d->findChild<QAction*>(QStringLiteral("reservationsAction"))->trigger();
            return int{QDialog::Rejected};
        });
        f.OpenBase();
        QCOMPARE(pages, 1);
        QProcess text;
        // pdftotext with -layout prints the PDF's text in UTF-8 to standard output ("-"), where
        // the test reads it.
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                    QStringLiteral("-")});
        // Waits up to 60 seconds for the tool to finish.
        QVERIFY(text.waitForFinished(60000));
        // simplified() collapses the layout's runs of spaces and line breaks into single spaces,
        // so a report row can be matched as one spaced string.
        const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        QVERIFY2(printed.contains(QStringLiteral("1 Демонстрационные материалы ") + kChipboard),
                 qPrintable(printed));
        // Two sheets of 2800 x 2070 are 11.592 m², two remainders of 1200 x 800
        // are 1.92 m²: one row with its count and the area of the row.
        QVERIFY2(printed.contains(QStringLiteral("2 11,59 1200 800 2 1,92")), qPrintable(printed));
        QVERIFY(printed.contains(QStringLiteral("2 Демонстрационные материалы ЛДСП Дуб 16")));
        QVERIFY(printed.contains(QStringLiteral("№ 0 от ")));
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // "Отчеты" opens the stock state and operations dialogs and the purchase
    // statement over the base; the stock state report of every material is
    // previewed.
    void theWarehouseReportsOpenFromTheBase() {
        Fixture f;
        QString previewed;
        f.dialogs.ModalNext(QStringLiteral("TMaterialsBase"), [&](QDialog* d) {
            // Triggers a base action found by its object name; each dialog's script is queued just
            // before its action runs.
            const auto run = [d](const char* action) {
                d->findChild<QAction*>(QString::fromLatin1(action))->trigger();
            };
            f.dialogs.ModalNext(QStringLiteral("TStoreStateReportForm"), [&](QDialog* state) {
                // Ticks "select all", so the report covers every material.
                state->findChild<QCheckBox*>(QStringLiteral("selectAllCheckBox"))->click();
                f.dialogs.ModalNext(QStringLiteral("TReportPreviewForm"), [&](QDialog* p) {
                    // The first page's text, joined by line breaks, is kept for the check after
                    // the base closes.
                    previewed = qobject_cast<TReportPreviewForm*>(p)->Pages().PageTexts(0).join(
                        QLatin1Char('\n'));
                    return int{QDialog::Rejected};
                });
                state->findChild<QPushButton*>(QStringLiteral("reportButton"))->click();
                return state->result();
            });
            run("stockStateAction");
            f.dialogs.ModalNext(QStringLiteral("TStoreOperationsReportForm"),
                                [](QDialog*) { return int{QDialog::Rejected}; });
            run("operationsAction");
            f.dialogs.ModalNext(QStringLiteral("TVedomostForm"),
                                [](QDialog*) { return int{QDialog::Rejected}; });
            run("purchaseAction");
            return int{QDialog::Rejected};
        });
        f.OpenBase();
        QVERIFY2(previewed.contains(QStringLiteral("Демонстрационные материалы ") + kChipboard),
                 qPrintable(previewed));
        // Each queued answer was consumed.
        QVERIFY(f.dialogs.AllAnswersUsed());
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }
};

// Builds the test program's main, running each private slot as a test.
QTEST_MAIN(MaterialsFlowTest)
#include "materials_flow_test.moc"
