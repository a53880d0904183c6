/*
 * Qt Test cases drive the materials base window (TMaterialsBase) over a fresh demonstration
 * database and check both its widgets and the rows it stores. Each case builds its own Fixture,
 * which owns the database, the scripted dialogs and the form, so no state carries from one case to
 * the next. A case selects tree nodes, types into the sheet grid and trim edits, and queues dialog
 * answers or handlers before the click that opens the dialog, because the form takes them as it
 * shows each one. Cases that open in-place editors first show the form and wait until it is
 * exposed. The two picture cases save screenshots only when a folder is given in the environment.
 */
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "materials_base_form.h"
#include "purchase_list.h"
#include "unit_choice_form.h"
#include "whc_asker_form.h"
#include "window_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

// The materials base on a new database: the demonstration group with its
// three materials, all of them in stock and used by the sample order.
struct Fixture {
    // Declared before the form: members are built in declaration order, and the form's initializer
    // takes base.db().
    TestDatabase base;
    // Also declared before the form, which keeps a reference to it for every message, question and
    // modal dialog it shows.
    ScriptedDialogs dialogs;
    // Built last, from the database and dialogs above; on construction it already shows the tree
    // of the demonstration group.
    TMaterialsBase form{base.db(), dialogs};

    // Tests compare the result with nullptr to check that a deleted or renamed node is no longer
    // under that name.
    QTreeWidgetItem* Material(const QString& name) const { return form.MaterialNode(name); }
    void Select(const QString& name) { form.SelectNode(Material(name)); }
    // The sheet grid has one row, for the current material; the column index picks length, width,
    // quantity, unit, kerf and the store limits.
    QString Cell(int column) const { return form.SheetGrid()->item(0, column)->text(); }
    // Types into a cell of the whole-sheet grid as a person does.
    void Type(int column, const QString& text) { form.SheetGrid()->item(0, column)->setText(text); }
    // The column name is spliced into the SQL text while the material is bound as a parameter, so
    // only literal column names may be passed; a missing row gives an invalid QVariant, which
    // closingWithoutOkTakesBackWhatWasAdded relies on.
    QVariant Stored(const char* column, const QString& material) const {
        return base.Value(QStringLiteral("SELECT %1 FROM materials WHERE name = ?")
                              .arg(QString::fromLatin1(column)),
                          {material});
    }
    // Gives 0 for a material that has no row, because an invalid QVariant converts to 0.
    int IdOf(const QString& material) const { return Stored("material_id", material).toInt(); }

    // Types a node's new name into its in-place editor (open already for a
    // new node) and presses Enter.
    void Rename(QTreeWidgetItem* node, const QString& text) {
        // Selecting first makes any editor that RenameClick opens belong to this node.
        form.SelectNode(node);
        // Takes the last visible line edit in the tree's viewport; editors left hidden from
        // earlier edits are passed over.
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
        // A node just added already has its editor open, so RenameClick is only needed for an
        // existing node.
        if (editor == nullptr) {
            form.RenameClick();
            editor = open_editor();
        }
        // On failure QVERIFY returns from Rename only; the failure is recorded, but the calling
        // case goes on.
        QVERIFY(editor != nullptr);
        editor->setText(text);
        // Return commits the edit; the form checks and stores the name from there.
        QTest::keyClick(editor, Qt::Key_Return);
        // The view takes the typed text after the key press is handled.
        QCoreApplication::processEvents();
    }
    // The unit dialog answered with the unit of the given row.
    void ChooseUnit(int row) {
        // The handler replaces the dialog's exec: it picks a row in the unit list and reports
        // Accepted, as if a person had chosen it.
        dialogs.ModalNext(QStringLiteral("TUnitChoiceForm"), [row](QDialog* d) {
            auto* units = qobject_cast<TUnitChoiceForm*>(d);
            units->List()->setCurrentRow(row);
            return int{QDialog::Accepted};
        });
    }
    // "Новый лист" filled in; returns whether its OK could be pressed.
    void NewRemainder(const QString& length, const QString& width, const QString& count) {
        // The handler copies the three texts and runs when AddRemainderClick, at the end of this
        // helper, opens the dialog.
        dialogs.ModalNext(QStringLiteral("TWHCAskerForm"), [=](QDialog* d) {
            auto* asker = qobject_cast<TWHCAskerForm*>(d);
            asker->LengthEdit()->setText(length);
            asker->WidthEdit()->setText(width);
            asker->CountEdit()->setText(count);
            // A disabled OK means the dialog itself refused the sizes; Rejected then adds nothing,
            // which is why width 0 and width x add no row in remaindersAreAddedAndDeleted.
            if (!asker->OkButton()->isEnabled()) {
                return int{QDialog::Rejected};
            }
            // Clicking OK and returning the dialog's own result lets the form see the verdict the
            // dialog reached.
            asker->OkButton()->click();
            return asker->result();
        });
        form.AddRemainderClick();
    }
    // "Новый лист" filled in; the reasons it shows and whether its OK could
    // be pressed.
    std::pair<QString, bool> TryRemainder(const QString& length, const QString& width) {
        std::pair<QString, bool> seen;
        // seen is captured by reference and filled while AddRemainderClick runs the handler; the
        // handler always rejects, so no remainder is stored.
        dialogs.ModalNext(QStringLiteral("TWHCAskerForm"), [&seen, length, width](QDialog* d) {
            auto* asker = qobject_cast<TWHCAskerForm*>(d);
            asker->LengthEdit()->setText(length);
            asker->WidthEdit()->setText(width);
            asker->CountEdit()->setText(QStringLiteral("1"));
            // Records the reason label and the OK state after all three fields are typed, with the
            // count fixed at 1.
            seen = {asker->ProblemLabel()->text(), asker->OkButton()->isEnabled()};
            return int{QDialog::Rejected};
        });
        form.AddRemainderClick();
        return seen;
    }
    // The reasons under the trims, empty while hidden.
    QString Reasons() const {
        // isVisibleTo(&form) rather than isVisible so the check also works while the form itself
        // is not shown.
        return form.ProblemLabel()->isVisibleTo(&form) ? form.ProblemLabel()->text() : QString();
    }
    // A new material in the chosen group, in pieces; its name.
    QString AddUnusedMaterial() {
        // Needs a material or group selected first; with nothing selected the form only asks for a
        // category, as addsRenamesAndDeletesMaterialsAndGroups checks.
        ChooseUnit(0);
        form.AddSheetClick();
        // The new material becomes the current item, so its text is its free name.
        return form.Tree()->currentItem()->text(0);
    }
    // Joins the first three cells of a remainder row with spaces, for example "1200 800 2" for
    // length, width and count.
    QString RemainderRow(int row) const {
        QStringList cells;
        for (int column = 0; column < 3; ++column) {
            cells << form.RemaindersGrid()->item(row, column)->text();
        }
        return cells.join(QLatin1Char(' '));
    }
};

}  // namespace

