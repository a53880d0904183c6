/*
 * GUI tests of the main window and its order page. Most tests build a Fixture: a main window on an
 * empty temporary folder, with the Russian locale and scripted dialogs. FirstShow creates the
 * databases there. A test queues dialog answers with AnswerNext, or dialog scripts with ModalNext,
 * before the action that opens those dialogs; they are used in the order queued. EnterTwoGoods
 * types a whole order through the page, and SavePicture grabs the window with any tooltip painted
 * in. The picture tests save PNGs only when their environment variable is set, so without it they
 * just check the page.
 */
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <QUrl>

#include "adv_hint_form.h"
#include "caption_panel.h"
#include "entry_table.h"
#include "grid_pack.h"
#include "import_good_form.h"
#include "main_form.h"
#include "order_entry.h"
#include "order_mgmnt_form.h"
#include "order_page.h"
#include "orders_table_model.h"
#include "select_grid.h"
#include "splash_form.h"
#include "window_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

// A main window on a new, empty folder: the first showing creates the
// databases there.
struct Fixture {
    // Declared first so it is destroyed last: members go in reverse order, so the form and the
    // data module are gone before the folder holding their databases is removed.
    QTemporaryDir dir;
    TMainDM dm;
    ScriptedDialogs dialogs;
    // The form takes the dialogs at construction, so dialogs must be declared above it; members
    // are initialised in declaration order.
    TMainForm form{dialogs};

    Fixture() {
        // Set before SetDataModule and FirstShow, so everything the window does from the start
        // sees the Russian default locale.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        form.SetDataModule(&dm, dir.path());
        form.resize(1180, 760);
        // Creates KerfbaseDB.db and Reporting.db in the empty folder without showing the window;
        // tests that need painting, focus or keys call show themselves.
        form.FirstShow();
    }

    TOrderPage* page() const { return form.OrderPage(); }
};

// Fills the page with an order of two goods, typed as a person would.
void EnterTwoGoods(Fixture& f) {
    // Header cells are typed before any good, so the order has its name and customer before the
    // first dialog opens.
    TypeHeaderCell(*f.page(), TOrderPage::kHeaderName, QStringLiteral("Кухня Ивановых"));
    TypeHeaderCell(*f.page(), TOrderPage::kHeaderCustomer, QStringLiteral("Иванов И. И."));
    // Two scripts are queued before AddGood: one for the good dialog and one for the picker that
    // its PickMaterial call opens from inside it. The new good is the last pack, since the lambda
    // returns the pack at PackCount() - 1.
    const auto add_good = [&](const QString& name, int count, const QString& material) {
        f.dialogs.ModalNext(QStringLiteral("TImportGoodForm"), [name, count](QDialog* d) {
            auto* form = qobject_cast<TImportGoodForm*>(d);
            form->NameEdit()->setText(name);
            form->CountSpinBox()->setValue(count);
            form->PickMaterial();
            form->OkButton()->click();
            return form->result();
        });
        f.dialogs.ModalNext(QStringLiteral("TPopMaterialForm"), PickMaterial(material));
        f.page()->AddGood();
        return f.page()->Pack(f.page()->PackCount() - 1);
    };
    // The row number is taken once before typing, so all cells of one detail go to the same new
    // row; cells fill columns 1 upward, leaving column 0 alone.
    const auto detail = [](GridPack* pack, const QStringList& cells) {
        const int number = TableRows(pack);
        for (int c = 0; c < cells.size(); ++c) {
            TypeDetail(pack, c + 1, number, cells[c]);
        }
    };
    // The count 2 doubles this good's details in the order totals. Pieces: (2+2+1)×2+1+2 = 13.
    // Area: (720×300×2+568×300×2+564×280)×2 + 716×596 + 820×560×2 = 3,206,576 mm², which
    // orderPagePicture expects as 3.21 sq. m.
    GridPack* cabinet = add_good(QStringLiteral("Шкаф навесной"), 2, kChipboard);
    detail(cabinet, {"Боковина", "720", "300", "2"});
    detail(cabinet, {"Дно и крыша", "568", "300", "2"});
    detail(cabinet, {"Полка", "564", "280", "1"});
    GridPack* table = add_good(QStringLiteral("Тумба"), 1, kOak);
    detail(table, {"Фасад", "716", "596", "1"});
    detail(table, {"Боковина", "820", "560", "2"});
    // Ticks the texture box of the table's first detail, so the order also carries a checked cell.
    CheckDetail(table, GridPack::kTexture, 1, true);
}

