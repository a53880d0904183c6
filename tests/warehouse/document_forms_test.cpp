/*
 * Tests the income, issue and write-off document dialogs, their line dialogs, the lines box and
 * the materials base window on a new database that holds the demonstration materials. Scripted
 * dialogs take the place of every modal window. Tests queue ModalNext handlers by dialog class and
 * AnswerNext answers to questions, in the order the code opens them. They then check the messages
 * shown, the dialog result, the rows in the grid and the stock stored. LineNext queues two
 * handlers at once: the line dialog and then the material picker that it opens. Two tests grab
 * pictures of the dialogs.
 */
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "document_lines.h"
#include "edit_detail_form.h"
#include "material_income_form.h"
#include "material_outcome_form.h"
#include "materials_base_form.h"
#include "warehouse_commands.h"
#include "window_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

// The demonstration materials: chipboard in pieces (20 sheets), fibreboard
// of 2745 x 1700 in square metres (10 sheets, 46.665 m²).
struct Fixture {
    TestDatabase base;
    ScriptedDialogs dialogs;

    double Stock(const QString& material) const {
        return base.Value(QStringLiteral("SELECT cnt FROM materials WHERE name = ?"), {material})
            .toDouble();
    }

    // The line dialog of the given class: the picker picks the material, the
    // amounts are typed, "OK" pressed; the dialog's result.
    void LineNext(const QString& dialog_class, const QString& material, const QString& quantity,
                  const QString& price = QString()) {
        // The handler calls PickMaterial(), which opens the picker, so the picker handler queued
        // after it is used while this handler runs.
        dialogs.ModalNext(dialog_class, [=](QDialog* d) {
            auto* form = static_cast<TEditDetailForm*>(d);
            form->PickMaterial();
            form->QuantityEdit()->setText(quantity);
            // An empty price leaves the price field alone, as write-off lines use it.
            if (!price.isEmpty()) {
                form->PriceEdit()->setText(price);
            }
            form->OkClick();
            return form->result();
        });
        dialogs.ModalNext(QStringLiteral("TPopMaterialForm"), PickMaterial(material));
    }
    void IncomeLineNext(const QString& material, const QString& quantity, const QString& price) {
        LineNext(QStringLiteral("TEditIncomeDetailForm"), material, quantity, price);
    }
};

// The text of every column of the row is collected; each cell is expected to hold an item.
QStringList RowTexts(const QTableWidget* grid, int row) {
    QStringList texts;
    for (int c = 0; c < grid->columnCount(); ++c) {
        texts << grid->item(row, c)->text();
    }
    return texts;
}

}  // namespace