// Qt Test runs each private slot in turn; every slot makes its own Fixture, so one slot's database
// edits never reach another.
class MaterialsBaseFormTest : public QObject {
    Q_OBJECT

private slots:
    // The tree, and a material's sheet, trims and caption as they open.
    void showsTheChosenMaterial() {
        Fixture f;
        QCOMPARE(f.form.windowTitle(), QStringLiteral("Банк материалов"));
        QCOMPARE(f.form.Tree()->topLevelItemCount(), 1);
        QCOMPARE(f.form.Tree()->topLevelItem(0)->childCount(), 3);
        // With no material chosen there is no sheet to hold remainders, so their grid stays
        // disabled.
        QVERIFY(!f.form.RemaindersGrid()->isEnabled());

        f.Select(kFibreboard);
        QCOMPARE(f.form.windowTitle(),
                 QStringLiteral("Банк материалов. Текущий материал: ") + kFibreboard);
        // 10 sheets of 2745 x 1700 in square metres, two decimals.
        const QStringList cells = {"2745", "1700", "46,67", "м. кв.", "4", "5", "40"};
        // Quantity uses a comma decimal separator: 10 × 2.745 × 1.7 = 46.6665 is shown as 46,67.
        for (int column = 0; column < cells.size(); ++column) {
            QCOMPARE(f.Cell(column), cells[column]);
        }
        QVERIFY(!f.form.TextureBox()->isChecked());
        QVERIFY(f.form.AllSidesBox()->isChecked());
        QCOMPARE(f.form.CommonTrimEdit()->text(), QStringLiteral("5"));
        QVERIFY(f.form.CommonTrimEdit()->isEnabled());
        // While the all-sides box is ticked only the common trim edit is enabled; the per-side
        // edits are locked.
        QVERIFY(!f.form.TrimEdit(TMaterialsBase::kLeft)->isEnabled());
        QVERIFY(f.form.RemaindersGrid()->isEnabled());

        // A group shows no material.
        f.form.SelectNode(f.form.Tree()->topLevelItem(0));
        QCOMPARE(f.form.windowTitle(), QStringLiteral("Банк материалов"));
        // A group node clears the current material, so the optional id is empty and the sheet
        // cells go blank.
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
        // Each of these six actions stays disabled until SetWarehouseCommand gives it a handler.
        for (const char* name : {"newIncomeAction", "issueAction", "writeOffAction",
                                 "incomeArchiveAction", "stockStateAction", "purchaseAction"}) {
            QVERIFY2(!action(name)->isEnabled(), name);
        }
        QVERIFY(!action("shortageAction")->isVisible());
        bool reported = false;
        // The reservations report works without any setup and gets the form as the parent of what
        // it shows.
        f.form.SetReservationsReport([&](QWidget* parent) { reported = parent == &f.form; });
        action("reservationsAction")->trigger();
        QVERIFY(reported);
        QVERIFY(action("operationsAction")->isVisible());
        QWidget* over = nullptr;
        // Registering only the stock-state command enables that action alone; purchase stays
        // disabled.
        f.form.SetWarehouseCommand(TMaterialsBase::WarehouseCommand::kStockState,
                                   [&](QWidget* parent) {
                                       over = parent;
                                       // Returns false, like a command that stored nothing in the
                                       // database.
                                       return false;
                                   });
        QVERIFY(action("stockStateAction")->isEnabled());
        QVERIFY(!action("purchaseAction")->isEnabled());
        action("stockStateAction")->trigger();
        QCOMPARE(over, &f.form);
        // unexpected collects dialogs the form showed without a queued answer; it must stay empty.
        QVERIFY(f.dialogs.unexpected.isEmpty());
    }

