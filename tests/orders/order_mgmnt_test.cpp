/*
 * Tests the orders list dialog TOrderMgmntForm on a test database. It covers the model, the
 * visible columns and date display, which row is chosen on opening and by keys, barcode lookup,
 * opening orders in production or the sample, deleting and editing in place. Each test builds a
 * Fixture, which holds the database and scripted dialogs and adds three orders to the sample a new
 * database holds. The form also takes an order id; with no orders at all, ChosenOrder still
 * reports that id. Messages and questions are read back from the scripted dialogs after each
 * action.
 */
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

#include "barcode_field.h"
#include "order_mgmnt_form.h"
#include "orders_table_model.h"
#include "window_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

// The orders list on a new database with the sample order and three orders
// of our own: one in production.
class OrderMgmntTest : public QObject {
    Q_OBJECT

private:
    // Keeps the ids of the sample and the three added orders, so tests can find their rows through
    // RowOf.
    struct Fixture {
        TestDatabase base;
        ScriptedDialogs dialogs;
        int sample = 0;
        int march = 0;
        int april = 0;
        int in_production = 0;

        Fixture() {
            // The sample order is the one with sample_flag 1, already in a new database.
            sample = base.Value(QStringLiteral("SELECT order_id FROM orders WHERE sample_flag = 1"))
                         .toInt();
            // Adds an order with a 2031 completion date, a fixed customer and a one-space comment;
            // its result is used as the new order's id.
            const auto add = [&](int no, const QString& name, const QString& date,
                                 const QString& status) {
                return base
                    .Exec(QStringLiteral("INSERT INTO orders (order_no, name, creation_date, "
                                         "completion_date, customer, status, comment) VALUES "
                                         "(?, ?, ?, '2031-01-15', 'Заказчик', ?, ' ')"),
                          {no, name, date, status})
                    .toInt();
            };
            // Creation dates 2000-03-02, 2000-03-05 and 2000-04-01 put march, in_production and
            // april on rows 0 to 2, ahead of the sample made today. Their order numbers 4, 5 and 1
            // do not follow that order.
            march = add(4, QStringLiteral("Прихожая"), QStringLiteral("2000-03-02"),
                        QStringLiteral("В разработке"));
            in_production = add(5, QStringLiteral("Спальня"), QStringLiteral("2000-03-05"),
                                QStringLiteral("В производстве"));
            april = add(1, QStringLiteral("Детская"), QStringLiteral("2000-04-01"),
                        QStringLiteral("В разработке"));
            // march gets one good whose id is also march's id, so the delete test can check that
            // the good goes with its order.
            base.Exec(QStringLiteral("INSERT INTO goods (good_id, order_id, name, cnt) VALUES "
                                     "(?, ?, 'Шкаф', 1)"),
                      {march, march});
        }
    };

private slots:
    void modelIsSoundAndShowsTheListColumns() {
        Fixture f;
        TOrderMgmntForm form(f.base.db(), f.dialogs, -1);
        // The tester checks the model's consistency for as long as the form lives and fails the
        // running test on a breach; the form owns it.
        new QAbstractItemModelTester(form.Model(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest, &form);
        QCOMPARE(form.Model()->rowCount(), 4);
        // Ordered by acceptance date: the sample (made today) comes last.
        QCOMPARE(form.Model()->OrderId(0), f.march);
        QCOMPARE(form.Model()->OrderId(3), f.sample);
        QTableView* view = form.OrdersView();
        QVERIFY(view->isColumnHidden(OrdersTableModel::kCompletionDate));
        QVERIFY(view->isColumnHidden(OrdersTableModel::kOrderId));
        QStringList shown;
        // Titles are gathered in visual order, skipping hidden columns, so moved or hidden columns
        // show up in the comparison.
        for (int visual = 0; visual < form.Model()->columnCount(); ++visual) {
            const int logical = view->horizontalHeader()->logicalIndex(visual);
            if (!view->isColumnHidden(logical)) {
                shown << form.Model()->headerData(logical, Qt::Horizontal).toString();
            }
        }
        QCOMPARE(shown, (QStringList{"№", "Название", "Заказчик", "Статус", "Дата создания",
                                     "Примечание"}));
        QCOMPARE(view->currentIndex().row(), 3);  // on the last row
        const QModelIndex date = form.Model()->index(0, OrdersTableModel::kCreationDate);
        const auto* delegate = static_cast<QStyledItemDelegate*>(
            view->itemDelegateForColumn(OrdersTableModel::kCreationDate));
        // The date stored as 2000-03-02 is shown as day, month and year.
        QCOMPARE(delegate->displayText(date.data(), QLocale()), QStringLiteral("02.03.2000"));
        // Of these three columns, only the name is editable in place.
        QVERIFY(!(form.Model()->flags(date) & Qt::ItemIsEditable));
        QVERIFY(form.Model()->flags(form.Model()->index(0, OrdersTableModel::kName)) &
                Qt::ItemIsEditable);
        QVERIFY(!(form.Model()->flags(form.Model()->index(0, OrdersTableModel::kStatus)) &
                  Qt::ItemIsEditable));
    }

    // The list opens on its last row, shown selected, and that row is the
    // chosen one: "OK" or Enter without a click opens it.
    void okWithoutAClickOpensTheRowThatLooksCurrent() {
        Fixture f;
        // The id passed here does not choose the row: the list opens on its last row, the sample.
        TOrderMgmntForm form(f.base.db(), f.dialogs, f.april);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const int last = form.Model()->rowCount() - 1;
        QVERIFY(form.OrdersView()->selectionModel()->isRowSelected(last, QModelIndex()));
        QCOMPARE(form.ChosenOrder().order_id, f.sample);
        QVERIFY(form.OkButton()->isEnabled());
        // Return in the view accepts the dialog on the current row.
        QTest::keyClick(form.OrdersView(), Qt::Key_Return);
        QCOMPARE(form.result(), int{QDialog::Accepted});
        QCOMPARE(form.ChosenOrder().order_id, f.sample);
        QVERIFY(form.Sample());

        // Moving with the keys chooses too.
        TOrderMgmntForm again(f.base.db(), f.dialogs, f.april);
        again.OrdersView()->setFocus();
        QTest::keyClick(again.OrdersView(), Qt::Key_Up);
        QCOMPARE(again.ChosenOrder().order_id, f.april);
    }

    // A part's code scanned with its Enter opens the part's order, whatever
    // row was current; a code of no stored order opens nothing and says so.
    void aScannedPartCodeOpensItsOrder() {
        const struct {
            QString code;
            int opens;  // the order's row in the fixture, -1: none
            QString said;
        } cases[] = {
            {QStringLiteral("K%1-01-02-3"), 0, QString()},
            {QStringLiteral("K9999-01-02-3"), -1,
             QStringLiteral("Заказа детали «K9999-01-02-3» среди сохраненных заказов нет.")},
            {QStringLiteral("K0000-01-02-3"), -1,
             QStringLiteral("Деталь «K0000-01-02-3» выпилена не по заказу (изделие из каталога "
                            "или отдельная деталь).")},
            {QStringLiteral("800 x 300"), -1, QStringLiteral("«800 x 300» — не код детали.")},
        };
        for (const auto& c : cases) {
            // A fresh database and form for each code, so no case depends on an earlier one.
            Fixture f;
            TOrderMgmntForm form(f.base.db(), f.dialogs, -1);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            // %1 becomes march's id zero-padded to four digits, making a code for a part of that
            // order.
            const QString code = c.code.contains(QLatin1String("%1"))
                                     ? c.code.arg(f.march, 4, 10, QLatin1Char('0'))
                                     : c.code;
            QLineEdit* field = form.Barcode()->Edit();
            field->setFocus();
            QTest::keyClicks(field, code);
            // Return in the barcode field looks the code up and, on success, accepts the dialog.
            QTest::keyClick(field, Qt::Key_Return);
            if (c.opens >= 0) {
                QCOMPARE(form.result(), int{QDialog::Accepted});
                QCOMPARE(form.ChosenOrder().order_id, f.march);
            } else {
                // Enter reached no button: the list stays open on its row.
                QVERIFY(form.isVisible());
                // The chosen order stays the last row's sample.
                QCOMPARE(form.ChosenOrder().order_id, f.sample);
                QCOMPARE(form.Barcode()->ResultLabel()->text(), c.said);
            }
            // No dialog may appear beyond those scripted.
            QVERIFY(f.dialogs.unexpected.isEmpty());
        }
    }

    void okIsDisabledWhenThereIsNoOrder() {
        Fixture f;
        // With no orders, OK is disabled; calling OkClick anyway rejects, and ChosenOrder keeps
        // the id 7 given to the form.
        f.base.Exec(QStringLiteral("DELETE FROM orders"));
        TOrderMgmntForm form(f.base.db(), f.dialogs, 7);
        QVERIFY(!form.OkButton()->isEnabled());
        form.OkClick();
        QCOMPARE(form.result(), int{QDialog::Rejected});
        QCOMPARE(form.ChosenOrder().order_id, 7);
    }

    void aClickChoosesTheRow() {
        Fixture f;
        TOrderMgmntForm form(f.base.db(), f.dialogs, -1);
        // ChooseRow acts as a click; RowOf maps an order id to its model row.
        form.ChooseRow(form.Model()->RowOf(f.in_production));
        const Vardel::DSOrder& chosen = form.ChosenOrder();
        QCOMPARE(chosen.order_id, f.in_production);
        QCOMPARE(chosen.order_no, 5);
        QCOMPARE(chosen.name, std::string("Спальня"));
        // in_production follows from the status text; the dates compare as numbers, creation
        // before completion.
        QVERIFY(chosen.in_production);
        QVERIFY(chosen.completion_date > 0);
        QVERIFY(chosen.creation_date < chosen.completion_date);
    }

    void okTellsAboutProductionAndSamples() {
        Fixture f;
        {
            TOrderMgmntForm form(f.base.db(), f.dialogs, -1);
            form.OrdersView()->setCurrentIndex(
                form.Model()->index(form.Model()->RowOf(f.in_production), OrdersTableModel::kName));
            // OK on the order in production shows one message and marks it opened in production,
            // not as the sample.
            form.OkClick();
            QVERIFY(form.OpenInProduction());
            QVERIFY(!form.Sample());
            QCOMPARE(form.ChosenOrder().order_id, f.in_production);
            QCOMPARE(f.dialogs.Messages(),
                     QStringList{"Заказ передан в производство. Изменить его невозможно."});
        }
        {
            TOrderMgmntForm form(f.base.db(), f.dialogs, -1);
            form.OrdersView()->setCurrentIndex(
                form.Model()->index(form.Model()->RowOf(f.sample), OrdersTableModel::kName));
            // OK on the sample sets Sample and not OpenInProduction.
            form.OkClick();
            QVERIFY(!form.OpenInProduction());
            QVERIFY(form.Sample());
        }
    }

    void deletingAsksAndRefusesOrdersInProduction() {
        Fixture f;
        TOrderMgmntForm form(f.base.db(), f.dialogs, -1);
        const auto go_to = [&](int id) {
            form.OrdersView()->setCurrentIndex(
                form.Model()->index(form.Model()->RowOf(id), OrdersTableModel::kName));
        };
        go_to(f.in_production);
        // An order in production is refused with a message, before any question is asked.
        form.DeleteClick();
        QCOMPARE(f.dialogs.Messages(),
                 QStringList{"Заказ находится в производстве. Удаление невозможно."});
        QVERIFY(f.dialogs.Questions().isEmpty());

        go_to(f.march);
        // Cancel to the question leaves all four orders.
        f.dialogs.AnswerNext(DialogAnswer::Cancel);
        form.DeleteClick();
        QCOMPARE(f.dialogs.Questions(),
                 QStringList{"Действительно ли Вы хотите удалить этот заказ?"});
        QCOMPARE(f.base.Count(QStringLiteral("orders")), 4);

        f.dialogs.AnswerNext(DialogAnswer::Ok);
        form.DeleteClick();
        QCOMPARE(f.base.Count(QStringLiteral("orders")), 3);
        // Deleting an order also deletes its goods, and the model drops its row.
        QCOMPARE(f.base.Count(QStringLiteral("goods WHERE order_id = %1").arg(f.march)), 0);
        QCOMPARE(form.Model()->rowCount(), 3);
        QCOMPARE(form.Model()->RowOf(f.march), -1);
        // The row that takes the deleted one's place is the chosen one.
        QCOMPARE(form.ChosenOrder().order_id,
                 form.Model()->OrderId(form.OrdersView()->currentIndex().row()));
    }

    void deletingBeforeAnyClickTestsTheRowThatGoes() {
        Fixture f;
        // The last row is the sample; make it the one in production.
        f.base.Exec(
            QStringLiteral("UPDATE orders SET status = 'В производстве' WHERE order_id = ?"),
            {f.sample});
        // Without a click, Delete acts on the last row, the sample now in production, and refuses.
        TOrderMgmntForm form(f.base.db(), f.dialogs, f.april);
        form.DeleteClick();
        QCOMPARE(f.dialogs.Messages(),
                 QStringList{"Заказ находится в производстве. Удаление невозможно."});
        QCOMPARE(f.base.Count(QStringLiteral("orders")), 4);
    }

    void editsInPlaceReachTheTable() {
        Fixture f;
        TOrderMgmntForm form(f.base.db(), f.dialogs, -1);
        const int row = form.Model()->RowOf(f.april);
        // setData on the customer column writes straight to the orders table.
        QVERIFY(form.Model()->setData(form.Model()->index(row, OrdersTableModel::kCustomer),
                                      QStringLiteral("Сидоров")));
        QCOMPARE(
            f.base
                .Value(QStringLiteral("SELECT customer FROM orders WHERE order_id = ?"), {f.april})
                .toString(),
            QStringLiteral("Сидоров"));
    }
};

QTEST_MAIN(OrderMgmntTest)
#include "order_mgmnt_test.moc"