// Takes the window's picture with a tooltip shown over a point of a widget (a
// tooltip is a window of its own) and saves it where KERFMATE_SCREENSHOT says.
void SavePicture(QWidget& window, QWidget* tip_owner = nullptr, const QPoint& tip_at = {},
                 const QString& tip = {}) {
    // grab takes only this window's widgets; a tooltip is a separate top-level window, so it is
    // painted into the image afterwards.
    QImage image = window.grab().toImage();
    if (tip_owner != nullptr) {
        // An empty tip falls back to the owner's own tooltip text.
        QToolTip::showText(tip_owner->mapToGlobal(tip_at),
                           tip.isEmpty() ? tip_owner->toolTip() : tip, tip_owner);
        // The wait lets the tooltip window appear before the top-level windows are searched for
        // it.
        QTest::qWait(50);
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->inherits("QTipLabel") && top->isVisible()) {
                QPainter painter(&image);
                // The tooltip's global position minus the window's global origin gives its place
                // inside the image.
                painter.drawPixmap(top->pos() - window.mapToGlobal(QPoint(0, 0)), top->grab());
            }
        }
    }
    // Without the variable the image is dropped, but the grab and tooltip steps above still run.
    const QString target = qEnvironmentVariable("KERFMATE_SCREENSHOT");
    if (!target.isEmpty()) {
        QVERIFY(image.save(target));
    }
}

}  // namespace

// Notes the addresses the program asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every URL handed to Open, in arrival order.
    QList<QUrl> urls;
public slots:
    // Must stay a slot taking a QUrl: setUrlHandler finds it by the name "Open".
    void Open(const QUrl& url) { urls << url; }
};

class MainFormTest : public QObject {
    Q_OBJECT

private slots:
    // After FirstShow no dialog has been shown, the tab bar is hidden, and the order page shows
    // order number 1, status "В разработке", the name cell current and CurrentId -1.
    void startsOnTheOrderPageWithANewOrder() {
        Fixture f;
        QCOMPARE(f.form.windowTitle(), QStringLiteral("Brivex Раскрой 2.0"));
        QVERIFY(QFile::exists(f.dir.filePath(QStringLiteral("KerfbaseDB.db"))));
        QVERIFY(QFile::exists(f.dir.filePath(QStringLiteral("Reporting.db"))));
        QVERIFY(f.dialogs.shown.isEmpty());
        QCOMPARE(f.form.Pages()->currentIndex(), int{TMainForm::kOrderPage});
        QVERIFY(f.form.Pages()->tabBar()->isHidden());
        QCOMPARE(f.page()->HeaderText(TOrderPage::kHeaderNo), QStringLiteral("1"));
        QCOMPARE(f.page()->HeaderText(TOrderPage::kHeaderStatus), QStringLiteral("В разработке"));
        QCOMPARE(f.page()->HeaderGrid()->currentIndex().column(), int{TOrderPage::kHeaderName});
        QVERIFY(!f.page()->IsEditingEntry());
        QCOMPARE(f.page()->CurrentId(), -1);
    }

