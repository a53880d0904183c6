#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "material_data.h"
#include "material_edits.h"
#include "materials_store.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace Kerfmate {

class SheetCellDelegate;
class UserDialogs;

// "Банк материалов": the material groups and their materials as a tree; for
// the chosen material its whole sheet (size, stock, unit, kerf, stock
// limits, texture), its edge trims and its stored remainders.
//
// Two kinds of change: the sheet fields typed wait in MaterialEdits and are
// checked as they are typed (a wrong one is marked, with the reason under
// the trims); only "OK" stores them, or a report after the question whether
// to store them first, since reports read the database. Groups, materials,
// renames, deletions, remainders and warehouse documents are stored at once
// and never store a waiting field. Closing without "OK" asks before typed
// fields are lost, and takes back the materials added in the window that
// nothing uses yet. The window tells which materials' sheets it stored
// changed, so that the main window can offer to cut the open order again.
class TMaterialsBase : public QDialog {
    Q_OBJECT
public:
    // Columns of the whole-sheet grid.
    enum SheetColumn { kLength, kWidth, kQuantity, kUnit, kKerf, kMinStore, kMaxStore };
    // The edge trim fields.
    enum Trim { kTop, kLeft, kRight, kBottom };

    TMaterialsBase(const QSqlDatabase& db, UserDialogs& dialogs, QWidget* parent = nullptr);
    ~TMaterialsBase() override;

    // What "Отчет по резервам" shows, over this window.
    void SetReservationsReport(std::function<void(QWidget* parent)> report) {
        reservations_report_ = std::move(report);
    }

    // The warehouse commands of the menu, each enabled once it is given what
    // to do over this window. A document command says whether it stored a
    // document; the stock shown is read again then.
    enum class WarehouseCommand {
        kIncome,
        kIssue,
        kWriteOff,
        kIncomeArchive,
        kOutcomeArchive,
        kStockState,
        kOperations,
        kPurchase,
    };
    void SetWarehouseCommand(WarehouseCommand command, std::function<bool(QWidget* parent)> run);
    void WarehouseClick(WarehouseCommand command);

    // After the window closed: 1 when the stored sheet (size, texture, trims,
    // kerf) of a material differs from the one at the opening, or a material
    // was added and kept, else 0; and those materials.
    int ResultTag() const { return result_tag_; }
    const std::vector<int32_t>& ChangedIds() const { return changed_ids_; }

    // The tree: groups at the top, their materials below.
    QTreeWidget* Tree() const { return tree_; }
    QTreeWidgetItem* GroupNode(const QString& name) const;
    QTreeWidgetItem* MaterialNode(const QString& name) const;
    // Makes a node current, as a click on it does.
    void SelectNode(QTreeWidgetItem* node);

    QTableWidget* SheetGrid() const { return sheet_grid_; }
    QCheckBox* TextureBox() const { return texture_; }
    QLineEdit* TrimEdit(Trim trim) const { return trims_[trim]; }
    QLineEdit* CommonTrimEdit() const { return common_trim_; }
    QCheckBox* AllSidesBox() const { return all_sides_; }
    QTableWidget* RemaindersGrid() const { return remainders_; }
    QMenu* RemaindersMenu() const { return remainders_menu_; }
    QMenu* TreeMenu() const { return tree_menu_; }
    // The reasons the shown material's fields are wrong; hidden when none.
    QLabel* ProblemLabel() const { return problem_label_; }

    // The material being shown; nullopt for a group or nothing.
    std::optional<int32_t> CurrentMaterialId() const { return current_material_id_; }

