#include "materials_base_form.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdlib>

#include "dalayer.h"
#include "guarded_call.h"
#include "russian_texts.h"
#include "unit_choice_form.h"
#include "user_dialogs.h"
#include "whc_asker_form.h"

namespace Kerfmate {

namespace {

constexpr int kIdRole = Qt::UserRole;
constexpr int kKindRole = Qt::UserRole + 1;
constexpr int kNameRole = Qt::UserRole + 2;
constexpr int kGroupKind = 0;
constexpr int kMaterialKind = 1;

const QString kCaption = QStringLiteral("Банк материалов");

bool IsMaterialNode(const QTreeWidgetItem* node) {
    return node != nullptr && node->data(0, kKindRole).toInt() == kMaterialKind;
}

// A field read as a whole number; text that is not one gives 0.
int FieldValue(const QString& text) {
    return IsWholeNumber(text) ? text.trimmed().toInt() : 0;
}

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

TMaterialsBase::TMaterialsBase(const QSqlDatabase& db, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), db_(db), dialogs_(dialogs) {
    setObjectName(QStringLiteral("materialsBase"));
    setWindowTitle(kCaption);
    Build();
    ReadWorkingList();
    snapshot_ = working_;
    FillTree();
    ShowNoMaterial();
}

TMaterialsBase::~TMaterialsBase() {
    // The controls go after this window's own part: what they report then
    // must not reach it.
    for (QObject* child : findChildren<QObject*>()) {
        disconnect(child, nullptr, this, nullptr);
    }
}

// ------------------------------------------------------------------ layout

void TMaterialsBase::Build() {
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(BuildTreeSide());
    split->addWidget(BuildSheetSide());
    // The tree keeps its natural width; the sheet side takes the rest.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(false);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(ok, &QPushButton::clicked, this,
            [this] { RunGuarded(dialogs_, this, [this] { OkClick(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    BuildMenus();
    // Enter ends the typing in a field or a cell; it never closes the window.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    resize(1020, 600);
}

QWidget* TMaterialsBase::BuildTreeSide() {
    auto* side = new QWidget(this);
    tree_ = new QTreeWidget(side);
    tree_->setObjectName(QStringLiteral("materialsTreeWidget"));
    tree_->setHeaderHidden(true);
    tree_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (quiet_ == 0) {
            RunGuarded(dialogs_, this, [this, current] { NodeChosen(current); });
        }
    });
    connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node) {
        if (quiet_ == 0) {
            RunGuarded(dialogs_, this, [this, node] { NodeRenamed(node); });
        }
    });

    tree_menu_ = new QMenu(tree_);
    tree_menu_->setObjectName(QStringLiteral("treeMenu"));
    const auto item = [this](const QString& text, const char* name, void (TMaterialsBase::*fn)()) {
        QAction* action = tree_menu_->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this,
                [this, fn] { RunGuarded(dialogs_, this, [this, fn] { (this->*fn)(); }); });
        return action;
    };
    item(QStringLiteral("Добавить группу"), "addGroupAction", &TMaterialsBase::AddMaterialClick);
    item(QStringLiteral("Добавить новый материал"), "addMaterialAction",
         &TMaterialsBase::AddSheetClick);
    item(QStringLiteral("Переименовать"), "renameAction", &TMaterialsBase::RenameClick);
    item(QStringLiteral("Удалить"), "deleteAction", &TMaterialsBase::DeleteClick);
    item(QStringLiteral("Обновить список"), "refreshAction", &TMaterialsBase::RefreshClick)
        ->setVisible(false);
    connect(tree_, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QTreeWidgetItem* node = tree_->itemAt(at)) {
            SelectNode(node);
        }
        tree_menu_->popup(tree_->viewport()->mapToGlobal(at));
    });

    const auto button = [this, side](const QString& text, const char* name,
                                     void (TMaterialsBase::*fn)()) {
        auto* b = new QPushButton(text, side);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this,
                [this, fn] { RunGuarded(dialogs_, this, [this, fn] { (this->*fn)(); }); });
        return b;
    };
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button(QStringLiteral("Добавить материал"), "addGroupButton",
                              &TMaterialsBase::AddMaterialClick));
    buttons->addWidget(
        button(QStringLiteral("Добавить лист"), "addSheetButton", &TMaterialsBase::AddSheetClick));
    buttons->addWidget(
        button(QStringLiteral("Удалить"), "deleteButton", &TMaterialsBase::DeleteClick));

    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree_, 1);
    layout->addLayout(buttons);
    return side;
}

