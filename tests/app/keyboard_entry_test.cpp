#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "caption_panel.h"
#include "entry_table.h"
#include "grid_pack.h"
#include "import_good_form.h"
#include "main_form.h"
#include "order_page.h"
#include "select_grid.h"
#include "window_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

// An order entered and saved the way a person does it: only mouse clicks and
// keys reach the windows; the modal windows are shown and worked the same way.
class KeyboardEntryTest : public QObject {
    Q_OBJECT

private:
    // Types a text into the focused widget, one key per character (Cyrillic
    // letters too, which QTest::keyClicks does not take).
    static void Type(const QString& text, QWidget* target = nullptr) {
        if (target == nullptr) {
            target = QApplication::focusWidget();
        }
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        }
    }
    // A key to the focused widget; the views finish an edit on the next turn
    // of the event loop, so that turn is taken.
    static void Key(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
    }

    // Chooses the n-th enabled command of a menu that has just popped up.
    static void ChooseFromMenu(QMenu* menu, int n) {
        QVERIFY(menu->isVisible());
        for (int i = 0; i <= n; ++i) {
            QTest::keyClick(menu, Qt::Key_Down);
        }
        QTest::keyClick(menu, Qt::Key_Return);
    }

    static void ClickCell(QAbstractItemView* view, int row, int column) {
        const QRect cell = view->visualRect(view->model()->index(row, column));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

private slots:
    void orderIsEnteredAndSavedWithMouseAndKeys() {
        QTemporaryDir dir;
        TMainDM dm;
        ScriptedDialogs dialogs;
        TMainForm form(dialogs);
        form.SetDataModule(&dm, dir.path());
        form.resize(1280, 800);
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.FirstShow();
        TOrderPage* page = form.OrderPage();

        // The header's name cell is current: F2, the name, Enter.
        QCOMPARE(page->HeaderGrid()->currentIndex().column(), int{TOrderPage::kHeaderName});
        page->HeaderGrid()->setFocus();
        QTest::keyClick(page->HeaderGrid(), Qt::Key_F2);
        Type(QStringLiteral("Кухня"));
        Key(Qt::Key_Return);
        QCOMPARE(page->HeaderText(TOrderPage::kHeaderName), QStringLiteral("Кухня"));

        // "Изделия" → "Добавить": the new-good dialog, its material picked in
        // the picker with the arrow keys and Enter.
        dialogs.ModalNext(QStringLiteral("TImportGoodForm"), [](QDialog* d) {
            d->show();
            auto* form = qobject_cast<TImportGoodForm*>(d);
            form->NameEdit()->selectAll();
            Type(QStringLiteral("Шкаф"), form->NameEdit());
            QTest::mouseClick(form->findChild<QLineEdit*>(QStringLiteral("materialLineEdit")),
                              Qt::LeftButton);
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
            return d->result();
        });
        dialogs.ModalNext(QStringLiteral("TPopMaterialForm"), [](QDialog* d) {
            d->show();
            auto* list = d->findChild<QTableView*>(QStringLiteral("materialsTableView"));
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down);    // the fibreboard
            QTest::keyClick(list, Qt::Key_Up);      // back to the chipboard
            QTest::keyClick(list, Qt::Key_Return);  // to "OK"
            QWidget* ok = d->findChild<QPushButton*>(QStringLiteral("okButton"));
            if (d->focusWidget() != ok) {
                return int{QDialog::Rejected};
            }
            QTest::keyClick(ok, Qt::Key_Space);
            return d->result();
        });
        QTest::mouseClick(page->GoodsCaption(), Qt::LeftButton);
        ChooseFromMenu(page->GoodsMenu(), 0);
        QCOMPARE(page->PackCount(), 1);
        GridPack* pack = page->Pack(0);
        QCOMPARE(pack->DefaultMaterial(), kChipboard);

        // A detail: a click into the input row, then name, length, width and
        // count with Tab between them. The Tab after the count reaches the
        // material cell, which opens the picker on the good's material.
        dialogs.ModalNext(QStringLiteral("TPopMaterialForm"), [](QDialog* d) {
            d->show();
            auto* list = d->findChild<QTableView*>(QStringLiteral("materialsTableView"));
            if (list->currentIndex().row() != 0) {
                return int{QDialog::Rejected};
            }
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
            QTest::keyClick(d->focusWidget(), Qt::Key_Space);
            return d->result();
        });
        // The closed dialogs give the activation back to the main window.
        QTest::qWait(20);
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        EntryTable* details = pack->DetailsTable();
        ClickCell(details, 0, GridPack::kName);
        details->setFocus();
        for (const QString& text : {QStringLiteral("Боковина"), QStringLiteral("720"),
                                    QStringLiteral("300"), QStringLiteral("2")}) {
            QTest::keyClick(details, Qt::Key_F2);
            Type(text);
            Key(Qt::Key_Tab);
        }
        QCOMPARE(pack->Cell(GridPack::kName, 1), QStringLiteral("Боковина"));
        QCOMPARE(pack->Cell(GridPack::kCount, 1), QStringLiteral("2"));
        QCOMPARE(pack->Cell(GridPack::kMaterial, 1), kFibreboard);
        QCOMPARE(pack->CountLabel()->text(), QStringLiteral("2 шт."));

        // "Заказ" → "Сохранить".
        QTest::mouseClick(page->OrderCaption(), Qt::LeftButton);
        ChooseFromMenu(page->OrderMenu(), 2);
        QVERIFY2(page->IsSaved(), qPrintable(page->LastAdvice()));
        QCOMPARE(page->LastAdvice(), QStringLiteral("Сохранение для \"Кухня\" успешно завершено"));
        QSqlQuery q =
            RunSql(dm.Main(), QStringLiteral("SELECT details.width, details.material FROM details, "
                                             "goods, orders WHERE details.good_id = goods.good_key "
                                             "AND goods.order_id = orders.order_id AND "
                                             "orders.name = 'Кухня'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 720);
        QCOMPARE(q.value(1).toString(), kFibreboard);
        QVERIFY(!q.next());
        QVERIFY(dialogs.unexpected.isEmpty());
        QVERIFY(dialogs.AllAnswersUsed());
    }
};

QTEST_MAIN(KeyboardEntryTest)
#include "keyboard_entry_test.moc"
