#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "materials_base_form.h"
#include "unit_choice_form.h"
#include "whc_asker_form.h"
#include "window_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

// The materials base on a new database: the demonstration group with its
// three materials, all of them in stock and used by the sample order.
struct Fixture {
    TestDatabase base;
    ScriptedDialogs dialogs;
    TMaterialsBase form{base.db(), dialogs};

    QTreeWidgetItem* Material(const QString& name) const { return form.MaterialNode(name); }
    void Select(const QString& name) { form.SelectNode(Material(name)); }
    QString Cell(int column) const { return form.SheetGrid()->item(0, column)->text(); }
    // Types into a cell of the whole-sheet grid as a person does.
    void Type(int column, const QString& text) { form.SheetGrid()->item(0, column)->setText(text); }
    QVariant Stored(const char* column, const QString& material) const {
        return base.Value(QStringLiteral("SELECT %1 FROM materials WHERE name = ?")
                              .arg(QString::fromLatin1(column)),
                          {material});
    }
    int IdOf(const QString& material) const { return Stored("material_id", material).toInt(); }

    // Types a node's new name into its in-place editor (open already for a
    // new node) and presses Enter.
    void Rename(QTreeWidgetItem* node, const QString& text) {
        form.SelectNode(node);
        const auto open_editor = [this] {
            QLineEdit* editor = nullptr;
            for (QLineEdit* e : form.Tree()->viewport()->findChildren<QLineEdit*>()) {
                if (!e->isHidden()) {
                    editor = e;
                }
            }
            return editor;
        };
        QLineEdit* editor = open_editor();
        if (editor == nullptr) {
            form.RenameClick();
            editor = open_editor();
        }
        QVERIFY(editor != nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view takes the typed text after the key press is handled.
        QCoreApplication::processEvents();
    }
    // The unit dialog answered with the unit of the given row.
    void ChooseUnit(int row) {
        dialogs.ModalNext(QStringLiteral("TUnitChoiceForm"), [row](QDialog* d) {
            auto* units = qobject_cast<TUnitChoiceForm*>(d);
            units->List()->setCurrentRow(row);
            return int{QDialog::Accepted};
        });
    }
    // "Новый лист" filled in; returns whether its OK could be pressed.
    void NewRemainder(const QString& length, const QString& width, const QString& count) {
        dialogs.ModalNext(QStringLiteral("TWHCAskerForm"), [=](QDialog* d) {
            auto* asker = qobject_cast<TWHCAskerForm*>(d);
            asker->LengthEdit()->setText(length);
            asker->WidthEdit()->setText(width);
            asker->CountEdit()->setText(count);
            if (!asker->OkButton()->isEnabled()) {
                return int{QDialog::Rejected};
            }
            asker->OkButton()->click();
            return asker->result();
        });
        form.AddRemainderClick();
    }
    QString RemainderRow(int row) const {
        QStringList cells;
        for (int column = 0; column < 3; ++column) {
            cells << form.RemaindersGrid()->item(row, column)->text();
        }
        return cells.join(QLatin1Char(' '));
    }
};

}  // namespace