    // Also checks that a click on the orders panel changes its look but leaves the order page
    // current.
    void toolPanelHasFivePanelsAndOneHighlighted() {
        Fixture f;
        const QStringList captions{"Заказы", "Банк материалов", "Банк изделий", "Раскрой",
                                   "Отчеты"};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(f.form.ToolPanel(i)->text(), captions[i]);
            QVERIFY(f.form.ToolPanel(i)->isEnabled());
        }
        QCOMPARE(f.form.HighlightedPanel(), int{TMainForm::kOrdersPanel});
        CaptionPanel* orders = f.form.ToolPanel(TMainForm::kOrdersPanel);
        f.form.show();
        // While the button is held the panel looks Pressed; after release it is Highlighted, and
        // the other panels stay Normal.
        QTest::mousePress(orders, Qt::LeftButton);
        QCOMPARE(orders->look(), CaptionPanel::Look::Pressed);
        QTest::mouseRelease(orders, Qt::LeftButton);
        QCOMPARE(orders->look(), CaptionPanel::Look::Highlighted);
        QCOMPARE(f.form.ToolPanel(TMainForm::kCuttingPanel)->look(), CaptionPanel::Look::Normal);
        QCOMPARE(f.form.Pages()->currentIndex(), int{TMainForm::kOrderPage});
    }

    void fileCommandsAndCatalogsAreEnabled() {
        Fixture f;
        for (const char* name : {"saveToFileAction", "loadFromFileAction", "importGoodAction",
                                 "importCsvAction", "importFromCatalogAction"}) {
            QVERIFY2(f.page()->Action(QString::fromLatin1(name))->isEnabled(), name);
        }
        for (const char* name : {"goodsBaseAction", "materialsBaseAction"}) {
            QVERIFY2(f.form.findChild<QAction*>(QString::fromLatin1(name))->isEnabled(), name);
        }
        QVERIFY(f.form.findChild<QAction*>(QStringLiteral("exitAction"))->isEnabled());
    }

    // Three ticks leave the splash up; the fourth hides it.
    void splashIs600By299AndClosesAfterFourTicks() {
        Fixture f;
        TSplashForm* splash = f.form.Splash();
        QCOMPARE(splash->size(), QSize(600, 299));
        QVERIFY(splash->isVisible());
        for (int tick = 0; tick < 3; ++tick) {
            splash->Tick();
        }
        QVERIFY(splash->isVisible());
        splash->Tick();
        QVERIFY(!splash->isVisible());
    }

    void hintWindowsHaveTheirColours() {
        Fixture f;
        QCOMPARE(f.form.AdviceHint()->background(), QColor(0xFF, 0x95, 0x95));
        QCOMPARE(f.form.AdviceHint()->frame(), QColor(0x00, 0x00, 0x00));
        QCOMPARE(f.form.PointHint()->background(), QColor(0xC0, 0xDC, 0xC0));
        QCOMPARE(f.form.PointHint()->frame(), QColor(0xFF, 0x00, 0x00));
        // The hint rectangle is 1.3 times the text size in each direction, truncated by int(): a
        // text 60×15 gives 78×19.
        const QRect measure = f.form.AdviceHint()->CalcHintRect(QStringLiteral("Подсказка"));
        const QSize text = f.form.AdviceHint()->fontMetrics().size(0, QStringLiteral("Подсказка"));
        QCOMPARE(measure, QRect(0, 0, int(1.3 * text.width()), int(1.3 * text.height())));
        f.page()->ShowAdvice(QStringLiteral("Подсказка"));
        QCOMPARE(f.form.AdviceHint()->text(), QStringLiteral("Подсказка"));
        QVERIFY(f.form.AdviceHint()->isVisible());
    }

    void closingAsksTwoQuestions() {
        Fixture f;
        // Cancel to the exit question refuses closing; the log then holds exactly that one
        // question.
        f.dialogs.AnswerNext(DialogAnswer::Cancel);
        QVERIFY(!f.form.CanClose());
        QCOMPARE(f.dialogs.Questions(),
                 QStringList{"Действительно ли вы хотите завершить работу и выйти?"});
        // Unchanged order: one question only.
        f.dialogs.AnswerNext(DialogAnswer::Ok);
        // With the order unchanged, Ok closes without a save question, so two questions in all.
        QVERIFY(f.form.CanClose());
        QCOMPARE(f.dialogs.Questions().size(), 2);
    }

    void closingWithAModifiedOrderAsksToSaveIt() {
        Fixture f;
        EnterTwoGoods(f);
        QVERIFY(f.page()->IsModified());
        const QString save_question = QStringLiteral("Текущий заказ был изменен. Сохранить?");

        // Ok answers the exit question and Cancel the save question, so the window stays open.
        f.dialogs.AnswerNext(DialogAnswer::Ok);
        f.dialogs.AnswerNext(DialogAnswer::Cancel);
        QVERIFY(!f.form.CanClose());
        QCOMPARE(f.dialogs.Questions().last(), save_question);

        // "Да" with an order that fails its check keeps the program running.
        TypeHeaderCell(*f.page(), TOrderPage::kHeaderName, QString());
        // The empty name fails the order check, so Yes saves nothing, closing is refused and the
        // check's advice is shown.
        f.dialogs.AnswerNext(DialogAnswer::Ok);
        f.dialogs.AnswerNext(DialogAnswer::Yes);
        QVERIFY(!f.form.CanClose());
        QCOMPARE(f.page()->LastAdvice(), QStringLiteral("Введите наименование заказа"));

        // "Да" with a sound order saves it and closes.
        TypeHeaderCell(*f.page(), TOrderPage::kHeaderName, QStringLiteral("Кухня"));
        f.dialogs.AnswerNext(DialogAnswer::Ok);
        f.dialogs.AnswerNext(DialogAnswer::Yes);
        // close() returns true only if the window accepted closing; the Ok and Yes queued above
        // are used up by it.
        f.form.show();
        QVERIFY(f.form.close());
        QVERIFY(f.page()->IsSaved());
        // The database stays open after the window has closed, so the saved goods can still be
        // counted.
        QCOMPARE(f.dm.Main().isOpen(), true);
        QSqlQuery q = RunSql(f.dm.Main(), QStringLiteral("SELECT COUNT(*) FROM goods, orders WHERE "
                                                         "goods.order_id = orders.order_id AND "
                                                         "orders.name = 'Кухня'"));
        QVERIFY(q.next());
        // Both goods of EnterTwoGoods are stored under the order named "Кухня".
        QCOMPARE(q.value(0).toInt(), 2);
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // F1 opens the user guide beside the program; until the guide is there
    // it says where the guide is expected.
    void f1OpensTheGuideOrSaysWhereItIsExpected() {
        Fixture f;
        QCOMPARE(QFileInfo(f.form.GuideFile()).fileName(),
                 QStringLiteral("Brivex Cutter Help.html"));
        // By default the guide is looked for in the program's own folder.
        QCOMPARE(QFileInfo(f.form.GuideFile()).absolutePath(),
                 QCoreApplication::applicationDirPath());
        f.form.show();
        QApplication::setActiveWindow(&f.form);
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        const QString guide = f.dir.filePath(QStringLiteral("Руководство.html"));
        // The file does not exist yet, so F1 gives one message naming its path with native
        // separators.
        f.form.SetGuideFile(guide);
        QTest::keyClick(&f.form, Qt::Key_F1);
        QCOMPARE(f.dialogs.Messages().size(), 1);
        QVERIFY(f.dialogs.Messages().first().contains(QDir::toNativeSeparators(guide)));

        // An empty file is enough: once it exists, F1 hands it to the desktop instead of showing a
        // message.
        QFile file(guide);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        UrlCatcher catcher;
        // File URLs go to catcher.Open instead of a real viewer; the handler is removed right
        // after so nothing else is redirected.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
        QTest::keyClick(&f.form, Qt::Key_F1);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(guide)});
        // Still one message: the second F1 added none.
        QCOMPARE(f.dialogs.Messages().size(), 1);
    }

    void aBrokenDatabaseIsReportedAndLeftAlone() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("KerfbaseDB.db"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 4096 bytes of filler where the database should be; the test later checks the file is
            // byte-for-byte unchanged.
            file.write(QByteArray(4096, 'x'));
        }
        TMainDM dm;
        ScriptedDialogs dialogs;
        TMainForm form(dialogs);
        form.SetDataModule(&dm, dir.path());
        form.FirstShow();
        QCOMPARE(dialogs.Messages().size(), 1);
        // The one message is shown with the caption "Ошибка".
        QCOMPARE(dialogs.shown.first().caption, QStringLiteral("Ошибка"));
        QVERIFY(!dm.IsConnected());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray(4096, 'x'));
        // No window runs on without its database.
        QVERIFY(form.ClosedWithoutData());
    }

    // The order page with two goods as a picture, for looking at it. The PNG
    // goes to $KERFMATE_SCREENSHOT when that is set.
    void orderPagePicture() {
        // Called before the window exists, so every widget is built with the program font.
        UseProgramFont();
        Fixture f;
        f.form.resize(1280, 800);
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        EnterTwoGoods(f);
        TypeHeaderCell(*f.page(), TOrderPage::kHeaderComment, QStringLiteral("Доставка в субботу"));
        QTest::qWait(50);
        QCOMPARE(f.form.grab().size(), f.form.size());
        // The whole order's totals count the cabinet made twice.
        QCOMPARE(f.page()->OrderTotalsLabel()->text(),
                 QStringLiteral("Итого по заказу: 13 шт., 3.21 кв.м."));
        SavePicture(f.form, f.page()->OrderTotalsLabel(), QPoint(20, 0));
    }

    // Tabbing along a detail row with a picture at each cell: nothing changes
    // on the way (reaching the material offers the picker, left with
    // "Отмена"). The PNGs go to $KERFMATE_SCREENSHOT_DIR when that is set.
    void tabbingAlongARowPictures() {
        UseProgramFont();
        Fixture f;
        f.form.resize(1280, 800);
        f.form.show();
        QApplication::setActiveWindow(&f.form);
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        EnterTwoGoods(f);
        GridPack* table = f.page()->Pack(1);
        // A copy of the good and the modified flag before tabbing; both must be equal afterwards.
        const GoodEntry before = table->Good();
        const bool modified = f.page()->IsModified();
        EntryTable* details = table->DetailsTable();
        details->setFocus();
        // Starting on row 0 in the number column, each Tab moves one column right, from kName to
        // kToProcess.
        details->SetCurrentQuietly(0, GridPack::kNo);
        const QString folder = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
        for (int column = GridPack::kName; column <= GridPack::kToProcess; ++column) {
            // Queued just before the Tab that reaches the material cell, which opens the picker;
            // AllAnswersUsed later shows the picker did open and was rejected.
            if (column == GridPack::kMaterial) {
                f.dialogs.ModalNext(QStringLiteral("TPopMaterialForm"), [](QDialog* d) {
                    d->reject();
                    return d->result();
                });
            }
            QTest::keyClick(details, Qt::Key_Tab);
            // The view finishes the move on the next turn of the event loop, so that turn is taken
            // before the current cell is checked.
            QCoreApplication::processEvents();
            QCOMPARE(details->currentIndex().column(), column);
            QCOMPARE(details->currentIndex().row(), 0);
            if (!folder.isEmpty()) {
                f.form.grab().save(
                    QDir(folder).filePath(QStringLiteral("order_tab_%1.png").arg(column)));
            }
        }
        QVERIFY(table->Good() == before);
        QCOMPARE(f.page()->IsModified(), modified);
        QVERIFY(f.dialogs.AllAnswersUsed());
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // A length typed wrong and a detail larger than its sheet, with the
    // tooltip of the first.
    void markedCellPicture() {
        UseProgramFont();
        Fixture f;
        f.form.resize(1280, 800);
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        EnterTwoGoods(f);
        GridPack* cabinet = f.page()->Pack(0);
        // Detail rows here count from 1: row 2 is the second detail ("Дно и крыша"), while the
        // view index below for the same row is 1.
        TypeDetail(cabinet, GridPack::kLength, 2, QStringLiteral("46341"));
        TypeDetail(cabinet, GridPack::kWidth, 3, QStringLiteral("2790"));
        // Moves the current cell to the first row, away from the two marked cells, before the
        // picture.
        cabinet->DetailsTable()->SetCurrentQuietly(0, GridPack::kName);
        // CellProblem gives a non-empty text for each marked cell; the length's text becomes the
        // tooltip in the picture.
        QVERIFY(!cabinet->CellProblem(GridPack::kLength, 2).isEmpty());
        QVERIFY(!cabinet->CellProblem(GridPack::kWidth, 3).isEmpty());
        QTest::qWait(50);
        EntryTable* grid = cabinet->DetailsTable();
        const QRect cell = grid->visualRect(grid->model()->index(1, GridPack::kLength));
        SavePicture(f.form, grid->viewport(), cell.center(),
                    cabinet->CellProblem(GridPack::kLength, 2));
    }

    // The sample order, opened from the orders list, with the tooltip of its
    // locked details and the pointer over the goods caption.
    void sampleOrderPicture() {
        UseProgramFont();
        Fixture f;
        f.form.resize(1280, 800);
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        // OkClick with no row chosen accepts the last row, which is the sample order.
        f.dialogs.ModalNext(QStringLiteral("TOrderMgmntForm"), [](QDialog* d) {
            auto* list = qobject_cast<TOrderMgmntForm*>(d);
            list->OkClick();  // the last row: the sample
            return list->result();
        });
        QVERIFY(f.page()->OpenOrder());
        QVERIFY(f.page()->IsSample());
        // The sample opens read-only, and the order caption says so.
        QCOMPARE(f.page()->OrderCaption()->text(),
                 QStringLiteral("Заказ — Образец: только для просмотра"));
        CaptionPanel* goods = f.page()->GoodsCaption();
        // The enter event is sent straight to the caption at (5, 5), so it looks hovered without
        // moving the real pointer.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), goods->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(goods, &enter);
        QTest::qWait(50);
        // The tooltip point lies inside the first good's details table.
        SavePicture(f.form, f.page()->Pack(0)->DetailsTable(), QPoint(200, 60));
    }
};

// Runs every private slot in order under one application. Each test builds its own window and
// folder, but the default locale set by a Fixture stays set for the tests that follow.
QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
