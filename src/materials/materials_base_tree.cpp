/*
 * Builds the tree of material groups and their materials from the database and runs its commands.
 * Each node keeps its id, kind and stored name in the roles from MaterialsBaseNodes. Adding,
 * renaming and deleting call the store at once and then ReloadMaterials, so edits_ follows the
 * database. SaveGrid runs before the current material changes or nodes are removed, so typed sheet
 * fields belong to the material they were typed for. current_node_ follows NodeChosen and is
 * cleared whenever the tree is rebuilt or a node is deleted.
 */
#include <QCheckBox>
#include <QLocale>
#include <QTableWidget>
#include <QTreeWidget>

#include "materials_base_form.h"
#include "materials_base_nodes.h"
#include "russian_texts.h"
#include "unit_choice_form.h"
#include "user_dialogs.h"

// The materials base: the tree of groups and materials and its commands.
// Adding, renaming and deleting are stored at once; they store none of the
// sheet fields that wait for "OK".

namespace Kerfmate {

using namespace MaterialsBaseNodes;

namespace {

// Lists only the uses whose count is above zero, joined by commas. For example, orders 2 and
// remainders 3, with the rest 0, give "в деталях заказов (2), на складе остатков: 3".
QString UseText(const MaterialUse& use) {
    QStringList parts;
    const auto add = [&parts](bool present, const QString& text) {
        if (present) {
            parts << text;
        }
    };
    add(use.orders > 0, QStringLiteral("в деталях заказов (%1)").arg(use.orders));
    add(use.catalog_goods > 0,
        QStringLiteral("в изделиях банка изделий (%1)").arg(use.catalog_goods));
    // The stock in the material's own unit, as the base shows it.
    const bool in_sheets = use.unit_name.empty() || use.unit_name == "шт.";
    add(use.sheets > 0,
        in_sheets ? QStringLiteral("на складе целых листов: %1").arg(TwoDecimalsText(use.stock))
                  : QStringLiteral("на складе: %1 %2")
                        .arg(QLocale().toString(use.stock, 'f', 2),
                             QString::fromStdString(use.unit_name)));
    add(use.remainders > 0, QStringLiteral("на складе остатков: %1").arg(use.remainders));
    add(use.reserving_orders > 0,
        QStringLiteral("в резервах заказов (%1)").arg(use.reserving_orders));
    add(use.production_orders > 0,
        QStringLiteral("в заказах в производстве (%1)").arg(use.production_orders));
    return parts.join(QStringLiteral(", "));
}

}  // namespace

// Rebuilds the tree from scratch under quiet_: groups are the top level and materials their
// children, all editable. It ends with no current item and current_node_ cleared.
void TMaterialsBase::FillTree() {
    ++quiet_;
    tree_->clear();
    for (const MaterialGroupEntry& group : ReadMaterialsTree(db_)) {
        auto* node = new QTreeWidgetItem(tree_, {QString::fromStdString(group.name)});
        node->setData(0, kIdRole, group.group_id);
        node->setData(0, kKindRole, kGroupKind);
        node->setData(0, kNameRole, QString::fromStdString(group.name));
        node->setFlags(node->flags() | Qt::ItemIsEditable);
        for (const MaterialEntry& m : group.materials) {
            auto* child = new QTreeWidgetItem(node, {QString::fromStdString(m.name)});
            child->setData(0, kIdRole, m.material_id);
            child->setData(0, kKindRole, kMaterialKind);
            child->setData(0, kNameRole, QString::fromStdString(m.name));
            child->setFlags(child->flags() | Qt::ItemIsEditable);
        }
    }
    tree_->expandAll();
    tree_->setCurrentItem(nullptr);
    --quiet_;
    current_node_ = nullptr;
}

// Linear search of the top level by displayed text; the first match wins and nullptr means none.
QTreeWidgetItem* TMaterialsBase::GroupNode(const QString& name) const {
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        if (tree_->topLevelItem(i)->text(0) == name) {
            return tree_->topLevelItem(i);
        }
    }
    return nullptr;
}

// Searches the materials of every group, two levels deep only, and returns the first child whose
// text matches.
QTreeWidgetItem* TMaterialsBase::MaterialNode(const QString& name) const {
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* group = tree_->topLevelItem(i);
        for (int j = 0; j < group->childCount(); ++j) {
            if (group->child(j)->text(0) == name) {
                return group->child(j);
            }
        }
    }
    return nullptr;
}

void TMaterialsBase::SelectNode(QTreeWidgetItem* node) {
    tree_->setCurrentItem(node);
}

