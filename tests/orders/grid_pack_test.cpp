/*
 * Drives one GridPack, the editor of a single GoodEntry, through its DetailsModel and its tables,
 * with no database behind it. Each slot builds a fresh Fixture, which fills the good, builds the
 * pack on it and shows it. The slot then either sets cells through the model's setData or sends
 * keys and clicks to the details table. It reads the outcome back from the good, the model, the
 * pack's cells and its labels; edits land in the fixture's own good. Cell and CellProblem take the
 * column first and a row counted from 1, while model indexes count rows from 0.
 */
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "entry_table.h"
#include "grid_pack.h"

using namespace Kerfmate;

// One good's editor and its details model, without a database.
class GridPackTest : public QObject {
    Q_OBJECT

private:
    // Members are destroyed in reverse order: the tester goes first, then the pack, and the good
    // it edits goes last, so good must stay declared before pack.
    struct Fixture {
        GoodEntry good;
        std::unique_ptr<GridPack> pack;
        std::unique_ptr<QAbstractItemModelTester> tester;

        // The model tester compares the row after an inserted or removed
        // range with what it was, and "№" numbers the rows anew: a fixture
        // whose details move in the middle goes without it.
        explicit Fixture(const QList<QStringList>& rows = {}, bool watched = true) {
            // Set before the pack is built; the first detail typed into an empty good takes this
            // material.
            good.default_material = QStringLiteral("ДСП");
            // Each row lists name, length, width, count and an optional material; a missing item
            // reads as an empty string through QStringList::value.
            for (const QStringList& row : rows) {
                DetailEntry d;
                d.name = row.value(0);
                d.length = row.value(1);
                d.width = row.value(2);
                d.count = row.value(3);
                // A fifth item, even an empty one, is kept as given; only a row of four items
                // takes "ДСП".
                d.material = row.value(4, QStringLiteral("ДСП"));
                good.details.push_back(d);
            }
            // Built only after the details are in place, so the model starts with them followed by
            // its input row.
            pack = std::make_unique<GridPack>(good);
            // Without the tester the model's structure goes unchecked; only fixtures whose rows
            // move in the middle pass false.
            if (watched) {
                tester = std::make_unique<QAbstractItemModelTester>(
                    pack->Details(), QAbstractItemModelTester::FailureReportingMode::QtTest);
            }
            // A shown window of this size gives the tables real geometry, which ClickCell's
            // visualRect and the key presses rely on.
            pack->resize(1000, 300);
            pack->show();
        }
        DetailsModel* model() const { return pack->Details(); }
        QModelIndex at(int row, int column) const { return model()->index(row, column); }
        // Goes through setData with the default edit role and returns whether the model took the
        // text.
        bool type(int row, int column, const QString& text) {
            return model()->setData(at(row, column), text);
        }
    };

