#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cstring>

#include "caption_panel.h"
#include "cutting_list_page.h"
#include "good_base_form.h"
#include "grid_pack.h"
#include "main_form.h"
#include "order_entry.h"
#include "order_page.h"
#include "orders_table.h"
#include "select_grid.h"
#include "window_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

const QString kGood = QStringLiteral("Тумба под мойку");

// A main window on a new folder, with a catalog good of two chipboard
// details (2 and 1 pieces); with the sample order open when asked.
struct Fixture {
    QTemporaryDir dir;
    TMainDM dm;
    ScriptedDialogs dialogs;
    TMainForm form{dialogs};

    explicit Fixture(bool open_sample) {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        form.SetDataModule(&dm, dir.path());
        form.SetRunPause(0);
        form.resize(1180, 760);
        form.show();
        form.FirstShow();
        Exec("INSERT INTO goods_base (good_id, name, comment) VALUES (1, ?, 'белый')", {kGood});
        for (const char* name : {"Боковина", "Дно"}) {
            Exec(
                "INSERT INTO details_base (good_id, detail_id, name, width, height, cnt, "
                "material, is_rotatable) VALUES (1, 1, ?, 820, 560, ?, ?, 1)",
                {QString::fromUtf8(name), std::strcmp(name, "Дно") == 0 ? 1 : 2, kChipboard});
        }
        if (open_sample) {
            const int sample = Value("SELECT order_id FROM orders WHERE sample_flag = 1").toInt();
            form.OrderPage()->OpenStoredOrder(ToOrderEntry(*ReadOrder(dm.Main(), sample)));
        }
        QTest::mouseClick(form.ToolPanel(TMainForm::kCuttingPanel), Qt::LeftButton);
    }

    QVariant Value(const char* sql) const {
        QSqlQuery query = RunSql(dm.Main(), QString::fromUtf8(sql));
        return query.next() ? query.value(0) : QVariant();
    }
    void Exec(const char* sql, std::initializer_list<QVariant> values) const {
        RunSql(dm.Main(), QString::fromUtf8(sql), values);
    }

    TCuttingListPage* list() const { return form.CuttingPage(); }

    // "Добавить изделие" with the catalog's first good chosen.
    void AddCatalogGood() {
        dialogs.ModalNext(QStringLiteral("TGoodBaseForm"), [](QDialog* d) {
            auto* catalog = qobject_cast<TGoodBaseForm*>(d);
            catalog->OkButton()->click();
            return catalog->result();
        });
        list()->AddGood();
    }

    // The "OK" button of the order page and its dialog closed with a choice.
    void CloseEdit(bool accept) {
        dialogs.ModalNext(QStringLiteral("TOrderChangedForm"), [accept](QDialog* d) {
            accept ? d->accept() : d->reject();
            return d->result();
        });
        form.OrderPage()->OkButtonClick();
    }

    int Pieces() {
        int pieces = 0;
        for (const Vardel::TKZCutter& job : form.Jobs()) {
            for (const Vardel::TKZMap& map : job.maps) {
                pieces += static_cast<int>(map.details.size()) * map.repeat_count;
            }
        }
        return pieces;
    }
};

}  // namespace

