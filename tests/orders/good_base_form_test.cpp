/*
 * Checks the goods catalog form in its manage and select modes, the detail dialog it opens, and
 * the import of a catalog good into an order. Catalog content is written straight into a
 * TestDatabase by AddCatalogGood, and results are read back both from the form's grids, through
 * Column and Row, and from the goods_base and details_base tables. ScriptedDialogs answers every
 * dialog and message: answers are queued with ModalNext, FileNext or AnswerNext before the action
 * that opens the dialog, and shown, Messages and unexpected record what was asked. A second form
 * opened on the same database shows what was stored, not what the first form holds in memory.
 */
#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "detail_add_form.h"
#include "good_base_form.h"
#include "goods_catalog.h"
#include "order_page_fixture.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

// A catalog good with details "name;length;width;count;material;rotatable".
void AddCatalogGood(TestDatabase& base, int good_id, const QString& name,
                    const QStringList& details, const QString& comment = QString()) {
    // Each detail string is split on ';' and must have all six fields. Length goes into the width
    // column and width into height, and only '1' in the last field makes a detail rotatable.
    // Detail ids run 1, 2, 3 within the good.
    base.Exec(QStringLiteral("INSERT INTO goods_base (good_id, name, comment) VALUES (?, ?, ?)"),
              {good_id, name, comment});
    int number = 0;
    for (const QString& detail : details) {
        const QStringList f = detail.split(u';');
        base.Exec(QStringLiteral("INSERT INTO details_base (good_id, detail_id, name, width, "
                                 "height, cnt, material, is_rotatable) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {good_id, ++number, f[0], f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4],
                   f[5] == QLatin1String("1")});
    }
}

// Returns the text of one column, top to bottom, read through SelectGrid::Text.
QStringList Column(const SelectGrid* grid, int column) {
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r) {
        texts << grid->Text(r, column);
    }
    return texts;
}

// Returns the text of one row, left to right, read through SelectGrid::Text.
QStringList Row(const SelectGrid* grid, int row) {
    QStringList texts;
    for (int c = 0; c < grid->columnCount(); ++c) {
        texts << grid->Text(row, c);
    }
    return texts;
}

// The detail dialog filled in as a person does: cells typed, the material
// picked, the texture toggled to "да" when the detail keeps its orientation
// (a new detail may be turned, as in the order).
ScriptedDialogs::ModalScript FillDetail(const QStringList& typed, bool keep_orientation) {
    // Fills the four cells of row 0 in the order name, length, width, count, so typed needs four
    // entries.
    return [typed, keep_orientation](QDialog* d) {
        auto* form = qobject_cast<TDetailAddForm*>(d);
        const int columns[] = {TDetailAddForm::kName, TDetailAddForm::kLength,
                               TDetailAddForm::kWidth, TDetailAddForm::kCount};
        for (int i = 0; i < 4; ++i) {
            form->Grid()->item(0, columns[i])->setText(typed[i]);
        }
        // Selecting the material cell opens the picker, so the caller must queue a
        // TPopMaterialForm answer after this one.
        form->CellSelected(0, TDetailAddForm::kMaterial);
        if (keep_orientation) {
            // One selection toggles the texture. A new catalog detail starts at 'нет', so this
            // makes it 'да'.
            form->CellSelected(0, TDetailAddForm::kTexture);
        }
        form->OkButton()->click();
        return form->result();
    };
}

const QString kCabinet = QStringLiteral("Шкаф навесной");

}  // namespace