QWidget* TMaterialsBase::BuildSheetSide() {
    auto* side = new QWidget(this);

    auto* whole = new QGroupBox(QStringLiteral("Целые"), side);
    sheet_grid_ = new QTableWidget(1, 7, whole);
    sheet_grid_->setObjectName(QStringLiteral("sheetTableWidget"));
    sheet_grid_->verticalHeader()->hide();
    sheet_grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sheet_grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    sheet_grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    sheet_grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sheet_grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int column = 0; column < 7; ++column) {
        auto* cell = new QTableWidgetItem;
        if (column == kQuantity || column == kUnit) {
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sheet_grid_->setItem(0, column, cell);
    }
    ShowSheetHeaders();
    sheet_grid_->setFixedHeight(sheet_grid_->horizontalHeader()->sizeHint().height() +
                                sheet_grid_->rowHeight(0) + 2 * sheet_grid_->frameWidth());
    connect(sheet_grid_, &QTableWidget::itemChanged, this, [this] {
        if (quiet_ == 0) {
            RunGuarded(dialogs_, this, [this] { SaveGrid(); });
        }
    });
    texture_ = new QCheckBox(QStringLiteral("Текстура"), whole);
    texture_->setObjectName(QStringLiteral("textureCheckBox"));
    texture_->setToolTip(
        QStringLiteral("У материала есть направление рисунка: детали не поворачиваются"));
    connect(texture_, &QCheckBox::toggled, this, [this] {
        if (quiet_ == 0) {
            RunGuarded(dialogs_, this, [this] { SaveGrid(); });
        }
    });
    auto* whole_layout = new QVBoxLayout(whole);
    whole_layout->addWidget(sheet_grid_);
    whole_layout->addWidget(texture_);

    auto* trims = new QGroupBox(QStringLiteral("Обрезка материала"), side);
    const auto save_on_edit = [this](QLineEdit* edit) {
        connect(edit, &QLineEdit::textEdited, this, [this] {
            if (quiet_ == 0) {
                RunGuarded(dialogs_, this, [this] { SaveGrid(); });
            }
        });
    };
    const char* const trim_names[] = {"topTrimLineEdit", "leftTrimLineEdit", "rightTrimLineEdit",
                                      "bottomTrimLineEdit"};
    for (int i = 0; i < 4; ++i) {
        trims_[i] = new QLineEdit(trims);
        trims_[i]->setObjectName(QString::fromLatin1(trim_names[i]));
        trims_[i]->setMaximumWidth(70);
        save_on_edit(trims_[i]);
    }
    common_trim_ = new QLineEdit(trims);
    common_trim_->setObjectName(QStringLiteral("commonTrimLineEdit"));
    common_trim_->setMaximumWidth(70);
    save_on_edit(common_trim_);
    all_sides_ = new QCheckBox(QStringLiteral("Для всех сторон"), trims);
    all_sides_->setObjectName(QStringLiteral("allSidesCheckBox"));
    connect(all_sides_, &QCheckBox::toggled, this, [this] {
        ApplyTrimRule();
        if (quiet_ == 0) {
            RunGuarded(dialogs_, this, [this] { SaveGrid(); });
        }
    });
    auto* trim_grid = new QGridLayout(trims);
    const auto labelled = [&](int row, int column, const QString& text, QLineEdit* edit) {
        auto* label = new QLabel(text, trims);
        label->setBuddy(edit);
        trim_grid->addWidget(label, row, column, Qt::AlignRight);
        trim_grid->addWidget(edit, row, column + 1);
    };
    labelled(0, 2, QStringLiteral("Сверху"), trims_[kTop]);
    labelled(1, 0, QStringLiteral("Слева"), trims_[kLeft]);
    labelled(1, 4, QStringLiteral("Справа"), trims_[kRight]);
    labelled(2, 2, QStringLiteral("Снизу"), trims_[kBottom]);
    trim_grid->addWidget(all_sides_, 3, 0, 1, 3);
    trim_grid->addWidget(common_trim_, 3, 3);
    trim_grid->setColumnStretch(6, 1);

    auto* stored = new QGroupBox(QStringLiteral("Остатки"), side);
    remainders_ = new QTableWidget(0, 3, stored);
    remainders_->setObjectName(QStringLiteral("remaindersTableWidget"));
    remainders_->setHorizontalHeaderLabels(
        {QStringLiteral("Длина"), QStringLiteral("Ширина"), QStringLiteral("Кол-во")});
    remainders_->verticalHeader()->hide();
    remainders_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    remainders_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    remainders_->setSelectionBehavior(QAbstractItemView::SelectRows);
    remainders_->setSelectionMode(QAbstractItemView::SingleSelection);
    remainders_->setContextMenuPolicy(Qt::CustomContextMenu);
    remainders_menu_ = new QMenu(remainders_);
    remainders_menu_->setObjectName(QStringLiteral("remaindersMenu"));
    const auto remainder_item = [this](const QString& text, const char* name,
                                       void (TMaterialsBase::*fn)()) {
        QAction* action = remainders_menu_->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this,
                [this, fn] { RunGuarded(dialogs_, this, [this, fn] { (this->*fn)(); }); });
    };
    remainder_item(QStringLiteral("Добавить "), "addRemainderAction",
                   &TMaterialsBase::AddRemainderClick);
    remainder_item(QStringLiteral("Удалить"), "deleteRemainderAction",
                   &TMaterialsBase::DeleteRemainderClick);
    remainder_item(QStringLiteral("Удалить всё"), "deleteAllRemaindersAction",
                   &TMaterialsBase::DeleteAllRemaindersClick);
    connect(remainders_, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A right click chooses the row under the pointer first.
        const int row = remainders_->rowAt(at.y());
        if (row >= 0) {
            remainders_->setCurrentCell(row, 0);
        }
        remainders_menu_->popup(remainders_->viewport()->mapToGlobal(at));
    });
    auto* stored_layout = new QVBoxLayout(stored);
    stored_layout->addWidget(remainders_);

    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(whole);
    layout->addWidget(trims);
    layout->addWidget(stored, 1);
    return side;
}

