/*
 * Exercises the order-editing page through a PageFixture, which holds the page, a test database, a
 * dialog stub and an adjustable today date. Each slot builds a fresh fixture and drives the page
 * by typing cells, calling its commands or sending key and mouse events. It then checks the
 * header, the goods packs, the totals labels, the database rows and the dialogs the stub recorded.
 * Dialogs are scripted before the action that raises them: AnswerNext queues a button answer,
 * TextNext a typed text, and ModalNext a handler for the next modal form of a named class.
 * SaveKitchen builds the common saved order that most tests start from, and each data-driven slot
 * is fed by the _data table of the same name.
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

#include "caption_panel.h"
#include "order_page_fixture.h"
#include "order_save_as_form.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

// The message of a save the order check refuses: what is missing, where.
QString SaveRefused(const QString& advice) {
    // The advice follows a fixed first line and gets a closing period, so SaveRefused("Введите
    // номер заказа") is the single message the check tests expect the stub to have recorded.
    return QStringLiteral("Заказ не сохранен.\n%1.").arg(advice);
}
// The question asked before leaving a modified order; aModifiedOrderIsSavedDroppedOrKept matches
// it against the first dialog shown.
const QString kModifiedQuestion = QStringLiteral("Текущий заказ был изменен. Сохранить?");
// Expected for a length that looks numeric but cannot be taken, such as "12abc", "-600", "6,5" or
// anything above 46340; letters alone or zero ask for the length again instead.
const QString kLengthRefused =
    QStringLiteral("Длина детали №1 в изделии №1 должна быть целым числом от 1 до 46340 мм");
// The count counterpart: below 1, above 100000, or not a whole number such as "6,5".
const QString kCountRefused =
    QStringLiteral("Количество деталей №1 в изделии №1 должно быть целым числом от 1 до 100000");

// A saved order "Кухня" with two goods: a cabinet (two details, one of fibreboard)
// and a shelf (one detail).
int SaveKitchen(PageFixture& f) {
    // The name is what lets the order pass the check; the customer is read back later by the
    // save-as test to prove it is copied.
    f.TypeHeader(TOrderPage::kHeaderName, QStringLiteral("Кухня"));
    f.TypeHeader(TOrderPage::kHeaderCustomer, QStringLiteral("Иванов"));
    // The cabinet is made twice (good count 2), which doubles it in the order totals but not in
    // its own count and area labels.
    GridPack* cabinet = f.AddGood(QStringLiteral("Шкаф"), 2, kChipboard);
    f.EnterDetail(cabinet, QStringLiteral("Боковина"), QStringLiteral("720"), QStringLiteral("300"),
                  QStringLiteral("2"));
    // The last argument overrides the good's chipboard, giving the one detail whose material
    // differs, later read back from the database and inherited by rows typed below it.
    f.EnterDetail(cabinet, QStringLiteral("Задняя стенка"), QStringLiteral("716"),
                  QStringLiteral("596"), QStringLiteral("1"), kFibreboard);
    GridPack* shelf = f.AddGood(QStringLiteral("Полка"), 1, kOak);
    f.EnterDetail(shelf, QStringLiteral("Полка"), QStringLiteral("600"), QStringLiteral("400"),
                  QStringLiteral("3"));
    // Ticking the texture cell of the shelf's only detail is what the saved test reads back as
    // is_rotatable false.
    CheckDetail(shelf, GridPack::kTexture, 1, true);
    // A refused save returns -1 so callers can assert id > 0; on success the page's current id is
    // the new database key.
    if (!f.page.SaveOrder()) {
        return -1;
    }
    return f.page.CurrentId();
}

}  // namespace

// Each private slot is one test; a slot ending in _data fills the table that QFETCH reads in the
// slot of the same name without the suffix.
class OrderPageTest : public QObject {
    Q_OBJECT

private slots:
    void newOrderHasTheNextNumberAndToday() {
        PageFixture f;
        // A fresh fixture starts with number 1 and the fixture's today as creation date, no id,
        // nothing to save, OK hidden and delete disabled; counter_pending stays set until the
        // first save, as savingTwiceKeepsOneRowAndReplacesTheGoods checks.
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
        // The calendar handler must be registered before PickCompletionDate opens the form; it
        // picks a date and accepts, so the header shows it in dd.MM.yyyy form.
        f.dialogs.ModalNext(QStringLiteral("TCalendarForm"), [](QDialog* d) {
            auto* form = qobject_cast<TCalendarForm*>(d);
            form->SetSelectedDate(QDate(2031, 5, 20));
            form->accept();
            return form->result();
        });
        f.page.PickCompletionDate();
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderCompletion), QStringLiteral("20.05.2031"));

        const int id = SaveKitchen(f);
        // On failure the page's last advice is printed, naming the first field the check refused.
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
        // Worked numbers: 720×300 mm ×2 = 0.432 and 716×596 mm ×1 ≈ 0.427 square metres, about
        // 0.859 together, shown with two decimals as 0.86; the good count 2 plays no part in the
        // pack's own labels.
        QCOMPARE(cabinet->CountLabel()->text(), QStringLiteral("3 шт."));
        QCOMPARE(cabinet->AreaLabel()->text(), QStringLiteral("0.86 кв.м."));
        // The shelf's area cell for detail 1: 600×400 mm is 0.24 square metres, times 3 pieces
        // gives 0.72.
        QCOMPARE(f.page.Pack(1)->Cell(GridPack::kArea, 1), QStringLiteral("0.72"));

        // The database holds one order with two goods and three details.
        QCOMPARE(f.base.Count(QStringLiteral("orders WHERE sample_flag = 0")), 1);
        QCOMPARE(f.base.Count(QStringLiteral("goods WHERE order_id = %1").arg(id)), 2);
        // Details join goods through good_key, so this counts the details of both goods of the
        // order: 2 + 1 = 3 rows.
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
        // The texture tick set in SaveKitchen is stored as a detail that may not be rotated.
        QCOMPARE(
            f.base.Value("SELECT is_rotatable" + of_order, {id, QStringLiteral("Полка")}).toBool(),
            false);
        // good_no numbers the goods of an order from 1, so the shelf, added second, stores 2.
        QCOMPARE(f.base.Value("SELECT good_no" + of_order, {id, QStringLiteral("Полка")}).toInt(),
                 2);

        // Header and pack cells are captured before NewOrder clears the page, so the reopened
        // order is compared against exactly what was on screen when saved.
        QStringList header = f.HeaderCells();
        header[TOrderPage::kHeaderComment] =
            QStringLiteral(" ");  // an empty comment is kept as " "
        const QStringList cells = f.PackCells();
        // With no changes since the save, clearing the page needs no prepared answer; the check of
        // the unexpected list at the end covers this.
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

    // Each row spoils one cell of an otherwise valid order and gives the advice the check must
    // return; fields 0 and 1 are header cells, 2 and 3 goods cells, 4 to 8 detail cells.
    void theCheckNamesTheFirstMissingField_data() {
        QTest::addColumn<int>("field");  // which cell is left wrong
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("advice");
        // The detail advice ends with this suffix naming detail 1 of good 1, the only detail
        // entered.
        const QString detail = QStringLiteral("1 в изделии №1");
        QTest::newRow("order number") << 0 << ""
                                      << "Введите номер заказа";
        QTest::newRow("order name") << 1 << ""
                                    << "Введите наименование заказа";
        QTest::newRow("good name") << 2 << ""
                                   << "Введите наименование изделия №1";
        // Zero and letters in the good count share one advice, unlike detail lengths, where a
        // numeric-looking bad value gets its own message.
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
                // The order number is set directly rather than typed through the grid.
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
                // Fields 4 to 8 become detail columns 1 to 5 by subtracting 3, so this relies on
                // name, length, width, count and material having those column values; the row is
                // detail 1, the one just entered.
                TypeDetail(pack, field - 3, 1, text);
                break;
        }
        // A refused save must show exactly one message, the advice under the fixed heading, store
        // no ordinary order (sample_flag = 0 leaves the sample out) and leave the page without an
        // id.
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
        // TableRows counts the entered details plus the empty input row at the end, so with one
        // detail last is 2 and the length lands in the input row; the check reaches that row and
        // names its missing name first, as detail 2.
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
        // Type edits the length cell of detail 1; the value is stored in the details table's width
        // column, where the query below expects 750.
        PageFixture::Type(cabinet, GridPack::kLength, 1, QStringLiteral("750"));
        QVERIFY(f.page.IsModified());
        // Two saves in a row: the first stores the change, the second runs with nothing modified
        // and must still keep the same id and a single order row.
        QVERIFY(f.page.SaveOrder());
        QVERIFY(f.page.SaveOrder());
        QCOMPARE(f.page.CurrentId(), id);
        // Goods are replaced rather than added on each save, so the order keeps two goods and the
        // side panel appears once.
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

    void saveAsStoresACopyWithTheNextNumberAndShowsIt() {
        PageFixture f;
        const int id = SaveKitchen(f);
        QVERIFY(id > 0);
        // The handler checks the form's first state: it rejects unless the proposed number is 2,
        // the next after the kitchen's 1, and OK starts disabled; only then does it type a name
        // and click OK.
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
        // The copy is found by its number; the page must switch to it and show its number, name
        // and success advice.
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
        // The customer, not shown in the form, is copied from the original.
        QCOMPARE(
            f.base
                .Value(QStringLiteral("SELECT customer FROM orders WHERE order_id = ?"), {copy_id})
                .toString(),
            QStringLiteral("Иванов"));
        // Both the copy and the original hold two goods, so save-as copies the goods instead of
        // moving them.
        QCOMPARE(f.base.Count(QStringLiteral("goods WHERE order_id = %1").arg(copy_id.toInt())), 2);
        QCOMPARE(f.base.Count(QStringLiteral("goods WHERE order_id = %1").arg(id)), 2);
    }

    void deleteRemovesTheOrderAndStartsANewOne() {
        PageFixture f;
        const int id = SaveKitchen(f);
        QVERIFY(id > 0);
        // Cancel on the confirmation must leave the order row in place.
        f.dialogs.AnswerNext(DialogAnswer::Cancel);
        f.page.DeleteOrder();
        QCOMPARE(f.base.Count(QStringLiteral("orders WHERE order_id = %1").arg(id)), 1);
        f.dialogs.AnswerNext(DialogAnswer::Ok);
        f.page.DeleteOrder();
        QCOMPARE(f.dialogs.Questions().last(),
                 QStringLiteral("Вы действительно хотите удалить заказ?"));
        QCOMPARE(f.base.Count(QStringLiteral("orders WHERE order_id = %1").arg(id)), 0);
        QCOMPARE(f.base.Count(QStringLiteral("goods WHERE order_id = %1").arg(id)), 0);
        // The order's goods and details go with it; the 15 details left are the sample's, three
        // goods of five details each, as aSampleOrderOpensReadOnly shows.
        QCOMPARE(f.base.Count(QStringLiteral("details")), 15);  // the sample's own details only
        QCOMPARE(f.page.CurrentId(), -1);
        QCOMPARE(f.page.PackCount(), 0);
        // The page then starts a new order, shown with number 1 again.
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderNo), QStringLiteral("1"));
    }

    void anOrderInProductionIsNotDeleted() {
        PageFixture f;
        const int id = SaveKitchen(f);
        // The status is changed in the database beside the page, then the order is reopened so the
        // page reads it.
        f.base.Exec(
            QStringLiteral("UPDATE orders SET status = 'В производстве' WHERE order_id = ?"), {id});
        f.page.NewOrder();
        QVERIFY(f.OpenById(id));
        // Opening shows that the order cannot be changed and disables editing; deleting is refused
        // with its own message and the row remains.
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
        // today is set before NewOrder so the number and the creation date are computed for 31
        // March.
        f.today = QDate(2030, 3, 31);
        f.page.NewOrder();
        // The March counter row is inserted after NewOrder has shown number 1; the February order
        // numbered 57 must not affect March numbering.
        f.base.Exec(
            QStringLiteral("INSERT INTO order_counter (cntMonth, cntNumber) VALUES "
                           "('2030-03-01', 1)"));
        f.base.Exec(
            QStringLiteral("INSERT INTO orders (order_no, name, creation_date) VALUES "
                           "(57, 'Февральский', '2030-02-27')"));
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderNo), QStringLiteral("1"));
        f.TypeHeader(TOrderPage::kHeaderName, QStringLiteral("Первый в марте"));
        // An order with only a name passes the check, and saving it moves the March counter from 1
        // to 2, so the next new order shows 2.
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

        // On 1 April a new month starts: the number drops back to 1 and the creation date follows
        // the new day.
        f.today = QDate(2030, 4, 1);
        f.page.NewOrder();
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderNo), QStringLiteral("1"));
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderCreation), QStringLiteral("01.04.2030"));
    }

    void savingAReservedOrderAsksFirst() {
        PageFixture f;
        const int id = SaveKitchen(f);
        QVERIFY(id > 0);
        // The reservation is set up directly in the database: the flag on the order and one
        // request each for the order and for the sample, so the counts below show that only the
        // order's own request is removed.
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
        // A header change makes the order modified so the save has something to store.
        f.TypeHeader(TOrderPage::kHeaderComment, QStringLiteral("срочно"));

        // "Нет" to the warning: nothing is saved, both requests remain and the page stays
        // modified.
        f.dialogs.AnswerNext(DialogAnswer::No);
        QVERIFY(!f.page.SaveOrder());
        QCOMPARE(f.dialogs.shown.last().caption, QStringLiteral("Внимание"));
        QCOMPARE(f.dialogs.Questions().last(),
                 QStringLiteral("Для этого заказа были зарезервированы материалы. Перед "
                                "сохранением их необходимо удалить. Продолжить?"));
        QCOMPARE(f.base.Count(QStringLiteral("materials_requests")), 2);
        QVERIFY(f.page.IsModified());

        // "Да": the order's request is deleted and the sample's kept, the flag is cleared in the
        // database and in the page's order, and the comment is stored.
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
        // The sample is found by its flag, not by a fixed id.
        const int sample =
            f.base.Value(QStringLiteral("SELECT order_id FROM orders WHERE sample_flag = 1"))
                .toInt();
        QVERIFY(f.OpenById(sample));
        QVERIFY(f.page.IsSample());
        QVERIFY(f.page.IsLocked());
        QCOMPARE(f.page.PackCount(), 3);
        // Every pack's goods and details tables are disabled, and so are the five commands that
        // add or import content; the name goes to QVERIFY2 so a failure says which action.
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
        // The casts let one initializer list hold the header grid, a goods table and a details
        // table; each must carry the tooltip naming the sample and save-as.
        for (QWidget* locked : {static_cast<QWidget*>(f.page.HeaderGrid()),
                                static_cast<QWidget*>(f.page.Pack(0)->GoodsTable()),
                                static_cast<QWidget*>(f.page.Pack(2)->DetailsTable())}) {
            QVERIFY(locked->toolTip().contains(QStringLiteral("образец")));
            QVERIFY(locked->toolTip().contains(QStringLiteral("«Сохранить как...»")));
        }
        // Its details are shown as stored: five per good.
        QCOMPARE(TableRows(f.page.Pack(0)), 6);
        // Pack 0 has six rows, five stored details plus the input row, and its first detail is the
        // side panel.
        QCOMPARE(f.page.Pack(0)->Cell(GridPack::kName, 1), QStringLiteral("Боковина"));

        // Leaving the sample needs no prepared answer and must restore the plain caption and clear
        // the tooltip.
        QVERIFY(f.page.NewOrder());
        QCOMPARE(f.page.OrderCaption()->text(), QStringLiteral("Заказ"));
        QVERIFY(f.page.HeaderGrid()->toolTip().isEmpty());
    }

    void anOrderDeletedMeanwhileIsNotSavedUnderAnotherId() {
        PageFixture f;
        const int id = SaveKitchen(f);
        // The goods count is taken before the order row is deleted beside the page.
        const int goods_before = f.base.Count(QStringLiteral("goods"));
        f.base.Exec(QStringLiteral("DELETE FROM orders WHERE order_id = ?"), {id});
        f.TypeHeader(TOrderPage::kHeaderComment, QStringLiteral("изменено"));
        // The save finds no row for the page's id and is refused rather than stored under a new
        // id; the message asks the operator to report it.
        QVERIFY(!f.page.SaveOrder());
        QCOMPARE(f.dialogs.Messages().last(),
                 QStringLiteral("Открытый заказ не был найден в базе данных по внутреннему коду. "
                                "Сообщите об этом сообщении разработчику."));
        // Afterwards the kitchen's two goods are gone, no ordinary order exists, and the page
        // still holds its changes as modified.
        QCOMPARE(f.base.Count(QStringLiteral("goods")), goods_before - 2);
        QCOMPARE(f.base.Count(QStringLiteral("orders WHERE sample_flag = 0")), 0);
        QVERIFY(f.page.IsModified());
    }

    void flagsFollowTheEdits() {
        PageFixture f;
        // Typing a header cell marks the order modified, shows OK and updates the name in the
        // page's order, which holds a std::string.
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
        // SetCurrentQuietly selects the first detail of the grid without the usual cell-change
        // handling, so DeleteDetail acts on that detail.
        pack->DetailsTable()->SetCurrentQuietly(0, GridPack::kName);
        f.page.DeleteDetail(pack);
        // A deleted detail is a change that must not be dropped unasked.
        QVERIFY(f.page.IsModified());
        QVERIFY(f.page.SaveOrder());
        // Turning a detail is one too (the empty input row has none to turn).
        f.EnterDetail(pack, QStringLiteral("Полка"), QStringLiteral("560"), QStringLiteral("280"),
                      QStringLiteral("1"));
        QVERIFY(f.page.SaveOrder());
        // After the new detail is saved, the first row is selected again for RotateDetail.
        pack->DetailsTable()->SetCurrentQuietly(0, GridPack::kName);
        f.page.RotateDetail(pack);
        QVERIFY(f.page.IsModified());
        QVERIFY(f.page.SaveOrder());
        // Deleting the only good empties the page and counts as a change.
        f.page.DeleteGood(pack);
        QVERIFY(f.page.IsModified());
        QCOMPARE(f.page.PackCount(), 0);

        // Clearing a header cell is a change too.
        QVERIFY(f.page.SaveOrder());
        // The customer is saved non-empty first, so clearing it afterwards must count as a change
        // against a stored value.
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
        // "Отмена" on the modified question keeps the unsaved name on the page, and OpenOrder
        // returns false.
        f.dialogs.AnswerNext(DialogAnswer::Cancel);
        QVERIFY(!f.page.OpenOrder());
        QCOMPARE(f.dialogs.Questions().last(),
                 QStringLiteral("Текущий заказ был изменен. Сохранить?"));
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderName), QStringLiteral("Несохраненный"));

        // "Нет" drops the change; OpenById then opens the kitchen, and nothing with the unsaved
        // name is stored.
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
        // Each command runs four cases; in the rows where the check fails the name is left empty,
        // so "Да" leads to a refused save and the page stays.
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
        // The name is typed only when the order should pass the check, and the customer always, so
        // the order is modified and can be found in the database by that customer.
        QVERIFY(f.page.NewOrder());
        if (named) {
            f.TypeHeader(TOrderPage::kHeaderName, QStringLiteral("Прихожая"));
        }
        f.TypeHeader(TOrderPage::kHeaderCustomer, QStringLiteral("Петров"));
        // Clearing the recorded dialogs makes shown.first() the modified-order question.
        f.dialogs.Clear();
        f.dialogs.AnswerNext(answer);
        // When the page should go on under "Открыть", OpenById opens the kitchen; when it should
        // stay, OpenOrder is called on its own, since the order dialog must never be reached.
        const bool went = !open  ? f.page.NewOrder()
                          : left ? f.OpenById(kitchen)
                                 : f.page.OpenOrder();
        QCOMPARE(went, left);
        QCOMPARE(f.dialogs.shown.first().kind, QStringLiteral("ask"));
        QCOMPARE(f.dialogs.shown.first().caption, QStringLiteral("Подтверждение"));
        QCOMPARE(f.dialogs.shown.first().text, kModifiedQuestion);
        QCOMPARE(f.dialogs.shown.first().buttons, DialogButtons::YesNoCancel);
        // Only "Да" with a passing check stores the customer Петров.
        QCOMPARE(f.base.Count(QStringLiteral("orders WHERE customer = 'Петров'")), stored ? 1 : 0);
        // A page that went on shows the kitchen's customer after opening, or an empty one after
        // "Новый"; a page that stayed keeps the unsaved order with no id.
        if (left) {
            QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderCustomer),
                     open ? QStringLiteral("Иванов") : QString());
        } else {
            QVERIFY(f.page.IsModified());
            QCOMPARE(f.page.CurrentId(), -1);
            QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderCustomer), QStringLiteral("Петров"));
        }
        QVERIFY(f.dialogs.unexpected.isEmpty());
        // AllAnswersUsed confirms the queued answer was taken by the question.
        QVERIFY(f.dialogs.AllAnswersUsed());
    }

    // Each input in a length or a count cell: what the cell shows, whether it
    // is marked, the good's totals, and what the order check says at saving.
    void cellInputsAreMarkedCountedAndChecked_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<QString>("pieces");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("advice");  // empty: the order is saved
        const int length = GridPack::kLength;
        const int count = GridPack::kCount;
        const QString ask_length = QStringLiteral("Введите длину детали №1 в изделии №1");
        const QString ask_count = QStringLiteral("Введите количество деталей №1 в изделии №1");
        const QString none = QStringLiteral("0.00 кв.м.");
        // The length typed; the width is 400, the count 2.
        QTest::newRow("length abc") << length << "abc"
                                    << "abc" << true << "2 шт." << none << ask_length;
        // Negative, fractional and too large lengths get kLengthRefused, while letters and zero
        // ask for the length; in each bad case the two pieces still count, but the area is 0.00.
        QTest::newRow("length -3") << length << "-3"
                                   << "-3" << true << "2 шт." << none << kLengthRefused;
        QTest::newRow("length 0") << length << "0"
                                  << "0" << true << "2 шт." << none << ask_length;
        QTest::newRow("length 46341") << length << "46341"
                                      << "46341" << true << "2 шт." << none << kLengthRefused;
        // 600×400 mm ×2 = 0.48 square metres; surrounding spaces are trimmed from the shown cell
        // and do not mark it.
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
        // A refused or missing count makes the detail count for nothing: 0 pieces and 0.00 area.
        QTest::newRow("count -3") << count << "-3"
                                  << "-3" << true << "0 шт." << none << kCountRefused;
        QTest::newRow("count 0") << count << "0"
                                 << "0" << true << "0 шт." << none << ask_count;
        // 46341 is within the count limit of 100000, so it is taken: 0.24 square metres × 46341 =
        // 11121.84.
        QTest::newRow("count 46341") << count << "46341"
                                     << "46341" << false << "46341 шт."
                                     << "11121.84 кв.м."
                                     << "";
        // 100001 is over the limit and is refused.
        QTest::newRow("count 100001") << count << "100001"
                                      << "100001" << true << "0 шт." << none << kCountRefused;
        // 600 pieces of 0.24 square metres give 144.00.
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
        // Only the column under test gets the typed text; the other is fixed, at 2 pieces for
        // length rows or at length 600 for count rows.
        const bool length = column == GridPack::kLength;
        f.EnterDetail(pack, QStringLiteral("Полка"), length ? typed : QStringLiteral("600"),
                      QStringLiteral("400"), length ? QStringLiteral("2") : typed);

        // Cell rows count from 1, so row 1 is the detail just entered; the model index below
        // counts from 0, so the same detail is row 0 there.
        QCOMPARE(pack->Cell(column, 1), shown);
        const QString problem = pack->CellProblem(column, 1);
        QCOMPARE(!problem.isEmpty(), marked);
        const QModelIndex cell = pack->Details()->index(0, column);
        // A marked cell has a background and a tooltip equal to its problem text; an unmarked cell
        // has no background, and its empty tooltip matches the empty problem.
        QCOMPARE(cell.data(Qt::BackgroundRole).isValid(), marked);
        QCOMPARE(cell.data(Qt::ToolTipRole).toString(), problem);
        QCOMPARE(pack->CountLabel()->text(), pieces);
        QCOMPARE(pack->AreaLabel()->text(), area);
        // The good is made twice.
        QCOMPARE(f.page.OrderPieceTotal(), 2 * int64_t{pack->Totals().pieces});

        f.dialogs.Clear();
        // Clearing the dialogs first makes Messages() hold only this save's refusal.
        const bool saved = f.page.SaveOrder();
        QCOMPARE(saved, advice.isEmpty());
        if (!saved) {
            QCOMPARE(f.page.LastAdvice(), advice);
            QCOMPARE(f.dialogs.Messages(), QStringList{SaveRefused(advice)});
            QCOMPARE(f.base.Count(QStringLiteral("orders WHERE name = 'Кухня'")), 0);
            return;
        }
        // The length is read back from details.width and the count from cnt; the stored number
        // must equal the trimmed text the cell shows.
        const QString stored_column = length ? QStringLiteral("width") : QStringLiteral("cnt");
        QCOMPARE(f.base
                     .Value(QStringLiteral("SELECT details.%1 FROM details, goods WHERE "
                                           "details.good_id = goods.good_key AND "
                                           "goods.order_id = ?")
                                .arg(stored_column),
                            {f.page.CurrentId()})
                     .toInt(),
                 shown.toInt());
    }

    void orderTotalsCountEachGoodByItsCount() {
        PageFixture f;
        // An empty order shows zero pieces and zero area.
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
        // Cabinet: 3 pieces and 720×300×2 + 564×280 = 0.432 + 0.158 ≈ 0.590 square metres, made
        // twice for 6 pieces and 1.180; the shelf adds 3 pieces and 0.72; the total is 9 pieces
        // and 1.90.
        QCOMPARE(f.page.OrderTotalsLabel()->text(),
                 QStringLiteral("Итого по заказу: 9 шт., 1.90 кв.м."));

        const auto type_count = [](GridPack* pack, const QString& text) {
            TypeGoodsCell(pack, GridPack::kGoodCount, text);
        };
        type_count(cabinet, QStringLiteral("3"));
        // With count 3 the cabinet adds 9 pieces and about 1.770 square metres, giving 12 pieces
        // and 2.49.
        QCOMPARE(f.page.OrderTotalsLabel()->text(),
                 QStringLiteral("Итого по заказу: 12 шт., 2.49 кв.м."));
        // A count that cannot be taken is marked and counts as nothing.
        type_count(cabinet, QStringLiteral("0"));
        // With the cabinet at 0, only the shelf counts: 3 pieces and 0.72.
        QVERIFY(!cabinet->CountProblem().isEmpty());
        QCOMPARE(f.page.OrderTotalsLabel()->text(),
                 QStringLiteral("Итого по заказу: 3 шт., 0.72 кв.м."));
        // Back to 1 clears the problem; with the shelf then deleted, only one cabinet is left: 3
        // pieces and 0.59.
        type_count(cabinet, QStringLiteral("1"));
        QVERIFY(cabinet->CountProblem().isEmpty());
        f.page.DeleteGood(shelf);
        QCOMPARE(f.page.OrderTotalsLabel()->text(),
                 QStringLiteral("Итого по заказу: 3 шт., 0.59 кв.м."));
    }

    void captionBarsLookLikeMenuButtons() {
        PageFixture f;
        for (CaptionPanel* panel : {f.page.OrderCaption(), f.page.GoodsCaption()}) {
            QVERIFY(panel->OpensMenu());
            QVERIFY(!panel->toolTip().isEmpty());
            // Hover is tested with synchronous events: an enter event at a point inside must
            // change the Window palette colour, and a leave event must restore the first one.
            const QColor normal = panel->palette().color(QPalette::Window);
            const QPointF inside(5, 5);
            // QEnterEvent takes the local, window-relative and global positions; the same point
            // serves as the first two.
            QEnterEvent enter(inside, inside, panel->mapToGlobal(inside));
            QApplication::sendEvent(panel, &enter);
            QVERIFY(panel->IsHovered());
            QVERIFY(panel->palette().color(QPalette::Window) != normal);
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(panel, &leave);
            QCOMPARE(panel->palette().color(QPalette::Window), normal);
        }
        // A left click on the order caption opens the order menu, which is closed again so the
        // popup does not stay open.
        QTest::mouseClick(f.page.OrderCaption(), Qt::LeftButton);
        QVERIFY(f.page.OrderMenu()->isVisible());
        f.page.OrderMenu()->close();
        // The menu shows the keys of its commands.
        QCOMPARE(f.page.Action(QStringLiteral("saveAsAction"))->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+Shift+S")));
        QCOMPARE(f.page.Action(QStringLiteral("deleteDetailAction"))->shortcut(),
                 QKeySequence(Qt::Key_Delete));
    }

    // Ctrl+S, Ctrl+Shift+S, Ctrl+O and Ctrl+N run the order commands; Ctrl+S
    // in the middle of typing saves what was typed.
    void orderKeysRunTheirCommands() {
        PageFixture f;
        // Shortcuts only reach an active window, so the test waits for the page to become one
        // before sending keys.
        QApplication::setActiveWindow(&f.page);
        QVERIFY(QTest::qWaitForWindowActive(&f.page));
        EntryTable* header = f.page.HeaderGrid();
        header->setFocus();
        header->SetCurrentQuietly(0, TOrderPage::kHeaderName);
        // F2 opens an editor in the name cell, found through indexWidget; Ctrl+S goes to the
        // editor itself, so the save must take the text still being edited.
        QTest::keyClick(header, Qt::Key_F2);
        QWidget* editor = header->indexWidget(header->currentIndex());
        QVERIFY(editor != nullptr);
        QTest::keyClicks(editor, QStringLiteral("Kitchen 7"));
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(f.page.IsSaved(), qPrintable(f.page.LastAdvice()));
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderName), QStringLiteral("Kitchen 7"));
        QCOMPARE(f.base.Count(QStringLiteral("orders WHERE name = 'Kitchen 7'")), 1);

        const auto reject = [](QDialog* d) {
            d->reject();
            return d->result();
        };
        // The save-as form and the order management form are both rejected, and the page must stay
        // on the saved order.
        f.dialogs.ModalNext(QStringLiteral("TOrderSaveAsForm"), reject);
        QTest::keyClick(header, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        f.dialogs.ModalNext(QStringLiteral("TOrderMgmntForm"), reject);
        QTest::keyClick(header, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(f.dialogs.AllAnswersUsed());
        QCOMPARE(f.page.CurrentId(), f.base
                                         .Value(QStringLiteral("SELECT order_id FROM orders "
                                                               "WHERE name = 'Kitchen 7'"))
                                         .toInt());
        // With nothing modified, Ctrl+N starts a new order without a question.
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
        QVERIFY(f.page.SaveOrder());
        const int rows = TableRows(pack);
        EntryTable* grid = pack->DetailsTable();
        grid->setFocus();
        // F2 on the length of the first detail (720) opens its editor; Home then Delete removes
        // the first character, and Return commits 20.
        grid->SetCurrentQuietly(0, GridPack::kLength);
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget* editor = grid->indexWidget(grid->currentIndex());
        QVERIFY(editor != nullptr);
        QTest::keyClick(editor, Qt::Key_Home);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClick(editor, Qt::Key_Return);
        // processEvents lets the commit and the closing of the editor finish before the rows are
        // counted.
        QCoreApplication::processEvents();
        QCOMPARE(TableRows(pack), rows);
        QCOMPARE(pack->Cell(GridPack::kLength, 1), QStringLiteral("20"));

        QVERIFY(f.page.SaveOrder());
        // With no editor open, Delete on the first detail removes that row, leaving the shelf
        // first and the order modified.
        grid->SetCurrentQuietly(0, GridPack::kName);
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(TableRows(pack), rows - 1);
        QCOMPARE(pack->Cell(GridPack::kName, 1), QStringLiteral("Полка"));
        QVERIFY(f.page.IsModified());
    }

    void exportedGoodReplacesACatalogGoodOfTheSameName() {
        PageFixture f;
        SaveKitchen(f);
        GridPack* cabinet = f.page.Pack(0);
        // The first export stores the cabinet in the catalog as good id 1 with its two details.
        f.page.ExportGood(cabinet);
        QCOMPARE(f.base.Count(QStringLiteral("goods_base")), 1);
        QCOMPARE(f.base.Count(QStringLiteral("details_base WHERE good_id = 1")), 2);

        // The same name again: Enter keeps the name, OK overwrites it.
        PageFixture::Type(cabinet, GridPack::kCount, 1, QStringLiteral("4"));
        // The name prompt gets the same name, and the overwrite question gets OK.
        f.dialogs.TextNext(QStringLiteral("Шкаф"));
        f.dialogs.AnswerNext(DialogAnswer::Ok);
        f.page.ExportGood(cabinet);
        QCOMPARE(f.base.Count(QStringLiteral("goods_base")), 1);
        // The replaced catalog good gets the new id 2, and its first detail the updated count 4.
        QCOMPARE(f.base.Value(QStringLiteral("SELECT good_id FROM goods_base")).toInt(), 2);
        QCOMPARE(f.base.Value(QStringLiteral("SELECT cnt FROM details_base WHERE detail_id = 1"))
                     .toInt(),
                 4);

        // Another name makes a second catalog good.
        f.dialogs.TextNext(QStringLiteral("Шкаф высокий"));
        // A new name raises no overwrite question, so no answer is queued and the unexpected list
        // stays empty.
        f.page.ExportGood(cabinet);
        QCOMPARE(f.base.Count(QStringLiteral("goods_base")), 2);
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // The due date's calendar opens when it is asked for: a click on the
    // cell, F4 or Alt+Down; moving along the header passes it, and what was
    // typed before is kept.
    void theCalendarOpensOnlyWhenAskedFor_data() {
        QTest::addColumn<int>("key");  // 0: a click
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        // Tab and Right start from the creation column, one step before the due date, so the key
        // moves onto it; the other keys act on the due date that Backtab reached.
        QTest::newRow("Tab") << int{Qt::Key_Tab} << int{Qt::NoModifier} << false;
        QTest::newRow("Right") << int{Qt::Key_Right} << int{Qt::NoModifier} << false;
        QTest::newRow("Enter") << int{Qt::Key_Return} << int{Qt::NoModifier} << true;
        QTest::newRow("F4") << int{Qt::Key_F4} << int{Qt::NoModifier} << true;
        QTest::newRow("Alt+Down") << int{Qt::Key_Down} << int{Qt::AltModifier} << true;
        QTest::newRow("click") << 0 << int{Qt::NoModifier} << true;
    }
    void theCalendarOpensOnlyWhenAskedFor() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        PageFixture f;
        QApplication::setActiveWindow(&f.page);
        QVERIFY(QTest::qWaitForWindowActive(&f.page));
        EntryTable* header = f.page.HeaderGrid();
        header->setFocus();
        // The customer is edited first so the test can check that leaving its editor keeps the
        // typed text.
        header->SetCurrentQuietly(0, TOrderPage::kHeaderCustomer);
        QTest::keyClick(header, Qt::Key_F2);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Petrov"));
        // Back onto the due date: the name typed is kept, nothing opens.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        // processEvents lets the editor commit and the current cell move before both are checked.
        QCoreApplication::processEvents();
        QCOMPARE(header->currentIndex().column(), int{TOrderPage::kHeaderCompletion});
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderCustomer), QStringLiteral("Petrov"));
        QVERIFY(f.dialogs.shown.isEmpty());

        f.dialogs.ModalNext(QStringLiteral("TCalendarForm"), [](QDialog* d) {
            qobject_cast<TCalendarForm*>(d)->SetSelectedDate(QDate(2031, 5, 20));
            d->accept();
            return d->result();
        });
        // Key 0 stands for a click at the centre of the due date cell, in the viewport's
        // coordinates.
        if (key == 0) {
            const QRect cell =
                header->visualRect(header->model()->index(0, TOrderPage::kHeaderCompletion));
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            if (key == Qt::Key_Tab || key == Qt::Key_Right) {
                header->SetCurrentQuietly(0, TOrderPage::kHeaderCreation);
            }
            QTest::keyClick(header, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }
        // The calendar handler is used only if the form opens; then the date is set and shown,
        // otherwise the cell stays empty. Either way the order is modified by the typed customer.
        QCOMPARE(f.dialogs.AllAnswersUsed(), opens);
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderCompletion),
                 opens ? QStringLiteral("20.05.2031") : QString());
        QCOMPARE(f.page.IsModified(), true);
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderCustomer), QStringLiteral("Petrov"));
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
        // The cabinet's new third detail takes the back panel's fibreboard from the row above.
        QCOMPARE(cabinet->Cell(GridPack::kMaterial, 3), kFibreboard);
        // The clipboard holds one tab-separated detail line; the import form is accepted
        // unchanged, and the shelf's new second row takes the oak of the row above it.
        QGuiApplication::clipboard()->setText(QStringLiteral("Дно\t564\t300\t1\n"));
        f.dialogs.ModalNext(QStringLiteral("TDetailImportForm"), [](QDialog* d) {
            d->accept();
            return d->result();
        });
        f.page.PasteDetails(f.page.Pack(1));
        QCOMPARE(f.page.Pack(1)->Cell(GridPack::kMaterial, 2), kOak);

        // Clearing the material of detail 3 marks it; the model index is row 2 because model rows
        // start at 0.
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
        // The details count is taken before opening, so the refused save can be shown to write
        // nothing.
        const int details = f.base.Count(QStringLiteral("details"));
        QVERIFY(f.OpenById(sample));
        QVERIFY(!f.page.OkButton()->isVisible());
        f.dialogs.Clear();
        // Saving the sample is refused with a single message pointing to save-as, and no advice is
        // set.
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
        // Save-as makes an editable copy the page switches to: not a sample, not locked, with the
        // plain caption and enabled tables, and unmodified, so OK stays hidden.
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
        // A count edit shows OK; saving the copy leaves the sample row in place, and the details
        // table then holds the sample's details twice.
        TypeDetail(f.page.Pack(0), GridPack::kCount, 1, QStringLiteral("3"));
        QVERIFY(f.page.OkButton()->isVisible());
        QVERIFY(f.page.SaveOrder());
        QCOMPARE(f.base.Count(QStringLiteral("details")), 2 * details);
        QCOMPARE(f.base.Count(QStringLiteral("orders WHERE sample_flag = 1")), 1);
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
        // The modified flag is reset so the cancel case can be shown to leave it unset.
        f.page.SetModified(false);
        f.dialogs.ModalNext(QStringLiteral("TPopMaterialForm"),
                            PickMaterial(kOak, TPopMaterialForm::kResultCancel));
        // PickDetailMaterial takes a row counted from 0, which is detail 1 in Cell's rows counted
        // from 1.
        f.page.PickDetailMaterial(pack, 0);
        QCOMPARE(pack->Cell(GridPack::kMaterial, 1), kChipboard);
        QVERIFY(!f.page.IsModified());
        // A plain pick changes only that detail and marks the order modified.
        f.dialogs.ModalNext(QStringLiteral("TPopMaterialForm"), PickMaterial(kFibreboard));
        f.page.PickDetailMaterial(pack, 0);
        QCOMPARE(pack->Cell(GridPack::kMaterial, 1), kFibreboard);
        QCOMPARE(pack->Cell(GridPack::kMaterial, 2), kChipboard);
        QVERIFY(f.page.IsModified());
        // The "for all" result changes every detail and the good's material too, so the detail
        // entered afterwards takes oak.
        f.dialogs.ModalNext(QStringLiteral("TPopMaterialForm"),
                            PickMaterial(kOak, TPopMaterialForm::kResultForAll));
        f.page.PickDetailMaterial(pack, 1);
        QCOMPARE(pack->Cell(GridPack::kMaterial, 1), kOak);
        QCOMPARE(pack->Cell(GridPack::kMaterial, 2), kOak);
        f.EnterDetail(pack, QStringLiteral("Дно"), QStringLiteral("560"), QStringLiteral("300"),
                      QStringLiteral("1"));
        QCOMPARE(pack->Cell(GridPack::kMaterial, 3), kOak);
    }

    void okButtonOffersTheSaveChoices() {
        PageFixture f;
        f.TypeHeader(TOrderPage::kHeaderName, QStringLiteral("Кухня"));
        // The spy counts changesDialogClosed, expected once after each showing of the changes
        // form, whether it is rejected or accepted.
        QSignalSpy closed(&f.page, &TOrderPage::changesDialogClosed);
        f.dialogs.ModalNext(QStringLiteral("TOrderChangedForm"), [](QDialog* d) {
            d->reject();
            return d->result();
        });
        // Rejecting the changes form leaves the order modified.
        f.page.OkButtonClick();
        QCOMPARE(closed.count(), 1);
        QVERIFY(f.page.IsModified());
        f.dialogs.ModalNext(QStringLiteral("TOrderChangedForm"), [](QDialog* d) {
            d->accept();  // "Принять изменения в текущем заказе" is preselected
            return d->result();
        });
        // Accepting with the preselected choice saves the order and hides OK.
        f.page.OkButtonClick();
        QCOMPARE(closed.count(), 2);
        QVERIFY(f.page.IsSaved());
        QVERIFY(!f.page.OkButton()->isVisible());
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot; the moc
// include supplies the meta-object for the Q_OBJECT class defined here.
QTEST_MAIN(OrderPageTest)
#include "order_page_test.moc"