    // The commands.
    // "Добавить лист": a new material in the chosen group.
    void AddSheetClick();
    // "Добавить материал": a new group with a new material in it.
    void AddMaterialClick();
    // "Переименовать": the chosen node's name is edited in place.
    void RenameClick();
    // The end of an edit of a node's name: the name made unique is stored.
    void NodeRenamed(QTreeWidgetItem* node);
    // "Удалить": the chosen group or material, when nothing uses it.
    void DeleteClick();
    // "Обновить список": the tree built anew.
    void RefreshClick();
    // The remainders: "Добавить ", "Удалить" (the chosen row), "Удалить всё".
    void AddRemainderClick();
    void DeleteRemainderClick();
    void DeleteAllRemaindersClick();
    // "Отчет по резервам".
    void ReservationsReportClick();
    // "OK": the waiting sheet fields are stored, when none is wrong, and the
    // changed materials found.
    void OkClick();
    // "Отмена", Esc and the window's close button: asks before typed fields
    // are lost; the materials added in the window that nothing uses go.
    void reject() override;

    // Screen to waiting fields and back, for the material shown. SaveGrid()
    // first ends the typing in a cell of the grid, as Enter does.
    void SaveGrid();
    void LoadGrid();

private:
    void Build();
    QWidget* BuildTreeSide();
    QWidget* BuildSheetSide();
    void BuildMenus();
    void FillTree();
    void NodeChosen(QTreeWidgetItem* node);
    void ShowNoMaterial();
    void FillRemainders();
    void ApplyTrimRule();
    void ShowSheetHeaders();
    // The fields as the screen shows them into the waiting fields; what an
    // edit of a field runs.
    void TakeFields();
    // Marks the wrong fields of the material shown and says why.
    void ShowProblems();
    // The live check of a grid cell being typed into: the reason, or "".
    QString CellProblem(int column, const QString& text) const;
    // The stored list read again after a command that wrote at once.
    void ReloadMaterials();
    // The waiting materials with a wrong field, as lines "name: reason";
    // selects the first of them.
    QStringList WrongWaitingFields();
    // Stores the waiting fields; false, with the reasons shown, when one is
    // wrong.
    bool StoreWaiting(const QString& refusal_head);
    // Before a report: the waiting fields stored after a question; false
    // when the report is not to run.
    bool StoreBeforeReport();
    // The question before closing without "OK"; true to close.
    bool ConfirmClosing();
    // Deletes the materials and groups added in the window that nothing uses.
    void TakeBackAdded();
    // ResultTag() and ChangedIds() from what is stored now.
    void FinishResult();
    // The added materials that something uses now, with the use.
    QStringList AddedInUse() const;
    QTreeWidgetItem* AddMaterialNode(QTreeWidgetItem* group, const Vardel::SMaterialData& m);
    // Selects the new material's node and opens its name for editing.
    void StartNaming(QTreeWidgetItem* node);
    std::optional<int32_t> AskUnit();
    // The message for a material or group that cannot be deleted.
    static QString InUseText(const std::vector<MaterialUse>& uses);

    QSqlDatabase db_;
    UserDialogs& dialogs_;
    std::function<void(QWidget*)> reservations_report_;
    static constexpr int kWarehouseCommands = 8;
    std::function<bool(QWidget*)> warehouse_[kWarehouseCommands];
    QAction* warehouse_actions_[kWarehouseCommands] = {};

    QTreeWidget* tree_ = nullptr;
    QMenu* tree_menu_ = nullptr;
    QTableWidget* sheet_grid_ = nullptr;
    SheetCellDelegate* cells_ = nullptr;
    QCheckBox* texture_ = nullptr;
    QLineEdit* trims_[4] = {};
    QLineEdit* common_trim_ = nullptr;
    QCheckBox* all_sides_ = nullptr;
    QTableWidget* remainders_ = nullptr;
    QMenu* remainders_menu_ = nullptr;
    QLabel* problem_label_ = nullptr;

    MaterialEdits edits_;
    // Materials and groups added in this window.
    std::vector<int32_t> added_materials_;
    std::vector<int32_t> added_groups_;
    std::vector<int32_t> changed_ids_;
    int result_tag_ = 0;
    QTreeWidgetItem* current_node_ = nullptr;
    std::optional<int32_t> current_material_id_;
    // Set while the program itself fills controls, so that no edit is taken.
    int quiet_ = 0;
};

}  // namespace Kerfmate