void TMaterialsBase::BuildMenus() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("materialsBaseMenuBar"));
    const auto add = [](QMenu* menu, const QString& text, const char* name) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        // The warehouse documents and reports come with the warehouse.
        action->setEnabled(false);
        return action;
    };
    const auto warehouse = [this, &add](QMenu* menu, const QString& text, const char* name,
                                        WarehouseCommand command) {
        QAction* action = add(menu, text, name);
        warehouse_actions_[static_cast<int>(command)] = action;
        connect(action, &QAction::triggered, this, [this, command] {
            RunGuarded(dialogs_, this, [this, command] { WarehouseClick(command); });
        });
    };
    QMenu* income = bar->addMenu(QStringLiteral("Приход"));
    warehouse(income, QStringLiteral("Новый"), "newIncomeAction", WarehouseCommand::kIncome);
    warehouse(income, QStringLiteral("Архив"), "incomeArchiveAction",
              WarehouseCommand::kIncomeArchive);
    QMenu* outcome = bar->addMenu(QStringLiteral("Расход"));
    warehouse(outcome, QStringLiteral("Отпуск по накладной"), "issueAction",
              WarehouseCommand::kIssue);
    warehouse(outcome, QStringLiteral("Списание по акту"), "writeOffAction",
              WarehouseCommand::kWriteOff);
    warehouse(outcome, QStringLiteral("Архив"), "outcomeArchiveAction",
              WarehouseCommand::kOutcomeArchive);
    QMenu* reports = bar->addMenu(QStringLiteral("Отчеты"));
    warehouse(reports, QStringLiteral("Отчет по состоянию склада..."), "stockStateAction",
              WarehouseCommand::kStockState);
    warehouse(reports, QStringLiteral("Ведомость на закупку"), "purchaseAction",
              WarehouseCommand::kPurchase);
    QAction* reserves = add(reports, QStringLiteral("Отчет по резервам"), "reservationsAction");
    reserves->setEnabled(true);
    connect(reserves, &QAction::triggered, this,
            [this] { RunGuarded(dialogs_, this, [this] { ReservationsReportClick(); }); });
    add(reports, QStringLiteral("Отчет по дефициту"), "shortageAction")->setVisible(false);
    warehouse(reports, QStringLiteral("Отчет по операциям по складу..."), "operationsAction",
              WarehouseCommand::kOperations);
    layout()->setMenuBar(bar);
}

