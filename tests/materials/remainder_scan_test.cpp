#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "barcode_field.h"
#include "materials_base_form.h"
#include "materials_store.h"
#include "pop_material_form.h"
#include "window_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

// Remainder labels scanned where stock is looked at: the scanner types the
// code and Enter into "Штрихкод".
class RemainderScanTest : public QObject {
    Q_OBJECT

private:
    // Types a code as a scanner does, ending with its Enter.
    static void Scan(BarcodeField* field, const QString& code) {
        field->Edit()->setFocus();
        QTest::keyClicks(field->Edit(), code);
        QTest::keyClick(field->Edit(), Qt::Key_Return);
    }

private slots:
    // The materials base chooses the remainder's material and its row; a
    // code of nothing stored says so and leaves the window where it was.
    void theMaterialsBaseSelectsTheScannedRemainder() {
        TestDatabase base;
        ScriptedDialogs dialogs;
        AddRemainder(base.db(), kOak.toStdString(), 900, 400, 1);
        AddRemainder(base.db(), kChipboard.toStdString(), 1200, 800, 2);
        const int key = AddRemainder(base.db(), kChipboard.toStdString(), 600, 500, 1);
        TMaterialsBase form(base.db(), dialogs);
        form.SelectNode(form.MaterialNode(kOak));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        Scan(form.Barcode(), QString::number(key));
        QCOMPARE(form.Tree()->currentItem(), form.MaterialNode(kChipboard));
        QCOMPARE(form.RemaindersGrid()->currentRow(), 1);
        QCOMPARE(form.Barcode()->ResultLabel()->text(),
                 QStringLiteral("Остаток 600 x 500, %1: 1 шт.").arg(kChipboard));
        QVERIFY(form.isVisible());  // Enter closed nothing
        const QString folder = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            QVERIFY(form.grab().save(QDir(folder).filePath(QStringLiteral("remainder_scan.png"))));
        }

        // The code stays selected, so the next scan replaces it; a whole
        // sheet's key is no remainder's code.
        const int sheet =
            base.Value(QStringLiteral("SELECT plane_key FROM planes WHERE is_crap = 0")).toInt();
        for (const QString& code :
             {QStringLiteral("99999"), QString::number(sheet), QStringLiteral("K0001-01-01-1")}) {
            Scan(form.Barcode(), code);
            QCOMPARE(form.Barcode()->Edit()->text(), code);
            QCOMPARE(form.Barcode()->ResultLabel()->text(),
                     QStringLiteral("Остатка с кодом «%1» на складе нет.").arg(code));
            QCOMPARE(form.Tree()->currentItem(), form.MaterialNode(kChipboard));
        }
        QVERIFY(dialogs.unexpected.isEmpty());
    }

    // The material picker of a warehouse document chooses the material of
    // the scanned remainder, and waits for "OK".
    void theDocumentsPickerChoosesTheRemaindersMaterial() {
        TestDatabase base;
        const int key = AddRemainder(base.db(), kOak.toStdString(), 900, 400, 1);
        TPopMaterialForm picker(base.db());
        picker.SetCurrentMaterial(kChipboard);
        picker.EnableScanning(base.db());
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        Scan(picker.Barcode(), QString::number(key));
        QVERIFY(picker.isVisible());
        picker.done(TPopMaterialForm::kResultOk);
        QCOMPARE(picker.ResultName(), kOak);
        QCOMPARE(picker.Barcode()->ResultLabel()->text(),
                 QStringLiteral("Остаток 900 x 400: выбран материал «%1».").arg(kOak));

        TPopMaterialForm other(base.db());
        other.EnableScanning(base.db());
        Scan(other.Barcode(), QStringLiteral("12345"));
        QCOMPARE(other.Barcode()->ResultLabel()->text(),
                 QStringLiteral("Остатка с кодом «12345» на складе нет."));
    }
};

QTEST_MAIN(RemainderScanTest)
#include "remainder_scan_test.moc"
