#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "import_good_form.h"

using namespace Kerfmate;

// "Добавление нового изделия": the count field shows what "OK" takes, and a
// count it cannot take keeps "OK" disabled with the reason on the form.
class ImportGoodFormTest : public QObject {
    Q_OBJECT

private:
    // Replaces the count field's text the way a person does: select all, type.
    static void TypeCount(TImportGoodForm& form, const QString& text) {
        QSpinBox* count = form.CountSpinBox();
        count->selectAll();
        QTest::keyClick(count, Qt::Key_Backspace);
        QTest::keyClicks(count, text);
    }

private slots:
    void aCountItCannotTakeStaysShownAndStopsOk_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        QTest::newRow("zero") << "0"
                              << "Количество изделий - целое число от 1 до 100000.";
        QTest::newRow("too large") << "99999999999"
                                   << "Количество изделий - целое число от 1 до 100000.";
        QTest::newRow("empty") << ""
                               << "Введите количество изделий.";
    }
    void aCountItCannotTakeStaysShownAndStopsOk() {
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        TImportGoodForm form([](const QString&) { return QStringLiteral("ДСП"); });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!form.OkButton()->isEnabled());
        form.PickMaterial();
        QVERIFY(form.OkButton()->isEnabled());
        QVERIFY(form.ProblemLabel()->text().isEmpty());

        // The operator's walk: a huge count first, then the one typed here.
        TypeCount(form, QStringLiteral("99999999999"));
        QCOMPARE(form.CountSpinBox()->text(), QStringLiteral("99999999999"));
        TypeCount(form, typed);
        QCOMPARE(form.CountSpinBox()->text(), typed);
        QVERIFY(!form.OkButton()->isEnabled());
        QCOMPARE(form.ProblemLabel()->text(), reason);
        // Enter does not close the form with another count than the one shown.
        QTest::keyClick(form.CountSpinBox(), Qt::Key_Return);
        QVERIFY(form.isVisible());
        QCOMPARE(form.CountSpinBox()->text(), typed);

        // Letters and signs never get in.
        TypeCount(form, QStringLiteral("-1x2"));
        QCOMPARE(form.CountSpinBox()->text(), QStringLiteral("12"));
        QVERIFY(form.OkButton()->isEnabled());
        QCOMPARE(form.Count(), 12);
        QTest::keyClick(form.CountSpinBox(), Qt::Key_Return);
        QCOMPARE(form.result(), int{QDialog::Accepted});
        QCOMPARE(form.Count(), 12);
    }
};

QTEST_MAIN(ImportGoodFormTest)
#include "import_good_form_test.moc"