void TMaterialsBase::SetWarehouseCommand(WarehouseCommand command,
                                         std::function<bool(QWidget*)> run) {
    const int index = static_cast<int>(command);
    warehouse_[index] = std::move(run);
    warehouse_actions_[index]->setEnabled(static_cast<bool>(warehouse_[index]));
}

void TMaterialsBase::WarehouseClick(WarehouseCommand command) {
    const int index = static_cast<int>(command);
    if (!warehouse_[index]) {
        return;
    }
    const bool document = command == WarehouseCommand::kIncome ||
                          command == WarehouseCommand::kIssue ||
                          command == WarehouseCommand::kWriteOff;
    if (!document) {
        warehouse_[index](this);
        return;
    }
    SaveGrid();
    if (warehouse_[index](this)) {
        // The document changed the stock: the working list takes the new
        // counts and keeps the edits not yet stored.
        for (Vardel::SMaterialData& m : working_) {
            const Vardel::SMaterialData stored = GetMaterialByName(db_, m.name);
            m.cnt = stored.cnt;
            m.available_in_units = stored.available_in_units;
        }
        if (current_material_id_) {
            LoadGrid();
        }
    }
    SaveMaterialParameters(db_, working_);
}

void TMaterialsBase::ShowSheetHeaders() {
    sheet_grid_->setHorizontalHeaderLabels({QStringLiteral("Длина"), QStringLiteral("Ширина"),
                                            QStringLiteral("Кол-во"), QStringLiteral("Ед. изм."),
                                            QStringLiteral("Пропил"), QStringLiteral("Мин. запас"),
                                            QStringLiteral("Макс. запас")});
}

// -------------------------------------------------------------- the tree

void TMaterialsBase::ReadWorkingList() {
    working_ = GetAllMaterials(db_);
}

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

QTreeWidgetItem* TMaterialsBase::GroupNode(const QString& name) const {
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        if (tree_->topLevelItem(i)->text(0) == name) {
            return tree_->topLevelItem(i);
        }
    }
    return nullptr;
}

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

void TMaterialsBase::ShowNoMaterial() {
    current_material_id_.reset();
    setWindowTitle(kCaption);
    ++quiet_;
    for (int column = 0; column < 7; ++column) {
        sheet_grid_->item(0, column)->setText(QString());
    }
    texture_->setChecked(false);
    for (QLineEdit* edit : trims_) {
        edit->setText(QStringLiteral("0"));
        edit->setEnabled(false);
    }
    common_trim_->setText(QStringLiteral("0"));
    common_trim_->setEnabled(false);
    all_sides_->setEnabled(false);
    remainders_->setRowCount(0);
    --quiet_;
    remainders_->setEnabled(false);
    sheet_grid_->setEnabled(false);
    texture_->setEnabled(false);
}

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

void TMaterialsBase::StartNaming(QTreeWidgetItem* node) {
    SelectNode(node);
    tree_->scrollToItem(node);
    tree_->editItem(node, 0);
}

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
    QTreeWidgetItem* group =
        IsMaterialNode(current_node_) ? current_node_->parent() : current_node_;
    const std::optional<int32_t> unit = AskUnit();
    if (!unit) {
        return;
    }
    const Vardel::SMaterialData m = AddMaterial(db_, group->data(0, kIdRole).toInt(), *unit);
    working_.push_back(m);
    StartNaming(AddMaterialNode(group, m));
}

void TMaterialsBase::AddMaterialClick() {
    const std::optional<int32_t> unit = AskUnit();
    if (!unit) {
        return;
    }
    const NewGroup added = AddGroupWithMaterial(db_, *unit);
    ++quiet_;
    auto* group = new QTreeWidgetItem(tree_, {QString::fromStdString(added.group_name)});
    group->setData(0, kIdRole, added.group_id);
    group->setData(0, kKindRole, kGroupKind);
    group->setData(0, kNameRole, QString::fromStdString(added.group_name));
    group->setFlags(group->flags() | Qt::ItemIsEditable);
    --quiet_;
    working_.push_back(added.material);
    StartNaming(AddMaterialNode(group, added.material));
}

