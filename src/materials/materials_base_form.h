#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "material_data.h"
#include "materials_store.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace Kerfmate {

class UserDialogs;

// "Банк материалов": the material groups and their materials as a tree; for
// the chosen material its whole sheet (size, stock, unit, kerf, stock
// limits, texture), its edge trims and its stored remainders. Edits of the
// sheet go into a working list and reach the database with "OK"; groups,
// materials and remainders are added, renamed and deleted at once. "OK"
// tells which materials changed, so that the main window can offer to cut
// the open order again.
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

    // What a warehouse command of the menu does, over this window; the
    // command is enabled once it has something to do. `action` is the
    // object name of its menu item ("stockStateAction", "operationsAction",
    // "purchaseAction", ...).
    void SetWarehouseCommand(const QString& action, std::function<void(QWidget* parent)> command);

    // After the window closed: 1 when it closed with "OK" and a material
    // differs from what it was at the opening, else 0; and those materials.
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

    // The material being shown; nullopt for a group or nothing.
    std::optional<int32_t> CurrentMaterialId() const { return current_material_id_; }
    const std::vector<Vardel::SMaterialData>& WorkingList() const { return working_; }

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
    // "OK": the sheet edits are stored and the changed materials found.
    void OkClick();

    // Screen to working record and back, for the material shown.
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
    Vardel::SMaterialData* WorkingRecord(int32_t material_id);
    QTreeWidgetItem* AddMaterialNode(QTreeWidgetItem* group, const Vardel::SMaterialData& m);
    // Selects the new material's node and opens its name for editing.
    void StartNaming(QTreeWidgetItem* node);
    std::optional<int32_t> AskUnit();
    // The message for a material or group that cannot be deleted.
    static QString InUseText(const std::vector<MaterialUse>& uses);
    void ReadWorkingList();

    QSqlDatabase db_;
    UserDialogs& dialogs_;
    std::function<void(QWidget*)> reservations_report_;

    QTreeWidget* tree_ = nullptr;
    QMenu* tree_menu_ = nullptr;
    QTableWidget* sheet_grid_ = nullptr;
    QCheckBox* texture_ = nullptr;
    QLineEdit* trims_[4] = {};
    QLineEdit* common_trim_ = nullptr;
    QCheckBox* all_sides_ = nullptr;
    QTableWidget* remainders_ = nullptr;
    QMenu* remainders_menu_ = nullptr;

    std::vector<Vardel::SMaterialData> working_;
    std::vector<Vardel::SMaterialData> snapshot_;
    std::vector<int32_t> changed_ids_;
    int result_tag_ = 0;
    QTreeWidgetItem* current_node_ = nullptr;
    std::optional<int32_t> current_material_id_;
    // Set while the program itself fills controls, so that no edit is taken.
    int quiet_ = 0;
};

}  // namespace Kerfmate
