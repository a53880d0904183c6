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

// The order's life on the page: new, open, save, save as, delete, the
// sample and the orders in production, the questions before changes are
// dropped, and the check that refuses an incomplete order.
class OrderPageTest : public QObject {
    Q_OBJECT

private slots:
    void newOrderHasTheNextNumberAndToday() {
        PageFixture f;
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderNo), QStringLiteral("1"));
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderCreation),
                 f.today.toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderStatus), QStringLiteral("В разработке"));
        QCOMPARE(f.page.CurrentId(), -1);
        QVERIFY(!f.page.IsModified());
        QVERIFY(!f.page.OkButton()->isVisible());
        QVERIFY(!f.page.Action(QStringLiteral("deleteAction"))->isEnabled());
        QVERIFY(f.page.Order().counter_pending);
    }

    void enteredOrderIsSavedAndReopenedTheSame() {
        PageFixture f;
        f.dialogs.ModalNext(QStringLiteral("TCalendarForm"), [](QDialog* d) {
            auto* form = qobject_cast<TCalendarForm*>(d);
            form->SetSelectedDate(QDate(2031, 5, 20));
            form->accept();
            return form->result();
        });
        f.page.PickCompletionDate();
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderCompletion), QStringLiteral("20.05.2031"));

        const int id = SaveKitchen(f);
        QVERIFY2(id > 0, qPrintable(f.page.LastAdvice()));
        QVERIFY(f.dialogs.unexpected.isEmpty());
        QCOMPARE(f.page.LastAdvice(), QStringLiteral("Сохранение для \"Кухня\" успешно завершено"));
        QVERIFY(!f.page.IsModified());
        QVERIFY(f.page.IsSaved());
        QVERIFY(f.page.Action(QStringLiteral("deleteAction"))->isEnabled());
        QCOMPARE(f.page.Order().order_id, id);
        QCOMPARE(f.page.Order().order_no, 1);

        // Totals of the cabinet: 2 + 1 pieces, 0.43 + 0.43 square metres.
        GridPack* cabinet = f.page.Pack(0);
        QCOMPARE(cabinet->CountLabel()->text(), QStringLiteral("3 шт."));
        QCOMPARE(cabinet->AreaLabel()->text(), QStringLiteral("0.86 кв.м."));
        QCOMPARE(f.page.Pack(1)->Cell(GridPack::kArea, 1), QStringLiteral("0.72"));

        // The database holds one order with two goods and three details.
        QCOMPARE(f.base.Count(QStringLiteral("orders WHERE sample_flag = 0")), 1);
        QCOMPARE(f.base.Count(QStringLiteral("goods WHERE order_id = %1").arg(id)), 2);
        QCOMPARE(f.base
                     .Value(QStringLiteral("SELECT COUNT(*) FROM details, goods WHERE "
                                           "details.good_id = goods.good_key AND "
                                           "goods.order_id = ?"),
                            {id})
                     .toInt(),
                 3);
        const QString of_order = QStringLiteral(
            " FROM details, goods WHERE details.good_id = goods.good_key AND goods.order_id = ? "
            "AND details.name = ?");
        QCOMPARE(f.base.Value("SELECT material" + of_order, {id, QStringLiteral("Задняя стенка")})
                     .toString(),
                 kFibreboard);
        QCOMPARE(
            f.base.Value("SELECT is_rotatable" + of_order, {id, QStringLiteral("Полка")}).toBool(),
            false);
        QCOMPARE(f.base.Value("SELECT good_no" + of_order, {id, QStringLiteral("Полка")}).toInt(),
                 2);

        QStringList header = f.HeaderCells();
        header[TOrderPage::kHeaderComment] =
            QStringLiteral(" ");  // an empty comment is kept as " "
        const QStringList cells = f.PackCells();
        f.page.NewOrder();
        QCOMPARE(f.page.PackCount(), 0);
        QVERIFY(f.OpenById(id));
        QCOMPARE(f.page.CurrentId(), id);
        QVERIFY(f.page.IsSaved());
        QVERIFY(!f.page.IsModified());
        QCOMPARE(f.HeaderCells(), header);
        QCOMPARE(f.page.PackCount(), 2);
        QCOMPARE(f.PackCells(), cells);
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    void theCheckNamesTheFirstMissingField_data() {
        QTest::addColumn<int>("field");  // which cell is left wrong
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("advice");
        const QString detail = QStringLiteral("1 в изделии №1");
        QTest::newRow("order number") << 0 << ""
                                      << "Введите номер заказа";
        QTest::newRow("order name") << 1 << ""
                                    << "Введите наименование заказа";
        QTest::newRow("good name") << 2 << ""
                                   << "Введите наименование изделия №1";
        QTest::newRow("good count zero")
            << 3 << "0"
            << "Изделие №1: в поле количество должно стоять число, большее нуля";
        QTest::newRow("good count letters")
            << 3 << "abc"
            << "Изделие №1: в поле количество должно стоять число, большее нуля";
        QTest::newRow("detail name") << 4 << ""
                                     << "Введите наименование детали №" + detail;
        QTest::newRow("length letters") << 5 << "abc"
                                        << "Введите длину детали №" + detail;
        QTest::newRow("length zero") << 5 << "0"
                                     << "Введите длину детали №" + detail;
        // A number that cannot be taken is named as such, not asked for again.
        QTest::newRow("length with letters") << 5 << "12abc" << kLengthRefused;
        QTest::newRow("length negative") << 5 << "-600" << kLengthRefused;
        QTest::newRow("length too large") << 5 << "99999999999" << kLengthRefused;
        QTest::newRow("width empty") << 6 << ""
                                     << "Введите ширину детали №" + detail;
        QTest::newRow("count letters") << 7 << "x"
                                       << "Введите количество деталей №" + detail;
        QTest::newRow("material") << 8 << ""
                                  << "Укажите материал для детали №" + detail;
    }
    void theCheckNamesTheFirstMissingField() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, advice);
        PageFixture f;
        f.TypeHeader(TOrderPage::kHeaderName, QStringLiteral("Кухня"));
        GridPack* pack = f.AddGood(QStringLiteral("Шкаф"), 1, kChipboard);
        f.EnterDetail(pack, QStringLiteral("Боковина"), QStringLiteral("720"),
                      QStringLiteral("300"), QStringLiteral("2"));
        switch (field) {
            case 0:
                f.page.SetHeaderText(TOrderPage::kHeaderNo, text);
                break;
            case 1:
                f.TypeHeader(TOrderPage::kHeaderName, text);
                break;
            case 2:
                TypeGoodsCell(pack, GridPack::kGoodName, text);
                break;
            case 3:
                TypeGoodsCell(pack, GridPack::kGoodCount, text);
                break;
            default:
                TypeDetail(pack, field - 3, 1, text);
                break;
        }
        QVERIFY(!f.page.SaveOrder());
        QCOMPARE(f.page.LastAdvice(), advice);
        QCOMPARE(f.dialogs.Messages(), QStringList{SaveRefused(advice)});
        QCOMPARE(f.base.Count(QStringLiteral("orders WHERE sample_flag = 0")), 0);
        QCOMPARE(f.page.CurrentId(), -1);
        QVERIFY(!f.page.IsSaved());
    }

    void aTypedInputRowIsCheckedToo() {
        PageFixture f;
        f.TypeHeader(TOrderPage::kHeaderName, QStringLiteral("Кухня"));
        GridPack* pack = f.AddGood(QStringLiteral("Шкаф"), 1, kChipboard);
        f.EnterDetail(pack, QStringLiteral("Боковина"), QStringLiteral("720"),
                      QStringLiteral("300"), QStringLiteral("2"));
        // Typed straight into the input row, without selecting another cell.
        const int last = TableRows(pack);
        TypeDetail(pack, GridPack::kLength, last, QStringLiteral("abc"));
        QVERIFY(!f.page.SaveOrder());
        QCOMPARE(f.page.LastAdvice(),
                 QStringLiteral("Введите наименование детали №%1 в изделии №1").arg(last));
    }

    void savingTwiceKeepsOneRowAndReplacesTheGoods() {
        PageFixture f;
        const int id = SaveKitchen(f);
        QVERIFY(id > 0);
        GridPack* cabinet = f.page.Pack(0);
        PageFixture::Type(cabinet, GridPack::kLength, 1, QStringLiteral("750"));
        QVERIFY(f.page.IsModified());
        QVERIFY(f.page.SaveOrder());
        QVERIFY(f.page.SaveOrder());
        QCOMPARE(f.page.CurrentId(), id);
        QCOMPARE(f.base.Count(QStringLiteral("orders WHERE sample_flag = 0")), 1);
        QCOMPARE(f.base.Count(QStringLiteral("goods WHERE order_id = %1").arg(id)), 2);
        const QString of_order = QStringLiteral(
            " FROM details, goods WHERE details.good_id = goods.good_key AND goods.order_id = ? "
            "AND details.name = ?");
        QCOMPARE(
            f.base.Value("SELECT COUNT(*)" + of_order, {id, QStringLiteral("Боковина")}).toInt(),
            1);
        QCOMPARE(f.base.Value("SELECT width" + of_order, {id, QStringLiteral("Боковина")}).toInt(),
                 750);
        // The month counter was advanced once, at the first save.
        QVERIFY(!f.page.Order().counter_pending);
    }

    // "Сохранить как..." stores the order as shown, changes and all, as a new
    // order; the page goes on with the copy and says so by its name, and the
    // order it came from stays as it was stored.
    void saveAsStoresACopyWithTheNextNumberAndShowsIt() {
        PageFixture f;
        const int id = SaveKitchen(f);
        QVERIFY(id > 0);
        f.TypeHeader(TOrderPage::kHeaderComment, QStringLiteral("без ручек"));
        f.dialogs.ModalNext(QStringLiteral("TOrderSaveAsForm"), [](QDialog* d) {
            auto* form = qobject_cast<TOrderSaveAsForm*>(d);
            if (form->Number() != QLatin1String("2") || form->OkButton()->isEnabled()) {
                return int{QDialog::Rejected};
            }
            form->NameEdit()->setText(QStringLiteral("Кухня, второй вариант"));
            form->OkButton()->click();
            return form->result();
        });
        QVERIFY(f.page.SaveOrderAs());
        QVERIFY(f.dialogs.unexpected.isEmpty());
        const QVariant copy_id =
            f.base.Value(QStringLiteral("SELECT order_id FROM orders WHERE order_no = 2"));
        QVERIFY(copy_id.isValid());
        QCOMPARE(f.page.CurrentId(), copy_id.toInt());
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderNo), QStringLiteral("2"));
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderName),
                 QStringLiteral("Кухня, второй вариант"));
        QCOMPARE(f.page.LastAdvice(),
                 QStringLiteral("Сохранение для \"Кухня, второй вариант\" успешно завершено"));
        QVERIFY(!f.page.IsModified());
        QCOMPARE(
            f.base.Value(QStringLiteral("SELECT name FROM orders WHERE order_id = ?"), {copy_id})
                .toString(),
            QStringLiteral("Кухня, второй вариант"));
        QCOMPARE(
            f.base
                .Value(QStringLiteral("SELECT customer FROM orders WHERE order_id = ?"), {copy_id})
                .toString(),
            QStringLiteral("Иванов"));
        QCOMPARE(f.base.Count(QStringLiteral("goods WHERE order_id = %1").arg(copy_id.toInt())), 2);
        QCOMPARE(f.base.Count(QStringLiteral("goods WHERE order_id = %1").arg(id)), 2);
        const QString comment = QStringLiteral("SELECT comment FROM orders WHERE order_id = ?");
        QCOMPARE(f.base.Value(comment, {copy_id}).toString(), QStringLiteral("без ручек"));
        QVERIFY(f.base.Value(comment, {id}).toString().trimmed().isEmpty());
        QVERIFY(!f.page.OkButton()->isVisible());
        // What is saved next goes to the copy.
        f.TypeHeader(TOrderPage::kHeaderCustomer, QStringLiteral("Петров"));
        QVERIFY(f.page.SaveOrder());
        const QString customer = QStringLiteral("SELECT customer FROM orders WHERE order_id = ?");
        QCOMPARE(f.base.Value(customer, {copy_id}).toString(), QStringLiteral("Петров"));
        QCOMPARE(f.base.Value(customer, {id}).toString(), QStringLiteral("Иванов"));
    }

    void deleteRemovesTheOrderAndStartsANewOne() {
        PageFixture f;
        const int id = SaveKitchen(f);
        QVERIFY(id > 0);
        f.dialogs.AnswerNext(DialogAnswer::Cancel);
        f.page.DeleteOrder();
        QCOMPARE(f.base.Count(QStringLiteral("orders WHERE order_id = %1").arg(id)), 1);
        f.dialogs.AnswerNext(DialogAnswer::Ok);
        f.page.DeleteOrder();
        QCOMPARE(f.dialogs.Questions().last(),
                 QStringLiteral("Вы действительно хотите удалить заказ?"));
        QCOMPARE(f.base.Count(QStringLiteral("orders WHERE order_id = %1").arg(id)), 0);
        QCOMPARE(f.base.Count(QStringLiteral("goods WHERE order_id = %1").arg(id)), 0);
        QCOMPARE(f.base.Count(QStringLiteral("details")), 15);  // the sample's own details only
        QCOMPARE(f.page.CurrentId(), -1);
        QCOMPARE(f.page.PackCount(), 0);
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderNo), QStringLiteral("1"));
    }

    void anOrderInProductionIsNotDeleted() {
        PageFixture f;
        const int id = SaveKitchen(f);
        f.base.Exec(
            QStringLiteral("UPDATE orders SET status = 'В производстве' WHERE order_id = ?"), {id});
        f.page.NewOrder();
        QVERIFY(f.OpenById(id));
        QCOMPARE(f.dialogs.Messages().last(),
                 QStringLiteral("Заказ передан в производство. Изменить его невозможно."));
        QVERIFY(f.page.Order().in_production);
        QVERIFY(!f.page.Pack(0)->DetailsTable()->isEnabled());
        f.page.DeleteOrder();
        QCOMPARE(f.dialogs.Messages().last(),
                 QStringLiteral("Заказ находится в производстве. Удаление невозможно."));
        QCOMPARE(f.base.Count(QStringLiteral("orders WHERE order_id = %1").arg(id)), 1);
    }

    void numbersStartAgainInANewMonth() {
        PageFixture f;
        f.today = QDate(2030, 3, 31);
        f.page.NewOrder();
        f.base.Exec(
            QStringLiteral("INSERT INTO order_counter (cntMonth, cntNumber) VALUES "
                           "('2030-03-01', 1)"));
        f.base.Exec(
            QStringLiteral("INSERT INTO orders (order_no, name, creation_date) VALUES "
                           "(57, 'Февральский', '2030-02-27')"));
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderNo), QStringLiteral("1"));
        f.TypeHeader(TOrderPage::kHeaderName, QStringLiteral("Первый в марте"));
        QVERIFY(f.page.SaveOrder());
        QCOMPARE(f.base
                     .Value(QStringLiteral("SELECT cntNumber FROM order_counter WHERE cntMonth "
                                           "= '2030-03-01'"))
                     .toInt(),
                 2);
        f.page.NewOrder();
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderNo), QStringLiteral("2"));
        f.TypeHeader(TOrderPage::kHeaderName, QStringLiteral("Второй в марте"));
        QVERIFY(f.page.SaveOrder());

        f.today = QDate(2030, 4, 1);
        f.page.NewOrder();
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderNo), QStringLiteral("1"));
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderCreation), QStringLiteral("01.04.2030"));
    }

    void savingAReservedOrderAsksFirst() {
        PageFixture f;
        const int id = SaveKitchen(f);
        QVERIFY(id > 0);
        f.base.Exec(QStringLiteral("UPDATE orders SET materials_reserved = 1 WHERE order_id = ?"),
                    {id});
        f.base.Exec(QStringLiteral("INSERT INTO materials_requests (order_id, material_name, cnt) "
                                   "VALUES (?, ?, 2)"),
                    {id, kChipboard});
        const QVariant sample =
            f.base.Value(QStringLiteral("SELECT order_id FROM orders WHERE sample_flag = 1"));
        f.base.Exec(QStringLiteral("INSERT INTO materials_requests (order_id, material_name, cnt) "
                                   "VALUES (?, ?, 1)"),
                    {sample, kChipboard});
        f.page.NewOrder();
        QVERIFY(f.OpenById(id));
        QVERIFY(f.page.Order().materials_reserved);
        f.TypeHeader(TOrderPage::kHeaderComment, QStringLiteral("срочно"));

        f.dialogs.AnswerNext(DialogAnswer::No);
        QVERIFY(!f.page.SaveOrder());
        QCOMPARE(f.dialogs.shown.last().caption, QStringLiteral("Внимание"));
        QCOMPARE(f.dialogs.Questions().last(),
                 QStringLiteral("Для этого заказа были зарезервированы материалы. Перед "
                                "сохранением их необходимо удалить. Продолжить?"));
        QCOMPARE(f.base.Count(QStringLiteral("materials_requests")), 2);
        QVERIFY(f.page.IsModified());

        f.dialogs.AnswerNext(DialogAnswer::Yes);
        QVERIFY(f.page.SaveOrder());
        QCOMPARE(f.base.Count(QStringLiteral("materials_requests WHERE order_id = %1").arg(id)), 0);
        QCOMPARE(f.base.Count(QStringLiteral("materials_requests")), 1);
        QCOMPARE(f.base
                     .Value(QStringLiteral("SELECT materials_reserved FROM orders WHERE "
                                           "order_id = ?"),
                            {id})
                     .toBool(),
                 false);
        QVERIFY(!f.page.Order().materials_reserved);
        QCOMPARE(f.base.Value(QStringLiteral("SELECT comment FROM orders WHERE order_id = ?"), {id})
                     .toString(),
                 QStringLiteral("срочно"));
    }

    void aSampleOrderOpensReadOnly() {
        PageFixture f;
        const int sample =
            f.base.Value(QStringLiteral("SELECT order_id FROM orders WHERE sample_flag = 1"))
                .toInt();
        QVERIFY(f.OpenById(sample));
        QVERIFY(f.page.IsSample());
        QVERIFY(f.page.IsLocked());
        QCOMPARE(f.page.PackCount(), 3);
        for (int k = 0; k < f.page.PackCount(); ++k) {
            QVERIFY(!f.page.Pack(k)->GoodsTable()->isEnabled());
            QVERIFY(!f.page.Pack(k)->DetailsTable()->isEnabled());
        }
        for (const char* name : {"addGoodAction", "importGoodAction", "importCsvAction",
                                 "importFromCatalogAction", "pasteDetailsAction"}) {
            QVERIFY2(!f.page.Action(QString::fromLatin1(name))->isEnabled(), name);
        }
        QCOMPARE(f.page.HeaderGrid()->editTriggers(), QAbstractItemView::NoEditTriggers);
        // It says so where the operator looks, and how to get a working copy.
        QCOMPARE(f.page.OrderCaption()->text(),
                 QStringLiteral("Заказ — Образец: только для просмотра"));
        for (QWidget* locked : {static_cast<QWidget*>(f.page.HeaderGrid()),
                                static_cast<QWidget*>(f.page.Pack(0)->GoodsTable()),
                                static_cast<QWidget*>(f.page.Pack(2)->DetailsTable())}) {
            QVERIFY(locked->toolTip().contains(QStringLiteral("образец")));
            QVERIFY(locked->toolTip().contains(QStringLiteral("«Сохранить как...»")));
        }
        // Its details are shown as stored: five per good.
        QCOMPARE(TableRows(f.page.Pack(0)), 6);
        QCOMPARE(f.page.Pack(0)->Cell(GridPack::kName, 1), QStringLiteral("Боковина"));

        QVERIFY(f.page.NewOrder());
        QCOMPARE(f.page.OrderCaption()->text(), QStringLiteral("Заказ"));
        QVERIFY(f.page.HeaderGrid()->toolTip().isEmpty());
    }

    void anOrderDeletedMeanwhileIsNotSavedUnderAnotherId() {
        PageFixture f;
        const int id = SaveKitchen(f);
        const int goods_before = f.base.Count(QStringLiteral("goods"));
        f.base.Exec(QStringLiteral("DELETE FROM orders WHERE order_id = ?"), {id});
        f.TypeHeader(TOrderPage::kHeaderComment, QStringLiteral("изменено"));
        QVERIFY(!f.page.SaveOrder());
        QCOMPARE(f.dialogs.Messages().last(),
                 QStringLiteral("Открытый заказ не был найден в базе данных по внутреннему коду. "
                                "Сообщите об этом сообщении разработчику."));
        QCOMPARE(f.base.Count(QStringLiteral("goods")), goods_before - 2);
        QCOMPARE(f.base.Count(QStringLiteral("orders WHERE sample_flag = 0")), 0);
        QVERIFY(f.page.IsModified());
    }

    void flagsFollowTheEdits() {
        PageFixture f;
        f.TypeHeader(TOrderPage::kHeaderName, QStringLiteral("Прихожая"));
        QVERIFY(f.page.IsModified());
        QVERIFY(f.page.OkButton()->isVisible());
        QCOMPARE(f.page.Order().name, std::string("Прихожая"));
        GridPack* pack = f.AddGood(QStringLiteral("Шкаф"), 1, kChipboard);
        f.EnterDetail(pack, QStringLiteral("Боковина"), QStringLiteral("720"),
                      QStringLiteral("300"), QStringLiteral("2"));
        QVERIFY(f.page.SaveOrder());
        QVERIFY(!f.page.IsModified());

        pack = f.page.Pack(0);
        pack->DetailsTable()->SetCurrentQuietly(0, GridPack::kName);
        f.page.DeleteDetail(pack);
        // A deleted detail is a change that must not be dropped unasked.
        QVERIFY(f.page.IsModified());
        QVERIFY(f.page.SaveOrder());
        // Turning a detail is one too (the empty input row has none to turn).
        f.EnterDetail(pack, QStringLiteral("Полка"), QStringLiteral("560"), QStringLiteral("280"),
                      QStringLiteral("1"));
        QVERIFY(f.page.SaveOrder());
        pack->DetailsTable()->SetCurrentQuietly(0, GridPack::kName);
        f.page.RotateDetail(pack);
        QVERIFY(f.page.IsModified());
        QVERIFY(f.page.SaveOrder());
        f.page.DeleteGood(pack);
        QVERIFY(f.page.IsModified());
        QCOMPARE(f.page.PackCount(), 0);

        // Clearing a header cell is a change too.
        QVERIFY(f.page.SaveOrder());
        f.TypeHeader(TOrderPage::kHeaderCustomer, QStringLiteral("Петров"));
        QVERIFY(f.page.SaveOrder());
        f.TypeHeader(TOrderPage::kHeaderCustomer, QString());
        QVERIFY(f.page.IsModified());
    }

    void openingAModifiedOrderAsksToSaveIt() {
        PageFixture f;
        const int id = SaveKitchen(f);
        f.page.NewOrder();
        f.TypeHeader(TOrderPage::kHeaderName, QStringLiteral("Несохраненный"));
        f.dialogs.AnswerNext(DialogAnswer::Cancel);
        QVERIFY(!f.page.OpenOrder());
        QCOMPARE(f.dialogs.Questions().last(),
                 QStringLiteral("Текущий заказ был изменен. Сохранить?"));
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderName), QStringLiteral("Несохраненный"));

        f.dialogs.AnswerNext(DialogAnswer::No);
        QVERIFY(f.OpenById(id));
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderName), QStringLiteral("Кухня"));
        QCOMPARE(f.base.Count(QStringLiteral("orders WHERE name = 'Несохраненный'")), 0);
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // "Новый" and "Открыть" on a modified order ask "Да" (save, then go on),
    // "Нет" (drop the changes, go on) or "Отмена" (stay, nothing changes); a
    // save that fails keeps the order too.
    void aModifiedOrderIsSavedDroppedOrKept_data() {
        QTest::addColumn<bool>("open");  // "Открыть", else "Новый"
        QTest::addColumn<DialogAnswer>("answer");
        QTest::addColumn<bool>("named");   // the order can pass the check
        QTest::addColumn<bool>("stored");  // it is in the database afterwards
        QTest::addColumn<bool>("left");    // the page went on to another order
        for (const bool open : {false, true}) {
            const char* command = open ? "open: " : "new: ";
            QTest::addRow("%syes", command) << open << DialogAnswer::Yes << true << true << true;
            QTest::addRow("%sno", command) << open << DialogAnswer::No << true << false << true;
            QTest::addRow("%scancel", command)
                << open << DialogAnswer::Cancel << true << false << false;
            QTest::addRow("%syes, the check fails", command)
                << open << DialogAnswer::Yes << false << false << false;
        }
    }
    void aModifiedOrderIsSavedDroppedOrKept() {
        QFETCH(bool, open);
        QFETCH(DialogAnswer, answer);
        QFETCH(bool, named);
        QFETCH(bool, stored);
        QFETCH(bool, left);
        PageFixture f;
        const int kitchen = SaveKitchen(f);
        QVERIFY(f.page.NewOrder());
        if (named) {
            f.TypeHeader(TOrderPage::kHeaderName, QStringLiteral("Прихожая"));
        }
        f.TypeHeader(TOrderPage::kHeaderCustomer, QStringLiteral("Петров"));
        f.dialogs.Clear();
        f.dialogs.AnswerNext(answer);
        const bool went = !open  ? f.page.NewOrder()
                          : left ? f.OpenById(kitchen)
                                 : f.page.OpenOrder();
        QCOMPARE(went, left);
        QCOMPARE(f.dialogs.shown.first().kind, QStringLiteral("ask"));
        QCOMPARE(f.dialogs.shown.first().caption, QStringLiteral("Подтверждение"));
        QCOMPARE(f.dialogs.shown.first().text, kModifiedQuestion);
        QCOMPARE(f.dialogs.shown.first().buttons, DialogButtons::YesNoCancel);
        QCOMPARE(f.base.Count(QStringLiteral("orders WHERE customer = 'Петров'")), stored ? 1 : 0);
        if (left) {
            QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderCustomer),
                     open ? QStringLiteral("Иванов") : QString());
        } else {
            QVERIFY(f.page.IsModified());
            QCOMPARE(f.page.CurrentId(), -1);
            QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderCustomer), QStringLiteral("Петров"));
        }
        QVERIFY(f.dialogs.unexpected.isEmpty());
        QVERIFY(f.dialogs.AllAnswersUsed());
    }

    // Details typed or pasted into a reopened order take the material of the
    // row above; a detail without one is marked, and the refusal at saving
    // says which.
    void detailsOfAReopenedOrderGetAMaterial() {
        PageFixture f;
        const int id = SaveKitchen(f);
        QVERIFY(f.page.NewOrder());
        QVERIFY(f.OpenById(id));
        GridPack* cabinet = f.page.Pack(0);
        f.EnterDetail(cabinet, QStringLiteral("Полка"), QStringLiteral("564"),
                      QStringLiteral("280"), QStringLiteral("1"));
        QCOMPARE(cabinet->Cell(GridPack::kMaterial, 3), kFibreboard);
        QGuiApplication::clipboard()->setText(QStringLiteral("Дно\t564\t300\t1\n"));
        f.dialogs.ModalNext(QStringLiteral("TDetailImportForm"), [](QDialog* d) {
            d->accept();
            return d->result();
        });
        f.page.PasteDetails(f.page.Pack(1));
        QCOMPARE(f.page.Pack(1)->Cell(GridPack::kMaterial, 2), kOak);

        TypeDetail(cabinet, GridPack::kMaterial, 3, QString());
        QVERIFY(!cabinet->CellProblem(GridPack::kMaterial, 3).isEmpty());
        QVERIFY(
            cabinet->Details()->index(2, GridPack::kMaterial).data(Qt::BackgroundRole).isValid());
        f.dialogs.Clear();
        QVERIFY(!f.page.SaveOrder());
        QCOMPARE(f.dialogs.Messages(), QStringList{SaveRefused(QStringLiteral(
                                           "Укажите материал для детали №3 в изделии №1"))});
    }

    // The sample is never written over: saving it points to "Сохранить
    // как...", which makes a copy the page then shows, free to change. "OK"
    // is offered for changes only.
    void theSampleIsCopiedNeverSaved() {
        PageFixture f;
        const int sample =
            f.base.Value(QStringLiteral("SELECT order_id FROM orders WHERE sample_flag = 1"))
                .toInt();
        const int details = f.base.Count(QStringLiteral("details"));
        QVERIFY(f.OpenById(sample));
        QVERIFY(!f.page.OkButton()->isVisible());
        f.dialogs.Clear();
        QVERIFY(!f.page.SaveOrder());
        QCOMPARE(f.dialogs.Messages().size(), 1);
        QVERIFY(f.dialogs.Messages().first().contains(QStringLiteral("«Сохранить как...»")));
        QVERIFY(f.page.LastAdvice().isEmpty());
        QCOMPARE(f.base.Count(QStringLiteral("details")), details);

        f.dialogs.ModalNext(QStringLiteral("TOrderSaveAsForm"), [](QDialog* d) {
            auto* form = qobject_cast<TOrderSaveAsForm*>(d);
            form->NameEdit()->setText(QStringLiteral("Кухня Сидоровых"));
            form->OkButton()->click();
            return form->result();
        });
        QVERIFY(f.page.SaveOrderAs());
        QVERIFY(f.page.CurrentId() != sample);
        QVERIFY(!f.page.IsSample());
        QVERIFY(!f.page.IsLocked());
        QCOMPARE(f.page.OrderCaption()->text(), QStringLiteral("Заказ"));
        QVERIFY(f.page.Pack(0)->DetailsTable()->isEnabled());
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderName), QStringLiteral("Кухня Сидоровых"));
        QCOMPARE(f.page.LastAdvice(),
                 QStringLiteral("Сохранение для \"Кухня Сидоровых\" успешно завершено"));
        QVERIFY(!f.page.OkButton()->isVisible());
        TypeDetail(f.page.Pack(0), GridPack::kCount, 1, QStringLiteral("3"));
        QVERIFY(f.page.OkButton()->isVisible());
        QVERIFY(f.page.SaveOrder());
        QCOMPARE(f.base.Count(QStringLiteral("details")), 2 * details);
        QCOMPARE(f.base.Count(QStringLiteral("orders WHERE sample_flag = 1")), 1);
    }

    void okButtonOffersTheSaveChoices() {
        PageFixture f;
        f.TypeHeader(TOrderPage::kHeaderName, QStringLiteral("Кухня"));
        QSignalSpy closed(&f.page, &TOrderPage::changesDialogClosed);
        f.dialogs.ModalNext(QStringLiteral("TOrderChangedForm"), [](QDialog* d) {
            d->reject();
            return d->result();
        });
        f.page.OkButtonClick();
        QCOMPARE(closed.count(), 1);
        QVERIFY(f.page.IsModified());
        f.dialogs.ModalNext(QStringLiteral("TOrderChangedForm"), [](QDialog* d) {
            d->accept();  // "Принять изменения в текущем заказе" is preselected
            return d->result();
        });
        f.page.OkButtonClick();
        QCOMPARE(closed.count(), 2);
        QVERIFY(f.page.IsSaved());
        QVERIFY(!f.page.OkButton()->isVisible());
    }
};

QTEST_MAIN(OrderPageTest)
#include "order_page_test.moc"