class GoodBaseFormTest : public QObject {
    Q_OBJECT

private slots:
    // This runs once before any case, so every case runs under the Russian locale whatever the
    // machine's own locale is.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    // Goods added twice without a name, numbered 1, 2, 3; after the second is
    // deleted the others are 1 and 2, each still with its own details.
    void managementModeAddsDeletesAndNumbersGoods() {
        TestDatabase base;
        ScriptedDialogs dialogs;
        // Manage mode shows 'Закрыть' on OK and hides Cancel.
        TGoodBaseForm form(base.db(), dialogs, TGoodBaseForm::Mode::kManage);
        QCOMPARE(form.OkButton()->text(), QStringLiteral("Закрыть"));
        QVERIFY(form.CancelButton()->isHidden());
        // Each AddGood adds an unnamed good and makes it current, so after two adds row 1 is
        // selected.
        form.AddGood();
        form.AddGood();
        QCOMPARE(Column(form.GoodsGrid(), TGoodBaseForm::kGoodNo), QStringList({"1", "2"}));
        QCOMPARE(Column(form.GoodsGrid(), TGoodBaseForm::kGoodName),
                 QStringList({"Безымянное изделие", "Безымянное изделие"}));
        QCOMPARE(form.GoodsGrid()->currentRow(), 1);
        form.AddGood();
        // The names are set straight in the database, giving Изделие 1, 2 and 3. After a deletion,
        // the names show which good ids survived.
        base.Exec(QStringLiteral("UPDATE goods_base SET name = 'Изделие ' || good_id"));
        // Each good gets one detail named after its id, to show that details stay with their good
        // after renumbering.
        for (int good = 1; good <= 3; ++good) {
            StoredDetail detail;
            detail.name = QStringLiteral("Деталь %1").arg(good);
            AddCatalogDetail(base.db(), good, detail);
        }
        // ChooseGood takes a grid row, so row 1 is the good with id 2, and that is the good
        // deleted.
        form.ChooseGood(1);
        form.DeleteGood();
        // A fresh form reads the catalog again. kGoodNo shows positions 1 and 2, while the names
        // show that ids 1 and 3 are left.
        TGoodBaseForm again(base.db(), dialogs, TGoodBaseForm::Mode::kManage);
        QCOMPARE(Column(again.GoodsGrid(), TGoodBaseForm::kGoodNo), QStringList({"1", "2"}));
        QCOMPARE(Column(again.GoodsGrid(), TGoodBaseForm::kGoodName),
                 QStringList({"Изделие 1", "Изделие 3"}));
        again.ChooseGood(1);
        QCOMPARE(Column(again.DetailsGrid(), TGoodBaseForm::kName), QStringList{"Деталь 3"});
        // No message or question was shown at any step.
        QVERIFY(dialogs.shown.isEmpty());
    }

    void detailsAreAddedListedAndDeleted() {
        TestDatabase base;
        // The stored flag 1 (rotatable) shows as 'нет' under texture, so 'да' marks a detail that
        // keeps its orientation.
        AddCatalogGood(base, 1, kCabinet, {"Боковина;720;300;2;" + kChipboard + ";1"});
        ScriptedDialogs dialogs;
        TGoodBaseForm form(base.db(), dialogs, TGoodBaseForm::Mode::kManage);
        // A detail that may be turned shows "нет" under "Текстура".
        QCOMPARE(Row(form.DetailsGrid(), 0),
                 QStringList({"1", "Боковина", "720", "300", "2", kChipboard, "нет"}));

        // The answers are queued in the order the dialogs open: the detail form, then the picker
        // it opens.
        dialogs.ModalNext(QStringLiteral("TDetailAddForm"),
                          FillDetail({"Фасад", "716", "396", "1"}, true));
        dialogs.ModalNext(QStringLiteral("TPopMaterialForm"), PickMaterial(kOak));
        form.AddDetail();
        // The new detail is number 2 and shows 'да' because FillDetail toggled its texture.
        QCOMPARE(Row(form.DetailsGrid(), 1),
                 QStringList({"2", "Фасад", "716", "396", "1", kOak, "да"}));

        // Deleting the first renumbers the rest.
        form.DetailsGrid()->setCurrentCell(0, 0);
        // Deleting the current row 0 removes its record from details_base and renumbers the rows
        // left.
        form.DeleteDetail();
        QCOMPARE(Row(form.DetailsGrid(), 0),
                 QStringList({"1", "Фасад", "716", "396", "1", kOak, "да"}));
        QCOMPARE(base.Count(QStringLiteral("details_base")), 1);

        // A detail deleted meanwhile (by another copy of the program): its
        // number is shown and nothing else changes.
        base.Exec(QStringLiteral("DELETE FROM details_base"));
        // The grid still shows the row whose record is gone. Deleting it gives exactly one
        // message, the detail's number, and takes the row off the grid.
        form.DetailsGrid()->setCurrentCell(0, 0);
        form.DeleteDetail();
        QCOMPARE(dialogs.Messages(), QStringList{"1"});
        QCOMPARE(form.DetailsGrid()->rowCount(), 0);
        QVERIFY(dialogs.unexpected.isEmpty());
    }