    // "OK" stores what the window shows: texture as ticked (also off), the
    // size, kerf and trims; and tells which materials changed.
    void okStoresTheSheetAsShownAndNamesTheChangedMaterials() {
        Fixture f;
        f.Select(kOak);
        QVERIFY(f.form.TextureBox()->isChecked());
        // Each material keeps its own unsaved edits when the selection moves, so this unticked
        // texture waits for OK.
        f.form.TextureBox()->setChecked(false);
        f.Select(kChipboard);
        f.Type(TMaterialsBase::kKerf, QStringLiteral("3"));
        // Typed as -60, it is expected stored as 60 below.
        f.Type(TMaterialsBase::kMaxStore, QStringLiteral("-60"));
        f.form.CommonTrimEdit()->selectAll();
        QTest::keyClicks(f.form.CommonTrimEdit(), QStringLiteral("12"));
        // Unticking all sides copies the common 12 into each side edit, as the next line checks.
        f.form.AllSidesBox()->setChecked(false);
        QCOMPARE(f.form.TrimEdit(TMaterialsBase::kBottom)->text(), QStringLiteral("12"));
        // keyClicks appends to the copied 12, making the left trim 125.
        QTest::keyClicks(f.form.TrimEdit(TMaterialsBase::kLeft), QStringLiteral("5"));
        f.Select(kFibreboard);  // looked at, nothing typed
        // A wrong value retyped back to the stored 2745 leaves fibreboard unchanged, so it is
        // absent from ChangedIds.
        f.Type(TMaterialsBase::kLength, QStringLiteral("abc"));
        f.Type(TMaterialsBase::kLength, QStringLiteral("2745"));
        f.form.OkClick();

        // OK closes with Accepted only when every waiting edit checks out.
        QCOMPARE(f.form.result(), int{QDialog::Accepted});
        QVERIFY(!f.Stored("has_texture", kOak).toBool());
        QVERIFY(!f.Stored("has_texture", kChipboard).toBool());
        QVERIFY(!f.Stored("has_texture", kFibreboard).toBool());
        QCOMPARE(f.Stored("saw_width", kChipboard).toInt(), 3);
        QCOMPARE(f.Stored("max_store", kChipboard).toInt(), 60);
        QCOMPARE(f.Stored("cut_left", kChipboard).toInt(), 125);
        QCOMPARE(f.Stored("cut_right", kChipboard).toInt(), 12);
        QCOMPARE(f.Stored("cnt", kChipboard).toDouble(), 20.0);
        // The tag is 1 when at least one material was changed and 0 when none was, as
        // closingWithoutOkStoresNoSheetEdits shows.
        QCOMPARE(f.form.ResultTag(), 1);
        // Only materials whose stored fields differ are listed: chipboard and oak, each once.
        QCOMPARE(f.form.ChangedIds(), (std::vector<int32_t>{f.IdOf(kChipboard), f.IdOf(kOak)}));
    }

