/*
 * Builds the window's controls and menus and connects the user's signals to the command methods.
 * Commands and edits run their method through RunGuarded, and every edit signal first checks
 * quiet_, so values the program fills in are never taken as typed. The sheet grid, the texture box
 * and the trim edits all lead to TakeFields, and the tree leads to NodeChosen or NodeRenamed. The
 * constructor reads all materials into edits_, builds, fills the tree and shows no material. The
 * warehouse items start disabled and are enabled one by one through SetWarehouseCommand.
 */
#include "materials_base_form.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dalayer.h"
#include "field_marks.h"
#include "guarded_call.h"
#include "materials_base_nodes.h"
#include "sheet_cell_delegate.h"
#include "user_dialogs.h"

// The materials base: its controls and menus. The tree and its commands, the
// sheet fields with the remainders, and the warehouse commands with closing
// live in files of their own.

namespace Kerfmate {

using namespace MaterialsBaseNodes;

TMaterialsBase::TMaterialsBase(const QSqlDatabase& db, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), db_(db), dialogs_(dialogs), edits_(GetAllMaterials(db)) {
    setObjectName(QStringLiteral("materialsBase"));
    setWindowTitle(kCaption);
    // Build must come first: FillTree and ShowNoMaterial fill the controls it creates.
    Build();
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
    // OK runs through RunGuarded; Cancel is connected straight to reject, which guards itself.
    connect(ok, &QPushButton::clicked, this,
            [this] { RunGuarded(dialogs_, this, [this] { OkClick(); }); });
    cancel->setToolTip(
        QStringLiteral("Закрыть без сохранения размеров, текстуры, обрезки и запасов; добавленные "
                       "материалы, которые ничем не заняты, удаляются.\nПереименования, удаления, "
                       "остатки и складские документы уже сохранены."));
    // The slot is virtual: this window's reject() asks first.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    // BuildMenus comes after the dialog's QVBoxLayout is set, because it hands the menu bar to
    // layout().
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
    // A name opens for editing only by the edit key or by RenameClick, so a click on a node only
    // chooses it.
    tree_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    // quiet_ keeps the tree's own filling from running NodeChosen.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (quiet_ == 0) {
            RunGuarded(dialogs_, this, [this, current] { NodeChosen(current); });
        }
    });
    // itemChanged fires for every change of a node's data, including names the program sets; with
    // quiet_ raised, those are not stored as renames.
    connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node) {
        if (quiet_ == 0) {
            RunGuarded(dialogs_, this, [this, node] { NodeRenamed(node); });
        }
    });

    tree_menu_ = new QMenu(tree_);
    tree_menu_->setObjectName(QStringLiteral("treeMenu"));
    // Makes a named menu action that runs the given member function through RunGuarded.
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
    // The refresh action exists and keeps its name, but it is hidden from the menu.
    item(QStringLiteral("Обновить список"), "refreshAction", &TMaterialsBase::RefreshClick)
        ->setVisible(false);
    // A right click on a node makes it current first, so the chosen command acts on it; on empty
    // space the current node stays.
    connect(tree_, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QTreeWidgetItem* node = tree_->itemAt(at)) {
            SelectNode(node);
        }
        tree_menu_->popup(tree_->viewport()->mapToGlobal(at));
    });

    // The same as item, but for the push buttons under the tree.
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
    // One row and seven columns in SheetColumn order; ShowSheetHeaders follows the same order.
    sheet_grid_ = new QTableWidget(1, 7, whole);
    sheet_grid_->setObjectName(QStringLiteral("sheetTableWidget"));
    sheet_grid_->verticalHeader()->hide();
    sheet_grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sheet_grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    sheet_grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    sheet_grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sheet_grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every cell exists before the delegate is set. The quantity and unit cells lack
    // ItemIsEditable, so they can be selected but not typed into.
    for (int column = 0; column < 7; ++column) {
        auto* cell = new QTableWidgetItem;
        if (column == kQuantity || column == kUnit) {
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sheet_grid_->setItem(0, column, cell);
    }
    // The delegate checks a cell's text as it is typed with CellProblem and reports the reason
    // through Typed.
    cells_ = new SheetCellDelegate(
        [this](int column, const QString& text) { return CellProblem(column, text); }, sheet_grid_);
    sheet_grid_->setItemDelegate(cells_);
    ShowSheetHeaders();
    // The height fits the header, the single row and both frames exactly, so with the scroll bars
    // off the grid never scrolls.
    sheet_grid_->setFixedHeight(sheet_grid_->horizontalHeader()->sizeHint().height() +
                                sheet_grid_->rowHeight(0) + 2 * sheet_grid_->frameWidth());
    // A cell change is taken into the waiting fields once the typing ends, unless the program is
    // filling the cells.
    connect(sheet_grid_, &QTableWidget::itemChanged, this, [this] {
        if (quiet_ == 0) {
            RunGuarded(dialogs_, this, [this] { TakeFields(); });
        }
    });
    texture_ = new QCheckBox(QStringLiteral("Текстура"), whole);
    texture_->setObjectName(QStringLiteral("textureCheckBox"));
    texture_->setToolTip(
        QStringLiteral("У материала есть направление рисунка: детали не поворачиваются"));
    connect(texture_, &QCheckBox::toggled, this, [this] {
        if (quiet_ == 0) {
            RunGuarded(dialogs_, this, [this] { TakeFields(); });
        }
    });
    auto* whole_layout = new QVBoxLayout(whole);
    whole_layout->addWidget(sheet_grid_);
    whole_layout->addWidget(texture_);

    auto* trims = new QGroupBox(QStringLiteral("Обрезка материала"), side);
    const auto save_on_edit = [this](QLineEdit* edit) {
        // textEdited comes only from typing, not from setText; quiet_ is still checked, as for the
        // other fields.
        connect(edit, &QLineEdit::textEdited, this, [this] {
            if (quiet_ == 0) {
                RunGuarded(dialogs_, this, [this] { TakeFields(); });
            }
        });
    };
    // The names are in Trim order, so trims_[kTop] gets the top name and so on.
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
    // ApplyTrimRule runs even while quiet_ is raised, so the trim edits follow the box also when
    // the program sets it; only the taking of fields is held back.
    connect(all_sides_, &QCheckBox::toggled, this, [this] {
        ApplyTrimRule();
        if (quiet_ == 0) {
            RunGuarded(dialogs_, this, [this] { TakeFields(); });
        }
    });
    // Top and bottom sit in columns 2–3, left in 0–1 and right in 4–5, with the common trim in
    // column 3 below them; column 6 takes the spare width, so the block stays on the left.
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
    // The remainders are read-only, one row each, and change only through the menu commands.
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
    problem_label_ = NewReasonLabel(side);
    // While a cell is being typed into, the delegate's reason goes straight to the label, before
    // the cell's value is taken.
    connect(cells_, &SheetCellDelegate::Typed, this,
            [this](const QString& problem) { ShowReasons(problem_label_, problem); });

    layout->addWidget(whole);
    layout->addWidget(trims);
    layout->addWidget(problem_label_);
    // Only the remainders group stretches; the sheet, the trims and the label keep their heights.
    layout->addWidget(stored, 1);
    return side;
}

