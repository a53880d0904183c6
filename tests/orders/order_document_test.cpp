/*
 * Exercises OrderDocument and the helpers beside it: the order check, the piece and area totals,
 * the material a new detail takes, renaming materials, and saving to and loading from a test
 * database. Most slots build the same two-good order with FillKitchen and then change one thing.
 * Refusal gives the first problem that stops saving; Validate gives every finding as an
 * OrderProblem. Findings with empty advice only mark cells and do not stop saving, and header
 * problems carry good -1.
 */
#include <QTest>

#include "order_document.h"
#include "window_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

// Builds a detail from its texts; material defaults to kChipboard, while texture and to_process
// keep DetailEntry's defaults.
DetailEntry Detail(const QString& name, const QString& length, const QString& width,
                   const QString& count, const QString& material = kChipboard) {
    DetailEntry d;
    d.name = name;
    d.length = length;
    d.width = width;
    d.count = count;
    d.material = material;
    return d;
}

// An order "Кухня" with a cabinet made twice (two details) and a shelf.
void FillKitchen(OrderDocument& order) {
    // Starts a new order; the kitchen as built passes the check, which
    // theCheckNamesTheFirstProblem relies on, and it saves as order number 1.
    order.StartNew(1, QDate(2030, 3, 4));
    order.Header().name = QStringLiteral("Кухня");
    order.Header().customer = QStringLiteral("Иванов");
    order.Header().completion = QDate(2030, 4, 1);
    GoodEntry cabinet;
    cabinet.name = QStringLiteral("Шкаф");
    // The cabinet is made twice: 2 × (2 + 1) = 6 pieces towards PieceTotal.
    cabinet.count = QStringLiteral("2");
    cabinet.details = {Detail(QStringLiteral("Боковина"), "720", "300", "2"),
                       Detail(QStringLiteral("Задняя стенка"), "716", "596", "1", kFibreboard)};
    // Texture and to_process set here must survive the database round trip, where the details are
    // compared one by one.
    cabinet.details[1].texture = true;
    order.AddGood(cabinet);
    GoodEntry shelf;
    // The shelf leaves its count unset and still counts once in PieceTotal: 3 pieces.
    shelf.name = QStringLiteral("Полка");
    shelf.details = {Detail(QStringLiteral("Полка"), "600", "400", "3", kOak)};
    shelf.details[0].to_process = false;
    order.AddGood(shelf);
}

}  // namespace