    void closingWithoutOkStoresNoSheetEdits() {
        Fixture f;
        f.Select(kChipboard);
        f.Type(TMaterialsBase::kLength, QStringLiteral("2500"));
        // Yes answers the question about losing typed fields, so reject closes without storing.
        f.dialogs.AnswerNext(DialogAnswer::Yes);
        f.form.reject();
        // The Length cell is stored in the width column, so a stored 2500 would show there; 2800
        // is the old length.
        QCOMPARE(f.Stored("width", kChipboard).toInt(), 2800);
        QCOMPARE(f.form.ResultTag(), 0);

        // A second, separate fixture: OK with only a look at oak stores nothing and names no
        // material.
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
        // Shown and exposed so that the tree can open in-place editors for renaming.
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        // With nothing selected each command says why: adding, renaming and deleting each add one
        // message; the first is checked alone, the next two from index 1.
        f.form.AddSheetClick();
        QCOMPARE(f.dialogs.Messages(), QStringList{"Выберите категорию материала."});
        f.form.RenameClick();
        f.form.DeleteClick();
        QCOMPARE(f.dialogs.Messages().mid(1),
                 (QStringList{"Ничего не выделено",
                              "Выберите категорию или отдельный материал для удаления."}));
        // Clear forgets the messages and questions recorded so far.
        f.dialogs.Clear();

        f.Select(kOak);
        // Two materials added with unit rows 1 and 0; the second gets the suffix 2 because the
        // first name is taken.
        f.ChooseUnit(1);
        f.form.AddSheetClick();
        f.ChooseUnit(0);
        f.form.AddSheetClick();
        QTreeWidgetItem* first = f.Material(QStringLiteral("Новый материал"));
        QTreeWidgetItem* second = f.Material(QStringLiteral("Новый материал 2"));
        QVERIFY(first != nullptr && second != nullptr);
        // A material added while a material is selected goes into that material's group.
        QCOMPARE(first->parent(), f.Material(kOak)->parent());
        QCOMPARE(f.form.Tree()->currentItem(), second);
        // The first new material stores unit 2; the grid then shows the second one, current, with
        // its own unit.
        QCOMPARE(f.Stored("measurement_unit", QStringLiteral("Новый материал")).toInt(), 2);
        // A new material starts with length 3500 and texture ticked.
        QCOMPARE(f.Cell(TMaterialsBase::kLength), QStringLiteral("3500"));
        QCOMPARE(f.Cell(TMaterialsBase::kUnit), QStringLiteral("шт."));
        QVERIFY(f.form.TextureBox()->isChecked());

        // The typed name of another material gets a number; quotes are kept.
        f.Rename(second, kChipboard);
        // Typing another material's name gives a unique name by appending " 2".
        QCOMPARE(second->text(0), kChipboard + QStringLiteral(" 2"));
        QCOMPARE(f.form.windowTitle(), QStringLiteral("Банк материалов. Текущий материал: ") +
                                           kChipboard + QStringLiteral(" 2"));
        f.Rename(first, QStringLiteral("ЛДСП \"Венге\" 'мат'"));
        // Both kinds of quotes reach the stored name, and the row keeps its length of 3500.
        QCOMPARE(f.Stored("width", QStringLiteral("ЛДСП \"Венге\" 'мат'")).toInt(), 3500);
        // A blank name is refused and the node keeps its last name.
        f.Rename(first, QStringLiteral("  "));
        QCOMPARE(first->text(0), QStringLiteral("ЛДСП \"Венге\" 'мат'"));

        // An unused material goes after the question; one in use stays.
        f.form.SelectNode(first);
        // Ok answers the delete question; the material leaves both the tree and the database, and
        // the selection is cleared.
        f.dialogs.AnswerNext(DialogAnswer::Ok);
        f.form.DeleteClick();
        QCOMPARE(f.dialogs.Questions(),
                 QStringList{"Вы действительно уверены в том, что хотите удалить ЛДСП \"Венге\" "
                             "'мат'?"});
        QVERIFY(f.Material(QStringLiteral("ЛДСП \"Венге\" 'мат'")) == nullptr);
        QCOMPARE(f.base.Count(QStringLiteral("materials WHERE name LIKE 'ЛДСП \"Венге%'")), 0);
        QVERIFY(!f.form.CurrentMaterialId());

        f.dialogs.Clear();
        // Chipboard is used by the sample order, so deleting it gives one message naming the use
        // and asks no question.
        f.Select(kChipboard);
        f.form.DeleteClick();
        QCOMPARE(f.dialogs.Messages().size(), 1);
        QVERIFY(f.dialogs.Messages()[0].startsWith(
            QStringLiteral("Материал \"%1\" нельзя удалить").arg(kChipboard)));
        QVERIFY(f.dialogs.Messages()[0].contains(QStringLiteral("в деталях заказов (1)")));
        QVERIFY(f.dialogs.Questions().isEmpty());
        // Its group is refused too, since it holds a material in use.
        f.form.SelectNode(f.Material(kChipboard)->parent());
        f.form.DeleteClick();
        QVERIFY(f.dialogs.Messages()[1].startsWith(QStringLiteral("Группу")));
        // Four rows remain: the three demonstration materials and the second new one, renamed to
        // chipboard 2.
        QCOMPARE(f.base.Count(QStringLiteral("materials")), 4);

        // A material counted in square metres names its stock in them: ten
        // sheets of 2745 x 1700 are 46,67 m².
        f.dialogs.Clear();
        // Fibreboard is in stock, so deleting it is refused with the stock given in its own unit.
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
        // Renaming the group and its material is stored at once; the join checks the material's
        // group link.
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
        // Deleting the new group after Ok removes the group row and the material in it.
        f.dialogs.AnswerNext(DialogAnswer::Ok);
        f.form.DeleteClick();
        QVERIFY(f.form.GroupNode(QStringLiteral("Кромка 'ПВХ'")) == nullptr);
        QCOMPARE(f.base.Count(QStringLiteral("materials WHERE name = 'Кромка 2 мм'")), 0);
        // Apostrophes in the name are doubled inside the SQL literal.
        QCOMPARE(f.base.Count(QStringLiteral("mat_group WHERE name = 'Кромка ''ПВХ'''")), 0);
        QVERIFY(f.dialogs.unexpected.isEmpty());
        // AllAnswersUsed: every queued answer was taken by a dialog the form showed.
        QVERIFY(f.dialogs.AllAnswersUsed());
    }

    // A cancelled unit dialog adds nothing.
    void aCancelledUnitAddsNoMaterial() {
        Fixture f;
        f.Select(kOak);
        // The handler refuses the unit dialog, so AddSheetClick adds nothing.
        f.dialogs.ModalNext(QStringLiteral("TUnitChoiceForm"),
                            [](QDialog*) { return int{QDialog::Rejected}; });
        f.form.AddSheetClick();
        f.form.AddMaterialClick();  // no answer queued: cancelled as well
        // The base still holds the three materials and one group of the start.
        QCOMPARE(f.base.Count(QStringLiteral("materials")), 3);
        QCOMPARE(f.base.Count(QStringLiteral("mat_group")), 1);
    }