void TMaterialsBase::RenameClick() {
    if (current_node_ == nullptr) {
        dialogs_.Message(this, Caption::kProgram, QStringLiteral("Ничего не выделено"));
        return;
    }
    tree_->editItem(current_node_, 0);
}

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
    show_name(stored);
    const int32_t id = node->data(0, kIdRole).toInt();
    if (IsMaterialNode(node)) {
        const QString name = QString::fromStdString(RenameMaterial(db_, id, typed.toStdString()));
        if (Vardel::SMaterialData* m = WorkingRecord(id)) {
            m->name = name.toStdString();
        }
        show_name(name);
        if (node == current_node_) {
            setWindowTitle(kCaption + QStringLiteral(". Текущий материал: ") + name);
        }
    } else {
        const QString name = QString::fromStdString(RenameGroup(db_, id, typed.toStdString()));
        for (Vardel::SMaterialData& m : working_) {
            if (m.group_id == id) {
                m.group_name = name.toStdString();
            }
        }
        show_name(name);
    }
}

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
    // The sheet edits of the other materials are kept.
    SaveGrid();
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
    std::erase_if(working_, [material, id](const Vardel::SMaterialData& m) {
        return material ? m.material_id == id : m.group_id == id;
    });
    SaveMaterialParameters(db_, working_);
    ReadWorkingList();
}

void TMaterialsBase::RefreshClick() {
    SaveGrid();
    FillTree();
    ShowNoMaterial();
}

// ---------------------------------------------------- the whole sheet

Vardel::SMaterialData* TMaterialsBase::WorkingRecord(int32_t material_id) {
    for (Vardel::SMaterialData& m : working_) {
        if (m.material_id == material_id) {
            return &m;
        }
    }
    return nullptr;
}

void TMaterialsBase::LoadGrid() {
    if (!current_material_id_) {
        return;
    }
    const Vardel::SMaterialData* m = WorkingRecord(*current_material_id_);
    if (m == nullptr) {
        dialogs_.Message(this, Caption::kProgram,
                         QStringLiteral("Требуемый материал не найден в UpdateWPD(false). Код: %1")
                             .arg(*current_material_id_));
        return;
    }
    ++quiet_;
    const auto cell = [this](int column, const QString& text) {
        sheet_grid_->item(0, column)->setText(text);
    };
    cell(kLength, QString::number(m->width));
    cell(kWidth, QString::number(m->height));
    cell(kQuantity, QLocale().toString(static_cast<double>(m->available_in_units), 'f', 2));
    cell(kUnit, QString::fromStdString(m->unit_name));
    cell(kKerf, QString::number(m->saw_width));
    cell(kMinStore, QString::number(m->min_store));
    cell(kMaxStore, QString::number(m->max_store));
    texture_->setChecked(m->has_texture);
    trims_[kTop]->setText(QString::number(m->cut_up));
    trims_[kLeft]->setText(QString::number(m->cut_left));
    trims_[kRight]->setText(QString::number(m->cut_right));
    trims_[kBottom]->setText(QString::number(m->cut_down));
    const bool equal =
        m->cut_up == m->cut_left && m->cut_left == m->cut_right && m->cut_right == m->cut_down;
    common_trim_->setText(equal ? QString::number(m->cut_up) : QStringLiteral("0"));
    all_sides_->setEnabled(true);
    all_sides_->setChecked(equal);
    ApplyTrimRule();
    --quiet_;
}

void TMaterialsBase::ApplyTrimRule() {
    const bool all = all_sides_->isChecked() && all_sides_->isEnabled();
    for (QLineEdit* edit : trims_) {
        edit->setEnabled(all_sides_->isEnabled() && !all);
    }
    common_trim_->setEnabled(all);
}