    // At its default size the detail dialog shows its row whole, and a new
    // catalog detail starts as the order's do: "Текстура" "нет".
    void theDetailDialogShowsItsRow() {
        TestDatabase base;
        AddCatalogGood(base, 1, kCabinet, {});
        ScriptedDialogs dialogs;
        TGoodBaseForm form(base.db(), dialogs, TGoodBaseForm::Mode::kManage);
        QString seen;
        // The answer shows the dialog itself and waits until it is on screen, so the cell and
        // viewport geometry is real.
        dialogs.ModalNext(QStringLiteral("TDetailAddForm"), [&seen](QDialog* d) {
            auto* detail = qobject_cast<TDetailAddForm*>(d);
            d->show();
            if (!QTest::qWaitForWindowExposed(d)) {
                return int{QDialog::Rejected};
            }
            SelectGrid* grid = detail->Grid();
            for (int column = 0; column < TDetailAddForm::kColumnCount; ++column) {
                // A cell counts as hidden unless its whole rectangle lies inside the viewport.
                const QRect cell = grid->visualRect(grid->model()->index(0, column));
                if (!grid->viewport()->rect().contains(cell)) {
                    seen += QStringLiteral("column %1 hidden; ").arg(column);
                }
            }
            if (grid->horizontalScrollBar()->isVisible()) {
                seen += QStringLiteral("scroll bar; ");
            }
            // Problems are collected into seen ahead of the texture text, so the single comparison
            // with 'нет' also proves no column was clipped and no scroll bar appeared.
            seen += grid->Text(0, TDetailAddForm::kTexture);
            const QString folder = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
            if (!folder.isEmpty()) {
                d->grab().save(QDir(folder).filePath(QStringLiteral("catalog_detail_dialog.png")));
            }
            // The dialog is rejected so that AddDetail adds nothing.
            d->reject();
            return d->result();
        });
        form.AddDetail();
        QCOMPARE(seen, QStringLiteral("нет"));
    }

    void anEditedNameIsWrittenOrRefusedWithTheReason() {
        TestDatabase base;
        AddCatalogGood(base, 1, kCabinet, {});
        ScriptedDialogs dialogs;
        TGoodBaseForm form(base.db(), dialogs, TGoodBaseForm::Mode::kManage);
        // Changing the cell text is enough to write the comment to goods_base, with no separate
        // save step.
        form.GoodsGrid()->item(0, TGoodBaseForm::kGoodComment)->setText(QStringLiteral("белый"));
        QCOMPARE(base.Value(QStringLiteral("SELECT comment FROM goods_base")).toString(),
                 QStringLiteral("белый"));

        // An empty name is refused with one 'Ошибка ввода' message. The cell returns to the old
        // name and the database keeps it.
        form.GoodsGrid()->item(0, TGoodBaseForm::kGoodName)->setText(QString());
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Ошибка ввода"));
        QCOMPARE(
            dialogs.shown[0].text,
            QStringLiteral("Вы не можете вставить пустую строку. Заполните столбец наименования."));
        QCOMPARE(form.GoodsGrid()->Text(0, TGoodBaseForm::kGoodName), kCabinet);
        QCOMPARE(base.Value(QStringLiteral("SELECT name FROM goods_base")).toString(), kCabinet);
    }

