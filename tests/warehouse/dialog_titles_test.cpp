/*
 * Checks that the unit choice dialog and both archive dialogs open at least as wide as
 * TitleFitWidth says their caption needs. Before each dialog opens, a zero-delay single-shot timer
 * is armed. It fires inside the dialog's modal event loop, records the active modal widget's
 * title, its width and the width it needs, and then rejects it, so that open() returns and the
 * recorded values can be compared.
 */
#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <QTimer>
#include <functional>

#include "title_fit.h"
#include "unit_choice_form.h"
#include "user_dialogs.h"
#include "warehouse_commands.h"
#include "window_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

class DialogTitlesTest : public QObject {
    Q_OBJECT
private slots:
    // The program's dialogs open at least as wide as their captions need, so
    // that the title bar shows them whole.
    void dialogsAreWideEnoughForTheirTitles() {
        TestDatabase base;
        // Real user dialogs are used here, so each dialog runs its own modal loop.
        QtUserDialogs dialogs;
        const struct {
            QString title;
            std::function<void()> open;
        } cases[] = {
            {QStringLiteral("Укажите единицу измерения"),
             [&] {
                 TUnitChoiceForm form({{1, "шт."}, {4, "м. кв."}});
                 dialogs.RunModal(&form);
             }},
            {QStringLiteral("Архив расхода"),
             [&] { RunOutcomeArchive(base.db(), dialogs, QString(), nullptr); }},
            {QStringLiteral("Архив прихода"),
             [&] { RunIncomeArchive(base.db(), dialogs, QString(), nullptr); }},
        };
        for (const auto& c : cases) {
            QString title;
            int width = 0;
            int needed = 0;
            // The timer must be armed before open(), because open() blocks until the dialog
            // closes.
            QTimer::singleShot(0, [&] {
                QWidget* shown = QApplication::activeModalWidget();
                QVERIFY(shown != nullptr);
                title = shown->windowTitle();
                width = shown->width();
                needed = TitleFitWidth(shown);
                // Rejecting ends the modal loop; without it open() would never return.
                qobject_cast<QDialog*>(shown)->reject();
            });
            c.open();
            QCOMPARE(title, c.title);
            // Room beyond the text itself for the icon and the buttons.
            QVERIFY(needed > QFontMetrics(QApplication::font()).horizontalAdvance(title) + 100);
            // On failure the title names the dialog that is too narrow.
            QVERIFY2(width >= needed, qPrintable(title));
        }
    }
};

QTEST_MAIN(DialogTitlesTest)
#include "dialog_titles_test.moc"