void TMaterialsBase::SaveGrid() {
    if (!current_material_id_) {
        return;
    }
    Vardel::SMaterialData* m = WorkingRecord(*current_material_id_);
    if (m == nullptr) {
        dialogs_.Message(this, Caption::kProgram,
                         QStringLiteral("Требуемый материал не найден в UpdateWPD(true). Код: %1")
                             .arg(*current_material_id_));
        return;
    }
    const auto cell = [this](int column) {
        return std::abs(FieldValue(sheet_grid_->item(0, column)->text()));
    };
    // "Кол-во" is not typed: the stock stays what it is, and its figure in
    // the unit follows a new sheet size.
    const double free_sheets = Vardel::UnitsToSheets(*m, m->available_in_units);
    m->width = cell(kLength);
    m->height = cell(kWidth);
    m->saw_width = cell(kKerf);
    m->min_store = cell(kMinStore);
    m->max_store = cell(kMaxStore);
    m->available_in_units = static_cast<float>(Vardel::SheetsToUnits(*m, free_sheets));
    if (all_sides_->isChecked()) {
        const int trim = FieldValue(common_trim_->text());
        m->cut_up = m->cut_left = m->cut_right = m->cut_down = trim;
    } else {
        m->cut_up = FieldValue(trims_[kTop]->text());
        m->cut_left = FieldValue(trims_[kLeft]->text());
        m->cut_right = FieldValue(trims_[kRight]->text());
        m->cut_down = FieldValue(trims_[kBottom]->text());
    }
    m->has_texture = texture_->isChecked();
    ++quiet_;
    // The four sides show the common trim, so that unticking "Для всех
    // сторон" starts from it.
    if (all_sides_->isChecked()) {
        for (QLineEdit* edit : trims_) {
            edit->setText(QString::number(m->cut_up));
        }
    }
    sheet_grid_->item(0, kQuantity)
        ->setText(QLocale().toString(static_cast<double>(m->available_in_units), 'f', 2));
    --quiet_;
}

// ---------------------------------------------------------- remainders

void TMaterialsBase::FillRemainders() {
    ++quiet_;
    remainders_->setRowCount(0);
    const Vardel::SMaterialData* m =
        current_material_id_ ? WorkingRecord(*current_material_id_) : nullptr;
    if (m != nullptr) {
        const std::vector<StoredPiece> pieces = ReadStoredPieces(db_, m->name);
        remainders_->setRowCount(static_cast<int>(pieces.size()));
        for (int row = 0; row < static_cast<int>(pieces.size()); ++row) {
            const StoredPiece& piece = pieces[static_cast<size_t>(row)];
            const QString texts[] = {QString::number(piece.width), QString::number(piece.height),
                                     TwoDecimalsText(piece.cnt)};
            for (int column = 0; column < 3; ++column) {
                auto* cell = new QTableWidgetItem(texts[column]);
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                cell->setData(kIdRole, piece.plane_key);
                remainders_->setItem(row, column, cell);
            }
        }
    }
    --quiet_;
}

void TMaterialsBase::AddRemainderClick() {
    const Vardel::SMaterialData* m =
        current_material_id_ ? WorkingRecord(*current_material_id_) : nullptr;
    if (m == nullptr) {
        return;
    }
    TWHCAskerForm form(this);
    if (dialogs_.RunModal(&form) != QDialog::Accepted) {
        return;
    }
    AddRemainder(db_, m->name, form.Length(), form.Width(), form.Count());
    FillRemainders();
    remainders_->setCurrentCell(remainders_->rowCount() - 1, 0);
}

void TMaterialsBase::DeleteRemainderClick() {
    const int row = remainders_->currentRow();
    if (!current_material_id_ || row < 0 || remainders_->item(row, 0) == nullptr) {
        return;
    }
    DeleteStoredPieces(db_, {remainders_->item(row, 0)->data(kIdRole).toInt()});
    FillRemainders();
}

void TMaterialsBase::DeleteAllRemaindersClick() {
    if (!current_material_id_ || remainders_->rowCount() == 0) {
        return;
    }
    if (dialogs_.Ask(this, Caption::kConfirm,
                     QStringLiteral("Действительно ли вы хотите удалить все остатки?"),
                     DialogButtons::OkCancel) != DialogAnswer::Ok) {
        return;
    }
    std::vector<int32_t> keys;
    for (int row = 0; row < remainders_->rowCount(); ++row) {
        keys.push_back(remainders_->item(row, 0)->data(kIdRole).toInt());
    }
    DeleteStoredPieces(db_, keys);
    FillRemainders();
}

// ------------------------------------------------------------ closing

void TMaterialsBase::ReservationsReportClick() {
    if (reservations_report_) {
        reservations_report_(this);
    }
}

void TMaterialsBase::OkClick() {
    result_tag_ = 0;
    changed_ids_.clear();
    SaveGrid();
    SaveMaterialParameters(db_, working_);
    changed_ids_ = ChangedMaterialIds(snapshot_, working_);
    result_tag_ = changed_ids_.empty() ? 0 : 1;
    ++quiet_;
    tree_->clear();
    --quiet_;
    current_node_ = nullptr;
    current_material_id_.reset();
    accept();
}

}  // namespace Kerfmate
