/*
 * Tests the material picker dialog against a test database that holds three materials. It covers
 * the quantity label chosen by unit, the table's model, hidden code column and header, and how
 * SetCurrentMaterial, ChooseRow and each closing button decide the current row and the returned
 * name and id. It also checks that Return in the list moves focus to OK and that the "for all"
 * button can be hidden. Each test builds its own TestDatabase and form, so no state passes between
 * tests. The Russian locale set in initTestCase gives the decimal comma that the expected labels
 * use.
 */
#include <QAbstractItemModelTester>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "material_choice_model.h"
#include "pop_material_form.h"
#include "window_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

class PopMaterialFormTest : public QObject {
    Q_OBJECT

private:
    // Builds a picker row where only the unit and the three quantities vary, so QuantityLabel's
    // choice of figure can be checked on its own.
    static PickerMaterial Row(const QString& unit, double pieces, double metres,
                              double square_metres) {
        PickerMaterial r;
        r.name = "Материал";
        r.unit_name = unit.toStdString();
        r.pieces = pieces;
        r.running_metres = metres;
        r.square_metres = square_metres;
        return r;
    }

private slots:
    // Runs once before every test; without the Russian locale, numbers would format with a point
    // and labels like "12,5 шт." would not match.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    // Running metres show the metres figure and pieces show the piece count. Square metres are
    // rounded to two decimals, so 17.38696 gives "17,39". Any other unit gets no number, only a
    // space before the unit name.
    void quantityFollowsTheUnit_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("pieces");
        QTest::addColumn<double>("metres");
        QTest::addColumn<double>("square_metres");
        QTest::addColumn<QString>("label");
        QTest::newRow("running metres") << "м. п." << 10.0 << 28.0 << 57.96 << "28 м. п.";
        QTest::newRow("pieces") << "шт." << 12.5 << 35.0 << 72.45 << "12,5 шт.";
        QTest::newRow("square metres rounded")
            << "м. кв." << 3.0 << 8.4 << 17.38696 << "17,39 м. кв.";
        QTest::newRow("other unit") << "кг" << 3.0 << 1.0 << 1.0 << " кг";
    }
    void quantityFollowsTheUnit() {
        QFETCH(QString, unit);
        QFETCH(double, pieces);
        QFETCH(double, metres);
        QFETCH(double, square_metres);
        QFETCH(QString, label);
        QCOMPARE(TPopMaterialForm::QuantityLabel(Row(unit, pieces, metres, square_metres)), label);
    }

    void listsTheMaterialsOfTheDatabase() {
        TestDatabase base;
        TPopMaterialForm form(base.db());
        auto* view = form.findChild<QTableView*>(QStringLiteral("materialsTableView"));
        QVERIFY(view != nullptr);
        // The tester is parented to the form, so it lives as long as the model and reports any
        // breach of the model contract as a test failure.
        new QAbstractItemModelTester(view->model(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest, &form);
        QCOMPARE(view->model()->rowCount(), 3);
        QVERIFY(view->isColumnHidden(MaterialChoiceModel::kCode));
        QCOMPARE(view->model()->headerData(MaterialChoiceModel::kGroup, Qt::Horizontal).toString(),
                 QStringLiteral("Вид"));

        // Row 1 holds fibreboard, and its length, width and kerf are shown without decimals. The
        // quantity works out as 2.745 × 1.7 × 10 = 46.665, shown rounded as 46,67.
        form.SetCurrentMaterial(kFibreboard);
        QCOMPARE(form.CurrentRow(), 1);
        QCOMPARE(form.LengthText(), QStringLiteral("2745"));
        QCOMPARE(form.WidthText(), QStringLiteral("1700"));
        QCOMPARE(form.KerfText(), QStringLiteral("4"));
        // 10 sheets of 2745 x 1700 in square metres.
        QCOMPARE(form.QuantityText(), QStringLiteral("46,67 м. кв."));
    }

    void anUnknownMaterialStartsOnTheFirstRow() {
        TestDatabase base;
        TPopMaterialForm form(base.db());
        // A name missing from the list leaves the selection on row 0, so accepting returns the
        // first material, chipboard.
        form.SetCurrentMaterial(QStringLiteral("нет такого"));
        QCOMPARE(form.CurrentRow(), 0);
        form.done(TPopMaterialForm::kResultOk);
        QCOMPARE(form.ResultName(), kChipboard);
    }

    // Each button sets its own result code, but all three report the row chosen before closing, so
    // Cancel still yields a material.
    void everyWayOfClosingGivesTheCurrentRow_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << "okButton" << TPopMaterialForm::kResultOk;
        QTest::newRow("Отмена") << "cancelButton" << TPopMaterialForm::kResultCancel;
        QTest::newRow("Для всех") << "forAllButton" << TPopMaterialForm::kResultForAll;
    }
    void everyWayOfClosingGivesTheCurrentRow() {
        QFETCH(QString, button);
        QFETCH(int, result);
        TestDatabase base;
        TPopMaterialForm form(base.db());
        form.ChooseRow(2);
        form.findChild<QPushButton*>(button)->click();
        QCOMPARE(form.result(), result);
        // The expected id is read from the database by name rather than fixed, because the test
        // database assigns it.
        QCOMPARE(form.ResultName(), kOak);
        QCOMPARE(
            form.ResultId(),
            base.Value(QStringLiteral("SELECT material_id FROM materials WHERE name = ?"), {kOak})
                .toInt());
    }

    void enterInTheListMovesToOk() {
        TestDatabase base;
        TPopMaterialForm form(base.db());
        // The form is shown because focus and key events reach only a visible widget. Return moves
        // focus to OK without accepting, so the dialog stays open.
        form.show();
        auto* view = form.findChild<QTableView*>(QStringLiteral("materialsTableView"));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(form.CurrentRow(), 1);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(),
                 form.findChild<QPushButton*>(QStringLiteral("okButton")));
        QVERIFY(form.isVisible());
    }

    void forAllCanBeHidden() {
        TestDatabase base;
        TPopMaterialForm form(base.db());
        // Hiding is requested before show(); the button is checked once the form is visible.
        form.SetForAllVisible(false);
        form.show();
        QVERIFY(!form.findChild<QPushButton*>(QStringLiteral("forAllButton"))->isVisible());
    }
};

QTEST_MAIN(PopMaterialFormTest)
#include "pop_material_form_test.moc"