void TMaterialsBase::ShowSheetHeaders() {
    // The labels are in SheetColumn order, from kLength to kMaxStore.
    sheet_grid_->setHorizontalHeaderLabels({QStringLiteral("Длина"), QStringLiteral("Ширина"),
                                            QStringLiteral("Кол-во"), QStringLiteral("Ед. изм."),
                                            QStringLiteral("Пропил"), QStringLiteral("Мин. запас"),
                                            QStringLiteral("Макс. запас")});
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
    // Records each warehouse action under its command's index, so SetWarehouseCommand can enable
    // it, and sends its click to WarehouseClick.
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
    // The reserves report is enabled at once; ReservationsReportClick does nothing until
    // SetReservationsReport gives it a report.
    QAction* reserves = add(reports, QStringLiteral("Отчет по резервам"), "reservationsAction");
    reserves->setEnabled(true);
    connect(reserves, &QAction::triggered, this,
            [this] { RunGuarded(dialogs_, this, [this] { ReservationsReportClick(); }); });
    // The shortage report is hidden and connected to nothing.
    add(reports, QStringLiteral("Отчет по дефициту"), "shortageAction")->setVisible(false);
    warehouse(reports, QStringLiteral("Отчет по операциям по складу..."), "operationsAction",
              WarehouseCommand::kOperations);
    // layout() is the QVBoxLayout that Build made before calling this, and the bar goes above all
    // its items.
    layout()->setMenuBar(bar);
}

}  // namespace Kerfmate
