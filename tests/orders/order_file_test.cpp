/*
 * Checks the order file and goods file readers and writers, byte by byte and through the order
 * page. EncodeOrderFile writes a 310-byte header, a 212-byte record per good and a 320-byte record
 * per detail. Texts are Windows-1251 in zero-padded fields, and numbers are 4-byte integers.
 * DecodeOrderFile must give the same content back, and any file it accepts must hold exactly its
 * records. Goods files are whitespace-separated text: five header integers, the first a rotation
 * flag, then rows of number, length, width and count. Page tests drive TOrderPage through
 * PageFixture, whose scripted dialogs supply file paths and modal answers in the order the page
 * asks for them.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <QTest>
#include <cstring>
#include <random>

#include "goods_file.h"
#include "order_changed_form.h"
#include "order_file.h"
#include "order_page_fixture.h"
#include "windows_1251.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

// Expected as the only message when a file is opened but refused, for order files and goods files
// alike.
const QString kUnknownFormat = QStringLiteral("Неизвестный формат файла.");
// Expected as the only message when the chosen order file path does not exist.
const QString kCannotOpen = QStringLiteral("Не удалось открыть файл.");

// Reads 4 bytes at a byte offset; the caller must keep offset + 4 within the array.
int32_t IntAt(const QByteArray& bytes, int offset) {
    int32_t value = 0;
    std::memcpy(&value, bytes.constData() + offset, 4);  // the test machine is little-endian
    return value;
}

// Overwrites 4 bytes in place without growing the array, so offset must be at most size - 4.
void PutIntAt(QByteArray& bytes, int offset, int32_t value) {
    std::memcpy(bytes.data() + offset, &value, 4);
}

// A text field: its bytes up to the first zero, and whether the rest of the
// field is zero bytes.
QByteArray FieldAt(const QByteArray& bytes, int offset, int size, bool* padded = nullptr) {
    const QByteArray field = bytes.mid(offset, size);
    const qsizetype zero = field.indexOf('\0');
    // padded stays false when the field has no zero byte, so a text filling its whole field fails
    // the layout check.
    if (padded != nullptr) {
        *padded = zero >= 0 && field.mid(zero).count('\0') == field.size() - zero;
    }
    return field.left(zero);
}

// Every detail made here has number "1" and the same last field, so records differ only in name,
// sizes, count, material and texture.
OrderFileDetail Detail(const QString& name, const QString& length, const QString& width,
                       const QString& count, const QString& material, const QString& texture) {
    return {QStringLiteral("1"), name, length, width, count, material, texture,
            QStringLiteral("да")};
}

// An order of one good with two details, as the page would hand it over.
OrderFileContent KitchenFile() {
    OrderFileContent c;
    // Header cells in page order: number, name, creation date, completion date, customer, status
    // and comment, which the layout test finds at offsets 12 to 206.
    c.header = {QStringLiteral("7"),          QStringLiteral("Кухня Петровых"),
                QStringLiteral("02.03.2024"), QStringLiteral("15.03.2024"),
                QStringLiteral("Петров П."),  QStringLiteral("В разработке"),
                QStringLiteral("срочно")};
    // The last member is the good's detail list, left empty here and filled below.
    OrderFileGood good{QStringLiteral("1"),
                       QStringLiteral("Шкаф"),
                       QStringLiteral("2"),
                       QStringLiteral("нет"),
                       {}};
    good.details << Detail(QStringLiteral("Боковина"), QStringLiteral("720"), QStringLiteral("300"),
                           QStringLiteral("2"), kChipboard, QStringLiteral("да"))
                 << Detail(QStringLiteral("Дно"), QStringLiteral("564"), QStringLiteral("300"),
                           QStringLiteral("1"), kChipboard, QStringLiteral("нет"));
    c.goods << good;
    return c;
}

// qFatal ends the whole test run if the bytes cannot all be written, since every caller needs the
// file on disk.
QString WriteTemp(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

// A kitchen order on the page: a cabinet with two details (the second kept
// in its orientation) and a shelf with one detail and the input row.
void EnterKitchen(PageFixture& f) {
    // TypeHeader enters text through the cell editor; the completion date is set directly instead.
    f.TypeHeader(TOrderPage::kHeaderName, QStringLiteral("Кухня Петровых"));
    f.TypeHeader(TOrderPage::kHeaderCustomer, QStringLiteral("Петров П."));
    f.TypeHeader(TOrderPage::kHeaderComment, QStringLiteral("срочно"));
    f.page.SetHeaderText(TOrderPage::kHeaderCompletion, QStringLiteral("15.03.2031"));
    GridPack* cabinet = f.AddGood(QStringLiteral("Шкаф"), 2, kChipboard);
    f.EnterDetail(cabinet, QStringLiteral("Боковина"), QStringLiteral("720"), QStringLiteral("300"),
                  QStringLiteral("2"));
    f.EnterDetail(cabinet, QStringLiteral("Задняя стенка"), QStringLiteral("716"),
                  QStringLiteral("596"), QStringLiteral("1"), kFibreboard);
    // Row 2 is the second cabinet detail; its texture is set here so the round trip test can check
    // that it survives reading.
    CheckDetail(cabinet, GridPack::kTexture, 2, true);
    // The shelf's single entered detail leaves an empty input row after it, which FileContent must
    // not write.
    GridPack* shelf = f.AddGood(QStringLiteral("Полка"), 1, kOak);
    f.EnterDetail(shelf, QStringLiteral("Полка"), QStringLiteral("600"), QStringLiteral("400"),
                  QStringLiteral("3"));
}

}  // namespace

class OrderFileTest : public QObject {
    Q_OBJECT

private slots:
    void unmappableCharactersBecomeQuestionMarks() {
        // Ω and the emoji have no Windows-1251 byte and each become one question mark; every other
        // character maps to one byte.
        const QString text = QStringLiteral("Шкаф №5 — ёЁ € Ω😀x");
        const QByteArray bytes = ToWindows1251(text);
        QCOMPARE(bytes.size(), text.size() - 1);  // the emoji is one character, two units
        QCOMPARE(FromWindows1251(bytes), QStringLiteral("Шкаф №5 — ёЁ € ??x"));
        // The first bytes are compared with fixed codes, so the mapping is checked against the
        // code page and not only against its own reverse.
        QCOMPARE(bytes.left(4), QByteArray("\xD8\xEA\xE0\xF4"));
        QCOMPARE(bytes.at(5), '\xB9');  // №
    }

    // Every field at the offset the layout gives it, texts cut to their
    // field less one byte and padded with zeros, integers little-endian.
    void writtenFileFollowsTheLayoutByteForByte() {
        // Each change pushes one rule: six digits in a 5-byte field keep "1234", 150 characters in
        // a 100-byte field keep 99 bytes, Ω becomes ?, "720 мм" is written as 720 and "abc" as 0.
        OrderFileContent c = KitchenFile();
        c.header[0] = QStringLiteral("123456");
        c.header[1] = QString(150, QChar(u'Ж'));
        c.header[4] = QStringLiteral("Ωмега");
        c.goods[0].details[0].length = QStringLiteral("720 мм");
        c.goods[0].details[0].count = QStringLiteral("abc");
        const QByteArray b = EncodeOrderFile(c);
        // One 310-byte header, one 212-byte good and two 320-byte details: 1162 bytes.
        QCOMPARE(b.size(), 310 + 212 + 2 * 320);

        // Offset 0 holds format 1, and offsets 4 and 8 hold zeros, before the first text field at
        // 12.
        QCOMPARE(IntAt(b, 0), 1);
        QCOMPARE(IntAt(b, 4), 0);
        QCOMPARE(IntAt(b, 8), 0);
        struct Field {
            int offset;
            int size;
            QByteArray text;
        };
        // The good record starts at 310 and the first detail at 522. The second detail's fields
        // sit 320 bytes further, so its name is at 526 + 320 = 846.
        const Field fields[] = {
            {12, 5, "1234"},
            {17, 100, QByteArray(99, '\xC6')},
            {117, 12, "02.03.2024"},
            {129, 12, "15.03.2024"},
            {141, 50, ToWindows1251(QStringLiteral("?мега"))},
            {191, 15, ToWindows1251(QStringLiteral("В разработке"))},
            {206, 100, ToWindows1251(QStringLiteral("срочно"))},
            {314, 100, ToWindows1251(QStringLiteral("Шкаф"))},
            {418, 100, ToWindows1251(QStringLiteral("нет"))},
            {526, 100, ToWindows1251(QStringLiteral("Боковина"))},
            {638, 100, ToWindows1251(kChipboard)},
            {742, 100, ToWindows1251(QStringLiteral("да"))},
            {846, 100, ToWindows1251(QStringLiteral("Дно"))},
        };
        // Each field must hold its text followed only by zeros to its end; the offset is printed
        // on failure.
        for (const Field& f : fields) {
            bool padded = false;
            QCOMPARE(FieldAt(b, f.offset, f.size, &padded), f.text);
            QVERIFY2(padded, qPrintable(QString::number(f.offset)));
        }
        QCOMPARE(IntAt(b, 306), 1);    // goods
        QCOMPARE(IntAt(b, 310), 1);    // good number
        QCOMPARE(IntAt(b, 414), 2);    // good count
        QCOMPARE(IntAt(b, 518), 2);    // details
        QCOMPARE(IntAt(b, 522), 1);    // detail number
        QCOMPARE(IntAt(b, 626), 720);  // "720 мм": its leading integer
        QCOMPARE(IntAt(b, 630), 300);
        QCOMPARE(IntAt(b, 634), 0);        // "abc": no number
        QCOMPARE(IntAt(b, 738), 1);        // texture "да"
        // The texture lies 738 - 522 = 216 bytes into a detail, so the second detail's texture is
        // at 842 + 216.
        QCOMPARE(IntAt(b, 842 + 216), 0);  // the second detail's texture "нет"
    }

    // Every string field must come back equal, including lengths, widths and counts that travel as
    // integers in the file.
    void decodingGivesBackWhatWasWritten() {
        const OrderFileContent c = KitchenFile();
        const std::optional<OrderFileContent> back = DecodeOrderFile(EncodeOrderFile(c));
        QVERIFY(back);
        QCOMPARE(back->header, c.header);
        QCOMPARE(back->goods.size(), 1);
        const OrderFileGood& g = back->goods[0];
        QCOMPARE(QStringList({g.number, g.name, g.count, g.comment}),
                 QStringList({"1", "Шкаф", "2", "нет"}));
        QCOMPARE(g.details.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const OrderFileDetail& d = g.details[i];
            const OrderFileDetail& w = c.goods[0].details[i];
            QCOMPARE(QStringList({d.number, d.name, d.length, d.width, d.count, d.material,
                                  d.texture, d.to_process}),
                     QStringList({w.number, w.name, w.length, w.width, w.count, w.material,
                                  w.texture, w.to_process}));
        }
    }

    void goodsFilesAreRead_data() {
        // Header flags 1 and -1 both give rotatable and 0 does not; words after the fourth on a
        // row are dropped.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("rotatable");
        QTest::addColumn<QStringList>("rows");  // "number length width count" per row
        QTest::newRow("one detail")
            << QByteArray("1 0 0 0 0\n3 600 400 2\n") << true << QStringList{"3 600 400 2"};
        QTest::newRow("flag 0") << QByteArray("0 5 5 5 5\n1 100 200 1\n") << false
                                << QStringList{"1 100 200 1"};
        QTest::newRow("integers over two lines, the rest of the fifth one's line is a row")
            << QByteArray("1 0 0\n0 0 3 600 400 2\n4 100 200 1 x y\n") << true
            << QStringList{"3 600 400 2", "4 100 200 1"};
        // A line with only two numbers and a whitespace-only line give no row; CRLF endings read
        // like LF, and the last line needs no newline.
        QTest::newRow("blank, short and Windows lines")
            << QByteArray("-1 0 0 0 0\r\n\r\n5 100\r\n6 300 200 4\r\n   \r\n7 10 20 30") << true
            << QStringList{"6 300 200 4", "7 10 20 30"};
        QTest::newRow("no rows") << QByteArray("0 0 0 0 0") << false << QStringList{};
        // A long comment is still one detail's; a line longer than any
        // record (64 KiB) is skipped whole, also as the last line.
        const QByteArray comment = ToWindows1251(QStringLiteral("комментарий ")).repeated(400);
        QTest::newRow("a comment of 4 800 bytes")
            << QByteArray("1 0 0 0 0\n3 600 400 2 ") + comment + "\n4 100 200 1\n"
            << true << QStringList{"3 600 400 2", "4 100 200 1"};
        // 12 bytes of row plus 64 KiB - 12 of x make a line of exactly 64 KiB, which is still
        // read. With one more x, or with y at the end of the file, the line is 64 KiB + 1 and is
        // skipped.
        const QByteArray record_sized = "5 600 400 2 " + QByteArray(64 * 1024 - 12, 'x');
        QTest::newRow("lines of 64 KiB and one byte more")
            << QByteArray("1 0 0 0 0\n") + record_sized + "\r\n" + record_sized + "x\n6 1 2 3\n" +
                   record_sized + "y"
            << true << QStringList{"5 600 400 2", "6 1 2 3"};
    }

    // Rows are compared as their four text fields joined by spaces, so the expected rows in the
    // data read like file lines.
    void goodsFilesAreRead() {
        QFETCH(QByteArray, file);
        QFETCH(bool, rotatable);
        QFETCH(QStringList, rows);
        const std::optional<GoodsFileContent> content = DecodeGoodsFile(file);
        QVERIFY(content);
        QCOMPARE(content->rotatable, rotatable);
        QStringList read;
        for (const GoodsFileRow& r : content->rows) {
            read << QStringList({r.number, r.length, r.width, r.count}).join(' ');
        }
        QCOMPARE(read, rows);
    }

    void brokenGoodsFilesAreRefused() {
        // Refused: an empty file, a header of only four integers, a letter among the header
        // integers, binary bytes, and a header whose fifth integer follows 70 000 spaces.
        for (const QByteArray& file :
             {QByteArray(), QByteArray("1 0 0 0\n"), QByteArray("1 0 x 0 0\n3 600 400 2\n"),
              QByteArray("\x01\x00\x00\x00", 4) + QByteArray(400, '\0'),
              QByteArray("1 0 0 0") + QByteArray(70000, ' ') + "\n0\n"}) {
            QVERIFY2(!DecodeGoodsFile(file), file.constData());
        }
    }

    // One line of 100 MB, details all the way: skipped whole, in pieces,
    // without a detail made of it.
    void aHundredMegabyteLineIsSkippedQuickly() {
        // 8 738 133 copies of the 12-byte row make a line of 104 857 596 bytes.
        const QByteArray line = QByteArray("7 600 400 2 ").repeated(100 * 1024 * 1024 / 12);
        QElapsedTimer clock;
        clock.start();
        const std::optional<GoodsFileContent> content =
            DecodeGoodsFile(QByteArray("1 0 0 0 0\n") + line + "\n8 300 200 1\n");
        qInfo("a line of %lld bytes read in %lld ms", static_cast<long long>(line.size()),
              static_cast<long long>(clock.elapsed()));
        QVERIFY(content);
        QCOMPARE(content->rows.size(), 1);
        QCOMPARE(content->rows[0].number, QStringLiteral("8"));
        // The elapsed time is printed above whether or not it stays under the 15-second bound.
        QVERIFY(clock.elapsed() < 15000);
    }

    // Mutated order files and goods files, a fixed number of rounds from a
    // fixed seed: the readers refuse or read them, never crash, and an order
    // file read holds exactly the records its bytes hold.
    void mutatedFilesNeverBreakTheReaders() {
        const QByteArray order = EncodeOrderFile(KitchenFile());
        const QByteArray goods("1 0 0 0 0\n3 600 400 2\n4 716 596 1 Фасад\n");
        // A fixed seed makes every run try the same mutations, so a failure can be repeated.
        std::mt19937 random(20240611);
        // below(n) gives a value from 0 to n - 1; for n of zero or less it uses 1 and gives 0, so
        // empty arrays still get a valid index.
        const auto below = [&](qsizetype n) {
            return static_cast<qsizetype>(random() %
                                          static_cast<uint32_t>(std::max<qsizetype>(n, 1)));
        };
        // Counts that are zero, negative, far beyond the file or at the int32 limits, written over
        // any 4 bytes.
        const int32_t values[] = {0, 1, -1, 2, 320, 2000000000, INT32_MAX, INT32_MIN, 100000};
        int read = 0;
        for (int round = 0; round < 3000; ++round) {
            // Even rounds mutate the order file and odd rounds the goods file, 1 500 rounds each.
            const bool is_order = round % 2 == 0;
            QByteArray bytes = is_order ? order : goods;
            // Each round applies one to four edits, each chosen among five kinds.
            for (int m = 0, edits = 1 + static_cast<int>(below(4)); m < edits; ++m) {
                switch (below(5)) {
                    case 0:  // a changed byte
                        if (!bytes.isEmpty()) {
                            bytes[below(bytes.size())] = static_cast<char>(random());
                        }
                        break;
                    case 1:  // cut short
                        bytes.truncate(below(bytes.size() + 1));
                        break;
                    case 2:  // a count or number changed
                        if (bytes.size() >= 4) {
                            // The offset is at most size - 4, so the 4 written bytes stay inside
                            // the array.
                            PutIntAt(bytes, static_cast<int>(below(bytes.size() - 3)),
                                     values[below(std::size(values))]);
                        }
                        break;
                    case 3:  // bytes put in
                        bytes.insert(below(bytes.size() + 1),
                                     QByteArray(static_cast<int>(1 + below(40)),
                                                static_cast<char>(random())));
                        break;
                    default:  // bytes taken out
                        // QByteArray::remove cuts at the end when the span runs past it, and does
                        // nothing when the position is out of range.
                        bytes.remove(below(bytes.size()), 1 + below(40));
                        break;
                }
            }
            if (is_order) {
                if (const std::optional<OrderFileContent> c = DecodeOrderFile(bytes)) {
                    ++read;
                    // The expected length is rebuilt from the decoded counts: 310, plus 212 per
                    // good, plus 320 per detail.
                    qsizetype size = 310 + 212 * c->goods.size();
                    for (const OrderFileGood& g : c->goods) {
                        size += 320 * g.details.size();
                    }
                    // Read to its last byte: nothing after the records.
                    QCOMPARE(size, bytes.size());
                }
            } else if (const std::optional<GoodsFileContent> c = DecodeGoodsFile(bytes)) {
                ++read;
                for (const GoodsFileRow& r : c->rows) {
                    // Every row read from mutated text must still have a number and a count.
                    QVERIFY(!r.number.isEmpty() && !r.count.isEmpty());
                }
            }
        }
        // At least one mutated file must still be read, so that the checks on read content were
        // reached.
        QVERIFY(read > 0);
    }

    // The order page writes the order as it stands and reads it back as a new
    // order with the next number: the same header, goods and details.
    void orderWrittenAndReadBackIsTheSame() {
        PageFixture f;
        EnterKitchen(f);
        // The creation date is cleared before writing, so the file carries an empty one.
        f.page.SetHeaderText(TOrderPage::kHeaderCreation, QString());
        const OrderFileContent written = f.page.FileContent();
        // The shelf's input row is not written: one detail.
        QCOMPARE(written.goods[1].details.size(), 1);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("кухня"));
        // The scripted file dialog answers with a path without an extension; the written file is
        // found with .dsc added.
        f.dialogs.FileNext(path);
        QVERIFY(f.page.WriteOrderFile());
        QVERIFY(QFile::exists(path + QStringLiteral(".dsc")));

        // Reading saves the open order first; it passes the check.
        f.page.SetHeaderText(TOrderPage::kHeaderCreation, ShortDateText(f.today));
        f.dialogs.FileNext(path + QStringLiteral(".dsc"));
        QVERIFY(f.page.ReadOrderFile());
        QVERIFY(f.dialogs.unexpected.isEmpty());
        // Exactly one order of that name is stored: the open one, saved before the file replaced
        // it.
        QCOMPARE(f.base.Count(QStringLiteral("orders WHERE name = 'Кухня Петровых'")), 1);

        // The read order is not stored yet: id -1, number 2, and today's creation date.
        QCOMPARE(f.page.CurrentId(), -1);
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderNo), QStringLiteral("2"));
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderCreation), ShortDateText(f.today));
        QVERIFY(f.page.IsModified());
        QVERIFY(!f.page.IsSaved());
        const OrderFileContent read = f.page.FileContent();
        // Every header cell except the creation date must match what was written.
        for (int c = TOrderPage::kHeaderName; c < TOrderPage::kHeaderCellCount; ++c) {
            if (c != TOrderPage::kHeaderCreation) {
                QCOMPARE(read.header[c], written.header[c]);
            }
        }
        // Bytes from offset 306 on are the goods count and all records, so goods and details must
        // encode identically.
        QCOMPARE(EncodeOrderFile(read).mid(306), EncodeOrderFile(written).mid(306));
        // After reading, the first good's default material is kFibreboard, not the kChipboard it
        // was added with, and row 2 keeps its set texture.
        QCOMPARE(f.page.Pack(0)->DefaultMaterial(), kFibreboard);
        QCOMPARE(f.page.Pack(0)->Cell(GridPack::kTexture, 2), QStringLiteral("да"));

        // The order read is a whole order: it saves.
        QVERIFY(f.page.SaveOrder());
        QCOMPARE(f.base.Count(QStringLiteral("orders WHERE name = 'Кухня Петровых'")), 2);
    }

    // OkButtonClick shows the changes dialog. The scripted answer clicks the button named
    // toFileRadioButton and accepts, and the file dialog then gets the path.
    void theChangesDialogWritesTheFileToo() {
        PageFixture f;
        EnterKitchen(f);
        QTemporaryDir dir;
        f.dialogs.ModalNext(QStringLiteral("TOrderChangedForm"), [](QDialog* d) {
            auto* form = qobject_cast<TOrderChangedForm*>(d);
            form->findChild<QRadioButton*>(QStringLiteral("toFileRadioButton"))->click();
            form->accept();
            return form->result();
        });
        f.dialogs.FileNext(dir.filePath(QStringLiteral("kitchen.dsc")));
        f.page.OkButtonClick();
        // The written file is decoded from an open QFile; if it cannot be opened the result is
        // nullopt and the check below fails.
        const std::optional<OrderFileContent> file = [&] {
            QFile written(dir.filePath(QStringLiteral("kitchen.dsc")));
            return written.open(QIODevice::ReadOnly) ? DecodeOrderFile(written) : std::nullopt;
        }();
        QVERIFY(file);
        QCOMPARE(file->goods.size(), 2);

        // A place that cannot be written.
        f.dialogs.FileNext(dir.filePath(QStringLiteral("нет такой папки/kitchen.dsc")));
        // A failed write returns false and shows one message.
        QVERIFY(!f.page.WriteOrderFile());
        QCOMPARE(f.dialogs.Messages().last(), QStringLiteral("Не удалось открыть файл для записи"));
    }

    void brokenOrderFilesChangeNothing_data() {
        // Each broken file is the valid kitchen file with one change, so each row tests a single
        // rule.
        const QByteArray good = EncodeOrderFile(KitchenFile());
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        // Copies the valid file with one integer overwritten at the given offset.
        const auto changed = [&](int offset, int32_t value) {
            QByteArray bytes = good;
            PutIntAt(bytes, offset, value);
            return bytes;
        };
        // Fills the 100-byte name field at 17 with letters, leaving no zero byte to end it.
        QByteArray no_zero = good;
        no_zero.replace(17, 100, QByteArray(100, 'A'));
        QTest::newRow("empty") << QByteArray() << kUnknownFormat;
        // Eleven bytes cannot hold the three leading integers, which end at 12.
        QTest::newRow("11 bytes") << good.left(11) << kUnknownFormat;
        QTest::newRow("format 2") << changed(0, 2) << kUnknownFormat;
        // 460 bytes end inside the good record that spans 310 to 522.
        QTest::newRow("cut inside a good") << good.left(310 + 150) << kUnknownFormat;
        QTest::newRow("cut inside a detail") << good.left(good.size() - 1) << kUnknownFormat;
        // 518 is the good's detail count and 306 the order's goods count.
        QTest::newRow("2 000 000 000 details") << changed(518, 2000000000) << kUnknownFormat;
        QTest::newRow("more goods than the file holds") << changed(306, 3) << kUnknownFormat;
        QTest::newRow("negative goods") << changed(306, -1) << kUnknownFormat;
        QTest::newRow("name without its zero byte") << no_zero << kUnknownFormat;
        // "-" marks a row for which no file is written, so the path does not exist.
        QTest::newRow("no such file") << QByteArray("-") << kCannotOpen;
    }

    void brokenOrderFilesChangeNothing() {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        PageFixture f;
        // The kitchen is entered first, so the page has changes that a failed read must leave in
        // place.
        EnterKitchen(f);
        const QStringList header = f.HeaderCells();
        const QStringList cells = f.PackCells();
        QTemporaryDir dir;
        const QString path = file == "-" ? dir.filePath(QStringLiteral("нет.dsc"))
                                         : WriteTemp(dir, QStringLiteral("broken.dsc"), file);
        f.dialogs.FileNext(path);
        QVERIFY(!f.page.ReadOrderFile());
        QCOMPARE(f.dialogs.Messages(), QStringList{message});
        QCOMPARE(f.HeaderCells(), header);
        QCOMPARE(f.PackCells(), cells);
        QVERIFY(f.page.IsModified());
        // Only the sample is stored, so the open order was not saved on account of a file that was
        // then refused.
        QCOMPARE(f.base.Count(QStringLiteral("orders WHERE sample_flag = 0")), 0);
    }

    // A changed order that fails the check is not replaced: its changes
    // would be lost.
    void aChangedOrderThatCannotBeSavedStays() {
        PageFixture f;
        EnterKitchen(f);
        // Clearing the name makes the open order fail the save check that reading runs first.
        f.TypeHeader(TOrderPage::kHeaderName, QString());
        QTemporaryDir dir;
        f.dialogs.FileNext(WriteTemp(dir, QStringLiteral("a.dsc"), EncodeOrderFile(KitchenFile())));
        QVERIFY(!f.page.ReadOrderFile());
        // The page's advice names the missing field, and both goods stay on the page.
        QCOMPARE(f.page.LastAdvice(), QStringLiteral("Введите наименование заказа"));
        QCOMPARE(f.page.PackCount(), 2);
        QCOMPARE(f.page.Pack(0)->GoodsCell(GridPack::kGoodName), QStringLiteral("Шкаф"));
    }

    // A new order nobody touched is simply replaced; a file from an order in
    // production becomes a new order in development.
    void anUntouchedNewOrderIsReplaced() {
        PageFixture f;
        OrderFileContent c = KitchenFile();
        // A file from an order in production, with a completion text that is not a date.
        c.header[5] = QStringLiteral("В производстве");
        c.header[3] = QStringLiteral("скоро");
        QTemporaryDir dir;
        f.dialogs.FileNext(WriteTemp(dir, QStringLiteral("a.dsc"), EncodeOrderFile(c)));
        QVERIFY(f.page.ReadOrderFile());
        // Exactly one dialog is shown and no message.
        QVERIFY(f.dialogs.shown.size() == 1 && f.dialogs.Messages().isEmpty());
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderStatus), QStringLiteral("В разработке"));
        // The completion text "скоро" is dropped, while the file's creation date is kept.
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderCompletion), QString());
        QCOMPARE(f.page.HeaderText(TOrderPage::kHeaderCreation), QStringLiteral("02.03.2024"));
        QVERIFY(!f.page.IsLocked());
        // Two details and the input row.
        QCOMPARE(TableRows(f.page.Pack(0)), 3);
        QCOMPARE(f.page.Pack(0)->Cell(GridPack::kName, 2), QStringLiteral("Дно"));
    }

    // "Импорт": "3 600 400 2" becomes "Деталь 1", 600 x 400, count 2, in the
    // material of the new-good dialog; a rotation flag 0 keeps every detail
    // in its orientation.
    void goodsFileBecomesANewGood() {
        PageFixture f;
        QTemporaryDir dir;
        // The rows' own numbers 3 and 5 are not kept: details are numbered 1 and 2 and named after
        // that number.
        f.dialogs.FileNext(WriteTemp(dir, QStringLiteral("f.ras"),
                                     QByteArray("0 0 0 0 0\n3 600 400 2\n5 700 300 1\n")));
        // The scripted answer rejects if the count field is shown. Otherwise it names the good and
        // asks for a material, which the next scripted dialog answers with kOak.
        f.dialogs.ModalNext(QStringLiteral("TImportGoodForm"), [](QDialog* d) {
            auto* form = qobject_cast<TImportGoodForm*>(d);
            // No count: a goods file gives one good.
            if (!form->CountSpinBox()->isHidden()) {
                return int{QDialog::Rejected};
            }
            form->NameEdit()->setText(QStringLiteral("Фасады"));
            form->PickMaterial();
            form->OkButton()->click();
            return form->result();
        });
        f.dialogs.ModalNext(QStringLiteral("TPopMaterialForm"), PickMaterial(kOak));
        f.page.ImportGoodsFile();
        QVERIFY(f.dialogs.unexpected.isEmpty());
        QCOMPARE(f.page.PackCount(), 1);
        GridPack* pack = f.page.Pack(0);
        QCOMPARE(pack->GoodsCell(GridPack::kGoodName), QStringLiteral("Фасады"));
        QCOMPARE(pack->GoodsCell(GridPack::kGoodCount), QStringLiteral("1"));
        // Two details and the input row.
        QCOMPARE(TableRows(pack), 3);
        QStringList row;
        for (int c = 0; c < GridPack::kDetailColumnCount; ++c) {
            row << pack->Cell(c, 1);
        }
        // Row 1 in column order; 0.48 equals 0.6 × 0.4 × 2.
        QCOMPARE(row, QStringList({"1", "Деталь 1", "600", "400", "2", kOak, "да", "0.48", "да"}));
        QCOMPARE(pack->Cell(GridPack::kName, 2), QStringLiteral("Деталь 2"));
        QVERIFY(f.page.IsModified());
        QVERIFY(!f.page.Action(QStringLiteral("deleteAction"))->isEnabled());

        // A file that is not a goods file asks nothing.
        f.dialogs.FileNext(WriteTemp(dir, QStringLiteral("g.ras"), QByteArray("x y z")));
        f.page.ImportGoodsFile();
        // A refused goods file gives one message and no other dialog, and the page keeps its
        // single good.
        QCOMPARE(f.dialogs.Messages(), QStringList{kUnknownFormat});
        QCOMPARE(f.page.PackCount(), 1);
    }
};

QTEST_MAIN(OrderFileTest)
#include "order_file_test.moc"