    void pictureIsStoredShownAndCleared() {
        TestDatabase base;
        AddCatalogGood(base, 1, kCabinet, {});
        QImage image(120, 80, QImage::Format_RGB32);
        image.fill(Qt::darkYellow);
        const QString png = base.dir.filePath(QStringLiteral("шкаф.png"));
        QVERIFY(image.save(png));
        ScriptedDialogs dialogs;
        TGoodBaseForm form(base.db(), dialogs, TGoodBaseForm::Mode::kManage);
        // With no picture stored, clearing is disabled.
        QVERIFY(!form.ClearPictureButton()->isEnabled());

        // A file that is no picture is refused and nothing is stored.
        const QString text = base.dir.filePath(QStringLiteral("note.png"));
        // An empty file with a .png name is still refused: one message is shown and the image
        // stays NULL.
        QFile(text).open(QIODevice::WriteOnly);
        dialogs.FileNext(text);
        form.OpenPicture();
        QCOMPARE(dialogs.Messages().size(), 1);
        QVERIFY(base.Value(QStringLiteral("SELECT image IS NULL FROM goods_base")).toBool());

        dialogs.FileNext(png);
        form.OpenPicture();
        QVERIFY(dialogs.shown.last().text.contains(QStringLiteral("*.png")));
        QVERIFY(!form.Picture()->pixmap().isNull());
        QFile file(png);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The stored image is the PNG file byte for byte, not a re-encoded copy.
        QCOMPARE(base.Value(QStringLiteral("SELECT image FROM goods_base")).toByteArray(),
                 file.readAll());
        // Shown again when the catalog is opened again.
        TGoodBaseForm again(base.db(), dialogs, TGoodBaseForm::Mode::kManage);
        // A second form loads the stored picture from the database.
        QVERIFY(!again.Picture()->pixmap().isNull());

        // Cancel on the confirmation keeps the image. Only Ok clears it, in the database and on
        // the form alike.
        dialogs.AnswerNext(DialogAnswer::Cancel);
        form.ClearPicture();
        QVERIFY(!base.Value(QStringLiteral("SELECT image IS NULL FROM goods_base")).toBool());
        dialogs.AnswerNext(DialogAnswer::Ok);
        form.ClearPicture();
        QCOMPARE(dialogs.shown.last().caption, QStringLiteral("Подтверждение"));
        QCOMPARE(dialogs.shown.last().text,
                 QStringLiteral("Вы уверены, что хотите удалить изображение?"));
        QVERIFY(base.Value(QStringLiteral("SELECT image IS NULL FROM goods_base")).toBool());
        QVERIFY(form.Picture()->pixmap().isNull());
        QVERIFY(dialogs.unexpected.isEmpty());
    }

    void selectionModeReturnsTheChosenGood() {
        TestDatabase base;
        ScriptedDialogs dialogs;
        {
            // An empty catalog offers nothing to choose.
            TGoodBaseForm empty(base.db(), dialogs, TGoodBaseForm::Mode::kSelect);
            // With no goods, OK is disabled and the chosen id is -1.
            QVERIFY(!empty.OkButton()->isEnabled());
            QCOMPARE(empty.ChosenGoodId(), -1);
        }
        AddCatalogGood(base, 1, QStringLiteral("Тумба"), {});
        AddCatalogGood(base, 2, kCabinet, {}, QStringLiteral("белый"));
        TGoodBaseForm form(base.db(), dialogs, TGoodBaseForm::Mode::kSelect);
        QCOMPARE(form.OkButton()->text(), QStringLiteral("OK"));
        QVERIFY(!form.CancelButton()->isHidden());
        // No context menus while choosing.
        emit form.GoodsGrid()->menuRequested(QPoint(10, 10));
        emit form.DetailsGrid()->menuRequested(QPoint(10, 10));
        QVERIFY(!form.GoodsMenu()->isVisible() && !form.DetailsMenu()->isVisible());

        // Row 1 is the good with id 2. ChosenGood carries its id, name and comment, the last two
        // as std::string.
        form.ChooseGood(1);
        form.OkButton()->click();
        QCOMPARE(form.result(), int{QDialog::Accepted});
        QCOMPARE(form.ChosenGoodId(), 2);
        QCOMPARE(form.ChosenGood().catalog_id, 2);
        QCOMPARE(QString::fromStdString(form.ChosenGood().name), kCabinet);
        QCOMPARE(QString::fromStdString(form.ChosenGood().comment), QStringLiteral("белый"));

        // Cancel resets the choice to -1 even after a good was chosen.
        form.CancelButton()->click();
        QCOMPARE(form.ChosenGoodId(), -1);
    }