class MaterialsBaseFormTest : public QObject {
    Q_OBJECT

private slots:
    // The tree, and a material's sheet, trims and caption as they open.
    void showsTheChosenMaterial() {
        Fixture f;
        QCOMPARE(f.form.windowTitle(), QStringLiteral("Банк материалов"));
        QCOMPARE(f.form.Tree()->topLevelItemCount(), 1);
        QCOMPARE(f.form.Tree()->topLevelItem(0)->childCount(), 3);
        QVERIFY(!f.form.RemaindersGrid()->isEnabled());

        f.Select(kFibreboard);
        QCOMPARE(f.form.windowTitle(),
                 QStringLiteral("Банк материалов. Текущий материал: ") + kFibreboard);
        // 10 sheets of 2745 x 1700 in square metres, two decimals.
        const QStringList cells = {"2745", "1700", "46,67", "м. кв.", "4", "5", "40"};
        for (int column = 0; column < cells.size(); ++column) {
            QCOMPARE(f.Cell(column), cells[column]);
        }
        QVERIFY(!f.form.TextureBox()->isChecked());
        QVERIFY(f.form.AllSidesBox()->isChecked());
        QCOMPARE(f.form.CommonTrimEdit()->text(), QStringLiteral("5"));
        QVERIFY(f.form.CommonTrimEdit()->isEnabled());
        QVERIFY(!f.form.TrimEdit(TMaterialsBase::kLeft)->isEnabled());
        QVERIFY(f.form.RemaindersGrid()->isEnabled());

        // A group shows no material.
        f.form.SelectNode(f.form.Tree()->topLevelItem(0));
        QCOMPARE(f.form.windowTitle(), QStringLiteral("Банк материалов"));
        QVERIFY(!f.form.CurrentMaterialId());
        QCOMPARE(f.Cell(TMaterialsBase::kLength), QString());
        QVERIFY(!f.form.CommonTrimEdit()->isEnabled());
        QVERIFY(!f.form.TrimEdit(TMaterialsBase::kTop)->isEnabled());
        QVERIFY(!f.form.RemaindersGrid()->isEnabled());

        // The warehouse commands stay disabled until the window is told what
        // they do; the reservations report does not.
        const auto action = [&](const char* name) {
            return f.form.findChild<QAction*>(QString::fromLatin1(name));
        };
        for (const char* name : {"newIncomeAction", "issueAction", "writeOffAction",
                                 "incomeArchiveAction", "stockStateAction", "purchaseAction"}) {
            QVERIFY2(!action(name)->isEnabled(), name);
        }
        QVERIFY(!action("shortageAction")->isVisible());
        bool reported = false;
        f.form.SetReservationsReport([&](QWidget* parent) { reported = parent == &f.form; });
        action("reservationsAction")->trigger();
        QVERIFY(reported);
        QVERIFY(action("operationsAction")->isVisible());
        QWidget* over = nullptr;
        f.form.SetWarehouseCommand(TMaterialsBase::WarehouseCommand::kStockState,
                                   [&](QWidget* parent) {
                                       over = parent;
                                       return false;
                                   });
        QVERIFY(action("stockStateAction")->isEnabled());
        QVERIFY(!action("purchaseAction")->isEnabled());
        action("stockStateAction")->trigger();
        QCOMPARE(over, &f.form);
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // "OK" stores what the window shows: texture as ticked (also off), the
    // size, kerf and trims; and tells which materials changed.
    void okStoresTheSheetAsShownAndNamesTheChangedMaterials() {
        Fixture f;
        f.Select(kOak);
        QVERIFY(f.form.TextureBox()->isChecked());
        f.form.TextureBox()->setChecked(false);
        f.Select(kChipboard);
        f.Type(TMaterialsBase::kKerf, QStringLiteral("3"));
        f.Type(TMaterialsBase::kMaxStore, QStringLiteral("-60"));
        f.form.CommonTrimEdit()->selectAll();
        QTest::keyClicks(f.form.CommonTrimEdit(), QStringLiteral("12"));
        f.form.AllSidesBox()->setChecked(false);
        QCOMPARE(f.form.TrimEdit(TMaterialsBase::kBottom)->text(), QStringLiteral("12"));
        QTest::keyClicks(f.form.TrimEdit(TMaterialsBase::kLeft), QStringLiteral("5"));
        f.Select(kFibreboard);  // looked at, nothing typed
        f.Type(TMaterialsBase::kLength, QStringLiteral("abc"));
        f.Type(TMaterialsBase::kLength, QStringLiteral("2745"));
        f.form.OkClick();

        QCOMPARE(f.form.result(), int{QDialog::Accepted});
        QVERIFY(!f.Stored("has_texture", kOak).toBool());
        QVERIFY(!f.Stored("has_texture", kChipboard).toBool());
        QVERIFY(!f.Stored("has_texture", kFibreboard).toBool());
        QCOMPARE(f.Stored("saw_width", kChipboard).toInt(), 3);
        QCOMPARE(f.Stored("max_store", kChipboard).toInt(), 60);
        QCOMPARE(f.Stored("cut_left", kChipboard).toInt(), 125);
        QCOMPARE(f.Stored("cut_right", kChipboard).toInt(), 12);
        QCOMPARE(f.Stored("cnt", kChipboard).toDouble(), 20.0);
        QCOMPARE(f.form.ResultTag(), 1);
        QCOMPARE(f.form.ChangedIds(), (std::vector<int32_t>{f.IdOf(kChipboard), f.IdOf(kOak)}));
    }

    void closingWithoutOkStoresNoSheetEdits() {
        Fixture f;
        f.Select(kChipboard);
        f.Type(TMaterialsBase::kLength, QStringLiteral("2500"));
        f.form.reject();
        QCOMPARE(f.Stored("width", kChipboard).toInt(), 2800);
        QCOMPARE(f.form.ResultTag(), 0);

        Fixture unchanged;
        unchanged.Select(kOak);
        unchanged.form.OkClick();
        QCOMPARE(unchanged.form.ResultTag(), 0);
        QVERIFY(unchanged.form.ChangedIds().empty());
    }

    // New materials and groups get free names, in the unit chosen; renaming
    // keeps names unique; what is in use is not deleted.
    void addsRenamesAndDeletesMaterialsAndGroups() {
        Fixture f;
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        f.form.AddSheetClick();
        QCOMPARE(f.dialogs.Messages(), QStringList{"Выберите категорию материала."});
        f.form.RenameClick();
        f.form.DeleteClick();
        QCOMPARE(f.dialogs.Messages().mid(1),
                 (QStringList{"Ничего не выделено",
                              "Выберите категорию или отдельный материал для удаления."}));
        f.dialogs.Clear();

        f.Select(kOak);
        f.ChooseUnit(1);
        f.form.AddSheetClick();
        f.ChooseUnit(0);
        f.form.AddSheetClick();
        QTreeWidgetItem* first = f.Material(QStringLiteral("Новый материал"));
        QTreeWidgetItem* second = f.Material(QStringLiteral("Новый материал 2"));
        QVERIFY(first != nullptr && second != nullptr);
        QCOMPARE(first->parent(), f.Material(kOak)->parent());
        QCOMPARE(f.form.Tree()->currentItem(), second);
        QCOMPARE(f.Stored("measurement_unit", QStringLiteral("Новый материал")).toInt(), 2);
        QCOMPARE(f.Cell(TMaterialsBase::kLength), QStringLiteral("3500"));
        QCOMPARE(f.Cell(TMaterialsBase::kUnit), QStringLiteral("шт."));
        QVERIFY(f.form.TextureBox()->isChecked());

        // The typed name of another material gets a number; quotes are kept.
        f.Rename(second, kChipboard);
        QCOMPARE(second->text(0), kChipboard + QStringLiteral(" 2"));
        QCOMPARE(f.form.windowTitle(), QStringLiteral("Банк материалов. Текущий материал: ") +
                                           kChipboard + QStringLiteral(" 2"));
        f.Rename(first, QStringLiteral("ЛДСП \"Венге\" 'мат'"));
        QCOMPARE(f.Stored("width", QStringLiteral("ЛДСП \"Венге\" 'мат'")).toInt(), 3500);
        f.Rename(first, QStringLiteral("  "));
        QCOMPARE(first->text(0), QStringLiteral("ЛДСП \"Венге\" 'мат'"));

        // An unused material goes after the question; one in use stays.
        f.form.SelectNode(first);
        f.dialogs.AnswerNext(DialogAnswer::Ok);
        f.form.DeleteClick();
        QCOMPARE(f.dialogs.Questions(),
                 QStringList{"Вы действительно уверены в том, что хотите удалить ЛДСП \"Венге\" "
                             "'мат'?"});
        QVERIFY(f.Material(QStringLiteral("ЛДСП \"Венге\" 'мат'")) == nullptr);
        QCOMPARE(f.base.Count(QStringLiteral("materials WHERE name LIKE 'ЛДСП \"Венге%'")), 0);
        QVERIFY(!f.form.CurrentMaterialId());

        f.dialogs.Clear();
        f.Select(kChipboard);
        f.form.DeleteClick();
        QCOMPARE(f.dialogs.Messages().size(), 1);
        QVERIFY(f.dialogs.Messages()[0].startsWith(
            QStringLiteral("Материал \"%1\" нельзя удалить").arg(kChipboard)));
        QVERIFY(f.dialogs.Messages()[0].contains(QStringLiteral("в деталях заказов (1)")));
        QVERIFY(f.dialogs.Questions().isEmpty());
        f.form.SelectNode(f.Material(kChipboard)->parent());
        f.form.DeleteClick();
        QVERIFY(f.dialogs.Messages()[1].startsWith(QStringLiteral("Группу")));
        QCOMPARE(f.base.Count(QStringLiteral("materials")), 4);

        // A material counted in square metres names its stock in them: ten
        // sheets of 2745 x 1700 are 46,67 m².
        f.dialogs.Clear();
        f.Select(kFibreboard);
        f.form.DeleteClick();
        QCOMPARE(f.dialogs.Messages().size(), 1);
        QVERIFY2(f.dialogs.Messages()[0].contains(QStringLiteral("на складе: 46,67 м. кв.")),
                 qPrintable(f.dialogs.Messages()[0]));

        // A new group with a material in it, both renamed.
        f.ChooseUnit(2);
        f.form.AddMaterialClick();
        QTreeWidgetItem* group = f.form.GroupNode(QStringLiteral("Новая группа"));
        QVERIFY(group != nullptr);
        QCOMPARE(group->childCount(), 1);
        QCOMPARE(f.form.Tree()->currentItem(), group->child(0));
        f.Rename(group, QStringLiteral("Кромка 'ПВХ'"));
        f.Rename(group->child(0), QStringLiteral("Кромка 2 мм"));
        QCOMPARE(f.base
                     .Value(QStringLiteral("SELECT mat_group.name FROM materials JOIN mat_group "
                                           "ON mat_group.id = materials.\"group\" "
                                           "WHERE materials.name = 'Кромка 2 мм'"))
                     .toString(),
                 QStringLiteral("Кромка 'ПВХ'"));
        // The whole new group goes: nothing of it is left where no window shows it.
        f.form.SelectNode(group);
        f.dialogs.AnswerNext(DialogAnswer::Ok);
        f.form.DeleteClick();
        QVERIFY(f.form.GroupNode(QStringLiteral("Кромка 'ПВХ'")) == nullptr);
        QCOMPARE(f.base.Count(QStringLiteral("materials WHERE name = 'Кромка 2 мм'")), 0);
        QCOMPARE(f.base.Count(QStringLiteral("mat_group WHERE name = 'Кромка ''ПВХ'''")), 0);
        QVERIFY(f.dialogs.unexpected.isEmpty());
        QVERIFY(f.dialogs.AllAnswersUsed());
    }

    // A cancelled unit dialog adds nothing.
    void aCancelledUnitAddsNoMaterial() {
        Fixture f;
        f.Select(kOak);
        f.dialogs.ModalNext(QStringLiteral("TUnitChoiceForm"),
                            [](QDialog*) { return int{QDialog::Rejected}; });
        f.form.AddSheetClick();
        f.form.AddMaterialClick();  // no answer queued: cancelled as well
        QCOMPARE(f.base.Count(QStringLiteral("materials")), 3);
        QCOMPARE(f.base.Count(QStringLiteral("mat_group")), 1);
    }

    void remaindersAreAddedAndDeleted() {
        Fixture f;
        f.Select(kChipboard);
        QCOMPARE(f.form.RemaindersGrid()->rowCount(), 0);
        f.NewRemainder(QStringLiteral("1200"), QStringLiteral("0"), QStringLiteral("1"));
        f.NewRemainder(QStringLiteral("1200"), QStringLiteral("800"), QStringLiteral("2"));
        f.NewRemainder(QStringLiteral("600"), QStringLiteral("500"), QStringLiteral("1"));
        f.NewRemainder(QStringLiteral("700"), QStringLiteral("x"), QStringLiteral("1"));
        QCOMPARE(f.form.RemaindersGrid()->rowCount(), 2);
        QCOMPARE(f.RemainderRow(0), QStringLiteral("1200 800 2"));
        QCOMPARE(f.RemainderRow(1), QStringLiteral("600 500 1"));
        QCOMPARE(f.base.Count(QStringLiteral("planes WHERE is_crap = 1 AND material = '") +
                              kChipboard + QLatin1Char('\'')),
                 2);
        // The same size and count stored for another material stays.
        f.Select(kOak);
        f.NewRemainder(QStringLiteral("1200"), QStringLiteral("800"), QStringLiteral("2"));

        f.Select(kChipboard);
        f.form.RemaindersGrid()->setCurrentCell(0, 0);
        f.form.DeleteRemainderClick();
        QCOMPARE(f.form.RemaindersGrid()->rowCount(), 1);
        QCOMPARE(f.RemainderRow(0), QStringLiteral("600 500 1"));
        QCOMPARE(
            f.base.Count(QStringLiteral("planes WHERE material = '") + kOak + QLatin1Char('\'')),
            1);

        f.dialogs.AnswerNext(DialogAnswer::Cancel);
        f.form.DeleteAllRemaindersClick();
        QCOMPARE(f.form.RemaindersGrid()->rowCount(), 1);
        f.dialogs.AnswerNext(DialogAnswer::Ok);
        f.form.DeleteAllRemaindersClick();
        QCOMPARE(f.dialogs.Questions().last(),
                 QStringLiteral("Действительно ли вы хотите удалить все остатки?"));
        QCOMPARE(f.form.RemaindersGrid()->rowCount(), 0);
        QCOMPARE(f.base.Count(QStringLiteral("planes")), 1);
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // The window as a storekeeper sees it: a material with its remainders.
    // The PNG goes to $KERFMATE_SCREENSHOT_DIR when that is set.
    void materialsBasePicture() {
        Fixture f;
        f.Select(kChipboard);
        f.NewRemainder(QStringLiteral("1200"), QStringLiteral("800"), QStringLiteral("2"));
        f.NewRemainder(QStringLiteral("2070"), QStringLiteral("600"), QStringLiteral("1"));
        f.NewRemainder(QStringLiteral("950"), QStringLiteral("430"), QStringLiteral("3"));
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        const QImage shot = f.form.grab().toImage();
        QCOMPARE(shot.size(), f.form.size());
        const QString folder = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            QVERIFY(shot.save(QDir(folder).filePath(QStringLiteral("materials_base.png"))));
        }
    }
};

QTEST_MAIN(MaterialsBaseFormTest)
#include "materials_base_form_test.moc"