// SaveGrid runs while current_material_id_ still names the material being left, so its typed
// fields are kept for that material. Choosing a group, or nothing, clears the sheet.
void TMaterialsBase::NodeChosen(QTreeWidgetItem* node) {
    SaveGrid();
    current_node_ = node;
    if (!IsMaterialNode(node)) {
        ShowNoMaterial();
        return;
    }
    remainders_->setEnabled(true);
    sheet_grid_->setEnabled(true);
    texture_->setEnabled(true);
    bool has_id = false;
    // has_id reports whether kIdRole holds an integer. Without one the message is shown and the
    // current material is left unchanged.
    const int32_t id = node->data(0, kIdRole).toInt(&has_id);
    if (!has_id) {
        dialogs_.Message(this, Caption::kProgram,
                         QStringLiteral("Внимание. m_iCurMaterialCode не был переназначен."));
        return;
    }
    current_material_id_ = id;
    setWindowTitle(kCaption + QStringLiteral(". Текущий материал: ") + node->text(0));
    LoadGrid();
    FillRemainders();
    ShowSheetHeaders();
}

// Adds a material node under a group with the same roles and flags FillTree gives, and expands the
// group so the node is visible for naming.
QTreeWidgetItem* TMaterialsBase::AddMaterialNode(QTreeWidgetItem* group,
                                                 const Vardel::SMaterialData& m) {
    ++quiet_;
    auto* node = new QTreeWidgetItem(group, {QString::fromStdString(m.name)});
    node->setData(0, kIdRole, m.material_id);
    node->setData(0, kKindRole, kMaterialKind);
    node->setData(0, kNameRole, QString::fromStdString(m.name));
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    group->setExpanded(true);
    --quiet_;
    return node;
}

// Selects the node, scrolls to it and opens its editor. The name typed there is handled by
// NodeRenamed.
void TMaterialsBase::StartNaming(QTreeWidgetItem* node) {
    SelectNode(node);
    tree_->scrollToItem(node);
    tree_->editItem(node, 0);
}

// Gives nullopt when the dialog is cancelled or no unit (a negative id) is chosen.
std::optional<int32_t> TMaterialsBase::AskUnit() {
    TUnitChoiceForm form(ReadMeasurementUnits(db_), this);
    if (dialogs_.RunModal(&form) != QDialog::Accepted || form.ChosenUnitId() < 0) {
        return std::nullopt;
    }
    return form.ChosenUnitId();
}

void TMaterialsBase::AddSheetClick() {
    if (current_node_ == nullptr) {
        dialogs_.Message(this, Caption::kProgram, QStringLiteral("Выберите категорию материала."));
        return;
    }
    // A material node adds to its parent group; a group node adds to itself.
    QTreeWidgetItem* group =
        IsMaterialNode(current_node_) ? current_node_->parent() : current_node_;
    const std::optional<int32_t> unit = AskUnit();
    if (!unit) {
        return;
    }
    const Vardel::SMaterialData m = AddMaterial(db_, group->data(0, kIdRole).toInt(), *unit);
    added_materials_.push_back(m.material_id);
    // Reloaded before the node is made, so edits_ already holds the new material when StartNaming
    // selects it.
    ReloadMaterials();
    StartNaming(AddMaterialNode(group, m));
}

void TMaterialsBase::AddMaterialClick() {
    const std::optional<int32_t> unit = AskUnit();
    if (!unit) {
        return;
    }
    // Stores a new group together with its first material, then makes the group node at the top
    // level. Both new ids are remembered.
    const NewGroup added = AddGroupWithMaterial(db_, *unit);
    ++quiet_;
    auto* group = new QTreeWidgetItem(tree_, {QString::fromStdString(added.group_name)});
    group->setData(0, kIdRole, added.group_id);
    group->setData(0, kKindRole, kGroupKind);
    group->setData(0, kNameRole, QString::fromStdString(added.group_name));
    group->setFlags(group->flags() | Qt::ItemIsEditable);
    --quiet_;
    added_groups_.push_back(added.group_id);
    added_materials_.push_back(added.material.material_id);
    ReloadMaterials();
    StartNaming(AddMaterialNode(group, added.material));
}

void TMaterialsBase::RenameClick() {
    if (current_node_ == nullptr) {
        dialogs_.Message(this, Caption::kProgram, QStringLiteral("Ничего не выделено"));
        return;
    }
    tree_->editItem(current_node_, 0);
}

