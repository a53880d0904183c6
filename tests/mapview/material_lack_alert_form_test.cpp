/*
 * Tests the dialog that asks what to do when the stock lacks material: its texts, the answer each
 * button gives, the answer when the window is closed or escaped, and a saved picture of it. The
 * answers are checked on a form used directly and through ScriptedDialogs, which runs a script in
 * place of the operator when TMaterialLackAlertForm::Ask shows the dialog modally.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "form_test_support.h"
#include "material_lack_alert_form.h"
#include "russian_texts.h"
#include "scripted_dialogs.h"
#include "solver_dialogs.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

class MaterialLackAlertFormTest : public QObject {
    Q_OBJECT

private slots:
    void theQuestionAndItsButtons() {
        TMaterialLackAlertForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Внимание"));
        QCOMPARE(Control<QLabel>(form, "messageLabel")->text(),
                 QStringLiteral("На складе недостаточно материала для того, чтобы полностью "
                                "раскроить этот заказ. Выберите один из вариантов продолжения "
                                "работы:"));
    }

    // The answers are those the solver understands.
    void eachButtonGivesItsAnswer_data() {
        // Each row names a button by object name, its caption and the solver answer it must give.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("answer");
        QTest::newRow("with stock")
            << "withStockButton"
            << "Раскрой с учетом материала" << int{Vardel::lack_cut_with_stock};
        QTest::newRow("without stock")
            << "withoutStockButton"
            << "Раскрой без учета материала" << int{Vardel::lack_cut_without_stock};
        QTest::newRow("cancel") << "cancelCuttingButton"
                                << "Отменить раскрой" << int{Vardel::lack_cancel};
    }
    void eachButtonGivesItsAnswer() {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(int, answer);
        TMaterialLackAlertForm form;
        auto* pressed = Control<QPushButton>(form, qPrintable(button));
        QCOMPARE(pressed->text(), caption);
        pressed->click();
        QCOMPARE(form.result(), int{QDialog::Accepted});
        QCOMPARE(form.ChosenAnswer(), answer);

        // The same through the program's dialogs.
        ScriptedDialogs dialogs;
        // The script clicks the same button on the dialog that Ask creates and returns the
        // dialog's result as its modal result.
        dialogs.ModalNext(QStringLiteral("TMaterialLackAlertForm"), [&](QDialog* dialog) {
            Control<QPushButton>(*dialog, qPrintable(button))->click();
            return dialog->result();
        });
        QCOMPARE(TMaterialLackAlertForm::Ask(dialogs, nullptr), answer);
        // The script must have been used, and the dialog must be recorded under the caption
        // "Внимание".
        QVERIFY(dialogs.AllAnswersUsed());
        QCOMPARE(dialogs.shown.front().caption, QStringLiteral("Внимание"));
    }

    // Closing the window, or Escape, counts as cutting with the stock.
    void closingWithoutAButtonCutsWithStock() {
        ScriptedDialogs dialogs;
        dialogs.ModalNext(QStringLiteral("TMaterialLackAlertForm"), [](QDialog* dialog) {
            dialog->show();
            // Closing with no button pressed still leaves Ask with the answer for cutting with the
            // stock.
            dialog->close();
            return dialog->result();
        });
        QCOMPARE(TMaterialLackAlertForm::Ask(dialogs, nullptr), int{Vardel::lack_cut_with_stock});

        TMaterialLackAlertForm form;
        form.show();
        // The key press reaches the form only once its window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.ChosenAnswer(), int{Vardel::lack_cut_with_stock});
    }

    void picture() {
        // The program font is set before the form is built, so button sizes are laid out with it.
        UseProgramFont();
        TMaterialLackAlertForm form;
        SavePicture(form, QStringLiteral("material_lack_alert"));
        // Each button must be at least as wide as its size hint, so no caption is cut off.
        for (const QPushButton* b : form.findChildren<QPushButton*>()) {
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
        }
    }
};

QTEST_MAIN(MaterialLackAlertFormTest)
#include "material_lack_alert_form_test.moc"