class GoodsCatalogFlowTest : public QObject {
    Q_OBJECT

private slots:
    // "Банк изделий" and "База изделий" open the catalog to manage it; the
    // panel is highlighted while it is open, and afterwards the panel of the
    // page shown (here the cutting list's).
    void theGoodsBankOpensTheCatalogToManageIt() {
        Fixture f(false);
        for (int way = 0; way < 2; ++way) {
            f.dialogs.ModalNext(QStringLiteral("TGoodBaseForm"), [&f](QDialog* d) {
                auto* catalog = qobject_cast<TGoodBaseForm*>(d);
                const bool right = catalog->WindowMode() == TGoodBaseForm::Mode::kManage &&
                                   catalog->GoodCount() == 1 &&
                                   f.form.HighlightedPanel() == TMainForm::kGoodsBasePanel;
                catalog->OkButton()->click();
                return right ? catalog->result() : -1;
            });
            if (way == 0) {
                QTest::mouseClick(f.form.ToolPanel(TMainForm::kGoodsBasePanel), Qt::LeftButton);
            } else {
                f.form.findChild<QAction*>(QStringLiteral("goodsBaseAction"))->trigger();
            }
            QCOMPARE(f.dialogs.shown.last().text, QStringLiteral("TGoodBaseForm"));
            QCOMPARE(f.form.HighlightedPanel(), int{TMainForm::kCuttingPanel});
        }
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // A catalog good in the cutting list is cut with the order; adding it
    // again keeps the one entry and its copy.
    void aCatalogGoodIsAddedToTheCuttingListAndCut() {
        Fixture f(true);
        f.list()->RunButton()->click();
        const int order_pieces = f.Pieces();
        QVERIFY(order_pieces > 0);

        f.AddCatalogGood();
        QCOMPARE(f.list()->Grid()->rowCount(), 2);
        QCOMPARE(f.list()->Grid()->Text(1, 0), QStringLiteral("Изделие"));
        QCOMPARE(f.list()->Grid()->Text(1, 1), kGood);
        QVERIFY(f.list()->ListChanged());
        QCOMPARE(f.Value("SELECT COUNT(*) FROM temporary_details WHERE good_id = 1").toInt(), 2);
        f.Exec("UPDATE temporary_details SET cnt = 5 WHERE name = 'Дно'", {});
        f.AddCatalogGood();
        QCOMPARE(f.list()->Grid()->rowCount(), 2);
        QCOMPARE(f.Value("SELECT cnt FROM temporary_details WHERE name = 'Дно'").toInt(), 5);

        f.list()->RunButton()->click();
        QCOMPARE(f.form.Pages()->currentIndex(), int{TMainForm::kMapsPage});
        QCOMPARE(f.Pieces(), order_pieces + 2 + 5);
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // Editing the good of the cutting list changes its copy only; the
    // catalog stays, and the open order comes back.
    void editingACatalogGoodChangesItsCopyOnly() {
        Fixture f(true);
        const int sample = f.form.OrderPage()->CurrentId();
        f.AddCatalogGood();
        f.form.EditEntry(1);
        TOrderPage* page = f.form.OrderPage();
        QCOMPARE(f.form.Pages()->currentIndex(), int{TMainForm::kOrderPage});
        QVERIFY(page->GoodMode());
        QCOMPARE(f.form.Editing(), EditingMode::kEntry);
        QVERIFY(!f.form.ToolPanel(TMainForm::kGoodsBasePanel)->isEnabled());
        QVERIFY(!page->Action(QStringLiteral("addGoodAction"))->isEnabled());
        QCOMPARE(page->PackCount(), 1);
        GridPack* pack = page->Pack(0);
        QCOMPARE(pack->GoodsCell(GridPack::kGoodName), kGood);
        QCOMPARE(TableRows(pack), 3);
        TypeDetail(pack, GridPack::kCount, 2, QStringLiteral("3"));
        QVERIFY(page->IsModified());

        f.CloseEdit(true);
        QCOMPARE(f.Value("SELECT cnt FROM temporary_details WHERE name = 'Дно'").toInt(), 3);
        QCOMPARE(f.Value("SELECT cnt FROM details_base WHERE name = 'Дно'").toInt(), 1);
        QCOMPARE(f.form.Pages()->currentIndex(), int{TMainForm::kCuttingPage});
        QCOMPARE(page->CurrentId(), sample);
        QVERIFY(!page->GoodMode());
        QCOMPARE(f.list()->Grid()->rowCount(), 2);
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // With a new order never saved, the page starts a new order again after
    // the edit, and the cutting list keeps its entries.
    void editingAGoodBesideANewOrder() {
        Fixture f(false);
        f.AddCatalogGood();
        QCOMPARE(f.list()->Grid()->rowCount(), 1);
        f.form.EditEntry(0);
        QVERIFY(f.form.OrderPage()->GoodMode());
        f.CloseEdit(false);
        TOrderPage* page = f.form.OrderPage();
        QVERIFY(!page->GoodMode());
        QCOMPARE(page->CurrentId(), -1);
        QCOMPARE(page->HeaderText(TOrderPage::kHeaderNo), QStringLiteral("1"));
        QCOMPARE(page->PackCount(), 0);
        QCOMPARE(f.list()->Grid()->rowCount(), 1);
        QCOMPARE(f.list()->Grid()->Text(0, 1), kGood);
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // The cutting list with the open order and a catalog good, as the
    // operator sees it. The PNG goes to $KERFMATE_SCREENSHOT_DIR when set.
    void cuttingListPicture() {
        UseProgramFont();
        Fixture f(true);
        f.AddCatalogGood();
        f.list()->Grid()->setCurrentCell(1, 1);
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        const QImage shot = f.form.grab().toImage();
        QCOMPARE(shot.size(), f.form.size());
        const QString folder = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            QVERIFY(shot.save(QDir(folder).filePath(QStringLiteral("cutting_list.png"))));
        }
    }
};

QTEST_MAIN(GoodsCatalogFlowTest)
#include "goods_catalog_flow_test.moc"