    // "OK" of the detail dialog: only a detail that can be cut, from the
    // start; the reason is on the form.
    void detailDialogOkWaitsForACompleteDetail_data() {
        // typed may have fewer than four entries, and only that many cells are filled. reason is
        // the text the form must show, or empty when the detail is complete.
        QTest::addColumn<QStringList>("typed");  // name, length, width, count
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QString>("reason");
        // With nothing typed, the first reason is the length, not the name.
        QTest::newRow("fresh") << QStringList() << false << QStringLiteral("Введите длину детали.");
        QTest::newRow("no name") << QStringList({"", "600", "400", "1"}) << true
                                 << QStringLiteral("Введите наименование детали.");
        QTest::newRow("width 0") << QStringList({"Полка", "600", "0", "1"}) << true
                                 << QStringLiteral("Введите ширину детали.");
        // 50000 is past the upper limit the message gives.
        QTest::newRow("too long") << QStringList({"Полка", "50000", "400", "1"}) << true
                                  << QStringLiteral(
                                         "Длина - целое число миллиметров от 1 до 46340.");
        QTest::newRow("no count") << QStringList({"Полка", "600", "400", ""}) << true
                                  << QStringLiteral("Введите количество деталей.");
        QTest::newRow("no material")
            << QStringList({"Полка", "600", "400", "1"}) << false
            << QStringLiteral("Выберите материал: щелкните по ячейке \"Материал\".");
        QTest::newRow("complete") << QStringList({"Полка", "600", "400", "1"}) << true << QString();
    }

    void detailDialogOkWaitsForACompleteDetail() {
        QFETCH(QStringList, typed);
        QFETCH(bool, pick);
        QFETCH(QString, reason);
        // The form starts from a default detail, and its chooser always returns chipboard, so
        // picking a material opens no dialog.
        TDetailAddForm form(Vardel::DSDetail(), [](const QString&) { return kChipboard; });
        const int columns[] = {TDetailAddForm::kName, TDetailAddForm::kLength,
                               TDetailAddForm::kWidth, TDetailAddForm::kCount};
        for (int i = 0; i < typed.size(); ++i) {
            form.Grid()->item(0, columns[i])->setText(typed[i]);
        }
        if (pick) {
            form.CellSelected(0, TDetailAddForm::kMaterial);
        }
        // OK is enabled exactly when no reason is shown.
        QCOMPARE(form.ProblemLabel()->text(), reason);
        QCOMPARE(form.OkButton()->isEnabled(), reason.isEmpty());
        // A form built this way starts with texture 'да', and one selection turns it to 'нет'.
        QCOMPARE(form.Grid()->Text(0, TDetailAddForm::kTexture), QStringLiteral("да"));
        form.CellSelected(0, TDetailAddForm::kTexture);
        QCOMPARE(form.Grid()->Text(0, TDetailAddForm::kTexture), QStringLiteral("нет"));
        // accept is called directly, without the button. With a reason shown, result stays 0, so
        // the form refuses it either way.
        form.accept();
        QCOMPARE(form.result(), reason.isEmpty() ? int{QDialog::Accepted} : 0);
        if (reason.isEmpty()) {
            // Detail().width holds the typed length, 600, matching AddCatalogGood storing length
            // in the width column. Texture 'нет' gives is_rotatable true.
            QCOMPARE(form.Detail().width, 600);
            QCOMPARE(form.Detail().cnt, 1);
            QVERIFY(form.Detail().is_rotatable);
        }
    }

