#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "report_preview.h"
#include "vedomost_form.h"
#include "warehouse_rows.h"
#include "window_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

const QString kChipboardFull = QStringLiteral("Плиты ДСП Белый 2800x2070");
const QString kEdgeFull = QStringLiteral("Плиты Кромка 'Люкс' 1000x20");

// The warehouse of warehouse_rows.h: ДСП Белый and Кромка 'Люкс' need buying;
// Лесторг delivered both, Плитпром 'Север' ДСП Белый, "Без поставок" nothing.
struct Fixture {
    TestDatabase base;
    WarehouseRows rows{base.db()};
    ScriptedDialogs dialogs;
    std::unique_ptr<TVedomostForm> form = std::make_unique<TVedomostForm>(base.db(), dialogs);

    QStringList Texts(const QListWidget* list) const {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) {
            texts << list->item(i)->text();
        }
        return texts;
    }
    // "material / supplier" per purchase entry, in list order.
    QStringList Purchase() const {
        QStringList entries;
        for (const SPurchaseEntry& e : form->Purchase()) {
            entries << QString::fromStdString(e.material.name + " / " + e.supplier.sup_name);
        }
        return entries;
    }
    void Check(const QString& material) {
        for (QListWidgetItem* item :
             form->PurchaseMaterialsList()->findItems(material, Qt::MatchExactly)) {
            item->setCheckState(Qt::Checked);
        }
    }
    // A click on a supplier or a material, as a person makes it.
    void ChooseSupplier(int row) { form->SuppliersList()->setCurrentRow(row); }
    void ChooseMaterial(int row) { form->MaterialsList()->setCurrentRow(row); }

    // "ОК" with the preview's pages read and saved as a PDF; returns its text.
    QString OkAndPrint(const QString& pdf_name) {
        const QString folder = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
        const QString pdf = QDir(folder.isEmpty() ? base.dir.path() : folder).filePath(pdf_name);
        dialogs.ModalNext(QStringLiteral("TReportPreviewForm"), [&](QDialog* d) {
            auto* preview = qobject_cast<TReportPreviewForm*>(d);
            dialogs.FileNext(pdf);
            preview->SavePdfAction()->trigger();
            return int{QDialog::Rejected};
        });
        form->OkButton()->click();
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                    QStringLiteral("-")});
        text.waitForFinished(60000);
        QStringList lines;
        for (const QString& line : QString::fromUtf8(text.readAllStandardOutput()).split('\n')) {
            if (!line.trimmed().isEmpty()) {
                lines << line.simplified();
            }
        }
        return lines.join('\n');
    }
};

}  // namespace

class VedomostFormTest : public QObject {
    Q_OBJECT
private slots:
    // The dialog opens on "Поставщики" with the first supplier chosen and the
    // materials to buy it delivered, none checked.
    void opensOnTheSuppliersPage() {
        Fixture f;
        QCOMPARE(f.form->windowTitle(), QStringLiteral("Ведомость на закупку"));
        QCOMPARE(f.form->Pages()->currentIndex(), int{TVedomostForm::kSuppliersPage});
        QCOMPARE(f.Texts(f.form->SuppliersList()),
                 (QStringList{"Лесторг", "Плитпром 'Север'", "Без поставок"}));
        QCOMPARE(f.form->SuppliersList()->currentRow(), 0);
        // ДВП is delivered by Лесторг too but has more than its minimum.
        QCOMPARE(f.Texts(f.form->PurchaseMaterialsList()),
                 (QStringList{kChipboardFull, kEdgeFull}));
        QCOMPARE(f.form->PurchaseMaterialsList()->currentRow(), 0);
        QVERIFY(f.Purchase().isEmpty());
    }

