#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "floating_progress_bar.h"
#include "form_test_support.h"
#include "material_lack_alert_form.h"
#include "scripted_dialogs.h"
#include "solver_dialogs.h"
#include "user_dialogs.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

// The main window of a run with its progress window on show.
struct Run {
    QWidget main;
    TFloatingProgressBar* progress = nullptr;

    Run() {
        main.resize(800, 600);
        main.show();
        progress = new TFloatingProgressBar(&main);
        progress->show();
    }
};

// Answers the next real message box with `button` once it is open, noting
// whether the progress window was in sight meanwhile.
void AnswerBoxLater(QMessageBox::StandardButton button, bool* progress_seen,
                    const TFloatingProgressBar* progress) {
    QTimer::singleShot(50, [=] {
        *progress_seen = progress->isVisible();
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        box->button(button)->click();
    });
}

}  // namespace

class FloatingProgressBarTest : public QObject {
    Q_OBJECT

private slots:
    // Real questions of the program: the progress window is out of sight
    // while each is open, whoever asks, and comes back afterwards; a
    // question asked from within another keeps it away until the last closes.
    void itStepsAsideForEveryModalWindow() {
        Run run;
        QtUserDialogs dialogs;
        bool seen = true;
        AnswerBoxLater(QMessageBox::Ok, &seen, run.progress);
        QCOMPARE(dialogs.Ask(&run.main, QStringLiteral("Раскройщик"), QStringLiteral("Дальше?"),
                             DialogButtons::OkCancel),
                 DialogAnswer::Ok);
        QVERIFY(!seen);
        QVERIFY(run.progress->isVisible());

        bool seen_inner = true;
        bool seen_between = true;
        QTimer::singleShot(50, [&] {
            auto* outer = QApplication::activeModalWidget();
            AnswerBoxLater(QMessageBox::Ok, &seen_inner, run.progress);
            dialogs.Message(outer, QStringLiteral("Внимание"), QStringLiteral("Вложенный"));
            seen_between = run.progress->isVisible();
            qobject_cast<QMessageBox*>(outer)->button(QMessageBox::Cancel)->click();
        });
        dialogs.Ask(&run.main, QStringLiteral("Раскройщик"), QStringLiteral("Внешний"),
                    DialogButtons::OkCancel);
        QVERIFY(!seen_inner);
        QVERIFY(!seen_between);
        QVERIFY(run.progress->isVisible());
    }

    // The run's own questions keep it out of sight also when nobody shows a
    // window (the scripted dialogs of the tests).
    void theStockQuestionIsNeverCovered() {
        Run run;
        ScriptedDialogs dialogs;
        bool seen = true;
        dialogs.ModalNext(QStringLiteral("TMaterialLackAlertForm"), [&](QDialog* d) {
            seen = run.progress->isVisible();
            Control<QPushButton>(*d, "withStockButton")->click();
            return d->result();
        });
        QCOMPARE(TMaterialLackAlertForm::Ask(dialogs, &run.main), int{Vardel::lack_cut_with_stock});
        QVERIFY(!seen);
        QVERIFY(run.progress->isVisible());
    }

    // Hidden by the run while out of sight, it stays hidden when the
    // question closes.
    void aHiddenProgressStaysHidden() {
        Run run;
        QtUserDialogs dialogs;
        QTimer::singleShot(50, [&] {
            run.progress->hide();
            qobject_cast<QMessageBox*>(QApplication::activeModalWidget())
                ->button(QMessageBox::Ok)
                ->click();
        });
        dialogs.Message(&run.main, QStringLiteral("Раскройщик"), QStringLiteral("Готово"));
        QVERIFY(!run.progress->isVisible());
        QVERIFY(!run.progress->SteppedAside());
    }

    // A report with nothing to count keeps the bar busy instead of empty;
    // counted reports fill it again.
    void theBarIsNeverLeftEmpty() {
        Run run;
        Vardel::SolverFeedback counting;
        counting.total = 40;
        counting.processed = 10;
        counting.progress = 0.25f;
        counting.message = "Раскрой";
        run.progress->Report(counting);
        QCOMPARE(run.progress->Bar()->maximum(), TFloatingProgressBar::kBarMaximum);
        QCOMPARE(run.progress->Bar()->value(), 125);
        Vardel::SolverFeedback assembling;
        assembling.message = "Обработка получившихся карт. Пожалуйста, подождите...";
        run.progress->Report(assembling);
        QCOMPARE(run.progress->StatusLabel()->text(), QString::fromStdString(assembling.message));
        QCOMPARE(run.progress->Bar()->maximum(), 0);  // busy
        run.progress->Report(counting);
        QCOMPARE(run.progress->Bar()->maximum(), TFloatingProgressBar::kBarMaximum);
    }
};

QTEST_MAIN(FloatingProgressBarTest)
#include "floating_progress_bar_test.moc"