    void remaindersAreAddedAndDeleted() {
        Fixture f;
        f.Select(kChipboard);
        QCOMPARE(f.form.RemaindersGrid()->rowCount(), 0);
        // Of four tries, width 0 and width x add no row; only the two valid remainders remain.
        f.NewRemainder(QStringLiteral("1200"), QStringLiteral("0"), QStringLiteral("1"));
        f.NewRemainder(QStringLiteral("1200"), QStringLiteral("800"), QStringLiteral("2"));
        f.NewRemainder(QStringLiteral("600"), QStringLiteral("500"), QStringLiteral("1"));
        f.NewRemainder(QStringLiteral("700"), QStringLiteral("x"), QStringLiteral("1"));
        QCOMPARE(f.form.RemaindersGrid()->rowCount(), 2);
        QCOMPARE(f.RemainderRow(0), QStringLiteral("1200 800 2"));
        QCOMPARE(f.RemainderRow(1), QStringLiteral("600 500 1"));
        // Remainders are rows of planes with is_crap = 1; a count of 2 is one row, not two.
        QCOMPARE(f.base.Count(QStringLiteral("planes WHERE is_crap = 1 AND material = '") +
                              kChipboard + QLatin1Char('\'')),
                 2);
        // The same size and count stored for another material stays.
        f.Select(kOak);
        // An identical size and count on oak, so the delete below must hit chipboard's row only.
        f.NewRemainder(QStringLiteral("1200"), QStringLiteral("800"), QStringLiteral("2"));

        f.Select(kChipboard);
        // The current row picks which remainder DeleteRemainderClick removes.
        f.form.RemaindersGrid()->setCurrentCell(0, 0);
        f.form.DeleteRemainderClick();
        QCOMPARE(f.form.RemaindersGrid()->rowCount(), 1);
        QCOMPARE(f.RemainderRow(0), QStringLiteral("600 500 1"));
        QCOMPARE(
            f.base.Count(QStringLiteral("planes WHERE material = '") + kOak + QLatin1Char('\'')),
            1);

        // Cancel keeps the rows; Ok then deletes all of chipboard's, leaving only oak's row in
        // planes.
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

    // Commands that write at once store none of the sheet fields waiting
    // for "OK": after each, the typed length is still shown, the database
    // keeps the old one, and "Отмена" leaves it so.
    void commandsThatWriteAtOnceLeaveTypedFieldsWaiting() {
        // Each entry runs one command that writes to the database at once, after a length has been
        // typed but not stored.
        const struct {
            const char* command;
            std::function<void(Fixture&)> run;
        } cases[] = {
            {"deleting another material",
             [](Fixture& f) {
                 // Adding the material moves the selection to it; deleting it must not carry
                 // chipboard's typed length into the database.
                 f.form.SelectNode(f.Material(f.AddUnusedMaterial()));
                 f.dialogs.AnswerNext(DialogAnswer::Ok);
                 f.form.DeleteClick();
             }},
            {"a cancelled income",
             [](Fixture& f) {
                 // The income handler returns false, as a cancelled document that stored nothing.
                 f.form.SetWarehouseCommand(TMaterialsBase::WarehouseCommand::kIncome,
                                            [](QWidget*) { return false; });
                 f.form.WarehouseClick(TMaterialsBase::WarehouseCommand::kIncome);
             }},
            {"a stored issue",
             [](Fixture& f) {
                 // The issue handler changes cnt for every material and returns true, so the form
                 // reloads stock without losing the typed length.
                 f.form.SetWarehouseCommand(
                     TMaterialsBase::WarehouseCommand::kIssue, [&f](QWidget*) {
                         f.base.Exec(QStringLiteral("UPDATE materials SET cnt = 15"));
                         return true;
                     });
                 f.form.WarehouseClick(TMaterialsBase::WarehouseCommand::kIssue);
             }},
            {"renaming another material",
             [](Fixture& f) {
                 // Renaming needs a visible tree for its editor.
                 f.form.show();
                 QVERIFY(QTest::qWaitForWindowExposed(&f.form));
                 f.Rename(f.Material(kOak), QStringLiteral("Дуб"));
             }},
            {"a remainder", [](Fixture& f) { f.NewRemainder("600", "500", "1"); }},
        };
        // Each case: a fresh fixture, 2500 typed into chipboard, the command, a move away and
        // back, then a check that the typed value is still shown but not stored, and that reject
        // after Yes leaves it unstored.
        for (const auto& c : cases) {
            Fixture f;
            f.Select(kChipboard);
            f.Type(TMaterialsBase::kLength, QStringLiteral("2500"));
            c.run(f);
            f.Select(kFibreboard);
            f.Select(kChipboard);
            QVERIFY2(f.Cell(TMaterialsBase::kLength) == QStringLiteral("2500"), c.command);
            QVERIFY2(f.Stored("width", kChipboard).toInt() == 2800, c.command);
            f.dialogs.AnswerNext(DialogAnswer::Yes);
            f.form.reject();
            QVERIFY2(f.form.result() == QDialog::Rejected && !f.form.isVisible(), c.command);
            QVERIFY2(f.Stored("width", kChipboard).toInt() == 2800, c.command);
            // The close question names chipboard, the material still waiting.
            QVERIFY2(f.dialogs.Questions().last().contains(kChipboard), c.command);
            QVERIFY2(f.dialogs.unexpected.isEmpty(), c.command);
        }
        // The stock a document stored shows beside the waiting length.
        Fixture f;
        f.Select(kFibreboard);
        f.Type(TMaterialsBase::kLength, QStringLiteral("1000"));
        f.form.SetWarehouseCommand(TMaterialsBase::WarehouseCommand::kIncome, [&f](QWidget*) {
            f.base.Exec(QStringLiteral("UPDATE materials SET cnt = 20 WHERE name = ?"),
                        {kFibreboard});
            return true;
        });
        // Before the income the stored 10 sheets are counted at the typed 1000 x 1700: 10 × 1.0 ×
        // 1.7 = 17,00.
        QCOMPARE(f.Cell(TMaterialsBase::kQuantity), QStringLiteral("17,00"));
        f.form.WarehouseClick(TMaterialsBase::WarehouseCommand::kIncome);
        // 20 sheets of 1000 x 1700 mm.
        QCOMPARE(f.Cell(TMaterialsBase::kQuantity), QStringLiteral("34,00"));
        // OK stores the waiting length; the stock the income wrote does not add other ids.
        f.form.OkClick();
        QCOMPARE(f.Stored("width", kFibreboard).toInt(), 1000);
        QCOMPARE(f.form.ChangedIds(), std::vector<int32_t>{f.IdOf(kFibreboard)});
    }

    // A wrong value is marked as it is typed, with the reason under the
    // trims, and "OK" stores nothing while one is left.
    void wrongValuesAreMarkedAndKeepOkFromStoring() {
        // Each entry types one wrong value into chipboard, whose sheet is 2800 long, after the
        // common trim is set to 10, and gives the reason expected.
        const struct {
            std::function<void(Fixture&)> type;
            QString reason;
        } cases[] = {
            {[](Fixture& f) { f.Type(TMaterialsBase::kWidth, "20x7-0"); },
             "Ширина: «20x7-0» — не целое число"},
            {[](Fixture& f) { f.Type(TMaterialsBase::kLength, ""); }, "Длина: введите целое число"},
            {[](Fixture& f) { f.Type(TMaterialsBase::kLength, "0"); },
             "Длина листа должна быть от 1 до 46340 мм, а не 0"},
            {[](Fixture& f) { f.Type(TMaterialsBase::kWidth, "46341"); },
             "Ширина листа должна быть от 1 до 46340 мм, а не 46341"},
            {[](Fixture& f) {
                 f.form.CommonTrimEdit()->clear();
                 QTest::keyClicks(f.form.CommonTrimEdit(), "-10");
             },
             "Обрезка со всех сторон не может быть меньше 0: -10 мм"},
            {[](Fixture& f) { QTest::keyClicks(f.form.CommonTrimEdit(), "x"); },
             "Обрезка со всех сторон: «10x» — не целое число"},
            {[](Fixture& f) {
                 // Unticking copies 10 to each side; left 1500 + right 1300 = 2800 equals the
                 // length and leaves nothing.
                 f.form.AllSidesBox()->setChecked(false);
                 f.form.TrimEdit(TMaterialsBase::kLeft)->clear();
                 QTest::keyClicks(f.form.TrimEdit(TMaterialsBase::kLeft), "1500");
                 f.form.TrimEdit(TMaterialsBase::kRight)->clear();
                 QTest::keyClicks(f.form.TrimEdit(TMaterialsBase::kRight), "1300");
             },
             "Обрезка слева и справа (1500 + 1300 мм) не оставляет ничего от длины листа 2800 мм"},
            {[](Fixture& f) { f.Type(TMaterialsBase::kWidth, "15"); },
             "Обрезка сверху и снизу (10 + 10 мм) не оставляет ничего от ширины листа 15 мм"},
            {[](Fixture& f) { f.Type(TMaterialsBase::kMinStore, "50"); },
             "Макс. запас (40) меньше мин. запаса (50)"},
        };
        for (const auto& c : cases) {
            Fixture f;
            f.Select(kChipboard);
            f.form.CommonTrimEdit()->clear();
            QTest::keyClicks(f.form.CommonTrimEdit(), "10");
            QVERIFY(f.Reasons().isEmpty());
            c.type(f);
            QVERIFY2(f.Reasons().contains(c.reason), qPrintable(f.Reasons()));
            // The field at fault says why in its tooltip.
            QStringList tips;
            // Seven sheet cells and four trim edits; the reason must be in the tooltip of the
            // field at fault.
            for (int column = 0; column < 7; ++column) {
                tips << f.form.SheetGrid()->item(0, column)->toolTip();
            }
            for (int trim = 0; trim < 4; ++trim) {
                tips << f.form.TrimEdit(TMaterialsBase::Trim(trim))->toolTip();
            }
            QVERIFY2(tips.join('\n').contains(c.reason), qPrintable(c.reason));
            // Moving to another material and back keeps what was typed.
            f.Select(kOak);
            QVERIFY(f.Reasons().isEmpty());
            f.Select(kChipboard);
            QVERIFY2(f.Reasons().contains(c.reason), qPrintable(c.reason));

            // OK refuses, shows an input-error message naming the material in «», and the stored
            // width and top trim keep their old values.
            f.form.OkClick();
            QVERIFY(f.form.result() != QDialog::Accepted);
            QCOMPARE(f.dialogs.shown.last().caption, QStringLiteral("Ошибка ввода"));
            QVERIFY2(f.dialogs.Messages().last().contains(
                         QStringLiteral("«%1»: %2").arg(kChipboard, c.reason)),
                     qPrintable(f.dialogs.Messages().last()));
            QCOMPARE(f.Stored("width", kChipboard).toInt(), 2800);
            QCOMPARE(f.Stored("cut_up", kChipboard).toInt(), 10);
        }

        // Corrected, the mark and the reason go, and "OK" stores.
        Fixture f;
        f.Select(kChipboard);
        f.Type(TMaterialsBase::kWidth, QStringLiteral("20x7-0"));
        // With the wrong material not shown, OK selects it again so it can be corrected.
        f.Select(kOak);  // the wrong material is shown again by "OK"
        f.form.OkClick();
        QCOMPARE(f.form.CurrentMaterialId(), std::optional<int32_t>(f.IdOf(kChipboard)));
        // A valid width clears both the reason and the cell's tooltip, and OK then stores.
        f.Type(TMaterialsBase::kWidth, QStringLiteral("2070"));
        QVERIFY(f.Reasons().isEmpty());
        QVERIFY(f.form.SheetGrid()->item(0, TMaterialsBase::kWidth)->toolTip().isEmpty());
        f.form.OkClick();
        QCOMPARE(f.form.result(), int{QDialog::Accepted});
    }

    // The grid's cell says what is wrong while it is typed into, before
    // Enter.
    void aGridCellIsCheckedWhileTyping() {
        Fixture f;
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        f.Select(kChipboard);
        QTableWidget* grid = f.form.SheetGrid();
        // editItem opens the cell's line editor, which exists only while the form is shown.
        grid->editItem(grid->item(0, TMaterialsBase::kWidth));
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor != nullptr);
        editor->selectAll();
        // The reason appears while typing, before any commit, and the editor's tooltip says the
        // same.
        QTest::keyClicks(editor, QStringLiteral("207x"));
        QCOMPARE(f.Reasons(), QStringLiteral("Ширина: «207x» — не целое число"));
        QCOMPARE(editor->toolTip(), f.Reasons());
        // Removing the x leaves 207, which is valid.
        QTest::keyClick(editor, Qt::Key_Backspace);
        QVERIFY(f.Reasons().isEmpty());
        // A width the trims would leave nothing of is named while typing too.
        QTest::keyClick(editor, Qt::Key_Backspace);
        QCOMPARE(f.Reasons(), QStringLiteral("Обрезка сверху и снизу (10 + 10 мм) не оставляет "
                                             "ничего от ширины листа 20 мм"));
        QTest::keyClicks(editor, QStringLiteral("70"));
        // Typed back to 2070 and committed with Return; no reason is left.
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(f.Cell(TMaterialsBase::kWidth), QStringLiteral("2070"));
        QVERIFY(f.Reasons().isEmpty());
    }

