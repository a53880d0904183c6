/*
 * Drives the reports page and the report buttons of the main window through its widgets and checks
 * what the operator would get. Each test builds a Fixture, which copies the shipped templates into
 * a writable temporary folder, binds the form to a data module on a new folder and opens the
 * sample order. The tests then click panels and buttons and read back the report list, the
 * questions recorded by ScriptedDialogs, and the prepared preview pages. A preview is caught by
 * ExpectPreview, which must be queued before the click that opens it. PdfText reads a saved PDF
 * back as text through the external pdftotext tool.
 */
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

#include "caption_panel.h"
#include "cutting_list_page.h"
#include "main_form.h"
#include "maps_page.h"
#include "order_page.h"
#include "orders_table.h"
#include "report_preview.h"
#include "reports_page.h"
#include "window_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

// The template folder is fixed at build time through the KERFMATE_TEMPLATES_DIR macro; tests never
// write here, only to the Fixture's copy, so they may add, overwrite or delete templates freely.
const QString kTemplates = QStringLiteral(KERFMATE_TEMPLATES_DIR);

// A main window on a new folder whose templates are the shipped ones, with
// the sample order open.
struct Fixture {
    // Holds the databases of the data module; removed with the fixture, so each test starts from
    // the databases a first start creates.
    QTemporaryDir dir;
    // The writable copy of the shipped templates that the form is pointed at.
    QTemporaryDir templates;
    TMainDM dm;
    ScriptedDialogs dialogs;
    // Takes dialogs by reference, so it must stay declared after dialogs: members are built in
    // declaration order.
    TMainForm form{dialogs};
    int sample = 0;

    Fixture() {
        // Set before the window is built, so everything the form formats from here on uses the
        // Russian locale the expected texts are written in.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        // The target folder is new, so no copy meets an existing file; copy failures are not
        // checked.
        for (const QString& name : QDir(kTemplates).entryList(QDir::Files)) {
            QFile::copy(QDir(kTemplates).filePath(name), templates.filePath(name));
        }
        // The data module is bound before the template folder, and both before the window is shown
        // and FirstShow runs.
        form.SetDataModule(&dm, dir.path());
        form.SetTemplateFolder(templates.path());
        form.SetRunPause(0);
        form.resize(1180, 760);
        form.show();
        form.FirstShow();
        // The sample order is found by its flag rather than by a fixed id, then read back and
        // opened on the order page.
        sample = Value(QStringLiteral("SELECT order_id FROM orders WHERE sample_flag = 1")).toInt();
        form.OrderPage()->OpenStoredOrder(ToOrderEntry(*ReadOrder(dm.Main(), sample)));
    }

    // Returns the first column of the first row, or an invalid QVariant when the query yields no
    // row.
    QVariant Value(const QString& sql) const {
        QSqlQuery query = RunSql(dm.Main(), sql);
        return query.next() ? query.value(0) : QVariant();
    }

    TReportsPage* page() const { return form.ReportsPage(); }