    // Clicks the centre of the cell's rectangle; visualRect is in viewport coordinates, so the
    // click goes to the viewport. Needs the view shown and laid out.
    static void ClickCell(QAbstractItemView* view, int row, int column) {
        const QRect cell = view->visualRect(view->model()->index(row, column));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

private slots:
    void aNewGoodHasOnlyItsInputRow() {
        Fixture f;
        QCOMPARE(f.model()->rowCount(), 1);
        QVERIFY(f.model()->IsInputRow(0));
        // A new good's count reads "1" before anything is typed.
        QCOMPARE(f.pack->GoodsCell(GridPack::kGoodCount), QStringLiteral("1"));
        QCOMPARE(f.model()->headerData(GridPack::kToProcess, Qt::Horizontal).toString(),
                 QStringLiteral("В раскрой?"));
        // What a new detail starts with, and nothing to toggle yet.
        QCOMPARE(f.pack->Cell(GridPack::kTexture, 1), QStringLiteral("нет"));
        QCOMPARE(f.pack->Cell(GridPack::kToProcess, 1), QStringLiteral("да"));
        QVERIFY(!(f.at(0, GridPack::kTexture).flags() & Qt::ItemIsUserCheckable));
    }

    // Whatever is typed into the input row makes it a detail with the
    // material of the detail above (the good's material for the first), and
    // a new input row follows; nothing typed adds nothing.
    void typingIntoTheInputRowAddsADetail() {
        Fixture f;
        QSignalSpy edited(f.model(), &DetailsModel::edited);
        // Empty text into the input row is refused and adds no row.
        QVERIFY(!f.type(0, GridPack::kName, QString()));
        QCOMPARE(f.model()->rowCount(), 1);
        // The surrounding spaces are dropped before the value is stored: " 600 " becomes "600".
        QVERIFY(f.type(0, GridPack::kLength, QStringLiteral(" 600 ")));
        QCOMPARE(f.model()->rowCount(), 2);
        QCOMPARE(f.good.details[0].length, QStringLiteral("600"));
        QCOMPARE(f.good.details[0].material, QStringLiteral("ДСП"));
        // Adding the detail counts as a single reported edit.
        QCOMPARE(edited.count(), 1);

        // Changed on the good directly, without the model, to show that the material is read from
        // the detail above when the new row is made.
        f.good.details[0].material = QStringLiteral("ДВП");
        QVERIFY(f.type(1, GridPack::kName, QStringLiteral("Дно")));
        QCOMPARE(f.good.details[1].material, QStringLiteral("ДВП"));
        // The new detail at model row 1 shows "2" in the № column; the input row moves down to
        // model row 2.
        QCOMPARE(f.pack->Cell(GridPack::kNo, 2), QStringLiteral("2"));
        QVERIFY(f.model()->IsInputRow(2));
    }

    void onlyAnEditThatChangesAValueIsReported() {
        Fixture f({{"Полка", "500", "300", "2"}});
        QSignalSpy edited(f.model(), &DetailsModel::edited);
        // The same value is taken, since setData returns true, but no edited is emitted.
        QVERIFY(f.type(0, GridPack::kLength, QStringLiteral("500")));
        QCOMPARE(edited.count(), 0);
        QVERIFY(f.type(0, GridPack::kLength, QStringLiteral("600")));
        QCOMPARE(edited.count(), 1);
        // 600 × 300 mm × 2 pieces = 360000 mm² = 0.36 m²: the area cell counts the detail's count,
        // and the labels show the piece and area totals.
        QCOMPARE(f.pack->Cell(GridPack::kArea, 1), QStringLiteral("0.36"));
        QCOMPARE(f.pack->CountLabel()->text(), QStringLiteral("2 шт."));
        QCOMPARE(f.pack->AreaLabel()->text(), QStringLiteral("0.36 кв.м."));
    }

    // A detail emptied of its name, sizes and count goes; the rows below are
    // numbered anew.
    void anEmptiedDetailGoes() {
        // The first detail has only a name and a length, so two cells must be emptied before it
        // goes; unwatched because the removal is in the middle.
        Fixture f({{"Полка", "500", "", ""}, {"Дно", "400", "300", "1"}}, false);
        // Name emptied but length left: the detail stays, giving two details plus the input row.
        QVERIFY(f.type(0, GridPack::kName, QString()));
        QCOMPARE(f.model()->rowCount(), 3);
        // Now name, length, width and count are all empty, so the row is removed.
        QVERIFY(f.type(0, GridPack::kLength, QString()));
        QCOMPARE(f.model()->rowCount(), 2);
        QCOMPARE(f.pack->Cell(GridPack::kName, 1), QStringLiteral("Дно"));
        QCOMPARE(f.pack->Cell(GridPack::kNo, 1), QStringLiteral("1"));
    }

    // "Текстура" and "В раскрой?" are check states: the check role, "да" or
    // "нет" typed, never another text.
    void checkColumnsTakeTheirStateOrTheWord_data() {
        // role and value go to setData on the texture cell; taken is setData's answer and texture
        // is the state the detail ends with, starting from unchecked.
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("texture");
        QTest::newRow("checked") << int{Qt::CheckStateRole} << QVariant(Qt::Checked) << true
                                 << true;
        QTest::newRow("unchecked")
            << int{Qt::CheckStateRole} << QVariant(Qt::Unchecked) << true << false;
        // A leading space and a capital letter are still read as "да".
        QTest::newRow("да") << int{Qt::EditRole} << QVariant(QStringLiteral(" Да")) << true << true;
        QTest::newRow("нет") << int{Qt::EditRole} << QVariant(QStringLiteral("нет")) << true
                             << false;
        // Refused text leaves texture at its starting false.
        QTest::newRow("other text")
            << int{Qt::EditRole} << QVariant(QStringLiteral("может")) << false << false;
    }
    void checkColumnsTakeTheirStateOrTheWord() {
        QFETCH(int, role);
        QFETCH(QVariant, value);
        QFETCH(bool, taken);
        QFETCH(bool, texture);
        Fixture f({{"Фасад", "700", "400", "1"}});
        QCOMPARE(f.model()->setData(f.at(0, GridPack::kTexture), value, role), taken);
        QCOMPARE(f.good.details[0].texture, texture);
        QCOMPARE(f.pack->Cell(GridPack::kTexture, 1),
                 texture ? QStringLiteral("да") : QStringLiteral("нет"));
    }

    // Moving along a row never changes a value: Tab passes "Текстура" and "В
    // раскрой?" as any other cell. Space and a click change them.
    void tabbingAlongARowChangesNothing() {
        Fixture f({{"Фасад", "700", "400", "1", "ДСП"}});
        // Key clicks need an active window with focus, otherwise Tab never reaches the table.
        QApplication::setActiveWindow(f.pack.get());
        QVERIFY(QTest::qWaitForWindowActive(f.pack.get()));
        QSignalSpy edited(f.model(), &DetailsModel::edited);
        QSignalSpy material(f.pack.get(), &GridPack::materialRequested);
        EntryTable* table = f.pack->DetailsTable();
        table->setFocus();
        // Starts at the № column; the loop tabs once per column up to kToProcess and expects each
        // Tab to move exactly one column to the right.
        table->SetCurrentQuietly(0, GridPack::kNo);
        // A copy of the whole detail, compared after the tabbing.
        const DetailEntry before = f.good.details[0];
        for (int column = GridPack::kNo; column < GridPack::kToProcess; ++column) {
            QTest::keyClick(table, Qt::Key_Tab);
            QCOMPARE(table->currentIndex().column(), column + 1);
        }
        QCOMPARE(f.good.details[0], before);
        QCOMPARE(edited.count(), 0);
        // Reaching the material asks for the picker; it changes nothing by itself.
        QCOMPARE(material.count(), 1);

        table->SetCurrentQuietly(0, GridPack::kTexture);
        // Space on the texture cell turns it on; the two clicks on the to-process cell turn it off
        // and back on, which makes three reported edits.
        QTest::keyClick(table, Qt::Key_Space);
        QVERIFY(f.good.details[0].texture);
        ClickCell(table, 0, GridPack::kToProcess);
        QVERIFY(!f.good.details[0].to_process);
        ClickCell(table, 0, GridPack::kToProcess);
        QVERIFY(f.good.details[0].to_process);
        QCOMPARE(edited.count(), 3);
        // The word typed, as in any cell.
        table->SetCurrentQuietly(0, GridPack::kTexture);
        // F2 opens a QLineEdit on the check cell, where the word is typed as text.
        QTest::keyClick(table, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(table->currentIndex()));
        QVERIFY(editor != nullptr);
        editor->setText(QStringLiteral("нет"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets pending events from closing the editor run before the detail is read.
        QCoreApplication::processEvents();
        QVERIFY(!f.good.details[0].texture);
    }

    // The material cell of a detail opens the picker on a click or F4; the
    // input row's has nothing to choose for.
    void theMaterialIsAskedForOnAClickOrF4() {
        Fixture f({{"Фасад", "700", "400", "1"}});
        QSignalSpy material(f.pack.get(), &GridPack::materialRequested);
        EntryTable* table = f.pack->DetailsTable();
        table->setFocus();
        table->SetCurrentQuietly(0, GridPack::kMaterial);
        // F4 on the detail's material cell asks once; the request's second argument is the model
        // row, 0 here.
        QTest::keyClick(table, Qt::Key_F4);
        QCOMPARE(material.count(), 1);
        QCOMPARE(material.last().at(1).toInt(), 0);
        // Row 1 is the input row: a click there asks for nothing, so the count stays at 1.
        ClickCell(table, 1, GridPack::kMaterial);
        QCOMPARE(material.count(), 1);
    }

    void sizesSwapAndDetailsGoAndCome() {
        // Unwatched, since details are removed from the middle.
        Fixture f({{"Боковина", "720", "300", "2"}, {"Полка", "560", "280", "1"}}, false);
        // Length and width of detail 0 trade places: 720 × 300 becomes 300 × 720.
        f.model()->SwapSizes(0);
        QCOMPARE(f.pack->Cell(GridPack::kLength, 1), QStringLiteral("300"));
        QCOMPARE(f.pack->Cell(GridPack::kWidth, 1), QStringLiteral("720"));
        // Removing detail 0 moves Полка up to the first row.
        f.model()->RemoveDetail(0);
        QCOMPARE(f.pack->Cell(GridPack::kName, 1), QStringLiteral("Полка"));
        f.model()->RemoveDetail(1);  // the input row stays
        QCOMPARE(f.model()->rowCount(), 2);
        DetailEntry bottom;
        bottom.name = QStringLiteral("Дно");
        bottom.length = QStringLiteral("816");
        // Appended details go before the input row, which ends up at model row 2.
        f.model()->AppendDetails({bottom});
        QCOMPARE(f.pack->Cell(GridPack::kName, 2), QStringLiteral("Дно"));
        QVERIFY(f.model()->IsInputRow(2));
        // Sets the material of every detail and the good's default.
        f.model()->SetMaterialForAll(QStringLiteral("Дуб"));
        QCOMPARE(f.pack->Cell(GridPack::kMaterial, 1), QStringLiteral("Дуб"));
        QCOMPARE(f.pack->Cell(GridPack::kMaterial, 2), QStringLiteral("Дуб"));
        QCOMPARE(f.good.default_material, QStringLiteral("Дуб"));
    }

    // Problems found by the order check mark their cells: the colour and the
    // reason in the tooltip.
    void problemsMarkTheirCells() {
        // The first detail's length 46341 is past the check's limit; the second passes an empty
        // fifth item, so it has no material.
        Fixture f({{"Стенка", "46341", "300", "1"}, {"Полка", "500", "300", "1", ""}});
        // A count of zero gives the good's count field a problem of its own.
        f.good.count = QStringLiteral("0");
        OrderDocument order;
        // The check runs on an OrderDocument holding the good; ShowProblems then takes its
        // findings for good 0.
        order.AddGood(f.good);
        f.pack->ShowProblems(0, order.Validate());
        // The reason names the offending value.
        QVERIFY(f.pack->CellProblem(GridPack::kLength, 1).contains(QStringLiteral("46341")));
        // The mark comes through the model's BackgroundRole and ToolTipRole, and the tooltip is
        // the same text CellProblem returns.
        QCOMPARE(f.at(0, GridPack::kLength).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(0xFF, 0xB4, 0xB4));
        QCOMPARE(f.at(0, GridPack::kLength).data(Qt::ToolTipRole).toString(),
                 f.pack->CellProblem(GridPack::kLength, 1));
        QVERIFY(f.pack->CellProblem(GridPack::kWidth, 1).isEmpty());
        QVERIFY(!f.pack->CellProblem(GridPack::kMaterial, 2).isEmpty());
        QVERIFY(!f.pack->CountProblem().isEmpty());
        // An empty list clears the earlier marks, background included.
        f.pack->ShowProblems(0, {});
        QVERIFY(f.pack->CellProblem(GridPack::kLength, 1).isEmpty());
        QVERIFY(!f.at(0, GridPack::kLength).data(Qt::BackgroundRole).isValid());
    }

    void aLockedGoodTakesNothing() {
        Fixture f({{"Фасад", "700", "400", "1"}});
        // Locking disables both tables and puts the given text on the details table as its
        // tooltip.
        f.pack->SetLocked(true, QStringLiteral("Образец"));
        QVERIFY(!f.pack->GoodsTable()->isEnabled());
        QVERIFY(!f.pack->DetailsTable()->isEnabled());
        QCOMPARE(f.pack->DetailsTable()->toolTip(), QStringLiteral("Образец"));
        // setData refuses on a detail row and on the input row alike, so no detail is added.
        QVERIFY(!f.type(0, GridPack::kName, QStringLiteral("Дверь")));
        QVERIFY(!f.type(1, GridPack::kName, QStringLiteral("Дверь")));
        QCOMPARE(f.good.details.size(), 1);
        // Unlocked without a text, the tooltip is cleared.
        f.pack->SetLocked(false);
        QVERIFY(f.pack->DetailsTable()->toolTip().isEmpty());
    }

    void theToggleShowsAndHidesTheDetails() {
        Fixture f;
        // Details are shown at first: "<<" hides them, ">>" shows them.
        QCOMPARE(f.pack->Toggle()->text(), QStringLiteral("<<"));
        QCOMPARE(f.pack->Toggle()->toolTip(), QStringLiteral("Скрыть детали изделия"));
        f.pack->Toggle()->click();
        QVERIFY(!f.pack->DetailsShown());
        QVERIFY(!f.pack->DetailsTable()->isVisible());
        QCOMPARE(f.pack->Toggle()->text(), QStringLiteral(">>"));
        QCOMPARE(f.pack->Toggle()->toolTip(), QStringLiteral("Показать детали изделия"));
    }

    // The numeric cells' editor takes digits only; what it refuses never
    // reaches the cell.
    void numericCellsTakeDigitsOnly() {
        // Length empty, width 300, count 1, so the area appears only once a length is committed.
        Fixture f({{"Полка", "", "300", "1"}});
        EntryTable* table = f.pack->DetailsTable();
        table->setFocus();
        table->SetCurrentQuietly(0, GridPack::kLength);
        const auto open_editor = [table] {
            QTest::keyClick(table, Qt::Key_F2);
            return qobject_cast<QLineEdit*>(table->indexWidget(table->currentIndex()));
        };
        auto* editor = open_editor();
        QVERIFY(editor != nullptr);
        // The minus sign, the comma and the letters are dropped as they are typed: "-7,0abc0"
        // leaves "700".
        QTest::keyClicks(editor, QStringLiteral("-7,0abc0"));
        QCOMPARE(editor->text(), QStringLiteral("700"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(f.pack->Cell(GridPack::kLength, 1), QStringLiteral("700"));
        // 700 × 300 × 1 = 210000 mm² = 0.21 m².
        QCOMPARE(f.pack->Cell(GridPack::kArea, 1), QStringLiteral("0.21"));
        // The name column takes any text.
        table->SetCurrentQuietly(0, GridPack::kName);
        editor = open_editor();
        QVERIFY(editor != nullptr);
        QTest::keyClicks(editor, QStringLiteral(" 2,5"));
        // endsWith covers whatever the editor held when it opened.
        QVERIFY(editor->text().endsWith(QStringLiteral(" 2,5")));
    }
};

// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(GridPackTest)
#include "grid_pack_test.moc"