    // A remainder is a piece of the sheet shown, typed sizes included.
    void aRemainderLargerThanTheSheetIsRefused() {
        const struct {
            const char* length;
            const char* width;
            bool accepted;
            QString reason;
        } cases[] = {
            {"2800", "2070", true, ""},
            {"3000", "500", false, "Длина остатка 3000 мм больше длины листа 2800 мм"},
            {"500", "2071", false, "Ширина остатка 2071 мм больше ширины листа 2070 мм"},
            {"-5", "500", false, "Длина должна быть больше 0"},
            {"12x", "500", false, "Длина: «12x» — не целое число"},
        };
        // Chipboard's sheet is 2800 x 2070: a remainder equal to it is accepted, one millimetre
        // more in width is refused.
        Fixture f;
        f.Select(kChipboard);
        for (const auto& c : cases) {
            const auto [reason, accepted] = f.TryRemainder(c.length, c.width);
            QCOMPARE(accepted, c.accepted);
            QCOMPARE(reason, c.reason);
        }
        // The bound follows the typed, unstored length of 2500.
        f.Type(TMaterialsBase::kLength, QStringLiteral("2500"));
        QCOMPARE(f.TryRemainder("2600", "500").first,
                 QStringLiteral("Длина остатка 2600 мм больше длины листа 2500 мм"));
    }