    // "Импорт из банка изделий": the catalog good becomes a new good of the
    // order, count 1, every detail to be cut, its last material the default.
    void aCatalogGoodBecomesAGoodOfTheOrder() {
        PageFixture f;
        AddCatalogGood(f.base, 1, kCabinet,
                       {"Боковина;720;300;2;" + kChipboard + ";1",
                        "Задняя стенка;716;596;1;" + kFibreboard + ";0"},
                       QStringLiteral("белый"));
        // OK is clicked without choosing, which takes the current good, here the only one.
        f.dialogs.ModalNext(QStringLiteral("TGoodBaseForm"), [](QDialog* d) {
            auto* form = qobject_cast<TGoodBaseForm*>(d);
            form->OkButton()->click();
            return form->result();
        });
        f.page.ImportFromCatalog();
        QVERIFY(f.dialogs.unexpected.isEmpty());
        QCOMPARE(f.page.PackCount(), 1);
        GridPack* pack = f.page.Pack(0);
        QCOMPARE(pack->GoodsCell(GridPack::kGoodName), kCabinet);
        // The count is 1 and the comment comes over from the catalog good.
        QCOMPARE(pack->GoodsCell(GridPack::kGoodCount), QStringLiteral("1"));
        QCOMPARE(pack->GoodsCell(GridPack::kGoodComment), QStringLiteral("белый"));
        QCOMPARE(TableRows(pack), 3);
        QStringList second;
        for (int c = 0; c < GridPack::kDetailColumnCount; ++c) {
            second << pack->Cell(c, 2);
        }
        // The second detail, stored with flag 0, shows 'да'. '0.43' matches 716 × 596 mm = 0.4267
        // m².
        QCOMPARE(second, QStringList({"2", "Задняя стенка", "716", "596", "1", kFibreboard, "да",
                                      "0.43", "да"}));
        // The first detail, stored as rotatable, shows 'нет'.
        QCOMPARE(pack->Cell(GridPack::kTexture, 1), QStringLiteral("нет"));
        // The last detail's material, fibreboard, becomes the good's default.
        QCOMPARE(pack->DefaultMaterial(), kFibreboard);
        QVERIFY(f.page.IsModified());
        QVERIFY(!f.page.IsSaved());
        QVERIFY(!f.page.Action(QStringLiteral("deleteAction"))->isEnabled());

        // Cancelled: nothing added.
        f.dialogs.ModalNext(QStringLiteral("TGoodBaseForm"), [](QDialog* d) {
            // Rejected: the page adds no second pack.
            d->reject();
            return d->result();
        });
        f.page.ImportFromCatalog();
        QCOMPARE(f.page.PackCount(), 1);
    }

    // The catalog as the operator sees it: goods with a picture and details.
    // The picture goes to $KERFMATE_SCREENSHOT_DIR when that is set.
    void catalogPicture() {
        TestDatabase base;
        AddCatalogGood(
            base, 1, QStringLiteral("Тумба под мойку 600"),
            {"Боковина;820;560;2;" + kChipboard + ";0", "Дно;564;560;1;" + kChipboard + ";1",
             "Задняя стенка;816;596;1;" + kFibreboard + ";1", "Фасад;716;596;1;" + kOak + ";0"},
            QStringLiteral("белый корпус"));
        AddCatalogGood(base, 2, kCabinet, {"Боковина;720;300;2;" + kChipboard + ";0"});
        AddCatalogGood(base, 3, QStringLiteral("Полка настенная"), {});
        // A small picture is drawn, saved as PNG into memory, and stored for good 1 with
        // SetCatalogGoodImage.
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(QColor(0xF4, 0xF1, 0xEA));
        {
            QPainter p(&picture);
            p.setPen(QPen(QColor(0x5A, 0x45, 0x30), 6));
            p.setBrush(QColor(0xC8, 0xA8, 0x7A));
            p.drawRect(110, 40, 180, 220);
            p.drawLine(200, 40, 200, 260);
            p.setBrush(QColor(0x5A, 0x45, 0x30));
            p.drawEllipse(180, 140, 10, 10);
            p.drawEllipse(210, 140, 10, 10);
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        SetCatalogGoodImage(base.db(), 1, bytes);
        ScriptedDialogs dialogs;
        TGoodBaseForm form(base.db(), dialogs, TGoodBaseForm::Mode::kManage);
        form.show();
        // The form must be on screen before grab, so that the picture has real pixels.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QImage shot = form.grab().toImage();
        // The grab must cover the whole form.
        QCOMPARE(shot.size(), form.size());
        const QString folder = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
        // The picture is written only when the variable is set.
        if (!folder.isEmpty()) {
            QVERIFY(shot.save(QDir(folder).filePath(QStringLiteral("goods_catalog.png"))));
        }
    }
};

// QTEST_MAIN supplies main and the application object that the forms need. The moc include is
// needed because a Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(GoodBaseFormTest)
#include "good_base_form_test.moc"