class DocumentFormsTest : public QObject {
    Q_OBJECT
private slots:
    void emptyIncomeListsEveryProblemInOneBox() {
        Fixture f;
        TMaterialIncomeForm form(f.base.db(), f.dialogs, TMaterialIncomeForm::kIncome, QString());
        QCOMPARE(form.windowTitle(), QStringLiteral("Приход материала"));
        // A new income starts with number "0" and no document type chosen.
        QCOMPARE(form.NumberEdit()->text(), QStringLiteral("0"));
        QCOMPARE(form.KindBox()->currentIndex(), -1);
        // On an empty document, "OK" gathers every problem into a single input error box.
        form.OkClick();
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Ошибка ввода"));
        // One problem a line.
        QCOMPARE(f.dialogs.shown[0].text.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("Укажите тип документа."),
                              QStringLiteral("Укажите поставщика"),
                              QStringLiteral("Укажите материалы. ")}));
        QCOMPARE(form.result(), int{QDialog::Rejected});
    }

    // A supplier typed that is not in the list yet: "OK" adds and selects
    // it, "Отмена" refuses the document.
    void aNewSupplierIsAddedOrTheDocumentRefused() {
        const struct {
            DialogAnswer answer;
            bool accepted;
        } cases[] = {{DialogAnswer::Ok, true}, {DialogAnswer::Cancel, false}};
        for (const auto& c : cases) {
            Fixture f;
            TMaterialIncomeForm form(f.base.db(), f.dialogs, TMaterialIncomeForm::kIncome,
                                     QString());
            // The type and a line are given, so only the supplier can be refused.
            form.KindBox()->setCurrentIndex(0);
            // setEditText types a name that the supplier list does not hold yet.
            form.PartnerBox()->setEditText(QStringLiteral("Лесторг"));
            f.IncomeLineNext(kChipboard, QStringLiteral("2"), QStringLiteral("1500"));
            form.LinesBox()->AddClick();
            // The answer is queued before "OK", because the question comes up while OK runs.
            f.dialogs.AnswerNext(c.answer);
            form.OkClick();
            QCOMPARE(f.dialogs.Questions(),
                     QStringList{QStringLiteral(
                         "Указанный поставщик не содержится в базе данных. Добавить?")});
            QCOMPARE(f.dialogs.shown.last().caption,
                     c.accepted ? QStringLiteral("Внимание") : QStringLiteral("Ошибка ввода"));
            QCOMPARE(form.result() == QDialog::Accepted, c.accepted);
            QCOMPARE(f.base.Count(QStringLiteral("Suppliers WHERE sup_name = 'Лесторг'")),
                     c.accepted ? 1 : 0);
            if (c.accepted) {
                // The new supplier is appended at the end of the list and selected, and its id is
                // the highest sup_id.
                QCOMPARE(form.PartnerBox()->currentIndex(), form.PartnerBox()->count() - 1);
                QCOMPARE(form.PartnerId(),
                         f.base.Value(QStringLiteral("SELECT max(sup_id) FROM Suppliers")).toInt());
            } else {
                // After the refusal only the supplier problem is reported.
                QCOMPARE(f.dialogs.Messages().last(), QStringLiteral("Укажите поставщика\n"));
            }
            QVERIFY(f.dialogs.unexpected.isEmpty());
        }
    }

    // Two lines entered through the line dialog and stored with "OK": the
    // document, its lines and the stock; 5.5 m² of fibreboard is
    // 5.5 / (2.745 x 1.7) sheets.
    void anIncomeIsStoredWithItsStock() {
        Fixture f;
        // Exec returns the last insert id, which the stored document must carry as supplier_id.
        const int supplier = f.base
                                 .Exec(QStringLiteral("INSERT INTO Suppliers (sup_name) "
                                                      "VALUES ('Лесторг')"))
                                 .toInt();
        // This handler plays the income form that RunIncomeDocument opens; the line dialogs it
        // queues run nested inside it.
        f.dialogs.ModalNext(QStringLiteral("TMaterialIncomeForm"), [&f](QDialog* d) {
            auto* form = qobject_cast<TMaterialIncomeForm*>(d);
            form->KindBox()->setCurrentIndex(0);
            form->NumberEdit()->setText(QStringLiteral("118"));
            form->DateEdit()->setDate(QDate(2026, 12, 7));
            form->PartnerBox()->setCurrentIndex(0);
            // The numbers use a comma because TestDatabase sets the Russian locale.
            f.IncomeLineNext(kFibreboard, QStringLiteral("5,5"), QStringLiteral("120,5"));
            form->LinesBox()->AddClick();
            f.IncomeLineNext(kChipboard, QStringLiteral("3"), QStringLiteral("2450"));
            form->LinesBox()->AddClick();
            const QTableWidget* grid = form->LinesBox()->Grid();
            // The lambda lets QCOMPARE return on failure, while the handler still returns an int.
            [&] {
                QCOMPARE(grid->rowCount(), 2);
                QCOMPARE(RowTexts(grid, 0),
                         (QStringList{"1", kFibreboard, "м. кв.", "5,50", "120,50", "662,75"}));
                QCOMPARE(RowTexts(grid, 1),
                         (QStringList{"2", kChipboard, "шт.", "3,00", "2450,00", "7350,00"}));
            }();
            form->OkClick();
            return form->result();
        });
        QVERIFY(RunIncomeDocument(f.base.db(), f.dialogs, TMaterialIncomeForm::kIncome, QString(),
                                  nullptr));
        QVERIFY(f.dialogs.unexpected.isEmpty());
        QCOMPARE(f.base
                     .Value(QStringLiteral("SELECT number || '|' || event_date || '|' || "
                                           "supplier_id || '|' || document_kind FROM Incomes"))
                     .toString(),
                 QStringLiteral("118|2026-12-07|%1|1").arg(supplier));
        QCOMPARE(f.base.Count(QStringLiteral("IncomeDetails")), 2);
        // 5.5e6 / (2745 × 1700) = 5 500 000 / 4 666 500 ≈ 1.1786 sheets, so the stock is about
        // 11.1786, checked to 1e-6.
        QVERIFY(qAbs(f.Stock(kFibreboard) - (10 + 5.5e6 / (2745.0 * 1700.0))) < 1e-6);
        // 20 sheets plus the 3 received.
        QCOMPARE(f.Stock(kChipboard), 23.0);
    }

    // An amount that does not read as a number keeps the previous value and
    // says why; a line without amounts is refused with every reason.
    void theLineDialogRefusesWhatIsNotANumber() {
        Fixture f;
        TEditIncomeDetailForm form(f.base.db(), f.dialogs, {}, nullptr);
        form.QuantityEdit()->setText(QStringLiteral("2,456"));
        form.PriceEdit()->setText(QStringLiteral("10"));
        // ReadFields rounds 2,456 to 2,46, and the sum becomes 2.46 × 10 = 24,60.
        form.ReadFields();
        QCOMPARE(form.QuantityEdit()->text(), QStringLiteral("2,46"));
        QCOMPARE(form.SumLabel()->text(), QStringLiteral("24,60"));
        const struct {
            const char* quantity;
            const char* price;
            const char* message;
        } cases[] = {
            {"2.5", "10", "В качестве десятичного разделителя используется запятая."},
            {"2,46", "десять",
             "Цена должна быть числом. В качестве десятичного разделителя используется "
             "запятая."},
        };
        for (const auto& c : cases) {
            // The messages are cleared so that each case sees only its own.
            f.dialogs.Clear();
            form.QuantityEdit()->setText(QString::fromUtf8(c.quantity));
            form.PriceEdit()->setText(QString::fromUtf8(c.price));
            form.ReadFields();
            QCOMPARE(f.dialogs.Messages(), QStringList{QString::fromUtf8(c.message)});
            // After each refused entry the fields go back to the last accepted values, 2,46 and
            // 10.
            QCOMPARE(form.QuantityEdit()->text(), QStringLiteral("2,46"));
            QCOMPARE(form.PriceEdit()->text(), QStringLiteral("10"));
        }
        f.dialogs.Clear();
        // With no material and zero amounts, all three reasons are given, each followed by " \n".
        form.QuantityEdit()->setText(QStringLiteral("0"));
        form.PriceEdit()->setText(QStringLiteral("0"));
        form.OkClick();
        QCOMPARE(f.dialogs.Messages(),
                 QStringList{QStringLiteral("Укажите материал. \nУкажите количество материала. "
                                            "\nУкажите цену материала. \n")});
        QCOMPARE(form.result(), int{QDialog::Rejected});
    }

    // The picker opens as the line dialog shows, and again on a click in
    // "Материал"; the picked material brings its unit.
    void thePickerOpensAsTheLineDialogShows() {
        Fixture f;
        // The picker handler is queued before show(), because showing the line dialog opens the
        // picker.
        f.dialogs.ModalNext(QStringLiteral("TPopMaterialForm"), PickMaterial(kFibreboard));
        TEditIncomeDetailForm form(f.base.db(), f.dialogs, {}, nullptr);
        form.show();
        // QTRY_COMPARE keeps the event loop running until the text matches, since the picker can
        // open after show() returns.
        QTRY_COMPARE(form.MaterialEdit()->text(), kFibreboard);
        QCOMPARE(form.UnitLabel()->text(), QStringLiteral("м. кв."));
        f.dialogs.ModalNext(QStringLiteral("TPopMaterialForm"), PickMaterial(kOak));
        // A click in the material field opens the picker a second time.
        QTest::mouseClick(form.MaterialEdit(), Qt::LeftButton);
        QCOMPARE(form.MaterialEdit()->text(), kOak);
        QCOMPARE(form.UnitLabel()->text(), QStringLiteral("шт."));
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // The stock as shown may be written off, a hundredth more may not: ten
    // sheets of 2745 x 1700 fibreboard are 46.665 m², shown 46,67.
    void aWriteOffTakesAtMostTheStock() {
        const struct {
            QString material;
            const char* quantity;
            bool accepted;
        } cases[] = {{kChipboard, "20", true},      {kChipboard, "20,01", false},
                     {kFibreboard, "46,67", true},  {kFibreboard, "46,665", true},
                     {kFibreboard, "46,68", false}, {kFibreboard, "46,675", false}};
        for (const auto& c : cases) {
            Fixture f;
            f.dialogs.ModalNext(QStringLiteral("TPopMaterialForm"), PickMaterial(c.material));
            TEditOutcomeDetailForm form(f.base.db(), f.dialogs, {}, nullptr);
            form.PickMaterial();
            QVERIFY(!form.PriceEdit()->isVisible());
            form.QuantityEdit()->setText(QString::fromUtf8(c.quantity));
            form.OkClick();
            QCOMPARE(form.result() == QDialog::Accepted, c.accepted);
            QCOMPARE(f.dialogs.Messages(),
                     c.accepted ? QStringList()
                                : QStringList{QStringLiteral("Нельзя списать материала больше, "
                                                             "чем есть на складе. \n")});
        }
    }

    void aWriteOffActNeedsItsPeopleAndReason() {
        // An empty act is refused for its lines, its responsible person and its reason, in that
        // order.
        Fixture f;
        TMaterialOutcomeForm form(f.base.db(), f.dialogs, QString());
        QCOMPARE(form.windowTitle(), QStringLiteral("Списание материала по акту"));
        form.OkClick();
        QCOMPARE(f.dialogs.Messages(),
                 QStringList{QStringLiteral(
                     "Введите материалы для списания. \nВведите сведения об ответственном за "
                     "списание. \nВведите причину списания. \n")});
        // 20 sheets is all the chipboard stock; no price is typed for a write-off line.
        f.LineNext(QStringLiteral("TEditOutcomeDetailForm"), kChipboard, QStringLiteral("20"));
        form.LinesBox()->AddClick();
        form.ActorEdit()->setText(QStringLiteral("Петров"));
        form.ReasonEdit()->setText(QStringLiteral("Сколы"));
        // The handler presses "OK" on the form itself; storing the act is left to StoreWriteOff
        // afterwards.
        f.dialogs.ModalNext(QStringLiteral("TMaterialOutcomeForm"), [&form](QDialog*) {
            form.OkClick();
            return form.result();
        });
        QCOMPARE(f.dialogs.RunModal(&form), int{QDialog::Accepted});
        StoreWriteOff(f.base.db(), form.WriteOff());
        // 20 − 20 leaves 0.
        QCOMPARE(f.Stock(kChipboard), 0.0);
        QCOMPARE(f.base.Value(QStringLiteral("SELECT actor || '|' || reason FROM Outcomes")),
                 QVariant(QStringLiteral("Петров|Сколы")));
    }

    // Mode 1: the only kind is the waybill; printed, the store hands over
    // to the destination.
    void anIssuePrintsTheStoreAsSupplier() {
        Fixture f;
        // This is the only destination, so index 0 picks it.
        f.base.Exec(QStringLiteral("INSERT INTO Destinations (dest_name) VALUES ('Цех 1')"));
        TMaterialIncomeForm form(f.base.db(), f.dialogs, TMaterialIncomeForm::kIssue, QString());
        QCOMPARE(form.windowTitle(), QStringLiteral("Отпуск материала"));
        // In issue mode the type is fixed to the waybill and the box is disabled.
        QCOMPARE(form.KindBox()->currentText(), QStringLiteral("Накладная"));
        QVERIFY(!form.KindBox()->isEnabled());
        form.PartnerBox()->setCurrentIndex(0);
        f.IncomeLineNext(kChipboard, QStringLiteral("25"), QStringLiteral("1000"));
        form.LinesBox()->AddClick();
        // The print data names the store as supplier and the chosen partner as destination.
        const IncomeDocumentPrint doc = form.PrintData();
        QCOMPARE(doc.supplier, QStringLiteral("Склад"));
        QCOMPARE(doc.destination, QStringLiteral("Цех 1"));
        QCOMPARE(doc.lines.at(0).full_name,
                 QStringLiteral("Демонстрационные материалы %1 2800x2070").arg(kChipboard));
        f.dialogs.ModalNext(QStringLiteral("TMaterialIncomeForm"), [&form](QDialog*) {
            form.OkClick();
            return form.result();
        });
        QCOMPARE(f.dialogs.RunModal(&form), int{QDialog::Accepted});
        StoreIssue(f.base.db(), form.Issue());
        // No stock check for an issue: 25 of 20 sheets leave -5.
        QCOMPARE(f.Stock(kChipboard), -5.0);
    }

    void linesAreEditedAndDeletedOnlyWhenOneIsChosen() {
        Fixture f;
        TMaterialIncomeForm form(f.base.db(), f.dialogs, TMaterialIncomeForm::kIncome, QString());
        TDocumentLines* lines = form.LinesBox();
        // With no lines, edit and delete do nothing, and no dialog is queued, so any dialog would
        // show up as unexpected.
        lines->EditClick();
        lines->DeleteClick();
        f.IncomeLineNext(kChipboard, QStringLiteral("1"), QStringLiteral("10"));
        lines->AddClick();
        f.IncomeLineNext(kOak, QStringLiteral("2"), QStringLiteral("20"));
        lines->AddClick();
        // With no row selected, delete removes nothing and both lines stay.
        lines->Grid()->clearSelection();
        lines->DeleteClick();
        QCOMPARE(lines->Lines().size(), size_t{2});
        lines->Grid()->selectRow(0);
        // Editing the selected first row reopens the line dialog and replaces its material with
        // fibreboard.
        f.IncomeLineNext(kFibreboard, QStringLiteral("4"), QStringLiteral("40"));
        lines->EditClick();
        QCOMPARE(lines->Grid()->item(0, 1)->text(), kFibreboard);
        // Deleting the second row (oak) leaves one line in both the list and the grid.
        lines->Grid()->selectRow(1);
        lines->DeleteClick();
        QCOMPARE(lines->Lines().size(), size_t{1});
        QCOMPARE(lines->Grid()->rowCount(), 1);
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // Esc, "Отмена" and the close button of a document with lines ask
    // before the lines are lost; an empty document closes at once.
    void closingADocumentWithLinesAsksFirst() {
        const struct {
            const char* way;
            std::function<void(QDialog&)> close;
        } ways[] = {
            {"Esc", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
            {"Отмена", [](QDialog& d) { d.findChild<QPushButton*>("cancelButton")->click(); }},
            {"close button", [](QDialog& d) { d.close(); }},
        };
        const QString question = QStringLiteral(
            "Документ не сохранен, введенные строки (1) будут потеряны.\nЗакрыть без "
            "сохранения?");
        for (const auto& way : ways) {
            Fixture f;
            TMaterialIncomeForm income(f.base.db(), f.dialogs, TMaterialIncomeForm::kIncome,
                                       QString());
            TMaterialOutcomeForm act(f.base.db(), f.dialogs, QString());
            // The empty form must close at once. With one line, "No" keeps it open and the line,
            // and "Yes" closes it rejected.
            const auto check = [&](QDialog& form, TDocumentLines* lines, const char* line_dialog,
                                   const QString& price) {
                form.show();
                QVERIFY(QTest::qWaitForWindowExposed(&form));
                way.close(form);
                QVERIFY2(!form.isVisible(), way.way);
                form.show();
                f.LineNext(QString::fromLatin1(line_dialog), kChipboard, QStringLiteral("2"),
                           price);
                lines->AddClick();
                f.dialogs.AnswerNext(DialogAnswer::No);
                way.close(form);
                QVERIFY2(form.isVisible(), way.way);
                QCOMPARE(lines->Lines().size(), size_t{1});
                f.dialogs.AnswerNext(DialogAnswer::Yes);
                way.close(form);
                QVERIFY2(!form.isVisible(), way.way);
                QCOMPARE(form.result(), int{QDialog::Rejected});
            };
            check(income, income.LinesBox(), "TEditIncomeDetailForm", QStringLiteral("10"));
            check(act, act.LinesBox(), "TEditOutcomeDetailForm", QString());
            // Each of the two forms asks twice, so four identical questions are expected.
            QCOMPARE(f.dialogs.Questions(), QStringList(4, question));
            QVERIFY(f.dialogs.unexpected.isEmpty());
            // AllAnswersUsed checks that every queued answer was consumed.
            QVERIFY(f.dialogs.AllAnswersUsed());
        }
    }

    // The materials base enables the document commands it is given and shows
    // the new stock after a document.
    void theMaterialsBaseRunsTheDocuments() {
        Fixture f;
        TMaterialsBase base(f.base.db(), f.dialogs);
        QAction* income = base.findChild<QAction*>(QStringLiteral("newIncomeAction"));
        // The income command stays disabled until a command is given.
        QVERIFY(!income->isEnabled());
        // The command stores an income of 5 chipboard pieces directly, with supplier 0, and
        // reports success.
        base.SetWarehouseCommand(TMaterialsBase::WarehouseCommand::kIncome, [&f](QWidget*) {
            StoreIncome(f.base.db(),
                        {QDate(2026, 12, 1), "1", 1, 0, {{kChipboard.toStdString(), 5, 1, "шт."}}});
            return true;
        });
        QVERIFY(income->isEnabled());
        // Selecting the chipboard node fills the sheet grid with its row, showing the stock of 20.
        base.SelectNode(base.MaterialNode(kChipboard));
        QCOMPARE(base.SheetGrid()->item(0, TMaterialsBase::kQuantity)->text(),
                 QStringLiteral("20,00"));
        // Triggering runs the command, and the grid then shows 20 + 5 = 25.
        income->trigger();
        QCOMPARE(base.SheetGrid()->item(0, TMaterialsBase::kQuantity)->text(),
                 QStringLiteral("25,00"));
        QCOMPARE(f.Stock(kChipboard), 25.0);
    }

    // The income dialog with two lines as the storekeeper sees it. The PNG
    // goes to $KERFMATE_SCREENSHOT_DIR when that is set.
    void incomeDialogPicture() {
        UseProgramFont();
        Fixture f;
        // The supplier name holds double quotes inside the single-quoted SQL string.
        f.base.Exec(QStringLiteral("INSERT INTO Suppliers (sup_name) VALUES ('ООО \"Лесторг\"')"));
        TMaterialIncomeForm form(f.base.db(), f.dialogs, TMaterialIncomeForm::kIncome, QString());
        form.KindBox()->setCurrentIndex(0);
        form.NumberEdit()->setText(QStringLiteral("118"));
        form.DateEdit()->setDate(QDate(2026, 12, 7));
        form.PartnerBox()->setCurrentIndex(0);
        f.IncomeLineNext(kFibreboard, QStringLiteral("5,5"), QStringLiteral("120,5"));
        form.LinesBox()->AddClick();
        f.IncomeLineNext(kChipboard, QStringLiteral("3"), QStringLiteral("2450"));
        form.LinesBox()->AddClick();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QImage shot = form.grab().toImage();
        QCOMPARE(shot.size(), form.size());
        const QString folder = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
        // The image is saved only when the variable names a folder; otherwise only its size is
        // checked.
        if (!folder.isEmpty()) {
            QVERIFY(shot.save(QDir(folder).filePath(QStringLiteral("income_document.png"))));
        }
    }
};

QTEST_MAIN(DocumentFormsTest)
#include "document_forms_test.moc"