    // Closing without "OK" asks before typed fields are lost and takes back
    // the materials added in the window that nothing uses; one that got a
    // remainder stays, and the question says so.
    void closingWithoutOkTakesBackWhatWasAdded() {
        Fixture f;
        // A close with nothing typed or added asks nothing.
        f.form.reject();  // nothing typed or added: no question
        QVERIFY(f.dialogs.Questions().isEmpty());

        Fixture g;
        g.Select(kOak);
        // Three additions: one left unused, one given a remainder, and a new group with "Новый
        // материал 3"; chipboard's kerf is then typed from its stored 4 to 5.
        const QString unused = g.AddUnusedMaterial();
        g.Type(TMaterialsBase::kLength, QStringLiteral("2000"));
        const QString with_remainder = g.AddUnusedMaterial();
        g.NewRemainder("500", "400", "1");
        g.ChooseUnit(0);
        g.form.AddMaterialClick();
        g.Select(kChipboard);
        g.Type(TMaterialsBase::kKerf, QStringLiteral("5"));
        // Only chipboard is listed as losing changes; the length typed on the unused material is
        // not, as that material is to be deleted.
        const QString question =
            QStringLiteral(
                "Закрыть без сохранения?\nНе будут сохранены изменения материалов «%1».\nБудут "
                "удалены добавленные материалы «%2», «Новый материал 3».\nОстанутся в базе "
                "добавленные материалы, которые уже используются:\n\"%3\": на складе остатков: 1")
                .arg(kChipboard, unused, with_remainder);
        // No keeps the window and all six materials, with the typed kerf still shown.
        g.dialogs.AnswerNext(DialogAnswer::No);
        g.form.reject();
        QCOMPARE(g.dialogs.Questions(), QStringList{question});
        QCOMPARE(g.base.Count(QStringLiteral("materials")), 6);
        QCOMPARE(g.Cell(TMaterialsBase::kKerf), QStringLiteral("5"));

        // Yes deletes the unused additions and the new group, keeps the one with a remainder, and
        // stores no typed field.
        g.dialogs.AnswerNext(DialogAnswer::Yes);
        g.form.reject();
        QCOMPARE(g.form.result(), int{QDialog::Rejected});
        QCOMPARE(g.base.Count(QStringLiteral("materials")), 4);
        QVERIFY(!g.Stored("material_id", unused).isValid());
        QVERIFY(g.Stored("material_id", with_remainder).isValid());
        QCOMPARE(g.base.Count(QStringLiteral("mat_group")), 1);
        QCOMPARE(g.Stored("saw_width", kChipboard).toInt(), 4);
        // The material kept is new to the catalog.
        QCOMPARE(g.form.ResultTag(), 1);
        // The kept material is the only id passed on.
        QCOMPARE(g.form.ChangedIds(), std::vector<int32_t>{g.IdOf(with_remainder)});
        QVERIFY(g.dialogs.unexpected.isEmpty());
    }