// The open order as records: its check, its totals, and its way into the
// database and back.
class OrderDocumentTest : public QObject {
    Q_OBJECT

private slots:
    // The first problem that stops saving, as the order check has always
    // named it; the cells it marks.
    void theCheckNamesTheFirstProblem_data() {
        // field picks what to spoil, text is what it becomes, advice is the expected refusal, and
        // marked says whether a cell is marked too.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("advice");
        QTest::addColumn<bool>("marked");
        // Detail 1 in good 1, both counted from 1.
        const QString place = QStringLiteral("1 в изделии №1");
        QTest::newRow("order number") << "number"
                                      << ""
                                      << "Введите номер заказа" << false;
        QTest::newRow("order name") << "order"
                                    << ""
                                    << "Введите наименование заказа" << false;
        QTest::newRow("good name") << "good"
                                   << ""
                                   << "Введите наименование изделия №1" << false;
        QTest::newRow("good count letters")
            << "good count"
            << "abc"
            << "Изделие №1: в поле количество должно стоять число, большее нуля" << true;
        QTest::newRow("good count too large")
            << "good count"
            << "100001"
            << "Изделие №1: в поле количество должно стоять целое число от 1 до 100000" << true;
        QTest::newRow("detail name") << "name"
                                     << ""
                                     << "Введите наименование детали №" + place << false;
        QTest::newRow("length empty") << "length"
                                      << ""
                                      << "Введите длину детали №" + place << false;
        // Zero gets the same advice as an empty length, yet the cell is marked.
        QTest::newRow("length zero") << "length"
                                     << "0"
                                     << "Введите длину детали №" + place << true;
        // A length with trailing letters is not a number, and the refusal states the accepted
        // range.
        QTest::newRow("length with letters")
            << "length"
            << "12abc"
            << "Длина детали №" + place + " должна быть целым числом от 1 до 46340 мм" << true;
        QTest::newRow("count letters") << "count"
                                       << "x"
                                       << "Введите количество деталей №" + place << true;
        QTest::newRow("material") << "material"
                                  << ""
                                  << "Укажите материал для детали №" + place << true;
    }
    void theCheckNamesTheFirstProblem() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, advice);
        QFETCH(bool, marked);
        OrderDocument order;
        FillKitchen(order);
        GoodEntry& good = order.Good(0);
        DetailEntry& d = good.details[0];
        // Pointers into the live order, so writing through one spoils exactly that field; every
        // data tag is a key here.
        const QHash<QString, QString*> fields = {{"number", &order.Header().number},
                                                 {"order", &order.Header().name},
                                                 {"good", &good.name},
                                                 {"good count", &good.count},
                                                 {"name", &d.name},
                                                 {"length", &d.length},
                                                 {"count", &d.count},
                                                 {"material", &d.material}};
        *fields.value(field) = text;
        const std::optional<OrderProblem> refusal = order.Refusal();
        QVERIFY(refusal.has_value());
        QCOMPARE(refusal->advice, advice);
        QCOMPARE(!refusal->mark.isEmpty(), marked);
        // Header problems carry good -1; all the others point at good 0, the cabinet.
        QCOMPARE(refusal->good, field == "number" || field == "order" ? -1 : 0);
    }

    // A catalog good edited alone has no header to check; an empty detail
    // is no detail at all.
    void whatTheCheckLeavesAlone() {
        OrderDocument order;
        FillKitchen(order);
        // An all-empty detail is neither refused nor stored: StoredGoods still holds the shelf's
        // one detail.
        order.Good(1).details.push_back(DetailEntry());
        QVERIFY(!order.Refusal());
        QCOMPARE(order.StoredGoods()[1].details.size(), 1);
        // A header field still counts: an empty order name is refused.
        order.Header().name.clear();
        QVERIFY(order.Refusal());
    }

    // A detail larger than its sheet is marked on both sizes but saved;
    // turned, when its texture allows, it may fit.
    void aDetailLargerThanItsSheetIsMarkedOnly() {
        OrderDocument order;
        GoodEntry good;
        good.name = QStringLiteral("Шкаф");
        // With a 2780 × 2050 sheet, detail 0's width of 2780 exceeds 2050 and texture keeps it
        // from turning. Detail 1's 2790 is longer than the sheet either way. Detail 2 fills the
        // sheet exactly and fits, and detail 3's Стекло has no sheet, so it is not checked.
        good.details = {Detail("Стенка", "2000", "2780", "1", "ДСП"),
                        Detail("Длинная", "2790", "100", "1", "ДСП"),
                        Detail("Во весь лист", "2780", "2050", "1", "ДСП"),
                        Detail("Неизвестный лист", "9000", "9000", "1", "Стекло")};
        good.details[0].texture = true;
        order.AddGood(good);
        order.Header().number = QStringLiteral("1");
        order.Header().name = QStringLiteral("Кухня");
        // Only ДСП has a usable sheet; any other material gives none.
        const SheetLookup sheets = [](const QString& material) -> std::optional<UsableSheet> {
            if (material == QStringLiteral("ДСП")) {
                return UsableSheet{material, 2780, 2050};
            }
            return std::nullopt;
        };
        // The sizes of a row marked with the usable sheet, saving not stopped.
        const auto marked = [&](int row) {
            int sizes = 0;
            for (const OrderProblem& p : order.Validate(sheets)) {
                if (p.row == row && p.advice.isEmpty() &&
                    p.mark.contains(QStringLiteral("2780 x 2050 мм"))) {
                    ++sizes;
                }
            }
            return sizes;
        };
        QCOMPARE(marked(0), 2);
        QCOMPARE(marked(1), 2);
        QCOMPARE(marked(2), 0);
        QCOMPARE(marked(3), 0);
        // Without texture, 2000 × 2780 may turn to 2780 × 2000 and fit, so the marks go.
        order.Good(0).details[0].texture = false;
        QCOMPARE(marked(0), 0);
        // Marks without advice never stop saving.
        QVERIFY(!order.Refusal());
    }

    // Each good once, then the order counting each good by its count; what
    // cannot be taken counts as nothing, the largest details without overflow.
    void totalsCountWhatCanBeTaken() {
        GoodEntry good;
        good.details = {Detail("Боковина", "600", "400", "3"), Detail("Полка", "1000", "333", "1"),
                        Detail("Ошибка", "abc", "400", "x")};
        const GoodTotals totals = TotalsOf(good);
        QCOMPARE(totals.pieces, 4);
        QCOMPARE(QString::asprintf("%0.2f", static_cast<double>(totals.area)),
                 QStringLiteral("1.05"));
        // DetailArea gives nothing for a detail it cannot read.
        QVERIFY(!DetailArea(good.details[2]));

        GoodEntry huge;
        // Both details sit at the limits: 46340 × 46340 mm is 2147.3956 m² a piece, and × 100000 ×
        // 2 gives about 4.295e8 m², just over the bound checked, with 200000 pieces.
        huge.details = {Detail("Огромная", "46340", "46340", "100000"),
                        Detail("Такая же", "46340", "46340", "100000")};
        QCOMPARE(TotalsOf(huge).pieces, 200000);
        QVERIFY(TotalsOf(huge).area > 4.29e8f);

        OrderDocument order;
        FillKitchen(order);
        // Cabinet 2 × 3 plus shelf 3 gives 9.
        QCOMPARE(order.PieceTotal(), 2 * 3 + 3);
        order.Good(0).count = QStringLiteral("0");
        // A good counted 0 contributes nothing.
        QCOMPARE(order.PieceTotal(), 3);
    }

    // A new detail takes the material of the nearest detail above that has
    // one, else the good's, else the first the good has.
    void newRowsTakeTheMaterialAbove() {
        GoodEntry good;
        // No details and no default give an empty material.
        QCOMPARE(good.MaterialForNewRow(0), QString());
        good.details = {Detail("a", "1", "1", "1", QString()), Detail("b", "1", "1", "1", "ДВП")};
        // Row 2 lies below b, so it takes ДВП.
        QCOMPARE(good.MaterialForNewRow(2), QStringLiteral("ДВП"));
        // Above row 1 is a, which has no material, and there is no default, so it falls back to
        // the first material the good has.
        QCOMPARE(good.MaterialForNewRow(1), QStringLiteral("ДВП"));
        good.default_material = QStringLiteral("ДСП");
        // The good's default now comes before that fallback.
        QCOMPARE(good.MaterialForNewRow(1), QStringLiteral("ДСП"));
        // A good read back from the database goes on with its last material.
        StoredGood stored = good.ToStored(1);
        QCOMPARE(GoodEntry::FromStored(stored).default_material, QStringLiteral("ДВП"));
    }

    void renamedMaterialsFollow() {
        OrderDocument order;
        FillKitchen(order);
        // Only the shelf uses kOak, in its detail and now also as its default.
        order.Good(1).default_material = kOak;
        // Returns true because the rename changed something; the cabinet's kChipboard details stay
        // as they were.
        QVERIFY(order.RenameMaterial(kOak, QStringLiteral("Дуб")));
        QCOMPARE(order.Good(1).details[0].material, QStringLiteral("Дуб"));
        QCOMPARE(order.Good(1).default_material, QStringLiteral("Дуб"));
        QCOMPARE(order.Good(0).details[0].material, kChipboard);
        // Nothing carries kOak any more, so the second rename reports no change.
        QVERIFY(!order.RenameMaterial(kOak, QStringLiteral("Дуб")));
    }

    // Saved and loaded again, the order is the same; a second save replaces
    // it; a copy becomes the document.
    void anOrderGoesToTheDatabaseAndBack() {
        TestDatabase base;
        OrderDocument order;
        FillKitchen(order);
        // Marked modified so the save has something to clear.
        order.SetModified(true);
        // found with changed_elsewhere false is a plain first save; the document then takes the
        // new id and is no longer modified.
        const OrderSaveResult saved = order.Save(base.db(), QDate(2030, 3, 4), false);
        QVERIFY(saved.found && !saved.changed_elsewhere);
        QCOMPARE(order.CurrentId(), saved.order_id);
        QVERIFY(!order.IsModified());
        QVERIFY(order.Entry().saved);
        QCOMPARE(order.Entry().order_no, 1);
        QVERIFY(!order.Entry().counter_pending);

        OrderDocument back;
        QVERIFY(back.LoadOrder(base.db(), saved.order_id));
        QCOMPARE(back.Header().name, QStringLiteral("Кухня"));
        QCOMPARE(back.Header().completion, QDate(2030, 4, 1));
        // A comment that was never set comes back as a single space.
        QCOMPARE(back.Header().comment, QStringLiteral(" "));
        QCOMPARE(back.GoodCount(), 2);
        for (int k = 0; k < 2; ++k) {
            // Details compare field by field, texture and to_process included.
            QCOMPARE(back.Good(k).details, order.Good(k).details);
            QCOMPARE(back.Good(k).count, order.Good(k).count);
        }
        // As with a stored good, the cabinet comes back with its last detail's material,
        // kFibreboard, as its default.
        QCOMPARE(back.Good(0).default_material, kFibreboard);
        QVERIFY(!back.IsSample());

        back.Good(0).details[0].length = QStringLiteral("750");
        // A second save of the same order replaces it, leaving one order that is not the sample.
        QVERIFY(back.Save(base.db(), QDate(2030, 3, 5), false).found);
        QCOMPARE(base.Count(QStringLiteral("orders WHERE sample_flag = 0")), 1);
        QCOMPARE(
            base.Value(QStringLiteral("SELECT COUNT(*) FROM details WHERE width = 750")).toInt(),
            1);

        // The copy gets number 2, its name and its date; the document switches to it, so CurrentId
        // and Entry follow the new id, and both goods are copied.
        const int32_t copy =
            back.SaveCopy(base.db(), 2, QStringLiteral("Кухня 2"), QDate(2030, 3, 6));
        QCOMPARE(back.CurrentId(), copy);
        QCOMPARE(back.Header().number, QStringLiteral("2"));
        QCOMPARE(back.Header().creation, QDate(2030, 3, 6));
        QCOMPARE(back.Entry().order_id, copy);
        QCOMPARE(base.Count(QStringLiteral("goods WHERE order_id = %1").arg(copy)), 2);
        QVERIFY(!back.IsModified());
    }

    void theSampleIsLocked() {
        TestDatabase base;
        OrderDocument order;
        // The test database holds a sample order; loading it locks the document.
        const int sample =
            base.Value(QStringLiteral("SELECT order_id FROM orders WHERE sample_flag = 1")).toInt();
        QVERIFY(order.LoadOrder(base.db(), sample));
        QVERIFY(order.IsSample());
        QVERIFY(order.IsLocked());
        QCOMPARE(order.GoodCount(), 3);
        // Loading an id that does not exist fails and leaves the document empty and unlocked, so
        // the sample loaded before is gone.
        QVERIFY(!order.LoadOrder(base.db(), sample + 100));
        QVERIFY(!order.IsLocked());
        QCOMPARE(order.GoodCount(), 0);
    }
};

QTEST_MAIN(OrderDocumentTest)
#include "order_document_test.moc"
