#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

#include "caption_panel.h"
#include "grid_pack.h"
#include "select_grid.h"

using namespace Kerfmate;

// The rules of one goods pack, without a database: the material picker is
// replaced by a function that answers as the test says.
class GridPackTest : public QObject {
    Q_OBJECT

private:
    struct Fixture {
        QScrollArea area;
        QWidget* content = new QWidget;
        std::unique_ptr<GridPack> pack;
        int changed_true = 0;
        int changed_false = 0;
        std::optional<MaterialPick> next_pick;
        QString picker_preselected;

        Fixture() {
            area.resize(1000, 600);
            area.setWidget(content);
            content->resize(1000, 600);
            area.show();
            pack = std::make_unique<GridPack>(content, area.viewport());
            pack->changed = [this](bool value) { ++(value ? changed_true : changed_false); };
            pack->pick_material = [this](const QString& current) {
                picker_preselected = current;
                return next_pick;
            };
        }

        // Fills detail rows as the user would type them.
        void Rows(const QList<QStringList>& rows) {
            pack->SetRowCount(static_cast<int>(rows.size()) + 2);
            for (int r = 0; r < rows.size(); ++r) {
                for (int c = 0; c < rows[r].size(); ++c) {
                    pack->SetCell(c + 1, r + 1, rows[r][c]);
                }
            }
        }
    };

private slots:
    void newPackHasOneInputRowAndCountOne() {
        Fixture f;
        QCOMPARE(f.pack->RowCount(), 2);
        QCOMPARE(f.pack->GoodsCell(GridPack::kGoodCount), QStringLiteral("1"));
        QCOMPARE(f.pack->Toggle()->text(), QStringLiteral("<<"));
        QCOMPARE(f.pack->DetailsGrid()->horizontalHeaderItem(GridPack::kToProcess)->text(),
                 QStringLiteral("В раскрой?"));
    }

    void normaliseCleansCellsAndRemovesEmptyRows() {
        Fixture f;
        f.pack->SetGoodsCell(GridPack::kGoodCount, QStringLiteral("abc"));
        // Row 1 empty, row 2 filled, row 3 empty, row 4 filled, row 5 empty, row 6 input row.
        f.pack->SetRowCount(7);
        f.pack->SetCell(GridPack::kName, 2, QStringLiteral("Полка"));
        f.pack->SetCell(GridPack::kTexture, 2, QStringLiteral("может"));
        f.pack->SetCell(GridPack::kName, 4, QStringLiteral("Дно"));
        f.pack->SetCell(GridPack::kToProcess, 4, QStringLiteral("нет"));
        f.pack->SetCell(GridPack::kMaterial, 5, QStringLiteral("ДСП"));  // material alone: empty
        f.pack->Normalise();

        QCOMPARE(f.pack->GoodsCell(GridPack::kGoodCount), QStringLiteral("0"));
        // Rows 3 and 5 went; the empty row 1 and the input row stay.
        QCOMPARE(f.pack->RowCount(), 5);
        QVERIFY(f.pack->IsRowEmpty(1));
        QCOMPARE(f.pack->Cell(GridPack::kName, 2), QStringLiteral("Полка"));
        QCOMPARE(f.pack->Cell(GridPack::kName, 3), QStringLiteral("Дно"));
        QVERIFY(f.pack->IsRowEmpty(4));
        QCOMPARE(f.pack->Cell(GridPack::kTexture, 2), QStringLiteral("нет"));
        QCOMPARE(f.pack->Cell(GridPack::kToProcess, 2), QStringLiteral("да"));
        QCOMPARE(f.pack->Cell(GridPack::kToProcess, 3), QStringLiteral("нет"));
        for (int r = 1; r < f.pack->RowCount(); ++r) {
            QCOMPARE(f.pack->Cell(GridPack::kNo, r), QString::number(r));
        }
    }

    void goodsCountKeepsItsLeadingNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normalised");
        QTest::newRow("number") << "3"
                                << "3";
        QTest::newRow("letters") << "abc"
                                 << "0";
        QTest::newRow("number then letters") << "12abc"
                                             << "12";
        QTest::newRow("blanks and sign") << "  -4"
                                         << "-4";
        QTest::newRow("too large for 32 bits") << "99999999999"
                                               << "0";
        QTest::newRow("empty") << ""
                               << "0";
    }
    void goodsCountKeepsItsLeadingNumber() {
        QFETCH(QString, typed);
        QFETCH(QString, normalised);
        Fixture f;
        f.pack->SetGoodsCell(GridPack::kGoodCount, typed);
        f.pack->Normalise();
        QCOMPARE(f.pack->GoodsCell(GridPack::kGoodCount), normalised);
    }

    void totalsSumAreasAndCounts() {
        Fixture f;
        f.Rows({{"Боковина", "600", "400", "3"},
                {"Полка", "1000", "333", "1"},
                {"Ошибка", "abc", "400", "x"}});
        f.pack->ComputeTotals();
        QCOMPARE(f.pack->Cell(GridPack::kArea, 1), QStringLiteral("0.72"));
        QCOMPARE(f.pack->Cell(GridPack::kArea, 2), QStringLiteral("0.33"));
        // A length or count that is not a number counts as nothing: no area.
        QCOMPARE(f.pack->Cell(GridPack::kArea, 3), QString());
        QCOMPARE(f.pack->CountTotal(), 4);
        QCOMPARE(f.pack->TitleLabel()->text(), QStringLiteral("Итоговая информация"));
        QCOMPARE(f.pack->CountLabel()->text(), QStringLiteral("4 шт."));
        QCOMPARE(f.pack->AreaLabel()->text(), QStringLiteral("1.05 кв.м."));
    }

    void theLargestValidDetailsAddUpWithoutOverflow() {
        Fixture f;
        f.Rows(
            {{"Огромная", "46340", "46340", "100000"}, {"Такая же", "46340", "46340", "100000"}});
        f.pack->ComputeTotals();
        QCOMPARE(f.pack->CountTotal(), 200000);
        QCOMPARE(f.pack->CountLabel()->text(), QStringLiteral("200000 шт."));
        QVERIFY(f.pack->AreaTotal() > 4.29e8f);
        QVERIFY(f.pack->CellProblem(GridPack::kLength, 1).isEmpty());
    }

    // A detail larger than its material's sheet after trims is marked on both
    // sizes, with the usable sheet in the tooltip; turning it may make it fit.
    void aDetailLargerThanItsSheetIsMarked() {
        Fixture f;
        f.pack->usable_sheet = [](const QString& material) -> std::optional<UsableSheet> {
            if (material == QStringLiteral("ДСП")) {
                return UsableSheet{material, 2780, 2050};
            }
            return std::nullopt;
        };
        f.Rows({{"Стенка", "2000", "2780", "1", "ДСП", "да"},
                {"Длинная", "2790", "100", "1", "ДСП", "нет"},
                {"Во весь лист", "2780", "2050", "1", "ДСП", "да"},
                {"Неизвестный лист", "9000", "9000", "1", "Стекло", "да"}});
        f.pack->Normalise();
        f.changed_true = 0;
        f.pack->ComputeTotals();
        for (int column : {GridPack::kLength, GridPack::kWidth}) {
            QVERIFY2(f.pack->CellProblem(column, 1).contains(QStringLiteral("2780 x 2050 мм")),
                     qPrintable(f.pack->CellProblem(column, 1)));
            QVERIFY(f.pack->CellProblem(column, 1).contains(QStringLiteral("«ДСП»")));
            QVERIFY(!f.pack->CellProblem(column, 2).isEmpty());
            QVERIFY(f.pack->CellProblem(column, 3).isEmpty());
            QVERIFY(f.pack->CellProblem(column, 4).isEmpty());
        }
        QCOMPARE(f.pack->DetailsGrid()->item(0, GridPack::kLength)->background().color(),
                 QColor(0xFF, 0xB4, 0xB4));
        QVERIFY(f.pack->CellProblem(GridPack::kCount, 1).isEmpty());
        // It still counts: the sizes are valid numbers, the sheet is the problem.
        QCOMPARE(f.pack->CountTotal(), 4);

        // Without texture the 2000 x 2780 detail fits turned.
        f.pack->SelectDetailCell(GridPack::kTexture, 1);
        QCOMPARE(f.pack->Cell(GridPack::kTexture, 1), QStringLiteral("нет"));
        QVERIFY(f.pack->CellProblem(GridPack::kLength, 1).isEmpty());
        // Marking is not an edit.
        QCOMPARE(f.changed_true, 1);
    }

    void textureAndProcessCellsToggleOnSelection() {
        Fixture f;
        f.Rows({{"Фасад", "700", "400", "1"}});
        f.pack->Normalise();
        f.pack->SelectDetailCell(GridPack::kTexture, 1);
        QCOMPARE(f.pack->Cell(GridPack::kTexture, 1), QStringLiteral("да"));
        f.pack->SelectDetailCell(GridPack::kTexture, 1);
        QCOMPARE(f.pack->Cell(GridPack::kTexture, 1), QStringLiteral("нет"));
        f.pack->SelectDetailCell(GridPack::kToProcess, 1);
        QCOMPARE(f.pack->Cell(GridPack::kToProcess, 1), QStringLiteral("нет"));
        QCOMPARE(f.changed_true, 3);
        // The area cell is never entered and changes nothing.
        f.pack->SelectDetailCell(GridPack::kArea, 1);
        QCOMPARE(f.changed_true, 3);
    }

    void selectingTheInputRowAppendsARowWithTheDefaultMaterial() {
        Fixture f;
        f.pack->SetDefaultMaterial(QStringLiteral("ДСП"));
        f.pack->SelectDetailCell(GridPack::kName, 1);
        QCOMPARE(f.pack->RowCount(), 3);
        QCOMPARE(f.pack->Cell(GridPack::kMaterial, 1), QStringLiteral("ДСП"));
        QCOMPARE(f.changed_true, 1);

        // Row 1 filled, then the input row 2 selected: a new input row 3.
        f.pack->SetCell(GridPack::kName, 1, QStringLiteral("Полка"));
        f.pack->SelectDetailCell(GridPack::kLength, 2);
        f.pack->SetCell(GridPack::kName, 2, QStringLiteral("Дно"));
        f.pack->SelectDetailCell(GridPack::kWidth, 2);
        QCOMPARE(f.pack->RowCount(), 4);
        QCOMPARE(f.pack->Cell(GridPack::kMaterial, 2), QStringLiteral("ДСП"));
        QVERIFY(f.pack->IsRowEmpty(3));
    }

    void anEditMarksTheGoodChangedOnlyWhenTheTextDiffers() {
        Fixture f;
        f.Rows({{"Полка", "500", "300", "2"}});
        f.pack->Normalise();
        f.changed_true = 0;
        f.pack->SelectDetailCell(GridPack::kLength, 1);
        f.pack->DetailCellEdited(GridPack::kLength, 1, QStringLiteral("500"));
        QCOMPARE(f.changed_true, 0);
        f.pack->SetCell(GridPack::kLength, 1, QStringLiteral("600"));
        f.pack->DetailCellEdited(GridPack::kLength, 1, QStringLiteral("600"));
        QCOMPARE(f.changed_true, 1);
        QCOMPARE(f.pack->Cell(GridPack::kArea, 1), QStringLiteral("0.36"));

        f.pack->SelectGoodsCell(GridPack::kGoodName);
        f.pack->GoodsCellEdited(GridPack::kGoodName, QStringLiteral("Тумба"));
        QCOMPARE(f.changed_true, 2);
    }

    void materialPickerFillsOneCellOrAllRows() {
        Fixture f;
        f.Rows({{"Боковина", "720", "300", "2", "ДСП"}, {"Полка", "560", "280", "1", "ДСП"}});
        f.pack->Normalise();
        f.changed_true = 0;

        f.next_pick = std::nullopt;  // "Отмена"
        f.pack->SelectDetailCell(GridPack::kMaterial, 1);
        QCOMPARE(f.picker_preselected, QStringLiteral("ДСП"));
        QCOMPARE(f.pack->Cell(GridPack::kMaterial, 1), QStringLiteral("ДСП"));
        QCOMPARE(f.changed_true, 0);

        f.next_pick = MaterialPick{QStringLiteral("ДВП"), false};
        f.pack->SelectDetailCell(GridPack::kMaterial, 1);
        QCOMPARE(f.pack->Cell(GridPack::kMaterial, 1), QStringLiteral("ДВП"));
        QCOMPARE(f.pack->Cell(GridPack::kMaterial, 2), QStringLiteral("ДСП"));
        QCOMPARE(f.changed_true, 1);

        f.next_pick = MaterialPick{QStringLiteral("Дуб"), true};
        f.pack->SelectDetailCell(GridPack::kMaterial, 2);
        QCOMPARE(f.pack->Cell(GridPack::kMaterial, 1), QStringLiteral("Дуб"));
        QCOMPARE(f.pack->Cell(GridPack::kMaterial, 2), QStringLiteral("Дуб"));
        QCOMPARE(f.pack->Cell(GridPack::kMaterial, 3), QString());  // the input row
        // Rows added later get the material chosen "Для всех": the input row
        // takes it once it holds something and is selected again.
        f.pack->SelectDetailCell(GridPack::kName, 3);
        f.pack->SetCell(GridPack::kName, 3, QStringLiteral("Дно"));
        f.pack->SelectDetailCell(GridPack::kLength, 3);
        QCOMPARE(f.pack->Cell(GridPack::kMaterial, 3), QStringLiteral("Дуб"));
    }

    void rotateAndDeleteMarkTheGoodChanged() {
        Fixture f;
        f.Rows({{"Боковина", "720", "300", "2"}, {"Полка", "560", "280", "1"}});
        f.pack->Normalise();
        f.changed_true = 0;
        f.pack->DetailsGrid()->SetCurrentQuietly(0, GridPack::kName);
        f.pack->RotateSelected();
        QCOMPARE(f.pack->Cell(GridPack::kLength, 1), QStringLiteral("300"));
        QCOMPARE(f.pack->Cell(GridPack::kWidth, 1), QStringLiteral("720"));
        QCOMPARE(f.changed_true, 1);

        f.pack->DeleteSelectedRow();
        QCOMPARE(f.changed_true, 2);
        QCOMPARE(f.pack->RowCount(), 3);
        QCOMPARE(f.pack->Cell(GridPack::kName, 1), QStringLiteral("Полка"));
        QCOMPARE(f.pack->Cell(GridPack::kNo, 1), QStringLiteral("1"));
    }

    void storedFormRoundTrips() {
        Fixture f;
        f.pack->SetGoodsCell(GridPack::kGoodName, QStringLiteral("Шкаф"));
        f.pack->SetGoodsCell(GridPack::kGoodCount, QStringLiteral("2"));
        f.pack->SetGoodsCell(GridPack::kGoodComment, QString());
        f.Rows({{"Фасад", "716", "596", "1", "Дуб", "да", "", "нет"},
                {},
                {"Полка", "564", "280", "3", "ДСП", "нет", "", "да"}});
        const StoredGood good = f.pack->ToStored();
        QCOMPARE(good.comment, QStringLiteral("нет"));
        QCOMPARE(good.cnt, 2);
        QCOMPARE(good.details.size(), 2);  // the empty row is not stored
        QCOMPARE(good.details[0].is_rotatable, false);
        QCOMPARE(good.details[0].to_process, false);
        QCOMPARE(good.details[1].is_rotatable, true);
        QCOMPARE(good.details[1].width, 564);
        QCOMPARE(good.details[1].height, 280);

        Fixture g;
        g.pack->Load(good, 1);
        QCOMPARE(g.pack->RowCount(), 4);  // two details and the input row
        QCOMPARE(g.pack->Cell(GridPack::kTexture, 1), QStringLiteral("да"));
        QCOMPARE(g.pack->Cell(GridPack::kToProcess, 1), QStringLiteral("нет"));
        QCOMPARE(g.pack->Cell(GridPack::kLength, 2), QStringLiteral("564"));
        QCOMPARE(g.pack->GoodsCell(GridPack::kGoodName), QStringLiteral("Шкаф"));
        QVERIFY(g.pack->IsRowEmpty(3));
    }

    void mouseClicksSelectCells() {
        Fixture f;
        f.Rows({{"Фасад", "700", "400", "1"}});
        f.pack->Normalise();
        f.pack->PlaceAt(0, true);
        f.pack->SetColumnWidths();
        SelectGrid* grid = f.pack->DetailsGrid();
        const auto click = [&](int row, int column) {
            const QRect cell = grid->visualRect(grid->model()->index(row, column));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        };
        click(0, GridPack::kTexture);
        QCOMPARE(f.pack->Cell(GridPack::kTexture, 1), QStringLiteral("да"));
        click(0, GridPack::kTexture);  // the same cell again
        QCOMPARE(f.pack->Cell(GridPack::kTexture, 1), QStringLiteral("нет"));
        // The input row: a row is added and, being empty, removed again
        // until something is typed into it.
        click(1, GridPack::kName);
        QCOMPARE(f.pack->RowCount(), 3);
        f.pack->DetailsGrid()->item(1, GridPack::kName)->setText(QStringLiteral("Дно"));
        click(1, GridPack::kLength);
        QCOMPARE(f.pack->RowCount(), 4);
        QCOMPARE(f.pack->Cell(GridPack::kName, 2), QStringLiteral("Дно"));
    }

    void lockedPackDisablesBothGrids() {
        Fixture f;
        f.pack->SetLocked(true, QStringLiteral("Образец"));
        QVERIFY(!f.pack->GoodsGrid()->isEnabled());
        QVERIFY(!f.pack->DetailsGrid()->isEnabled());
        QCOMPARE(f.pack->DetailsGrid()->toolTip(), QStringLiteral("Образец"));
        f.pack->SetLocked(false);
        QVERIFY(f.pack->DetailsGrid()->toolTip().isEmpty());
    }

    void theToggleSaysWhatItDoes() {
        Fixture f;
        QCOMPARE(f.pack->Toggle()->toolTip(), QStringLiteral("Скрыть детали изделия"));
        f.pack->ToggleDetails();
        QCOMPARE(f.pack->Toggle()->text(), QStringLiteral(">>"));
        QCOMPARE(f.pack->Toggle()->toolTip(), QStringLiteral("Показать детали изделия"));
    }

    // The numeric cells' editor takes digits only; what it refuses never
    // reaches the cell.
    void numericCellsTakeDigitsOnly() {
        Fixture f;
        f.Rows({{"Полка", "", "300", "1"}});
        f.pack->Normalise();
        f.pack->PlaceAt(0, true);
        SelectGrid* grid = f.pack->DetailsGrid();
        grid->setFocus();
        grid->SetCurrentQuietly(0, GridPack::kLength);
        const auto open_editor = [grid] {
            QTest::keyClick(grid, Qt::Key_F2);
            return qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
        };
        auto* editor = open_editor();
        QVERIFY(editor != nullptr);
        QTest::keyClicks(editor, QStringLiteral("-7,0abc0"));
        QCOMPARE(editor->text(), QStringLiteral("700"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(f.pack->Cell(GridPack::kLength, 1), QStringLiteral("700"));
        QCOMPARE(f.pack->Cell(GridPack::kArea, 1), QStringLiteral("0.21"));
        // The name column takes any text.
        grid->SetCurrentQuietly(0, GridPack::kName);
        editor = open_editor();
        QVERIFY(editor != nullptr);
        QTest::keyClicks(editor, QStringLiteral(" 2,5"));
        QVERIFY(editor->text().endsWith(QStringLiteral(" 2,5")));
    }
};

QTEST_MAIN(GridPackTest)
#include "grid_pack_test.moc"