    // WriteOnly truncates an existing template or creates a new one. A failed open fails the test
    // but returns only from Write, so the caller carries on.
    void Write(const QString& name, const QByteArray& text) {
        QFile file(templates.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Clicking the panel switches to the reports page and rebuilds its list; a modified order
    // first brings up the recalculation question.
    void OpenReportsPage() {
        QTest::mouseClick(form.ToolPanel(TMainForm::kReportsPanel), Qt::LeftButton);
    }

    // A run needs the cutting page, so the panel is clicked before the run button; the check
    // guarantees later steps have jobs to report on.
    void Cut() {
        QTest::mouseClick(form.ToolPanel(TMainForm::kCuttingPanel), Qt::LeftButton);
        form.CuttingPage()->RunButton()->click();
        QVERIFY(!form.Jobs().empty());
    }

    // The next preview: its pages are kept and, with a path, saved as a PDF.
    void ExpectPreview(PreparedReport& pages, const QString& pdf = {}) {
        // The handler copies the pages before anything else, then returns Rejected as if the
        // operator closed the preview.
        dialogs.ModalNext(QStringLiteral("TReportPreviewForm"), [this, &pages, pdf](QDialog* d) {
            auto* preview = qobject_cast<TReportPreviewForm*>(d);
            pages = preview->Pages();
            if (!pdf.isEmpty()) {
                // The file name is queued before the save action fires, so the save dialog raised
                // by the action receives it.
                dialogs.FileNext(pdf);
                preview->SavePdfAction()->trigger();
            }
            return int{QDialog::Rejected};
        });
    }
};

// Waits up to 60 seconds; if pdftotext is missing or fails, standard output is empty and so is the
// returned text.
QString PdfText(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Returns the item texts in list order, so comparisons check order as well as content.
QStringList Entries(QListWidget* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) {
        entries << list->item(i)->text();
    }
    return entries;
}

}  // namespace

// Notes the addresses the program asks the desktop to open.
class TemplateOpener : public QObject {
    Q_OBJECT
public:
    // Filled in call order, so a test can check both how many opens happened and which files.
    QList<QUrl> urls;
public slots:
    // Must be a slot: setUrlHandler finds it by the name "Open" and invokes it through the
    // meta-object system.
    void Open(const QUrl& url) { urls << url; }
};

class ReportsFlowTest : public QObject {
    Q_OBJECT

private slots:
    // The page lists the templates that have a description, by name, the
    // first one chosen and described.
    void theReportsPageListsTheDescribedTemplates() {
        Fixture f;
        // A template with a .txt description is listed under its base name; the .fr3 without one
        // must not appear.
        f.Write(QStringLiteral("reportMap.fr3"), "<report/>");
        // Only the first line of the description is shown, with its CRLF dropped, as the check on
        // row 7 expects.
        f.Write(QStringLiteral("reportMap.txt"), "Отчет по таблицам\r\nвторая строка\n");
        f.Write(QStringLiteral("Без описания.fr3"), "<report/>");
        f.OpenReportsPage();
        QCOMPARE(f.form.Pages()->currentIndex(), int{TMainForm::kReportsPage});
        QCOMPARE(f.form.HighlightedPanel(), int{TMainForm::kReportsPanel});
        QCOMPARE(Entries(f.page()->List()),
                 (QStringList{"Выходная информация", "Детали в заказе", "Карты раскроя - Крупно",
                              "Карты раскроя - Подробно", "Наклейки", "Наклейки на детали",
                              "Порядок резов", "reportMap"}));
        QCOMPARE(f.page()->SelectedReport(), QStringLiteral("Выходная информация"));
        QVERIFY(f.page()->Description()->text().startsWith(QStringLiteral("Экспресс-отчет")));
        // Row 7 is the eighth entry, reportMap, the last in the list compared above.
        f.page()->List()->setCurrentRow(7);
        QCOMPARE(f.page()->Description()->text(), QStringLiteral("Отчет по таблицам"));
        // A template of no report of the program shows nothing.
        f.page()->ShowButton()->click();
        // reportMap matches no report kind of the program, so clicking Show opens no dialog at
        // all.
        QVERIFY(f.dialogs.shown.isEmpty());

        // A folder without templates: no list, no description.
        QTemporaryDir empty;
        // Switching folders and reopening the page rebuilds the list from the new folder.
        f.form.SetTemplateFolder(empty.path());
        f.OpenReportsPage();
        QCOMPARE(f.page()->List()->count(), 0);
        // With nothing to select, the description box is hidden rather than left showing the
        // previous text.
        QVERIFY(f.page()->DescriptionBox()->isHidden());
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    void anOrderInProductionListsNeitherExpressReportNorLabels() {
        Fixture f;
        // The flag is changed through MutableOrder, and reopening the page makes the list and the
        // menu actions follow it.
        f.form.OrderPage()->MutableOrder().in_production = true;
        f.OpenReportsPage();
        const QStringList listed = Entries(f.page()->List());
        QVERIFY(!listed.contains(QStringLiteral("Выходная информация")));
        QVERIFY(!listed.contains(QStringLiteral("Наклейки")));
        QVERIFY(listed.contains(QStringLiteral("Наклейки на детали")));
        QVERIFY(!f.form.findChild<QAction*>(QStringLiteral("expressReportAction"))->isVisible());
        QVERIFY(!f.form.findChild<QAction*>(QStringLiteral("labelsReportAction"))->isVisible());
        // Clearing the flag again brings labels back, showing the list is rebuilt on each opening
        // of the page.
        f.form.OrderPage()->MutableOrder().in_production = false;
        f.OpenReportsPage();
        QVERIFY(Entries(f.page()->List()).contains(QStringLiteral("Наклейки")));
        QVERIFY(f.form.findChild<QAction*>(QStringLiteral("labelsReportAction"))->isVisible());
    }

    // After a run, "Показать отчет" shows the maps in the preview, from which
    // they are saved as a PDF to send to the workshop.
    void theMapsOfARunArePreviewedAndSavedAsPdf() {
        Fixture f;
        // Without a run the maps report shows nothing.
        f.form.RunReport(ReportKind::MapsDetailed);
        QVERIFY(f.dialogs.shown.isEmpty());

        f.Cut();
        f.OpenReportsPage();
        // The row is looked up by name, so the test does not depend on where the maps report sits
        // in the list.
        f.page()->List()->setCurrentRow(
            Entries(f.page()->List()).indexOf(QStringLiteral("Карты раскроя - Подробно")));
        PreparedReport pages;
        // Given without an extension; the file is read back at this path plus ".pdf".
        const QString pdf = f.dir.filePath(QStringLiteral("карты"));
        f.ExpectPreview(pages, pdf);
        f.page()->ShowButton()->click();
        QVERIFY2(f.dialogs.unexpected.isEmpty(), qPrintable(f.dialogs.unexpected.join('|')));
        // Sums the maps of every job; e.g. two jobs with 3 and 2 maps give 5, so at least 5
        // preview pages and "Номер карты: 1" through "Номер карты: 5" in the PDF are required.
        int maps = 0;
        for (const Vardel::TKZCutter& job : f.form.Jobs()) {
            maps += job.MapCount();
        }
        QVERIFY(pages.PageCount() >= maps);
        const QString text = PdfText(pdf + QStringLiteral(".pdf"));
        for (int n = 1; n <= maps; ++n) {
            QVERIFY2(text.contains(QStringLiteral("Номер карты: %1").arg(n)), qPrintable(text));
        }
        // The last dialog recorded is the save-file dialog the PDF action raised.
        QCOMPARE(f.dialogs.shown.last().kind, QStringLiteral("save"));
    }

    void aChangedOrderIsOfferedForRecalculationFirst() {
        Fixture f;
        f.Cut();
        // Marks the order changed after a run, which is what raises the recalculation question on
        // the next page opening.
        f.form.OrderPage()->SetModified(true);
        f.dialogs.AnswerNext(DialogAnswer::Cancel);
        f.OpenReportsPage();
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Внимание"));
        QCOMPARE(f.dialogs.shown[0].text,
                 QStringLiteral("Параметры заказа изменились, отчеты более не отражают реальной "
                                "картины. Пересчитать карты?"));
        // Cancel keeps the old jobs and still fills the report list.
        QVERIFY(f.page()->List()->count() > 0);

        f.dialogs.Clear();
        // Jobs are dropped first, so a non-empty job list afterwards proves OK ran a new
        // calculation.
        f.form.DiscardJobs();
        f.form.OrderPage()->SetModified(true);
        f.dialogs.AnswerNext(DialogAnswer::Ok);
        f.OpenReportsPage();
        QVERIFY(!f.form.Jobs().empty());
        // After recalculating, the form lands on the maps page instead of the reports page.
        QCOMPARE(f.form.Pages()->currentIndex(), int{TMainForm::kMapsPage});
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    void theReportButtonSavesANewOrderFirstWhenTheUserAgrees() {
        Fixture f;
        // A new order is unsaved, so the report button must ask to save first; Cancel stops there
        // with no further dialog.
        f.form.OrderPage()->NewOrder();
        QTest::mouseClick(f.form.ToolPanel(TMainForm::kCuttingPanel), Qt::LeftButton);
        f.dialogs.AnswerNext(DialogAnswer::Cancel);
        f.form.CuttingPage()->ReportButton()->click();
        QCOMPARE(f.dialogs.Questions(),
                 QStringList{QStringLiteral("Чтобы использовать отчеты, заказ должен быть сперва "
                                            "сохранен. Сохранить?")});
        QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Внимание"));
        QCOMPARE(f.dialogs.shown.size(), 1);

        // A saved order: its details at once.
        f.dialogs.Clear();
        // A stored order needs no question: the button goes straight to the details preview.
        f.form.OrderPage()->OpenStoredOrder(ToOrderEntry(*ReadOrder(f.dm.Main(), f.sample)));
        QTest::mouseClick(f.form.ToolPanel(TMainForm::kCuttingPanel), Qt::LeftButton);
        PreparedReport pages;
        f.ExpectPreview(pages);
        f.form.CuttingPage()->ReportButton()->click();
        QVERIFY2(f.dialogs.unexpected.isEmpty(), qPrintable(f.dialogs.unexpected.join('|')));
        QVERIFY(f.dialogs.Questions().isEmpty());
        // FindText searches page 0 of the prepared report.
        QVERIFY(pages.FindText(0, QStringLiteral("Отчет по деталям в заказе")) != nullptr);
        QVERIFY(pages.FindText(0, QStringLiteral("Наименование изделия: Шкаф навесной 600")) !=
                nullptr);
    }

    void theExpressReportOfTheMapsPageFollowsARun() {
        Fixture f;
        // The express report button stays disabled until a run has produced maps.
        QVERIFY(!f.form.MapsPage()->ExpressReportButton()->isEnabled());
        f.Cut();
        QVERIFY(f.form.MapsPage()->ExpressReportButton()->isEnabled());
        PreparedReport pages;
        f.ExpectPreview(pages);
        f.form.MapsPage()->ExpressReportButton()->click();
        QVERIFY2(f.dialogs.unexpected.isEmpty(), qPrintable(f.dialogs.unexpected.join('|')));
        // The sample order carries number 0 and the name checked here.
        QVERIFY(pages.FindText(0, QStringLiteral("Заказ № 0: Кухня (демонстрационный заказ)")));
        QVERIFY(pages.FindText(0, QStringLiteral("Использованные листы(")));
    }

    // The hidden design commands open the template with the desktop's editor,
    // or say which report is missing.
    void aTemplateIsOpenedForEditingOrNamedWhenMissing() {
        Fixture f;
        TemplateOpener opener;
        // Routes QDesktopServices::openUrl calls for file URLs to opener.Open, so no real editor
        // starts; the handler is removed before the checks so a failure cannot leave it installed.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "Open");
        // These actions are hidden, as the final check shows, but triggering them still runs the
        // design command.
        f.form.findChild<QAction*>(QStringLiteral("designMapsLargeAction"))->trigger();
        // The detailed maps template is deleted before its design command, so only the large one
        // gets opened.
        QFile::remove(f.templates.filePath(QStringLiteral("Карты раскроя - Подробно.fr3")));
        f.form.findChild<QAction*>(QStringLiteral("designMapsDetailedAction"))->trigger();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(opener.urls, QList<QUrl>{QUrl::fromLocalFile(f.templates.filePath(
                                  QStringLiteral("Карты раскроя - Крупно.fr3")))});
        // The missing-template message names "Карты раскроя.fr3", not the file that was deleted.
        QCOMPARE(f.dialogs.Messages(),
                 QStringList{QStringLiteral("Не найден отчет \"Карты раскроя.fr3\"")});
        QVERIFY(!f.form.findChild<QAction*>(QStringLiteral("designMapsLargeAction"))->isVisible());
    }

    // The reports page and a preview page as the operator sees them. The PNGs
    // go to $KERFMATE_SCREENSHOT_DIR when that is set.
    void reportsPagePictures() {
        Fixture f;
        f.Cut();
        f.OpenReportsPage();
        const QString folder = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
        // Gives pending layout and paint events time to run before the window is grabbed.
        QTest::qWait(50);
        const QImage page = f.form.grab().toImage();
        // The grab must cover the whole window at the size set in the fixture.
        QCOMPARE(page.size(), f.form.size());
        f.dialogs.ModalNext(QStringLiteral("TReportPreviewForm"), [&](QDialog* d) {
            // The preview is shown and given time to paint inside the handler, while it is still
            // open.
            d->show();
            QTest::qWait(200);
            const QImage preview = d->grab().toImage();
            if (!folder.isEmpty()) {
                preview.save(folder + QStringLiteral("/report_preview.png"));
            }
            return int{QDialog::Rejected};
        });
        f.page()->ShowButton()->click();
        // The page image was taken before the preview opened, so saving it afterwards still shows
        // the reports page alone.
        if (!folder.isEmpty()) {
            QVERIFY(page.save(folder + QStringLiteral("/reports_page.png")));
        }
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }
};

// The .moc include is needed because Q_OBJECT classes are declared in this .cpp file.
QTEST_MAIN(ReportsFlowTest)
#include "reports_flow_test.moc"