// The name from kNameRole is the stored one. Surrounding spaces are trimmed, so "  Фанера " is
// taken as "Фанера".
void TMaterialsBase::NodeRenamed(QTreeWidgetItem* node) {
    const QString stored = node->data(0, kNameRole).toString();
    const QString typed = node->text(0).trimmed();
    const auto show_name = [this, node](const QString& name) {
        ++quiet_;
        node->setText(0, name);
        node->setData(0, kNameRole, name);
        --quiet_;
    };
    // An empty name is no name: the node keeps the one it had.
    if (typed.isEmpty() || typed == stored) {
        show_name(stored);
        return;
    }
    // The stored name is shown back first. The node then shows the name that the rename call
    // returns, which may differ from what was typed.
    show_name(stored);
    const int32_t id = node->data(0, kIdRole).toInt();
    if (IsMaterialNode(node)) {
        const QString name = QString::fromStdString(RenameMaterial(db_, id, typed.toStdString()));
        ReloadMaterials();
        show_name(name);
        if (node == current_node_) {
            setWindowTitle(kCaption + QStringLiteral(". Текущий материал: ") + name);
        }
    } else {
        const QString name = QString::fromStdString(RenameGroup(db_, id, typed.toStdString()));
        ReloadMaterials();
        show_name(name);
    }
}

// One line per use: the quoted name, a colon, then UseText's list.
QString TMaterialsBase::InUseText(const std::vector<MaterialUse>& uses) {
    QStringList lines;
    for (const MaterialUse& use : uses) {
        lines << QStringLiteral("\"%1\": %2").arg(QString::fromStdString(use.name), UseText(use));
    }
    return lines.join(QLatin1Char('\n'));
}

void TMaterialsBase::DeleteClick() {
    if (current_node_ == nullptr) {
        dialogs_.Message(this, Caption::kProgram,
                         QStringLiteral("Выберите категорию или отдельный материал для удаления."));
        return;
    }
    QTreeWidgetItem* node = current_node_;
    const int32_t id = node->data(0, kIdRole).toInt();
    const bool material = IsMaterialNode(node);
    const auto refuse = [this, material, node](const std::vector<MaterialUse>& uses) {
        const QString head =
            material ? QStringLiteral("Материал \"%1\" нельзя удалить, пока он используется:\n")
                           .arg(node->text(0))
                     : QStringLiteral(
                           "Группу \"%1\" нельзя удалить, пока используются ее "
                           "материалы:\n")
                           .arg(node->text(0));
        dialogs_.Message(this, Caption::kAttention,
                         head + InUseText(uses) +
                             QStringLiteral("\nСначала уберите материал из заказов, изделий, "
                                            "резервов и со склада."));
    };
    // For a material, only a use that reports InUse counts. For a group, the store lists the uses
    // of its materials.
    std::vector<MaterialUse> uses;
    if (material) {
        MaterialUse use = ReadMaterialUse(db_, id);
        if (use.InUse()) {
            uses.push_back(use);
        }
    } else {
        uses = ReadGroupUse(db_, id);
    }
    if (!uses.empty()) {
        refuse(uses);
        return;
    }
    if (dialogs_.Ask(this, Caption::kConfirm,
                     QStringLiteral("Вы действительно уверены в том, что хотите удалить ") +
                         node->text(0) + QLatin1Char('?'),
                     DialogButtons::OkCancel) != DialogAnswer::Ok) {
        return;
    }
    // What is typed for the other materials keeps waiting.
    SaveGrid();
    // The delete calls return uses again and are checked once more, since the store can still
    // refuse at this point.
    if (material) {
        const MaterialUse use = DeleteMaterial(db_, id);
        if (use.InUse()) {
            refuse({use});
            return;
        }
    } else {
        uses = DeleteGroup(db_, id);
        if (!uses.empty()) {
            refuse(uses);
            return;
        }
    }
    current_material_id_.reset();
    ++quiet_;
    // The parent is taken before the node is freed. Deleting a group node leaves it nullptr, and a
    // group left with no children is removed as well.
    QTreeWidgetItem* parent = node->parent();
    delete node;
    // A group shows only with materials in it.
    if (parent != nullptr && parent->childCount() == 0) {
        delete parent;
    }
    tree_->setCurrentItem(nullptr);
    --quiet_;
    current_node_ = nullptr;
    ShowNoMaterial();
    ReloadMaterials();
}

// Typed fields are handed to edits_ before everything is reloaded. The tree is rebuilt and the
// sheet cleared, since no node stays current.
void TMaterialsBase::RefreshClick() {
    SaveGrid();
    ReloadMaterials();
    FillTree();
    ShowNoMaterial();
}

}  // namespace Kerfmate
