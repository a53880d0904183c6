// Order, goods and spreadsheet files that were once read wrong, each read
// the way the order page reads it, with what it must give now. They come
// from the project's shared fixtures folder when it is there, otherwise from
// the copy in tests/fixtures/files.

#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTest>

#include "detail_import_form.h"
#include "goods_file.h"
#include "order_page_fixture.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

QDir FixtureFolder() {
    const QDir shared(QStringLiteral(KERFMATE_SHARED_DIR "/fixtures/files"));
    return shared.exists() ? shared : QDir(QStringLiteral(KERFMATE_FILE_FIXTURES_DIR));
}

QString FixturePath(const QString& name) {
    return FixtureFolder().filePath(name);
}

QByteArray FixtureBytes(const QString& name) {
    QFile file(FixturePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("no fixture %s", qPrintable(file.fileName()));
    }
    return file.readAll();
}

QString WriteTemp(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

}  // namespace

class FileFixturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    // A file added to the folder needs a case here saying what it must give.
    void everyFileHasACase() {
        const QStringList known = {"long_line_split.ras", "thousands_comma.csv",
                                   "goods_count_3_to_1.dsc", "three_goods.dsc"};
        for (const QString& name : FixtureFolder().entryList(QDir::Files)) {
            QVERIFY2(name == QLatin1String("README.md") || known.contains(name),
                     qPrintable(name + ": a new fixture; say what it must give"));
        }
    }

    // A detail whose comment runs past 4 096 bytes is one detail; nothing
    // of its comment becomes another.
    void aLongLineIsOneDetail() {
        QFile file(FixturePath(QStringLiteral("long_line_split.ras")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::optional<GoodsFileContent> content = DecodeGoodsFile(file);
        QVERIFY(content);
        QStringList rows;
        for (const GoodsFileRow& r : content->rows) {
            rows << QStringList({r.number, r.length, r.width, r.count}).join(' ');
        }
        QCOMPARE(rows, QStringList({"1 600 400 2", "2 300 200 1"}));
    }

    // "1,000" may be a thousand or one: the preview names the doubt on
    // every such row and adds none of them.
    void thousandsWithACommaAreNotGuessed() {
        PageFixture f;
        f.dialogs.FileNext(FixturePath(QStringLiteral("thousands_comma.csv")));
        f.dialogs.ModalNext(QStringLiteral("TImportGoodForm"), [](QDialog* d) {
            auto* form = qobject_cast<TImportGoodForm*>(d);
            form->PickMaterial();
            form->OkButton()->click();
            return form->result();
        });
        f.dialogs.ModalNext(QStringLiteral("TPopMaterialForm"), PickMaterial(kChipboard));
        QStringList lengths;
        QStringList problems;
        bool can_add = true;
        f.dialogs.ModalNext(QStringLiteral("TDetailImportForm"), [&](QDialog* d) {
            auto* form = qobject_cast<TDetailImportForm*>(d);
            for (int r = 0; r < form->Grid()->rowCount(); ++r) {
                lengths << form->Grid()->item(r, TDetailImportForm::kLength)->text();
                problems << form->Grid()->item(r, TDetailImportForm::kProblem)->text();
            }
            can_add = form->OkButton()->isEnabled();
            return int{QDialog::Rejected};
        });
        f.page.ImportCsv();
        QVERIFY(f.dialogs.unexpected.isEmpty());
        QCOMPARE(lengths, QStringList({"1,000", "1,200", "1.000,5"}));
        QCOMPARE(problems,
                 QStringList({"Длина: неоднозначно: это 1 или 1000? Запишите число без "
                              "разделителя разрядов; Ширина: неоднозначно: это 2 или 2000? "
                              "Запишите число без разделителя разрядов",
                              "Длина: неоднозначно: это 1,2 или 1200? Запишите число без "
                              "разделителя разрядов",
                              "Длина: неоднозначно: в числе несколько запятых или точек, "
                              "неясно, где дробная часть. Запишите число без разделителя "
                              "разрядов"}));
        QVERIFY(!can_add);
        QCOMPARE(f.page.PackCount(), 0);
    }

    // "Загрузить из файла": the intact file gives its three goods; the same
    // file with its goods count lowered to 1, or with anything after its
    // last record, is refused and the open order stays as it was.
    void orderFilesAreReadWholeOrRefused() {
        const QByteArray intact = FixtureBytes(QStringLiteral("three_goods.dsc"));
        QTemporaryDir dir;
        {
            PageFixture f;
            f.dialogs.FileNext(FixturePath(QStringLiteral("three_goods.dsc")));
            QVERIFY(f.page.ReadOrderFile());
            QVERIFY(f.dialogs.Messages().isEmpty());
            QCOMPARE(f.page.PackCount(), 3);
        }
        const QString refused[] = {
            FixturePath(QStringLiteral("goods_count_3_to_1.dsc")),
            WriteTemp(dir, QStringLiteral("appended.dsc"), intact + QByteArray("\r\n", 2)),
            WriteTemp(dir, QStringLiteral("one_zero_byte.dsc"), intact + QByteArray(1, '\0')),
        };
        for (const QString& path : refused) {
            PageFixture f;
            GridPack* pack = f.AddGood(QStringLiteral("Шкаф"), 1, kChipboard);
            f.EnterDetail(pack, QStringLiteral("Боковина"), QStringLiteral("720"),
                          QStringLiteral("560"), QStringLiteral("2"));
            const QStringList header = f.HeaderCells();
            const QStringList cells = f.PackCells();
            f.dialogs.FileNext(path);
            QVERIFY2(!f.page.ReadOrderFile(), qPrintable(path));
            QCOMPARE(f.dialogs.Messages(), QStringList{"Неизвестный формат файла."});
            QCOMPARE(f.HeaderCells(), header);
            QCOMPARE(f.PackCells(), cells);
            QCOMPARE(f.base.Count(QStringLiteral("orders WHERE sample_flag = 0")), 0);
        }
    }
};

QTEST_MAIN(FileFixturesTest)
#include "file_fixtures_test.moc"