    // Reports read the database: the waiting fields are stored first, after
    // a question, so that the purchase statement sees the minimum typed.
    void reportsRunOnWhatTheBaseShows() {
        // Ok stores the waiting fields and runs the report; Cancel does neither.
        const struct {
            DialogAnswer answer;
            bool runs;
        } cases[] = {{DialogAnswer::Ok, true}, {DialogAnswer::Cancel, false}};
        for (const auto& c : cases) {
            Fixture f;
            QStringList to_buy;
            bool ran = false;
            // The purchase handler reads MaterialsToBuy from the database, so chipboard appears
            // only once its typed minimum is stored.
            f.form.SetWarehouseCommand(TMaterialsBase::WarehouseCommand::kPurchase, [&](QWidget*) {
                ran = true;
                for (const auto& m : MaterialsToBuy(f.base.db())) {
                    to_buy << QString::fromStdString(m.name);
                }
                return false;
            });
            f.form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f.form));
            f.Select(kChipboard);
            f.Type(TMaterialsBase::kLength, QStringLiteral("2750"));
            // The minimum is still being typed when the menu is used.
            QTableWidget* grid = f.form.SheetGrid();
            // The editor is left open with 30 typed and not committed when the menu is used.
            grid->editItem(grid->item(0, TMaterialsBase::kMinStore));
            auto* editor = grid->viewport()->findChild<QLineEdit*>();
            QVERIFY(editor != nullptr);
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("30"));
            // The answer is queued before the trigger, since the question is asked inside it.
            f.dialogs.AnswerNext(c.answer);
            f.form.findChild<QAction*>(QStringLiteral("purchaseAction"))->trigger();
            QCOMPARE(f.dialogs.Questions(),
                     QStringList{QStringLiteral("Отчет строится по данным, сохраненным в базе, а "
                                                "изменения материалов «%1» еще не сохранены.\n"
                                                "Сохранить их и построить отчет?")
                                     .arg(kChipboard)});
            QCOMPARE(ran, c.runs);
            QCOMPARE(to_buy, c.runs ? QStringList{kChipboard} : QStringList());
            QCOMPARE(f.Stored("min_store", kChipboard).toInt(), c.runs ? 30 : 5);
            // Stored before the report, the change is no longer undone by
            // "Отмена" (nothing is left to ask about), and the main window is
            // told of it.
            if (!c.runs) {
                f.dialogs.AnswerNext(DialogAnswer::Yes);
            }
            f.form.reject();
            QCOMPARE(f.form.ResultTag(), c.runs ? 1 : 0);
            // The length typed before the report was stored with the minimum.
            QCOMPARE(f.Stored("width", kChipboard).toInt(), c.runs ? 2750 : 2800);
            QVERIFY(f.dialogs.AllAnswersUsed());
        }

        // A wrong value stops the report with the reason; no question.
        Fixture f;
        bool ran = false;
        f.form.SetReservationsReport([&ran](QWidget*) { ran = true; });
        f.Select(kChipboard);
        // A wrong maximum stops the report with a message and asks no question.
        f.Type(TMaterialsBase::kMaxStore, QStringLiteral("4x"));
        f.form.ReservationsReportClick();
        QVERIFY(!ran);
        QVERIFY(f.dialogs.Questions().isEmpty());
        QCOMPARE(f.dialogs.Messages(),
                 QStringList{QStringLiteral("Отчет не построен: изменения материалов не "
                                            "сохранены.\n«%1»: Макс. запас: «4x» — не целое число")
                                 .arg(kChipboard)});
        // Nothing waiting: the report runs at once.
        f.Type(TMaterialsBase::kMaxStore, QStringLiteral("40"));
        f.form.ReservationsReportClick();
        QVERIFY(ran);
        QCOMPARE(f.dialogs.Questions().size(), 0);
    }

    // The window as a storekeeper sees it: a material with its remainders.
    // The PNG goes to $KERFMATE_SCREENSHOT_DIR when that is set.
    void materialsBasePicture() {
        Fixture f;
        f.Select(kChipboard);
        // Three remainders, so the grid in the picture has rows.
        f.NewRemainder(QStringLiteral("1200"), QStringLiteral("800"), QStringLiteral("2"));
        f.NewRemainder(QStringLiteral("2070"), QStringLiteral("600"), QStringLiteral("1"));
        f.NewRemainder(QStringLiteral("950"), QStringLiteral("430"), QStringLiteral("3"));
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        // grab renders the shown widget; the image must match the form's size.
        const QImage shot = f.form.grab().toImage();
        QCOMPARE(shot.size(), f.form.size());
        const QString folder = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            QVERIFY(shot.save(QDir(folder).filePath(QStringLiteral("materials_base.png"))));
        }
    }

    // The base refusing a negative trim typed for all sides.
    void negativeTrimPicture() {
        Fixture f;
        f.Select(kChipboard);
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        // Focus and key clicks so the negative trim is typed as a person would, making the reasons
        // label visible.
        f.form.CommonTrimEdit()->setFocus();
        f.form.CommonTrimEdit()->selectAll();
        QTest::keyClicks(f.form.CommonTrimEdit(), QStringLiteral("-10"));
        QVERIFY(f.form.ProblemLabel()->isVisible());
        // The layout makes room for the reasons once events run.
        QTest::qWait(50);
        // The picture is saved only when the folder variable is set.
        const QString folder = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            QVERIFY(f.form.grab().save(
                QDir(folder).filePath(QStringLiteral("materials_base_negative_trim.png"))));
        }
    }
};

// QTEST_MAIN makes the application and runs every slot; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(MaterialsBaseFormTest)
#include "materials_base_form_test.moc"
