/*
 * Qt Test cases for the store-operations and store-state report dialogs, run against a test
 * database that WarehouseRows fills. Each test builds a Fixture, constructs a form on that
 * database, clicks its buttons and boxes, and checks widget states, the messages ScriptedDialogs
 * recorded, and the preview text gathered by ExpectPreview. ExpectPreview must be armed before the
 * report button is clicked, because its handler runs only when the preview opens modally. The
 * screenshot test runs only when an environment variable names a folder.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "check_list.h"
#include "report_preview.h"
#include "store_operations_report_form.h"
#include "store_state_report_form.h"
#include "warehouse_rows.h"
#include "window_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

struct Fixture {
    TestDatabase base;
    // Members initialize in declaration order, so base exists before rows writes its rows into
    // base.db(); moving rows above base would hand it a database not yet built.
    WarehouseRows rows{base.db()};
    ScriptedDialogs dialogs;

    // The next preview: its texts of every page, joined by lines.
    void ExpectPreview(QString& texts) {
        // The handler closes the preview with Rejected after reading it. texts is captured by
        // reference, so the caller's string must stay alive until the next modal preview opens.
        dialogs.ModalNext(QStringLiteral("TReportPreviewForm"), [&texts](QDialog* d) {
            const PreparedReport& report = qobject_cast<TReportPreviewForm*>(d)->Pages();
            for (int p = 0; p < report.PageCount(); ++p) {
                // Each page's texts are joined with newlines and ended with one more, so a search
                // such as "\n1200\n800\n" matches consecutive text items, even across a page
                // boundary.
                texts += report.PageTexts(p).join('\n') + '\n';
            }
            return int{QDialog::Rejected};
        });
    }
};

// The states of the three operation boxes, "+" checked: income, issue, write-off.
QString Boxes(const TStoreOperationsReportForm& form) {
    QString states;
    for (const QCheckBox* box : {form.IncomesBox(), form.IssuesBox(), form.WriteOffsBox()}) {
        // For example, incomes and issues checked with write-offs clear gives "++-", the state a
        // new form starts in.
        states += box->isChecked() ? '+' : '-';
    }
    return states;
}

}  // namespace

class StockReportFormsTest : public QObject {
    Q_OBJECT
private slots:
    void operationsDialogStartsWithMaterialsAndToday() {
        Fixture f;
        TStoreOperationsReportForm form(f.base.db(), f.dialogs, f.base.dir.path());
        QCOMPARE(form.windowTitle(), QStringLiteral("Настройка отчета по операциям по складу"));
        QCOMPARE(form.MaterialsList()->count(), 3);
        QVERIFY(CheckedTexts(form.MaterialsList()).isEmpty());
        QCOMPARE(form.SuppliersList()->count(), 3);
        QVERIFY(!form.SuppliersList()->isEnabled());
        QVERIFY(form.ByMaterialButton()->isChecked());
        QCOMPARE(Boxes(form), QStringLiteral("++-"));
        QCOMPARE(form.FromEdit()->date(), QDate::currentDate());
        QCOMPARE(form.ToEdit()->date(), QDate::currentDate());
        form.WholePeriodBox()->click();
        QVERIFY(!form.FromEdit()->isEnabled() && !form.ToEdit()->isEnabled());
        form.AllMaterialsBox()->click();
        QCOMPARE(CheckedTexts(form.MaterialsList()).size(), 3);
    }

    // A click never leaves all three kinds unchecked; issues or write-offs
    // bring the grouping back to materials, suppliers leave only incomes.
    void operationBoxRules() {
        // Each case sets the three boxes from start, clicks one box and expects after. For
        // example, {"+-+", 0, "--+"}: unchecking incomes leaves write-offs alone. {"+--", 0,
        // "-+-"}: unchecking the only checked box leaves issues checked.
        const struct {
            const char* start;
            int click;  // 0 income, 1 issue, 2 write-off
            const char* after;
        } cases[] = {
            {"+--", 0, "-+-"}, {"-+-", 1, "+--"}, {"--+", 2, "--+"},
            {"++-", 2, "+++"}, {"+-+", 0, "--+"}, {"++-", 1, "+--"},
        };
        Fixture f;
        for (const auto& c : cases) {
            TStoreOperationsReportForm form(f.base.db(), f.dialogs, f.base.dir.path());
            QCheckBox* boxes[] = {form.IncomesBox(), form.IssuesBox(), form.WriteOffsBox()};
            for (int i = 0; i < 3; ++i) {
                boxes[i]->setChecked(c.start[i] == '+');
            }
            // click() emits clicked as well as toggled, as a user's click would, while the
            // setChecked calls above only preset the state.
            boxes[c.click]->click();
            QCOMPARE(Boxes(form), QString::fromLatin1(c.after));
        }
        TStoreOperationsReportForm form(f.base.db(), f.dialogs, f.base.dir.path());
        form.WriteOffsBox()->click();
        form.BySupplierButton()->click();
        // Write-offs were switched on, giving "+++"; grouping by supplier then leaves incomes
        // only.
        QCOMPARE(Boxes(form), QStringLiteral("+--"));
        QVERIFY(!form.MaterialsList()->isEnabled());
        QVERIFY(form.SuppliersList()->isEnabled());
        form.IssuesBox()->click();
        QVERIFY(form.ByMaterialButton()->isChecked());
        QVERIFY(form.MaterialsList()->isEnabled());
        QVERIFY(!form.SuppliersList()->isEnabled());
    }

    void operationsReportNeedsACheckedName() {
        Fixture f;
        TStoreOperationsReportForm form(f.base.db(), f.dialogs, f.base.dir.path());
        form.ReportButton()->click();
        form.BySupplierButton()->click();
        form.ReportButton()->click();
        // Both warnings arrive in click order: the first for the empty materials list, the second
        // after switching to suppliers.
        QCOMPARE(f.dialogs.Messages(), (QStringList{"Выберите материалы для отчета. \n",
                                                    "Выберите поставщиков для отчета. \n"}));

        // One supplier in December: its two incomes, the dialog stays open.
        f.dialogs.Clear();
        // Row 1 is the supplier the checks below expect by name; the other supplier's name must
        // not appear.
        form.SuppliersList()->item(1)->setCheckState(Qt::Checked);
        form.FromEdit()->setDate(QDate(2026, 12, 1));
        form.ToEdit()->setDate(QDate(2026, 12, 31));
        QString texts;
        f.ExpectPreview(texts);
        form.ReportButton()->click();
        QVERIFY2(texts.contains(QStringLiteral("Поставщик: Плитпром 'Север'")), qPrintable(texts));
        QVERIFY(texts.contains(QStringLiteral("2\u00A0235,00")));  // thousands apart
        QVERIFY(!texts.contains(QStringLiteral("Лесторг")));
        QVERIFY(f.dialogs.unexpected.isEmpty());
        // The operations dialog stays open after a report, unlike the store-state dialog, which is
        // accepted.
        QVERIFY(form.result() != QDialog::Accepted);
    }

    void stockStateReportOfTheCheckedMaterials() {
        Fixture f;
        TStoreStateReportForm form(f.base.db(), f.dialogs);
        QCOMPARE(form.windowTitle(), QStringLiteral("Отчет по состоянию склада."));
        QVERIFY(form.FreePiecesBox()->isChecked());
        form.ReportButton()->click();
        QCOMPARE(f.dialogs.Messages(), QStringList{"Выберите материалы для отчета. \n"});

        form.SelectAllBox()->click();
        // Only row 2 is cleared after selecting all, so the checks expect the edge material to be
        // missing.
        form.MaterialsList()->item(2)->setCheckState(Qt::Unchecked);
        // The box starts checked, so this click turns free remainders off.
        form.FreePiecesBox()->click();
        QString texts;
        f.ExpectPreview(texts);
        form.ReportButton()->click();
        QVERIFY2(texts.contains(QStringLiteral("Плиты ДСП Белый 2800x2070")), qPrintable(texts));
        QVERIFY(texts.contains(QStringLiteral("40,57")));
        QVERIFY(!texts.contains(QStringLiteral("Кромка")));
        QVERIFY(texts.contains(QStringLiteral("\n1200\n800\n")));
        QVERIFY(!texts.contains(QStringLiteral("\n700\n")));  // no free remainders asked for
        QCOMPARE(form.result(), int{QDialog::Accepted});
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // With $KERFMATE_SCREENSHOT_DIR set: pictures of both dialogs.
    void dialogPictures() {
        const QString folder = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
        if (folder.isEmpty()) {
            // QSKIP ends the test as skipped rather than failed.
            QSKIP("KERFMATE_SCREENSHOT_DIR is not set");
        }
        Fixture f;
        TStoreOperationsReportForm operations(f.base.db(), f.dialogs, f.base.dir.path());
        operations.MaterialsList()->item(0)->setCheckState(Qt::Checked);
        operations.show();
        QVERIFY(QTest::qWaitForWindowExposed(&operations));
        // grab() renders the shown widget into a pixmap, which is saved as PNG in the chosen
        // folder.
        operations.grab().save(folder + QStringLiteral("/operations_dialog.png"));
        TStoreStateReportForm state(f.base.db(), f.dialogs);
        state.SelectAllBox()->click();
        state.show();
        QVERIFY(QTest::qWaitForWindowExposed(&state));
        state.grab().save(folder + QStringLiteral("/stock_state_dialog.png"));
    }
};

// QTEST_MAIN supplies main(), creating the application object and running each private slot as a
// test. The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(StockReportFormsTest)
#include "stock_report_forms_test.moc"
