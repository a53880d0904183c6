/*
 * Checks how a shop's table of details, whether given as bytes, as pasted text, as a CSV file or
 * through the clipboard, becomes details of an order. Bytes go through DecodeTableBytes, which
 * reports the encoding it chose, and then through ReadDetailTable, which finds the separator and
 * the header and marks each row as usable or gives its problem. Described flattens the result into
 * one string per row so it can be compared. The page cases queue their dialog answers on
 * PageFixture's dialogs in the order the page opens them (file choice, new-good form, material
 * picker, preview) before ImportCsv or the paste runs, so each dialog finds its answer waiting.
 */
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "detail_import_form.h"
#include "detail_table_import.h"
#include "order_page_fixture.h"
#include "windows_1251.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

// A shop's table with rows that cannot be used, saved by a spreadsheet in
// UTF-8 with its byte order mark and English column names.
const QByteArray kBadRowsFile =
    "\xEF\xBB\xBF"
    "name;length;width;qty;material\r\n"
    "Side;720;560;2;\r\n"
    ";600;400;1;\r\n"
    "Shelf;abc;300;1;\r\n"
    "Door;716;0;1;\r\n"
    "Back;816;596;1,5;\r\n"
    "Top;800;600;1;Сосна 18 мм\r\n";

// This is the material check given to ReadDetailTable, and only the three demo names count as
// known. That is why the pine board in kBadRowsFile is reported as missing from the material base.
bool DemoMaterial(const QString& name) {
    return name == kChipboard || name == kFibreboard || name == kOak;
}

// "name length width count material texture" of the usable rows, and
// "row: problem" of the others.
QStringList Described(const DetailTable& table) {
    // Each row of table.rows gives one string, usable or not, in the same order. An empty material
    // prints as "-" so that the six fields stay separated by single spaces.
    QStringList rows;
    for (const ImportedDetail& r : table.rows) {
        // The two-string arg fills %5 and %6 in one pass, so the material name is not scanned
        // again for placeholders by a later call.
        rows << (r.Usable()
                     ? QStringLiteral("%1 %2 %3 %4 %5 %6")
                           .arg(r.name)
                           .arg(r.length)
                           .arg(r.width)
                           .arg(r.count)
                           .arg(r.material.isEmpty() ? QStringLiteral("-") : r.material, r.texture)
                     : r.ProblemText());
    }
    return rows;
}

// A file that cannot be opened, or is written short, stops the whole run with qFatal instead of
// letting an import read half a file. The path is returned so that the call can go straight into
// FileNext or filePath uses.
QString WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

// The new-good dialog answered with a name and a material.
void AnswerNewGood(PageFixture& f, const QString& expected_name, const QString& material) {
    // Two answers are queued in the order the page opens the dialogs: the new-good form first,
    // then the material picker that the form opens from PickMaterial.
    f.dialogs.ModalNext(QStringLiteral("TImportGoodForm"), [expected_name](QDialog* d) {
        auto* form = qobject_cast<TImportGoodForm*>(d);
        // If the name proposed from the file name is not the expected one, the form is rejected
        // instead of filled in.
        if (form->NameEdit()->text() != expected_name) {
            return int{QDialog::Rejected};
        }
        // PickMaterial opens the material picker, which the TPopMaterialForm answer queued below
        // must meet. That is why both answers are queued before the page runs.
        form->PickMaterial();
        form->OkButton()->click();
        return form->result();
    });
    f.dialogs.ModalNext(QStringLiteral("TPopMaterialForm"), PickMaterial(material));
}

}  // namespace