    // Per supplier: only the checked materials, once for every supplier that
    // has them checked; a supplier's choice comes back when it is chosen
    // again and its entries are saved again together at the end.
    void suppliersPageListsTheCheckedMaterialsPerSupplier() {
        Fixture f;
        f.Check(kChipboardFull);
        f.Check(kEdgeFull);
        f.ChooseSupplier(1);
        QCOMPARE(f.Texts(f.form->PurchaseMaterialsList()), QStringList{kChipboardFull});
        QCOMPARE(f.form->PurchaseMaterialsList()->item(0)->checkState(), Qt::Unchecked);
        f.Check(kChipboardFull);
        f.ChooseSupplier(2);
        QCOMPARE(f.form->PurchaseMaterialsList()->count(), 0);
        QCOMPARE(f.Purchase(), (QStringList{"ДСП Белый / Лесторг", "Кромка 'Люкс' / Лесторг",
                                            "ДСП Белый / Плитпром 'Север'"}));
        f.ChooseSupplier(0);
        QCOMPARE(f.form->PurchaseMaterialsList()->item(0)->checkState(), Qt::Checked);
        QCOMPARE(f.form->PurchaseMaterialsList()->item(1)->checkState(), Qt::Checked);
        f.form->PurchaseMaterialsList()->item(1)->setCheckState(Qt::Unchecked);

        const QString printed = f.OkAndPrint(QStringLiteral("purchase_by_supplier.pdf"));
        QCOMPARE(f.Purchase(),
                 (QStringList{"ДСП Белый / Плитпром 'Север'", "ДСП Белый / Лесторг"}));
        QVERIFY2(printed.contains(QStringLiteral("Поставщик: Плитпром 'Север'\n"
                                                 "Наименование материала Закупить\n"
                                                 "Плиты ДСП Белый 2800x2070 75,35 м. кв.\n"
                                                 "Поставщик: Лесторг")),
                 qPrintable(printed));
        QCOMPARE(f.form->result(), int{QDialog::Accepted});
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // Per material: every material to buy is listed with its first supplier
    // even when nothing is touched; a material without a supplier gets the
    // empty one; choosing again moves the material to the end.
    void materialsPageGivesEveryMaterialASupplier() {
        Fixture f;
        f.Check(kChipboardFull);
        f.ChooseSupplier(1);
        QCOMPARE(f.Purchase().size(), 1);
        f.form->Pages()->setCurrentIndex(TVedomostForm::kMaterialsPage);
        // The choices of the other page are gone.
        QCOMPARE(f.Purchase(), (QStringList{"ДСП Белый / Лесторг", "Кромка 'Люкс' / Лесторг"}));
        QCOMPARE(f.Texts(f.form->MaterialsList()), (QStringList{kChipboardFull, kEdgeFull}));
        QCOMPARE(f.form->MaterialsList()->currentRow(), 0);
        QCOMPARE(f.Texts(f.form->MaterialSuppliersList()),
                 (QStringList{"Лесторг", "Плитпром 'Север'"}));
        QCOMPARE(f.form->MaterialSuppliersList()->currentRow(), 0);

        f.form->MaterialSuppliersList()->setCurrentRow(1);
        f.ChooseMaterial(1);
        QCOMPARE(f.Purchase(),
                 (QStringList{"Кромка 'Люкс' / Лесторг", "ДСП Белый / Плитпром 'Север'"}));
        f.ChooseMaterial(0);
        QCOMPARE(f.form->MaterialSuppliersList()->currentItem()->text(),
                 QStringLiteral("Плитпром 'Север'"));

        const QString printed = f.OkAndPrint(QStringLiteral("purchase_by_material.pdf"));
        QVERIFY2(printed.contains(QStringLiteral("Brivex Ведомость на закупку материалов Раскрой\n"
                                                 "Наименование материала Закупить Поставщик\n"
                                                 "Плиты Кромка 'Люкс' 1000x20 1,00 м. п. Лесторг\n"
                                                 "Плиты ДСП Белый 2800x2070 75,35 м. кв. Плитпром "
                                                 "'Север'")),
                 qPrintable(printed));
        QVERIFY(printed.contains(QStringLiteral("- Страница 1 -")));

        // Back on "Поставщики" nothing is checked.
        Fixture g;
        g.form->Pages()->setCurrentIndex(TVedomostForm::kMaterialsPage);
        g.form->Pages()->setCurrentIndex(TVedomostForm::kSuppliersPage);
        QVERIFY(g.Purchase().isEmpty());
        QCOMPARE(g.form->PurchaseMaterialsList()->item(0)->checkState(), Qt::Unchecked);
    }

    // Without suppliers or without anything to buy the pages stay empty and
    // "ОК" says why instead of printing an empty statement.
    void emptyPagesRefuseToPrint() {
        Fixture f;
        RunSql(f.base.db(), "DELETE FROM Suppliers");
        RunSql(f.base.db(), "UPDATE materials SET min_store = -1");
        f.form = std::make_unique<TVedomostForm>(f.base.db(), f.dialogs);
        QCOMPARE(f.form->SuppliersList()->count(), 0);
        f.form->OkButton()->click();
        f.form->Pages()->setCurrentIndex(TVedomostForm::kMaterialsPage);
        QCOMPARE(f.form->MaterialsList()->count(), 0);
        f.form->OkButton()->click();
        QCOMPARE(f.dialogs.Messages().size(), 2);
        QVERIFY(f.dialogs.unexpected.isEmpty());
        QVERIFY(f.form->result() != QDialog::Accepted);
    }

    // A material whose stock is below zero while its minimum is 0 is bought;
    // one at exactly zero is not.
    void materialsAtZeroMinimum() {
        Fixture f;
        RunSql(f.base.db(), "UPDATE materials SET cnt = 0 WHERE name = 'Кромка ''Люкс'''");
        f.form = std::make_unique<TVedomostForm>(f.base.db(), f.dialogs);
        QCOMPARE(f.form->MaterialsToBuy().size(), size_t(1));
        QCOMPARE(f.form->MaterialsToBuy()[0].name, std::string("ДСП Белый"));
    }

    // With $KERFMATE_SCREENSHOT_DIR set: pictures of both pages.
    void vedomostPictures() {
        const QString folder = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
        if (folder.isEmpty()) {
            QSKIP("KERFMATE_SCREENSHOT_DIR is not set");
        }
        Fixture f;
        f.Check(kChipboardFull);
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        f.form->grab().save(folder + QStringLiteral("/vedomost_suppliers.png"));
        f.form->Pages()->setCurrentIndex(TVedomostForm::kMaterialsPage);
        QTest::qWait(50);
        f.form->grab().save(folder + QStringLiteral("/vedomost_materials.png"));
    }
};

QTEST_MAIN(VedomostFormTest)
#include "vedomost_form_test.moc"
