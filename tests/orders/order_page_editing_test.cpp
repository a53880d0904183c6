/*
 * Drives an order page through PageFixture the way a user would, then checks the widgets, the
 * totals and the rows of the test database. Each dialog the page will open is answered beforehand
 * by queuing a script (ModalNext, TextNext, AnswerNext); the action that opens it follows.
 * Afterwards AllAnswersUsed shows whether the dialogs really appeared, and an empty `unexpected`
 * list shows that no other dialog did. The data-driven cases pair a `_data` method, which builds
 * named rows, with a test method that reads the current row back through QFETCH.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "caption_button.h"
#include "order_page_fixture.h"
#include "order_save_as_form.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

// Entering an order on the page: typing into the cells and what they are
// marked and counted as, the keys, the caption bars and their menus, the
// choosers of the due date and of the material.
class OrderPageEditingTest : public QObject {
    Q_OBJECT

private slots:
    // Each input in a length or a count cell: what the cell shows, whether it
    // is marked, the good's totals, and what the order check says at saving.
    void cellInputsAreMarkedCountedAndChecked_data() {
        // Which detail column gets the typed text: GridPack::kLength or GridPack::kCount.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        // The text the cell must show afterwards. It is trimmed, so " 600 " shows as "600".
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("marked");
        // The expected piece count and area labels of the good itself, before its own count of 2
        // is applied.
        QTest::addColumn<QString>("pieces");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("advice");  // empty: the order is saved
        const int length = GridPack::kLength;
        const int count = GridPack::kCount;
        // Text or letters gives the prompt to enter a value. So does 0. Negatives, fractions with
        // a comma and out-of-range numbers instead give kLengthRefused or kCountRefused.
        const QString ask_length = QStringLiteral("Введите длину детали №1 в изделии №1");
        const QString ask_count = QStringLiteral("Введите количество деталей №1 в изделии №1");
        // The area shown when the refused cell makes the detail count for nothing.
        const QString none = QStringLiteral("0.00 кв.м.");
        // The length typed; the width is 400, the count 2.
        QTest::newRow("length abc") << length << "abc"
                                    << "abc" << true << "2 шт." << none << ask_length;
        // 46340 is the largest length these rows accept, and 46341 is refused.
        QTest::newRow("length -3") << length << "-3"
                                   << "-3" << true << "2 шт." << none << kLengthRefused;
        QTest::newRow("length 0") << length << "0"
                                  << "0" << true << "2 шт." << none << ask_length;
        QTest::newRow("length 46341") << length << "46341"
                                      << "46341" << true << "2 шт." << none << kLengthRefused;
        // Area 600 × 400 × 2 = 480000 mm², shown as 0.48 m².
        QTest::newRow("length 600") << length << "600"
                                    << "600" << false << "2 шт."
                                    << "0.48 кв.м."
                                    << "";
        QTest::newRow("length ' 600 '") << length << " 600 "
                                        << "600" << false << "2 шт."
                                        << "0.48 кв.м."
                                        << "";
        QTest::newRow("length 6,5") << length << "6,5"
                                    << "6,5" << true << "2 шт." << none << kLengthRefused;
        // A valid length larger than the chipboard's sheet: marked, yet counted
        // and saved (the order check does not know the sheets).
        QTest::newRow("length 46340") << length << "46340"
                                      << "46340" << true << "2 шт."
                                      << "37.07 кв.м."
                                      << "";
        // The count typed; the detail is 600 x 400.
        QTest::newRow("count abc") << count << "abc"
                                   << "abc" << true << "0 шт." << none << ask_count;
        // A refused count also drops the pieces to 0, while a refused length keeps the 2 pieces
        // but adds no area.
        QTest::newRow("count -3") << count << "-3"
                                  << "-3" << true << "0 шт." << none << kCountRefused;
        QTest::newRow("count 0") << count << "0"
                                 << "0" << true << "0 шт." << none << ask_count;
        // 46341 is accepted as a count but refused as a length. Area 46341 × 0.24 m² = 11121.84.
        QTest::newRow("count 46341") << count << "46341"
                                     << "46341" << false << "46341 шт."
                                     << "11121.84 кв.м."
                                     << "";
        // 100001 is refused, so the count limit lies between 46341 and 100001.
        QTest::newRow("count 100001") << count << "100001"
                                      << "100001" << true << "0 шт." << none << kCountRefused;
        // 600 × 0.24 m² = 144.00.
        QTest::newRow("count 600") << count << "600"
                                   << "600" << false << "600 шт."
                                   << "144.00 кв.м."
                                   << "";
        QTest::newRow("count ' 600 '") << count << " 600 "
                                       << "600" << false << "600 шт."
                                       << "144.00 кв.м."
                                       << "";
        QTest::newRow("count 6,5") << count << "6,5"
                                   << "6,5" << true << "0 шт." << none << kCountRefused;
    }
    // Every row starts from a fresh page and a new database, so the rows do not affect each other.
    void cellInputsAreMarkedCountedAndChecked() {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, marked);
        QFETCH(QString, pieces);
        QFETCH(QString, area);
        QFETCH(QString, advice);
        PageFixture f;
        f.TypeHeader(TOrderPage::kHeaderName, QStringLiteral("Кухня"));
        GridPack* pack = f.AddGood(QStringLiteral("Шкаф"), 2, kChipboard);
        // Only the tested column gets the typed text. The other one gets a fixed valid value:
        // length 600, or count 2.
        const bool length = column == GridPack::kLength;
        f.EnterDetail(pack, QStringLiteral("Полка"), length ? typed : QStringLiteral("600"),
                      QStringLiteral("400"), length ? QStringLiteral("2") : typed);

        QCOMPARE(pack->Cell(column, 1), shown);
        const QString problem = pack->CellProblem(column, 1);
        // A cell counts as marked exactly when it has a problem text. The background role and the
        // tooltip must agree with that text.
        QCOMPARE(!problem.isEmpty(), marked);
        const QModelIndex cell = pack->Details()->index(0, column);
        QCOMPARE(cell.data(Qt::BackgroundRole).isValid(), marked);
        // With no problem, the tooltip is empty as well.
        QCOMPARE(cell.data(Qt::ToolTipRole).toString(), problem);
        QCOMPARE(pack->CountLabel()->text(), pieces);
        QCOMPARE(pack->AreaLabel()->text(), area);
        // The good is made twice.
        QCOMPARE(f.page.OrderPieceTotal(), 2 * int64_t{pack->Totals().pieces});

        // The messages from adding the good are cleared, so only the message from saving is
        // compared below.
        f.dialogs.Clear();
        const bool saved = f.page.SaveOrder();
        // The save succeeds exactly when the row expects no advice.
        QCOMPARE(saved, advice.isEmpty());
        if (!saved) {
            QCOMPARE(f.page.LastAdvice(), advice);
            // A refusal shows a single message, built by SaveRefused around the advice. Nothing is
            // written under the order's name.
            QCOMPARE(f.dialogs.Messages(), QStringList{SaveRefused(advice)});
            QCOMPARE(f.base.Count(QStringLiteral("orders WHERE name = 'Кухня'")), 0);
            return;
        }
        // The stored value is read back from the details column named width for a length and from
        // cnt for a count. Either way it must equal the shown number, so " 600 " is stored as 600.
        const QString stored_column = length ? QStringLiteral("width") : QStringLiteral("cnt");
        // The query joins the details to their goods and keeps those whose order is the page's
        // current id.
        QCOMPARE(f.base
                     .Value(QStringLiteral("SELECT details.%1 FROM details, goods WHERE "
                                           "details.good_id = goods.good_key AND "
                                           "goods.order_id = ?")
                                .arg(stored_column),
                            {f.page.CurrentId()})
                     .toInt(),
                 shown.toInt());
    }

    // Worked figures for the cabinet: 720×300×2 + 564×280×1 = 589920 mm² and 3 pieces per cabinet.
    // For the shelf: 600×400×3 = 720000 mm² and 3 pieces.
    void orderTotalsCountEachGoodByItsCount() {
        PageFixture f;
        QCOMPARE(f.page.OrderTotalsLabel()->text(),
                 QStringLiteral("Итого по заказу: 0 шт., 0.00 кв.м."));
        GridPack* cabinet = f.AddGood(QStringLiteral("Шкаф"), 2, kChipboard);
        f.EnterDetail(cabinet, QStringLiteral("Боковина"), QStringLiteral("720"),
                      QStringLiteral("300"), QStringLiteral("2"));
        f.EnterDetail(cabinet, QStringLiteral("Полка"), QStringLiteral("564"),
                      QStringLiteral("280"), QStringLiteral("1"));
        GridPack* shelf = f.AddGood(QStringLiteral("Полка"), 1, kOak);
        f.EnterDetail(shelf, QStringLiteral("Полка"), QStringLiteral("600"), QStringLiteral("400"),
                      QStringLiteral("3"));
        // Each good shows one piece of itself; the order counts the cabinet twice.
        QCOMPARE(cabinet->CountLabel()->text(), QStringLiteral("3 шт."));
        // With the cabinet count at 2: pieces 3×2 + 3 = 9, area 0.58992×2 + 0.72 = 1.89984, shown
        // as 1.90.
        QCOMPARE(f.page.OrderTotalsLabel()->text(),
                 QStringLiteral("Итого по заказу: 9 шт., 1.90 кв.м."));

        // Types into the good's own count cell, not into a detail.
        const auto type_count = [](GridPack* pack, const QString& text) {
            TypeGoodsCell(pack, GridPack::kGoodCount, text);
        };
        type_count(cabinet, QStringLiteral("3"));
        // With the count at 3: pieces 3×3 + 3 = 12, area 1.76976 + 0.72 = 2.48976, shown as 2.49.
        QCOMPARE(f.page.OrderTotalsLabel()->text(),
                 QStringLiteral("Итого по заказу: 12 шт., 2.49 кв.м."));
        // A count that cannot be taken is marked and counts as nothing.
        type_count(cabinet, QStringLiteral("0"));
        QVERIFY(!cabinet->CountProblem().isEmpty());
        // Only the shelf is left: 3 pieces and 0.72 m².
        QCOMPARE(f.page.OrderTotalsLabel()->text(),
                 QStringLiteral("Итого по заказу: 3 шт., 0.72 кв.м."));
        type_count(cabinet, QStringLiteral("1"));
        QVERIFY(cabinet->CountProblem().isEmpty());
        // With one cabinet and no shelf, the totals are the cabinet's own 3 pieces and 0.58992 m²,
        // shown as 0.59.
        f.page.DeleteGood(shelf);
        QCOMPARE(f.page.OrderTotalsLabel()->text(),
                 QStringLiteral("Итого по заказу: 3 шт., 0.59 кв.м."));
    }

    // Hover is checked through the Window colour of the palette. It must change on enter and come
    // back to the same colour on leave.
    void captionBarsLookLikeMenuButtons() {
        PageFixture f;
        for (CaptionButton* panel : {f.page.OrderCaption(), f.page.GoodsCaption()}) {
            QVERIFY(panel->OpensMenu());
            QVERIFY(!panel->toolTip().isEmpty());
            const QColor normal = panel->palette().color(QPalette::Window);
            const QPointF inside(5, 5);
            // A synthetic enter event at (5, 5), inside the bar, is delivered directly, so the
            // real mouse position does not matter.
            QEnterEvent enter(inside, inside, panel->mapToGlobal(inside));
            QApplication::sendEvent(panel, &enter);
            QVERIFY(panel->IsHovered());
            QVERIFY(panel->palette().color(QPalette::Window) != normal);
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(panel, &leave);
            QCOMPARE(panel->palette().color(QPalette::Window), normal);
        }
        // PressCaption hands the menu that popped up to the callback. The callback closes the menu
        // so the test can go on.
        PressCaption(f.page.OrderCaption(), [&](QMenu* menu) {
            QCOMPARE(menu, f.page.OrderMenu());
            QVERIFY(f.page.OrderMenu()->isVisible());
            f.page.OrderMenu()->close();
        });
        // From its caption the goods menu has no good to delete or export.
        PressCaption(f.page.GoodsCaption(), [&](QMenu* menu) {
            // The add action stays visible, while delete is hidden because a press on the caption
            // selects no good.
            QCOMPARE(menu, f.page.GoodsMenu());
            QVERIFY(f.page.Action(QStringLiteral("addGoodAction"))->isVisible());
            QVERIFY(!f.page.Action(QStringLiteral("deleteGoodAction"))->isVisible());
            menu->close();
        });
        // The menu shows the keys of its commands.
        QCOMPARE(f.page.Action(QStringLiteral("saveAsAction"))->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+Shift+S")));
        QCOMPARE(f.page.Action(QStringLiteral("deleteDetailAction"))->shortcut(),
                 QKeySequence(Qt::Key_Delete));
    }

    // Ctrl+S, Ctrl+Shift+S, Ctrl+O and Ctrl+N run the order commands; Ctrl+S
    // in the middle of typing saves what was typed.
    void orderKeysRunTheirCommands() {
        // The keys below are meant to reach the page's shortcuts. Qt dispatches shortcuts only to
        // the active window, so the page is activated first.
        PageFixture f;
        QApplication::setActiveWindow(&f.page);
        QVERIFY(QTest::qWaitForWindowActive(&f.page));
        EntryTable* header = f.page.HeaderGrid();
        header->setFocus();
        // The current cell is set to the order name in the header's first row.
        header->SetCurrentQuietly(0, TOrderPage::kHeaderName);
        // F2 opens the cell's editor, which is then found as the index widget of the current cell.
        QTest::keyClick(header, Qt::Key_F2);
        QWidget* editor = header->indexWidget(header->currentIndex());
        QVERIFY(editor != nullptr);
        QTest::keyClicks(editor, QStringLiteral("Kitchen 7"));
        // Ctrl+S arrives while the editor still holds the text. The save must still commit it, as
        // the stored name shows.
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(f.page.IsSaved(), qPrintable(f.page.LastAdvice()));
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderName), QStringLiteral("Kitchen 7"));
        QCOMPARE(f.base.Count(QStringLiteral("orders WHERE name = 'Kitchen 7'")), 1);

        // Rejecting leaves QDialog::Rejected as the result, so the command is dropped.
        const auto reject = [](QDialog* d) {
            d->reject();
            return d->result();
        };
        // Each queued answer is consumed only if its dialog opens. That is how AllAnswersUsed
        // proves that Ctrl+Shift+S opened the save-as form and Ctrl+O the orders list.
        f.dialogs.ModalNext(QStringLiteral("TOrderSaveAsForm"), reject);
        QTest::keyClick(header, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        f.dialogs.ModalNext(QStringLiteral("TOrderMgmntForm"), reject);
        QTest::keyClick(header, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(f.dialogs.AllAnswersUsed());
        // Both dialogs were rejected, so the page still holds the order saved above.
        QCOMPARE(f.page.CurrentId(), f.base
                                         .Value(QStringLiteral("SELECT order_id FROM orders "
                                                               "WHERE name = 'Kitchen 7'"))
                                         .toInt());
        // Ctrl+N starts a new order: id -1 and an empty name.
        QTest::keyClick(header, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(f.page.CurrentId(), -1);
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderName), QString());
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // Delete removes the selected detail row; while a cell is being edited it
    // deletes a character, as in any text field.
    void deleteKeyRemovesTheSelectedDetailRow() {
        PageFixture f;
        QApplication::setActiveWindow(&f.page);
        QVERIFY(QTest::qWaitForWindowActive(&f.page));
        f.TypeHeader(TOrderPage::kHeaderName, QStringLiteral("Кухня"));
        GridPack* pack = f.AddGood(QStringLiteral("Шкаф"), 1, kChipboard);
        f.EnterDetail(pack, QStringLiteral("Боковина"), QStringLiteral("720"),
                      QStringLiteral("300"), QStringLiteral("2"));
        f.EnterDetail(pack, QStringLiteral("Полка"), QStringLiteral("564"), QStringLiteral("280"),
                      QStringLiteral("1"));
        // Saving first leaves the page unmodified, so the check at the end sees only the effect of
        // the deletion.
        QVERIFY(f.page.SaveOrder());
        const int rows = TableRows(pack);
        EntryTable* grid = pack->DetailsTable();
        grid->setFocus();
        // Row 0 is the first detail. Its length is "720".
        grid->SetCurrentQuietly(0, GridPack::kLength);
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget* editor = grid->indexWidget(grid->currentIndex());
        QVERIFY(editor != nullptr);
        // Inside the editor, Home then Delete removes the leading '7', giving "20". Return commits
        // it, and the row count must not change.
        QTest::keyClick(editor, Qt::Key_Home);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(TableRows(pack), rows);
        QCOMPARE(pack->Cell(GridPack::kLength, 1), QStringLiteral("20"));

        // Saving again clears the modified flag before the deletion is tried.
        QVERIFY(f.page.SaveOrder());
        grid->SetCurrentQuietly(0, GridPack::kName);
        // Outside an editor, Delete removes the whole row. The second detail, "Полка", moves up to
        // number 1.
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(TableRows(pack), rows - 1);
        QCOMPARE(pack->Cell(GridPack::kName, 1), QStringLiteral("Полка"));
        QVERIFY(f.page.IsModified());
    }

    void exportedGoodReplacesACatalogGoodOfTheSameName() {
        PageFixture f;
        SaveKitchen(f);
        GridPack* cabinet = f.page.Pack(0);
        f.page.ExportGood(cabinet);
        QCOMPARE(f.base.Count(QStringLiteral("goods_base")), 1);
        // The first export creates the first catalog good, with id 1, carrying both details of the
        // cabinet.
        QCOMPARE(f.base.Count(QStringLiteral("details_base WHERE good_id = 1")), 2);

        // The same name again: Enter keeps the name, OK overwrites it.
        PageFixture::Type(cabinet, GridPack::kCount, 1, QStringLiteral("4"));
        // The name asked for is the same as before, so the next dialog asks whether to overwrite.
        // Ok accepts.
        f.dialogs.TextNext(QStringLiteral("Шкаф"));
        f.dialogs.AnswerNext(DialogAnswer::Ok);
        f.page.ExportGood(cabinet);
        // Still one catalog good, but its id is now 2: the good is written as a new row in place
        // of the old one. Its first detail carries the count 4 typed just before.
        QCOMPARE(f.base.Count(QStringLiteral("goods_base")), 1);
        QCOMPARE(f.base.Value(QStringLiteral("SELECT good_id FROM goods_base")).toInt(), 2);
        QCOMPARE(f.base.Value(QStringLiteral("SELECT cnt FROM details_base WHERE detail_id = 1"))
                     .toInt(),
                 4);

        // Another name makes a second catalog good.
        f.dialogs.TextNext(QStringLiteral("Шкаф высокий"));
        f.page.ExportGood(cabinet);
        QCOMPARE(f.base.Count(QStringLiteral("goods_base")), 2);
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // The due date's calendar and a detail's material picker open when they
    // are asked for: a click on the cell, F4 or Alt+Down, Enter, and for the
    // material a letter typed on it (the picker then starts on the first
    // material of that letter); moving along the row passes them, and what
    // was typed just before is kept.
    void choosersOpenOnlyWhenAskedFor_data() {
        // Each of the two choosers gets the seven cases, so there are 14 rows in all.
        QTest::addColumn<bool>("material");  // false: the due date
        // Typing opens only the material picker; a letter on the due date opens nothing.
        QTest::addColumn<int>("key");        // 0: a click; -1: a letter typed
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        for (const bool material : {false, true}) {
            const char* cell = material ? "material" : "due date";
            QTest::addRow("%s: Tab", cell)
                << material << int{Qt::Key_Tab} << int{Qt::NoModifier} << false;
            QTest::addRow("%s: Right", cell)
                << material << int{Qt::Key_Right} << int{Qt::NoModifier} << false;
            QTest::addRow("%s: Enter", cell)
                << material << int{Qt::Key_Return} << int{Qt::NoModifier} << true;
            QTest::addRow("%s: F4", cell)
                << material << int{Qt::Key_F4} << int{Qt::NoModifier} << true;
            QTest::addRow("%s: Alt+Down", cell)
                << material << int{Qt::Key_Down} << int{Qt::AltModifier} << true;
            QTest::addRow("%s: click", cell) << material << 0 << int{Qt::NoModifier} << true;
            QTest::addRow("%s: typing", cell) << material << -1 << int{Qt::NoModifier} << material;
        }
    }
    void choosersOpenOnlyWhenAskedFor() {
        QFETCH(bool, material);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        PageFixture f;
        QApplication::setActiveWindow(&f.page);
        QVERIFY(QTest::qWaitForWindowActive(&f.page));
        // The chooser's cell and the cell typed into just before it: the
        // customer right of the due date, the count left of the material.
        EntryTable* table = f.page.HeaderGrid();
        int column = TOrderPage::kHeaderCompletion;
        int typed_column = TOrderPage::kHeaderCustomer;
        GridPack* pack = nullptr;
        // For the material, a good with one detail is added first. Its dialogs are cleared, so the
        // `shown` check below sees only what the navigation opens.
        if (material) {
            pack = f.AddGood(QStringLiteral("Шкаф"), 1, kChipboard);
            f.EnterDetail(pack, QStringLiteral("Боковина"), QStringLiteral("720"),
                          QStringLiteral("300"), QStringLiteral("2"));
            table = pack->DetailsTable();
            column = GridPack::kMaterial;
            typed_column = GridPack::kCount;
            f.dialogs.Clear();
        }
        // The due date compares the customer's text and the material compares the count's, that
        // is, whatever was typed next to the chooser.
        const auto typed_is_kept = [&] {
            return material
                       ? pack->Cell(GridPack::kCount, 1) == QLatin1String("3")
                       : f.page.HeaderText(TOrderPage::kHeaderCustomer) == QLatin1String("Petrov");
        };
        table->setFocus();
        // The editor is opened in the neighbouring cell and the text is typed, but it is not
        // committed.
        table->SetCurrentQuietly(0, typed_column);
        QTest::keyClick(table, Qt::Key_F2);
        QTest::keyClicks(QApplication::focusWidget(),
                         material ? QStringLiteral("3") : QStringLiteral("Petrov"));
        // Onto the chooser's cell: what was typed is kept, nothing opens.
        QTest::keyClick(QApplication::focusWidget(), material ? Qt::Key_Tab : Qt::Key_Backtab);
        QCoreApplication::processEvents();
        QCOMPARE(table->currentIndex().column(), column);
        QVERIFY(typed_is_kept());
        QVERIFY(f.dialogs.shown.isEmpty());

        // The answer is queued before the trigger. If the chooser never opens, the answer stays
        // unused and AllAnswersUsed returns false, which is what `opens` is compared with.
        if (material) {
            // The picker takes the material it starts on.
            f.dialogs.ModalNext(QStringLiteral("TPopMaterialForm"), [](QDialog* d) {
                // The picker is closed with OK on the material it started on, so the resulting
                // cell shows where it started.
                d->done(TPopMaterialForm::kResultOk);
                return d->result();
            });
        } else {
            // The calendar answers 20 May 2031 and is accepted.
            f.dialogs.ModalNext(QStringLiteral("TCalendarForm"), [](QDialog* d) {
                qobject_cast<TCalendarForm*>(d)->SetSelectedDate(QDate(2031, 5, 20));
                d->accept();
                return d->result();
            });
        }
        if (key == 0) {
            // The click lands in the centre of the chooser's cell, in viewport coordinates.
            const QRect cell = table->visualRect(table->model()->index(0, column));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        } else if (key < 0) {
            // The letter is sent as text only, with Key_unknown, the way typed characters reach
            // the table.
            QTest::sendKeyEvent(QTest::Press, table, Qt::Key_unknown, QStringLiteral("л"),
                                Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, table, Qt::Key_unknown, QStringLiteral("л"),
                                Qt::NoModifier);
        } else {
            // Tab and Right are pressed from one column to the left, so they test passing onto the
            // chooser, not a key pressed on it.
            if (key == Qt::Key_Tab || key == Qt::Key_Right) {
                table->SetCurrentQuietly(0, column - 1);
            }
            QTest::keyClick(table, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }
        // Whatever happened, the current cell ends on the chooser's column.
        QCOMPARE(table->currentIndex().column(), column);
        QCOMPARE(f.dialogs.AllAnswersUsed(), opens);
        if (material) {
            // A typed letter starts the picker on the first material of that letter, which here
            // must be kOak. Every other way keeps kChipboard, the material the good was added
            // with.
            QCOMPARE(pack->Cell(GridPack::kMaterial, 1), key < 0 ? kOak : kChipboard);
        } else {
            // The picked date is shown as dd.MM.yyyy. A chooser that did not open leaves the cell
            // empty.
            QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderCompletion),
                     opens ? QStringLiteral("20.05.2031") : QString());
        }
        // The page is modified in every case, at least by the text typed before the move.
        QCOMPARE(f.page.IsModified(), true);
        QVERIFY(typed_is_kept());
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // The material picker sets one detail's material, or with "Для всех"
    // every detail's and the good's; "Отмена" changes nothing.
    void thePickerSetsOneMaterialOrAll() {
        PageFixture f;
        GridPack* pack = f.AddGood(QStringLiteral("Шкаф"), 1, kChipboard);
        f.EnterDetail(pack, QStringLiteral("Боковина"), QStringLiteral("720"),
                      QStringLiteral("300"), QStringLiteral("2"));
        f.EnterDetail(pack, QStringLiteral("Полка"), QStringLiteral("560"), QStringLiteral("280"),
                      QStringLiteral("1"));
        // The flag is cleared, so it reflects only what the picker does.
        f.page.SetModified(false);
        f.dialogs.ModalNext(QStringLiteral("TPopMaterialForm"),
                            PickMaterial(kOak, TPopMaterialForm::kResultCancel));
        // PickDetailMaterial takes a zero-based row, while Cell takes a one-based number. Row 0 is
        // therefore cell number 1.
        f.page.PickDetailMaterial(pack, 0);
        // Cancel keeps the old material and the flag, even though oak was chosen in the picker.
        QCOMPARE(pack->Cell(GridPack::kMaterial, 1), kChipboard);
        QVERIFY(!f.page.IsModified());
        f.dialogs.ModalNext(QStringLiteral("TPopMaterialForm"), PickMaterial(kFibreboard));
        f.page.PickDetailMaterial(pack, 0);
        QCOMPARE(pack->Cell(GridPack::kMaterial, 1), kFibreboard);
        // A plain pick changes only the detail it was opened on.
        QCOMPARE(pack->Cell(GridPack::kMaterial, 2), kChipboard);
        QVERIFY(f.page.IsModified());
        f.dialogs.ModalNext(QStringLiteral("TPopMaterialForm"),
                            PickMaterial(kOak, TPopMaterialForm::kResultForAll));
        // "Для всех" from the second row sets both rows.
        f.page.PickDetailMaterial(pack, 1);
        QCOMPARE(pack->Cell(GridPack::kMaterial, 1), kOak);
        QCOMPARE(pack->Cell(GridPack::kMaterial, 2), kOak);
        // A detail entered after "Для всех" with no material of its own still gets oak, because
        // the good's material was set as well.
        f.EnterDetail(pack, QStringLiteral("Дно"), QStringLiteral("560"), QStringLiteral("300"),
                      QStringLiteral("1"));
        QCOMPARE(pack->Cell(GridPack::kMaterial, 3), kOak);
    }
};

// QTEST_MAIN supplies main: it creates the QApplication and runs every private slot of the test
// object. The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(OrderPageEditingTest)
#include "order_page_editing_test.moc"