// QTEST_MAIN runs these slots in declaration order. Each case builds its own fixture or table, so
// no case relies on another's state.
class DetailImportTest : public QObject {
    Q_OBJECT

private slots:
    // This runs once before any case, so every case runs under the Russian locale whatever the
    // machine's own locale is.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    // Each data row gives raw bytes and what must come out of them: the encoding DecodeTableBytes
    // reports, the separator and header flag ReadDetailTable finds, and the Described strings.
    void shopTablesAreRead_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("header");
        QTest::addColumn<QStringList>("rows");
        // This row is Windows-1251 with Russian headers. Quoted numbers lose their quotes, the
        // all-empty ';;;;;' row gives no entry, '1 164' with a blank between its digits reads as
        // 1164, and an empty texture becomes 'нет'.
        QTest::newRow("Windows-1251, ';', header")
            << ToWindows1251(
                   QStringLiteral("Наименование;Длина, мм;Ширина, мм;Кол-во;Материал;Текстура\r\n"
                                  "Боковина;720;560;2;ДСП 16 мм (демо);да\r\n"
                                  "Полка;\"564\";\"540\";3;;нет\r\n"
                                  ";;;;;\r\n"
                                  "Крышка;1 164;560;1;;\r\n"))
            << "Windows-1251"
            << ";" << true
            << QStringList{"Боковина 720 560 2 ДСП 16 мм (демо) да", "Полка 564 540 3 - нет",
                           "Крышка 1164 560 1 - нет"};
        // With no header, fields are taken by position as name, length, width, count, material and
        // texture. The quoted name keeps its comma, and the four-field first row gets '-' and
        // 'нет' for the fields it lacks.
        QTest::newRow("UTF-8, ',', no header")
            << QByteArray(
                   "Фасад,716,396,2\n\"Полка, верхняя\",564,300,1,ЛДСП Дуб 16 мм (демо),"
                   "нет\n")
            << "UTF-8"
            << "," << false
            << QStringList{"Фасад 716 396 2 - нет",
                           "Полка, верхняя 564 300 1 ЛДСП Дуб 16 мм (демо) нет"};
        // Column order of its own under the header; a column the program
        // does not know is passed over.
        QTest::newRow("columns in another order")
            << QByteArray("№;Кол-во;Деталь;Ширина;Длина\n1;4;Ножка;50;700\n") << "UTF-8"
            << ";" << true << QStringList{"Ножка 700 50 4 - нет"};
        // Row numbers in the problems count the header as row 1, so the nameless line, the third
        // line of the file, is 'Строка 3'. Only Side is usable, and every other row shows exactly
        // one problem.
        QTest::newRow("rows that cannot be used")
            << kBadRowsFile << "UTF-8"
            << ";" << true
            << QStringList{
                   "Side 720 560 2 - нет",
                   "Строка 3: столбец «Наименование»: пусто — нет названия",
                   "Строка 4: столбец «Длина»: прочитано «abc» — это не число",
                   "Строка 5: столбец «Ширина»: прочитано «0» — размер должен быть от 1 до "
                   "46340 мм",
                   "Строка 6: столбец «Количество»: прочитано «1,5» — количество должно быть "
                   "целым числом",
                   "Строка 7: столбец «Материал»: прочитано «Сосна 18 мм» — такого материала "
                   "нет в базе материалов"};
        // A comma or point before three digits may group them (a thousand)
        // or start a fraction (one): never guessed. With more digits before
        // it, or blanks grouping the digits, the number is plain.
        QTest::newRow("thousands or fractions")
            << QByteArray(
                   "name;length;width;qty\n"
                   "Side;1,000;600;2\n"
                   "Shelf;800;1.250;1,000\n"
                   "Top;1,000,000;600;1\n"
                   "Plinth;2\xC2\xA0"
                   "000;80;1\n"
                   "Back;1200,000;600;1\n")
            << "UTF-8"
            << ";" << true
            << QStringList{
                   "Строка 2: столбец «Длина»: прочитано «1,000» — неоднозначно: это 1 или 1000? "
                   "Запишите число без разделителя разрядов",
                   "Строка 3: столбец «Ширина»: прочитано «1.250» — неоднозначно: это 1,25 или "
                   "1250? Запишите число без разделителя разрядов; столбец «Количество»: "
                   "прочитано «1,000» — неоднозначно: это 1 или 1000? Запишите число без "
                   "разделителя разрядов",
                   "Строка 4: столбец «Длина»: прочитано «1,000,000» — неоднозначно: в числе "
                   "несколько запятых или точек, неясно, где дробная часть. Запишите число без "
                   "разделителя разрядов",
                   "Plinth 2000 80 1 - нет", "Back 1200 600 1 - нет"};
    }

    // This runs once for each row of shopTablesAreRead_data.
    void shopTablesAreRead() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoding);
        QFETCH(QString, separator);
        QFETCH(bool, header);
        QFETCH(QStringList, rows);
        QString used;
        // DecodeTableBytes writes the encoding it used into used. DemoMaterial makes a material
        // outside the three demo names a problem of its row.
        const DetailTable table = ReadDetailTable(DecodeTableBytes(bytes, &used), DemoMaterial);
        QCOMPARE(used, encoding);
        QCOMPARE(QString(table.separator), separator);
        QCOMPARE(table.header, header);
        QCOMPARE(Described(table), rows);
    }

    // A block copied from a spreadsheet: cells separated by tabs, numbers as
    // the spreadsheet shows them with a decimal comma and grouped digits.
    void pastedBlockWithDecimalCommas() {
        // Given text directly, the reader finds the tab separator. '720,0' reads as 720 because
        // its fraction is zero, and '1 200' with a grouping blank reads as 1200. '450,5' is
        // refused because sizes are whole millimetres.
        const DetailTable table =
            ReadDetailTable(QStringLiteral("Боковина\t720,0\t560\t2\n"
                                           "Столешница\t1\u00A0200\t600\t1\n"
                                           "Планка\t450,5\t80\t4\n"));
        QCOMPARE(QString(table.separator), QStringLiteral("\t"));
        QCOMPARE(Described(table),
                 QStringList({"Боковина 720 560 2 - нет", "Столешница 1200 600 1 - нет",
                              "Строка 3: столбец «Длина»: прочитано «450,5» — размер должен быть "
                              "целым числом миллиметров"}));
    }

    // "Импорт из CSV...": the rows are shown first; nothing reaches the order
    // until "Добавить", and then only the rows that can be used.
    void csvFileIsPreviewedBeforeItBecomesAGood() {
        // The file name, without '.csv', is the name AnswerNewGood expects the new-good form to
        // propose.
        PageFixture f;
        const QString path =
            WriteFile(f.base.dir.filePath(QStringLiteral("Шкаф-купе.csv")), kBadRowsFile);
        // One call queues the file choice, the new-good answers and the preview answer, then runs
        // ImportCsv. accept chooses between OK and the button named cancelButton.
        const auto preview = [&](bool accept) {
            f.dialogs.FileNext(path);
            AnswerNewGood(f, QStringLiteral("Шкаф-купе"), kChipboard);
            f.dialogs.ModalNext(QStringLiteral("TDetailImportForm"), [accept](QDialog* d) {
                auto* form = qobject_cast<TDetailImportForm*>(d);
                // The checks run inside the answer because the form exists only while ImportCsv
                // runs. A mismatch rejects it, so with accept set the pack count check below
                // fails.
                QTableWidget* grid = form->Grid();
                // Every row shown with its row number; the bad ones marked.
                if (grid->rowCount() != 6 ||
                    grid->item(3, TDetailImportForm::kRow)->text() != "5" ||
                    grid->item(3, TDetailImportForm::kWidth)->background().color() ==
                        grid->item(0, TDetailImportForm::kWidth)->background().color() ||
                    grid->item(0, TDetailImportForm::kMaterial)->text() != kChipboard ||
                    !form->SummaryLabel()->text().startsWith(
                        QStringLiteral("Будет добавлено деталей: 1. Строк с ошибками: 5"))) {
                    // Grid row 3 is file row 5, the Door of width 0. Its width cell must be
                    // coloured differently from Side's, and Side's empty material must show the
                    // chipboard picked for the new good.
                    return int{QDialog::Rejected};
                }
                (accept ? form->OkButton() : form->findChild<QPushButton*>("cancelButton"))
                    ->click();
                return form->result();
            });
            f.page.ImportCsv();
        };
        // Cancelled: no pack is added and the page stays unmodified, so nothing reached the order
        // before OK.
        preview(false);
        QVERIFY(f.dialogs.unexpected.isEmpty());
        QCOMPARE(f.page.PackCount(), 0);
        QVERIFY(!f.page.IsModified());

        // Accepted: one pack is added, holding only the file's single usable row.
        preview(true);
        QVERIFY(f.dialogs.unexpected.isEmpty());
        QCOMPARE(f.page.PackCount(), 1);
        GridPack* pack = f.page.Pack(0);
        QCOMPARE(pack->GoodsCell(GridPack::kGoodName), QStringLiteral("Шкаф-купе"));
        QCOMPARE(TableRows(pack), 2);
        QStringList row;
        for (int c = 0; c < GridPack::kDetailColumnCount; ++c) {
            row << pack->Cell(c, 1);
        }
        // '0.81' matches the area: 720 × 560 mm is 0.4032 m², times 2 is 0.8064, shown as 0.81.
        QCOMPARE(row,
                 QStringList({"1", "Side", "720", "560", "2", kChipboard, "нет", "0.81", "да"}));
        QVERIFY(pack->Details()->IsInputRow(1));
        // The import marks the order modified but does not save it.
        QVERIFY(f.page.IsModified());
        QVERIFY(!f.page.IsSaved());

        // A file with no detail in it says so and asks nothing more.
        f.dialogs.FileNext(WriteFile(f.base.dir.filePath(QStringLiteral("empty.csv")), "\n;;\n"));
        f.page.ImportCsv();
        QCOMPARE(f.dialogs.Messages(),
                 QStringList{"В файле \"empty.csv\" нет ни одной строки с деталями."});
        QCOMPARE(f.page.PackCount(), 1);
    }

    // Ctrl+V on a good's details: the copied rows go in before the input row.
    void pastedRowsJoinTheGood() {
        PageFixture f;
        f.TypeHeader(TOrderPage::kHeaderName, QStringLiteral("Кухня"));
        GridPack* pack = f.AddGood(QStringLiteral("Тумба"), 1, kOak);
        f.EnterDetail(pack, QStringLiteral("Боковина"), QStringLiteral("820"),
                      QStringLiteral("560"), QStringLiteral("2"));
        // The order is saved first so that IsModified below can only come from the paste.
        f.page.SaveOrder();
        QVERIFY(!f.page.IsModified());
        // Two tab-separated rows: the first has no material, and the second names fibreboard and
        // writes its length as '816,0'.
        QGuiApplication::clipboard()->setText(
            QStringLiteral("Дно\t564\t560\t1\nЗадняя стенка\t816,0\t596\t1\t%1\n")
                .arg(kFibreboard));
        f.dialogs.ModalNext(QStringLiteral("TDetailImportForm"), [](QDialog* d) {
            auto* form = qobject_cast<TDetailImportForm*>(d);
            form->OkButton()->click();
            return form->result();
        });
        // The details table must have focus for Ctrl+V to reach it.
        pack->DetailsTable()->setFocus();
        QTest::keyClick(pack->DetailsTable(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(f.dialogs.unexpected.isEmpty());
        QCOMPARE(TableRows(pack), 4);
        // The pasted rows come after the typed Боковина. A row with no material takes the good's
        // oak, and '816,0' is stored as 816.
        QCOMPARE(pack->Cell(GridPack::kName, 2), QStringLiteral("Дно"));
        QCOMPARE(pack->Cell(GridPack::kMaterial, 2), kOak);
        QCOMPARE(pack->Cell(GridPack::kMaterial, 3), kFibreboard);
        QCOMPARE(pack->Cell(GridPack::kLength, 3), QStringLiteral("816"));
        // Numbering goes on from the existing detail, so the second pasted row is number 3.
        QCOMPARE(pack->Cell(GridPack::kNo, 3), QStringLiteral("3"));
        QVERIFY(pack->Details()->IsInputRow(3));
        QVERIFY(f.page.IsModified());
        // There are 4 pieces in all: 2 from Боковина, 1 from Дно and 1 from Задняя стенка.
        QCOMPARE(pack->Totals().pieces, 4);

        // Text that is no detail: the preview says why and cannot add it.
        QGuiApplication::clipboard()->setText(QStringLiteral("просто текст"));
        // The answer is Accepted only if OK is enabled. With no usable row OK stays disabled, so
        // the row count stays at 4.
        f.dialogs.ModalNext(QStringLiteral("TDetailImportForm"), [](QDialog* d) {
            auto* form = qobject_cast<TDetailImportForm*>(d);
            return form->OkButton()->isEnabled() ? int{QDialog::Accepted} : int{QDialog::Rejected};
        });
        f.page.PasteDetails(pack);
        QCOMPARE(TableRows(pack), 4);
        // Nothing at all: said so.
        QGuiApplication::clipboard()->setText(QString());
        f.page.PasteDetails(pack);
        QCOMPARE(f.dialogs.Messages().size(), 1);
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // The preview as the operator sees it, with rows that cannot be used.
    // The picture goes to $KERFMATE_SCREENSHOT_DIR when that is set.
    void importPreviewPicture() {
        // No out-parameter is passed here, so the encoding the preview shows is set by hand on the
        // next line.
        DetailTable table = ReadDetailTable(DecodeTableBytes(kBadRowsFile), DemoMaterial);
        table.encoding = QStringLiteral("UTF-8");
        // The last argument is the material for rows that have none. UsableRows carries it, so the
        // single usable row comes back with chipboard.
        TDetailImportForm form(table, QStringLiteral("Файл \"Шкаф-купе.csv\""), kChipboard);
        form.show();
        // The form must be on screen before grab, so that the picture has real pixels.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.UsableRows().size(), 1);
        QCOMPARE(form.UsableRows()[0].material, kChipboard);
        const QImage shot = form.grab().toImage();
        const QString folder = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
        // The picture is written only when the variable is set; without it the case still checks
        // the rows.
        if (!folder.isEmpty()) {
            QVERIFY(shot.save(QDir(folder).filePath(QStringLiteral("detail_import_preview.png"))));
        }
    }
};

// QTEST_MAIN supplies main and the application object that widgets and the clipboard need. The moc
// include is needed because a Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(DetailImportTest)
#include "detail_import_test.moc"
