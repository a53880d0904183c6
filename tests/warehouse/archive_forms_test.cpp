/*
 * Tests the income and outcome archive dialogs and the document list they open, on a new database
 * that the Fixture fills with three incomes of December 2026 and one write-off act. Scripted
 * dialogs take the place of every modal window. Each test queues a handler with ModalNext for each
 * list or preview window the form opens, in the order the form opens them. It then presses "OK"
 * and checks the messages recorded, the dialog result and that no unexpected dialog appeared. The
 * last test grabs the list as an image and saves it only when an environment variable names a
 * folder.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include "archive_forms.h"
#include "doc_list_form.h"
#include "report_preview.h"
#include "warehouse_documents.h"
#include "window_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

// Three income documents of December 2026 and a write-off act.
struct Fixture {
    // The members are built before this body runs, so the database and its demonstration materials
    // already exist when the documents are stored.
    Fixture() {
        const QSqlDatabase db = base.db();
        const int32_t supplier = AddPartner(db, PartnerTable::Suppliers, "Лесторг");
        // Each income holds the given number of chipboard pieces at 1450 and 6.5 m² of fibreboard
        // at 95.5, with the third field fixed at 1.
        const auto income = [&](int day, const char* number, float quantity) {
            return StoreIncome(db, {QDate(2026, 12, day),
                                    QString::fromUtf8(number),
                                    1,
                                    supplier,
                                    {{kChipboard.toStdString(), quantity, 1450, "шт."},
                                     {kFibreboard.toStdString(), 6.5f, 95.5f, "м. кв."}}});
        };
        // The codes are kept in date order (days 1, 5 and 9), so incomes[1] is document "102" of
        // the 5th and incomes[2] is "103-а" of the 9th.
        incomes = {income(1, "101", 4), income(5, "102", 2), income(9, "103-а", 1)};
        SWriteOffDocument act;
        act.date = QDate(2026, 12, 6);
        act.number = QStringLiteral("7");
        act.actor = QStringLiteral("Петров");
        act.reason = QStringLiteral("Сколы");
        act.lines = {{kOak.toStdString(), 1, 0, "шт."}};
        // The act of the 6th falls between the incomes by date but is of another kind, so no
        // income list shows it.
        write_off = StoreWriteOff(db, act);
    }

    // The codes are returned in the order the list form holds its documents, so a comparison also
    // checks their order.
    std::vector<int32_t> Listed(const TDocListForm& list) const {
        std::vector<int32_t> codes;
        for (const SDocument& d : list.Documents()) {
            codes.push_back(d.code);
        }
        return codes;
    }

    TestDatabase base;
    ScriptedDialogs dialogs;
    std::vector<int32_t> incomes;
    int32_t write_off = 0;
};

}  // namespace

class ArchiveFormsTest : public QObject {
    Q_OBJECT
private slots:
    // The dates start at today; a period without documents tells so.
    void aPeriodWithoutDocumentsListsNothing() {
        Fixture f;
        TIncomeArchiveForm form(f.base.db(), f.dialogs, QString());
        QCOMPARE(form.windowTitle(), QStringLiteral("Архив прихода"));
        // Both dates start at the current date.
        QCOMPARE(form.FromEdit()->date(), QDate::currentDate());
        QCOMPARE(form.ToEdit()->date(), QDate::currentDate());
        // 2 to 4 December holds none of the incomes (days 1, 5 and 9), so the list has nothing to
        // show.
        form.FromEdit()->setDate(QDate(2026, 12, 2));
        form.ToEdit()->setDate(QDate(2026, 12, 4));
        // A handler for the list is queued, but the expected outcome is a message and not the
        // list.
        f.dialogs.ModalNext(QStringLiteral("TDocListForm"), [](QDialog* d) {
            auto* list = qobject_cast<TDocListForm*>(d);
            list->OkClick();
            return list->result();
        });
        form.OkClick();
        QCOMPARE(f.dialogs.Messages(),
                 QStringList{QStringLiteral(
                     "Не найдено документов в рамках данного временного интервала.")});
        // The period dialog closes although the list did not.
        QCOMPARE(form.result(), int{QDialog::Accepted});
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    void theWholePeriodDisablesTheDates() {
        Fixture f;
        TIncomeArchiveForm form(f.base.db(), f.dialogs, QString());
        // Each click toggles the box, so a second click gives the dates back.
        form.WholePeriodBox()->click();
        QVERIFY(!form.FromEdit()->isEnabled() && !form.ToEdit()->isEnabled());
        QVERIFY(form.Period().whole);
        form.WholePeriodBox()->click();
        QVERIFY(form.FromEdit()->isEnabled() && form.ToEdit()->isEnabled());
    }

    // The list: every document of the period, none checked; "ОК" wants one.
    void theListTakesOnlyCheckedDocuments() {
        Fixture f;
        // The period of 2 to 31 December leaves out the income of the 1st, so only the second and
        // third incomes are listed.
        TDocListForm list(f.base.db(), f.dialogs, ArchiveKind::Incomes,
                          {false, QDate(2026, 12, 2), QDate(2026, 12, 31)});
        QCOMPARE(f.Listed(list), (std::vector<int32_t>{f.incomes[1], f.incomes[2]}));
        QCOMPARE(list.List()->item(1)->text(),
                 QStringLiteral("Дата: 09.12.2026    Номер: 103-а    Документ: Накладная"));
        // No item starts checked, so "OK" gives a message and the dialog stays rejected.
        list.OkClick();
        QCOMPARE(f.dialogs.Messages(),
                 QStringList{QStringLiteral("Укажите документы для отчета.")});
        QCOMPARE(list.result(), int{QDialog::Rejected});
        // The "all" box checks every item; unchecking item 0 then leaves only the third income.
        list.AllBox()->click();
        list.List()->item(0)->setCheckState(Qt::Unchecked);
        QCOMPARE(list.CheckedCodes(), std::vector<int32_t>{f.incomes[2]});
        list.OkClick();
        QCOMPARE(list.result(), int{QDialog::Accepted});
    }

    // "Списание по акту" lists and prints the write-off acts.
    void theIssueArchivePrintsTheChosenKind() {
        Fixture f;
        TOutcomeArchiveForm form(f.base.db(), f.dialogs, QString());
        QVERIFY(form.WaybillsButton()->isChecked());
        QCOMPARE(form.Kind(), ArchiveKind::IssueWaybills);
        // With the write-off kind and the whole period, the act is listed whatever its date.
        form.WriteOffsButton()->setChecked(true);
        form.WholePeriodBox()->click();
        f.dialogs.ModalNext(QStringLiteral("TDocListForm"), [&f](QDialog* d) {
            auto* list = qobject_cast<TDocListForm*>(d);
            // QCOMPARE returns from its function on failure, so it sits in a void lambda, because
            // the handler itself must return an int.
            [&] { QCOMPARE(f.Listed(*list), std::vector<int32_t>{f.write_off}); }();
            list->AllBox()->click();
            list->OkClick();
            return list->result();
        });
        QString printed;
        f.dialogs.ModalNext(QStringLiteral("TReportPreviewForm"), [&printed](QDialog* d) {
            const PreparedReport& pages = static_cast<TReportPreviewForm*>(d)->Pages();
            // The texts of the first page are joined with '|' so that one contains() can search
            // them all.
            printed = pages.PageTexts(0).join(QLatin1Char('|'));
            return int{QDialog::Accepted};
        });
        // "OK" opens the list and then the preview, and the two queued handlers are used in that
        // order.
        form.OkClick();
        QVERIFY(f.dialogs.unexpected.isEmpty());
        QVERIFY2(printed.contains(QStringLiteral("Акт на списание № 7 от 06.12.2026")),
                 qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("Петров")), qPrintable(printed));
    }

    // The documents list as the storekeeper sees it. The PNG goes to
    // $KERFMATE_SCREENSHOT_DIR when that is set.
    void documentsListPicture() {
        UseProgramFont();
        Fixture f;
        // With the whole period all three incomes are listed; the first and last are checked for
        // the picture.
        TDocListForm list(f.base.db(), f.dialogs, ArchiveKind::Incomes, {true, {}, {}});
        list.List()->item(0)->setCheckState(Qt::Checked);
        list.List()->item(2)->setCheckState(Qt::Checked);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QImage shot = list.grab().toImage();
        QCOMPARE(shot.size(), list.size());
        const QString folder = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
        // The image is saved only when the variable names a folder; otherwise only its size is
        // checked.
        if (!folder.isEmpty()) {
            QVERIFY(shot.save(QDir(folder).filePath(QStringLiteral("documents_list.png"))));
        }
    }
};

QTEST_MAIN(ArchiveFormsTest)
#include "archive_forms_test.moc"
