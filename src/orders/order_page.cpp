/*
 * Shows an order document (doc_) as a one-row header table over doc_.Header() and one GridPack per
 * good in a scroll area, with menus of order, goods and detail commands. Edits from the header
 * model and the packs lead to SetModified and Refresh, which check the document against sheet
 * sizes read from the database, caches those sizes in sheet_sizes_, and redraw the totals.
 * ShowDocument rebuilds every pack from doc_ and then applies the lock, so it has to follow any
 * change to the list of goods. Actions are made once in BuildMenus and later found by object name
 * through Action. Every handler runs through Guarded, and Db throws StorageError when there is no
 * connection.
 */
#include "order_page.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QVBoxLayout>

#include "adv_hint_form.h"
#include "calendar_form.h"
#include "caption_panel.h"
#include "cell_delegate.h"
#include "dalayer.h"
#include "entry_table.h"
#include "guarded_call.h"
#include "main_dm.h"
#include "order_changed_form.h"
#include "order_mgmnt_form.h"
#include "order_save_as_form.h"
#include "order_transfer.h"
#include "orders_table.h"
#include "pop_material_form.h"
#include "russian_texts.h"
#include "storage_error.h"
#include "user_dialogs.h"

namespace Kerfmate {

const QString TOrderPage::kStatusNew = QStringLiteral("В разработке");
const QString TOrderPage::kStatusInProduction = QStringLiteral("В производстве");
const QString TOrderPage::kOrderCaption = QStringLiteral("Заказ");

namespace {

const QString kModifiedQuestion = QStringLiteral("Текущий заказ был изменен. Сохранить?");

const QString kSampleLocked = QStringLiteral(
    "Это образец: изменить его нельзя.\nЧтобы работать с ним, сохраните копию: "
    "«Заказ» → «Сохранить как...».");
const QString kProductionLocked =
    QStringLiteral("Заказ передан в производство: изменить его невозможно.");

}  // namespace

TOrderPage::TOrderPage(UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      transfer_(std::make_unique<OrderTransfer>(dialogs, this, [this] { return Db(); })) {
    setObjectName(QStringLiteral("orderPage"));
    BuildControls();
    // BuildMenus connects to the caption panels and looks up the actions, so it has to run after
    // BuildControls.
    BuildMenus();
}

TOrderPage::~TOrderPage() = default;

void TOrderPage::BuildControls() {
    order_caption_ = new CaptionPanel(kOrderCaption, this);
    order_caption_->setObjectName(QStringLiteral("orderCaptionPanel"));
    order_caption_->SetTracksPresses(false);
    order_caption_->SetOpensMenu(true);
    order_caption_->setToolTip(
        QStringLiteral("Меню заказа: новый, открыть, сохранить, сохранить как, удалить"));
    goods_caption_ = new CaptionPanel(QStringLiteral("Изделия"), this);
    goods_caption_->setObjectName(QStringLiteral("goodsCaptionPanel"));
    goods_caption_->SetTracksPresses(false);
    goods_caption_->SetOpensMenu(true);
    goods_caption_->setToolTip(QStringLiteral(
        "Меню изделий: добавить изделие в заказ, импорт из банка изделий, из файла раскроя или "
        "из таблицы CSV.\nЩелчок правой кнопкой по изделию открывает его меню, по детали - меню "
        "детали (в нем - вставка деталей, скопированных из таблицы)."));

    // The model keeps a reference to doc_'s header; changes made there directly show only after
    // header_model_->Reload().
    header_model_ = new OrderHeaderModel(doc_.Header(), this);
    header_ = new EntryTable(this);
    header_->setObjectName(QStringLiteral("headerTableView"));
    header_->setModel(header_model_);
    header_editor_ = new CellDelegate({}, header_);
    header_->setItemDelegate(header_editor_);
    header_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Sized to exactly one row with both scroll bars off, so the header never scrolls.
    header_->setFixedHeight(header_->HeightFor(1));
    QHeaderView* columns = header_->horizontalHeader();
    // One width per header cell, in column order; 0 means the column stretches, so the name,
    // customer and comment share the free width.
    const int fixed_widths[] = {50, 0, 100, 100, 0, 110, 0};
    for (int c = 0; c < kHeaderCellCount; ++c) {
        if (fixed_widths[c] > 0) {
            columns->setSectionResizeMode(c, QHeaderView::Fixed);
            header_->setColumnWidth(c, fixed_widths[c]);
        } else {
            columns->setSectionResizeMode(c, QHeaderView::Stretch);
        }
    }
    header_->setToolTip(QString());
    connect(header_, &EntryTable::cellReached, this,
            [this](const QModelIndex& index, EntryTable::Reach how) {
                // The calendar opens when it is asked for, never on the way
                // along the row.
                if (index.column() == kHeaderCompletion && how != EntryTable::Reach::kMove) {
                    Guarded([&] { PickCompletionDate(); });
                }
            });
    connect(header_model_, &OrderHeaderModel::edited, this, [this](int column) {
        // Only the name is copied into the entry; the other header cells live in the header alone.
        if (column == kHeaderName) {
            doc_.Entry().name = doc_.Header().name.toStdString();
        }
        SetModified(true);
    });

    area_ = new QScrollArea(this);
    area_->setObjectName(QStringLiteral("packsScrollArea"));
    area_->setWidgetResizable(true);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("packsContent"));
    packs_layout_ = new QVBoxLayout(content_);
    packs_layout_->setContentsMargins(0, 0, 0, 0);
    packs_layout_->setSpacing(10);
    // The trailing stretch keeps the packs at the top; AddPack inserts each new pack in front of
    // it.
    packs_layout_->addStretch(1);
    area_->setWidget(content_);

    ok_button_ = new QPushButton(QStringLiteral("OK"), this);
    ok_button_->setObjectName(QStringLiteral("orderOkButton"));
    ok_button_->setMinimumWidth(120);
    // Kept hidden until UpdateOkButton finds something to confirm.
    ok_button_->hide();
    connect(ok_button_, &QPushButton::clicked, this, [this] { Guarded([&] { OkButtonClick(); }); });

    order_totals_ = new QLabel(this);
    order_totals_->setObjectName(QStringLiteral("orderTotalsLabel"));
    QFont bold = order_totals_->font();
    bold.setBold(true);
    order_totals_->setFont(bold);
    order_totals_->setToolTip(
        QStringLiteral("Детали и площадь всех изделий заказа; каждое изделие учтено столько раз, "
                       "сколько указано в его поле \"Кол-во\"."));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(order_totals_);
    bottom->addStretch();
    bottom->addWidget(ok_button_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(order_caption_);
    layout->addWidget(header_);
    layout->addWidget(goods_caption_);
    layout->addWidget(area_, 1);
    layout->addLayout(bottom);
    // Fills the totals label from the very start, while the document is still empty.
    Refresh();
}

void TOrderPage::BuildMenus() {
    // The object name given here is how Action finds the action later, so it must match every name
    // passed to Action elsewhere.
    const auto add = [this](QMenu* menu, const QString& text, const char* name, auto slot) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        // Each command runs inside Guarded, so a StorageError from it is handled there and does
        // not leave the Qt slot.
        connect(action, &QAction::triggered, this, [this, slot] { Guarded([&] { slot(); }); });
        return action;
    };

    order_menu_ = new QMenu(this);
    order_menu_->setObjectName(QStringLiteral("orderMenu"));
    add(order_menu_, QStringLiteral("Новый"), "newAction", [this] { NewOrder(); });
    add(order_menu_, QStringLiteral("Открыть"), "openAction", [this] { OpenOrder(); });
    add(order_menu_, QStringLiteral("Сохранить"), "saveAction", [this] { SaveOrder(); });
    add(order_menu_, QStringLiteral("Сохранить как..."), "saveAsAction", [this] { SaveOrderAs(); });
    add(order_menu_, QStringLiteral("Удалить"), "deleteAction", [this] { DeleteOrder(); });
    order_menu_->addSeparator();
    add(order_menu_, QStringLiteral("Сохранить в файл"), "saveToFileAction",
        [this] { WriteOrderFile(); });
    add(order_menu_, QStringLiteral("Загрузить из файла"), "loadFromFileAction",
        [this] { ReadOrderFile(); });

    goods_menu_ = new QMenu(this);
    goods_menu_->setObjectName(QStringLiteral("goodsMenu"));
    add(goods_menu_, QStringLiteral("Добавить"), "addGoodAction", [this] { AddGood(); });
    add(goods_menu_, QStringLiteral("Импорт"), "importGoodAction", [this] {
        ImportGoodsFile();
    })->setToolTip(QStringLiteral("Новое изделие из файла раскроя (*.ras)"));
    add(goods_menu_, QStringLiteral("Импорт из CSV..."), "importCsvAction", [this] {
        ImportCsv();
    })->setToolTip(QStringLiteral("Новое изделие из таблицы деталей (*.csv)"));
    add(goods_menu_, QStringLiteral("Удалить"), "deleteGoodAction",
        [this] { DeleteGood(menu_pack_); });
    add(goods_menu_, QStringLiteral("Импорт из банка изделий"), "importFromCatalogAction",
        [this] { ImportFromCatalog(); });
    add(goods_menu_, QStringLiteral("Экспорт в банк изделий"), "exportToCatalogAction",
        [this] { ExportGood(menu_pack_); });

    details_menu_ = new QMenu(this);
    details_menu_->setObjectName(QStringLiteral("detailsMenu"));
    add(details_menu_, QStringLiteral("Перевернуть деталь"), "rotateDetailAction",
        [this] { RotateDetail(menu_pack_); });
    add(details_menu_, QStringLiteral("Удалить"), "deleteDetailAction",
        [this] { DeleteDetail(menu_pack_); });
    add(details_menu_, QStringLiteral("Вставить из буфера"), "pasteDetailsAction", [this] {
        PasteDetails(menu_pack_);
    })->setToolTip(QStringLiteral("Детали, скопированные из таблицы (Excel, LibreOffice)"));

    // The usual keys of the order commands, active whenever the page is shown.
    const auto key = [this](const char* name, const QKeySequence& keys) {
        // Finds the action made above, so shortcuts can only be set after the add calls.
        QAction* action = Action(QString::fromLatin1(name));
        action->setShortcut(keys);
        // WindowShortcut makes the keys work wherever the focus is in the page's window.
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    };
    key("newAction", QKeySequence(Qt::CTRL | Qt::Key_N));
    key("openAction", QKeySequence(Qt::CTRL | Qt::Key_O));
    key("saveAction", QKeySequence(Qt::CTRL | Qt::Key_S));
    key("saveAsAction", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    // Delete is taken by the details table itself (a row that is not being
    // edited); the menu only shows the key.
    QAction* delete_detail = Action(QStringLiteral("deleteDetailAction"));
    delete_detail->setShortcut(QKeySequence(Qt::Key_Delete));
    delete_detail->setShortcutContext(Qt::WidgetShortcut);
    // Ctrl+V likewise: a cell being edited takes it for itself.
    QAction* paste = Action(QStringLiteral("pasteDetailsAction"));
    paste->setShortcut(QKeySequence::Paste);
    paste->setShortcutContext(Qt::WidgetShortcut);

    connect(order_caption_, &CaptionPanel::clicked, this, [this] {
        order_menu_->popup(order_caption_->mapToGlobal(QPoint(0, order_caption_->height())));
    });
    connect(goods_caption_, &CaptionPanel::clicked, this, [this] {
        ShowGoodsMenu(nullptr, goods_caption_->mapToGlobal(QPoint(0, goods_caption_->height())),
                      false);
    });
    // Deleting the order starts disabled until SetDeleteEnabled turns it on.
    SetDeleteEnabled(false);
}

QAction* TOrderPage::Action(const QString& name) const {
    // Returns null when no child action has that name.
    return findChild<QAction*>(name);
}

QSqlDatabase TOrderPage::Db() const {
    if (dm_ == nullptr || !dm_->IsConnected()) {
        // Throwing here lets callers inside Guarded report the lost connection instead of working
        // on an invalid database.
        throw StorageError(QStringLiteral("Нет соединения с базой данных."));
    }
    return dm_->Main();
}

void TOrderPage::SetHeaderText(int cell, const QString& text) {
    OrderHeader& h = doc_.Header();
    switch (cell) {
        case kHeaderNo:
            h.number = text;
            break;
        case kHeaderName:
            h.name = text;
            // The name is also copied into the entry, as the edited handler in BuildControls does
            // for typed names.
            doc_.Entry().name = text.toStdString();
            break;
        case kHeaderCreation:
            h.creation = ParseShortDate(text);
            break;
        case kHeaderCompletion:
            h.completion = ParseShortDate(text);
            break;
        case kHeaderCustomer:
            h.customer = text;
            break;
        case kHeaderStatus:
            h.status = text;
            break;
        case kHeaderComment:
            h.comment = text;
            break;
        default:
            return;
    }
    // The fields were written past the model, so views are told here; no edited signal fires, and
    // the order is not marked modified.
    header_model_->Reload();
}

void TOrderPage::ShowAdvice(const QString& text) {
    // The text is kept even when no advice form is attached.
    last_advice_ = text;
    if (advice_ != nullptr) {
        advice_->ShowAdvice(text, AdviceKind::kFailure);
    }
}

void TOrderPage::ShowConfirmation(const QString& text) {
    last_advice_ = text;
    if (advice_ != nullptr) {
        advice_->ShowAdvice(text, AdviceKind::kSuccess);
    }
}

void TOrderPage::SetModified(bool modified) {
    doc_.SetModified(modified);
    if (modified) {
        // Any change marks the entry unsaved; clearing the flag leaves the saved state to the
        // caller.
        doc_.Entry().saved = false;
    }
    UpdateOkButton();
}

void TOrderPage::UpdateOkButton() {
    // "OK" ends an entry edit; otherwise it is offered for changes that can
    // be kept.
    ok_button_->setVisible(editing_entry_ || (doc_.IsModified() && !doc_.IsLocked()));
}

void TOrderPage::SetDeleteEnabled(bool enabled) {
    // Guarded because Action returns null for a missing name.
    if (QAction* action = Action(QStringLiteral("deleteAction"))) {
        action->setEnabled(enabled);
    }
}

// ---------------------------------------------------------------- views

void TOrderPage::DropPacks() {
    // Cleared before the packs are deleted, so no later menu command reaches a deleted pack.
    menu_pack_ = nullptr;
    for (GridPack* pack : packs_) {
        delete pack;
    }
    packs_.clear();
}

void TOrderPage::ShowDocument() {
    DropPacks();
    // Packs are made in good order, so pack k shows good k; Refresh relies on this when it passes
    // k to ShowProblems.
    for (int k = 0; k < doc_.GoodCount(); ++k) {
        AddPack(doc_.Good(k));
    }
    header_model_->Reload();
    NumberPacks();
    ApplyLock();
    Refresh();
}

GridPack* TOrderPage::AddPack(GoodEntry& good) {
    auto* pack = new GridPack(good, content_);
    // count() - 1 is the position just before the trailing stretch.
    packs_layout_->insertWidget(packs_layout_->count() - 1, pack);
    packs_.push_back(pack);
    connect(pack, &GridPack::edited, this, [this](GridPack*) { PackEdited(); });
    connect(pack, &GridPack::materialRequested, this,
            [this](GridPack* p, int row) { Guarded([&] { PickDetailMaterial(p, row); }); });
    connect(pack, &GridPack::goodsMenuRequested, this,
            [this](GridPack* p, const QPoint& global) { ShowGoodsMenu(p, global, true); });
    // The detail menu acts on the pack that asked for it, through menu_pack_.
    connect(pack, &GridPack::detailsMenuRequested, this, [this](GridPack* p, const QPoint& global) {
        menu_pack_ = p;
        details_menu_->popup(global);
    });
    connect(pack, &GridPack::deleteRowRequested, this,
            [this](GridPack* p) { Guarded([&] { DeleteDetail(p); }); });
    connect(pack, &GridPack::pasteRequested, this,
            [this](GridPack* p) { Guarded([&] { PasteDetails(p); }); });
    return pack;
}

void TOrderPage::NumberPacks() {
    for (size_t k = 0; k < packs_.size(); ++k) {
        // Numbers run from 1 in display order.
        packs_[k]->SetNumber(static_cast<int>(k) + 1);
    }
}

void TOrderPage::PackEdited() {
    SetModified(true);
    Refresh();
}

void TOrderPage::Refresh() {
    // Validate gets SheetOf, so each material is looked up at most once until the cache is
    // forgotten.
    const QList<OrderProblem> problems =
        doc_.Validate([this](const QString& material) { return SheetOf(material); });
    for (size_t k = 0; k < packs_.size(); ++k) {
        packs_[k]->ShowProblems(static_cast<int>(k), problems);
        packs_[k]->UpdateTotals();
    }
    order_totals_->setText(QStringLiteral("Итого по заказу: %1 шт., %2 кв.м.")
                               .arg(doc_.PieceTotal())
                               .arg(QString::asprintf("%0.2f", doc_.AreaTotal())));
}

std::optional<UsableSheet> TOrderPage::SheetOf(const QString& material) {
    // Empty names and a missing connection give no sheet and are not cached, so the lookup runs
    // again once connected.
    if (material.isEmpty() || dm_ == nullptr || !dm_->IsConnected()) {
        return std::nullopt;
    }
    const auto known = sheet_sizes_.constFind(material);
    // Misses are cached too: a material without a usable size is not queried again until
    // ForgetMaterialSizes.
    if (known != sheet_sizes_.cend()) {
        return *known;
    }
    std::optional<UsableSheet> sheet;
    try {
        const Vardel::SMaterialData m = GetMaterialByName(dm_->Main(), material.toStdString());
        // Only a material with both sizes positive yields a sheet.
        if (m.width > 0 && m.height > 0) {
            sheet = UsableSheetOf(m);
        }
    } catch (const StorageError&) {
        // The marks help while typing; without the material there is no mark.
        return std::nullopt;
    }
    sheet_sizes_.insert(material, sheet);
    return sheet;
}

void TOrderPage::FinishCellEdits() {
    // Every open editor is finished first, so typed text reaches the models before the document is
    // used.
    header_editor_->FinishEdit();
    for (GridPack* pack : packs_) {
        pack->FinishEdit();
    }
}

void TOrderPage::ShowGoodsMenu(GridPack* pack, const QPoint& global, bool from_grid) {
    menu_pack_ = pack;
    // Deleting and exporting need a pack, so they appear only in a menu opened from a pack.
    Action(QStringLiteral("deleteGoodAction"))->setVisible(from_grid);
    Action(QStringLiteral("exportToCatalogAction"))->setVisible(from_grid);
    goods_menu_->popup(global);
}

void TOrderPage::ClearPage() {
    // The packs go before the goods are cleared, so no pack refers to a cleared good; the
    // DropPacks call inside ShowDocument then finds nothing left.
    DropPacks();
    doc_.Clear();
    ShowDocument();
}

std::optional<MaterialPick> TOrderPage::PickMaterial(const QString& current, bool allow_for_all) {
    // Db may throw before the form is shown, and then no dialog appears.
    TPopMaterialForm form(Db(), this);
    form.SetForAllVisible(allow_for_all);
    form.SetCurrentMaterial(current);
    form.PlaceAt(QCursor::pos());
    const int result = dialogs_.RunModal(&form);
    // The two accepting results differ only in for_all; any other result counts as a cancel and
    // gives nullopt.
    if (result == TPopMaterialForm::kResultOk) {
        return MaterialPick{form.ResultName(), false};
    }
    if (result == TPopMaterialForm::kResultForAll) {
        return MaterialPick{form.ResultName(), true};
    }
    return std::nullopt;
}

void TOrderPage::PickDetailMaterial(GridPack* pack, int row) {
    DetailsModel* model = pack->Details();
    // The input row holds no detail yet, so it gets no material.
    if (IsLocked() || model->IsInputRow(row)) {
        return;
    }
    const QModelIndex cell = model->index(row, DetailsModel::kMaterial);
    const QString current = cell.data().toString();
    const std::optional<MaterialPick> pick = PickMaterial(current, true);
    if (!pick) {
        return;
    }
    // For all details the page marks the change itself; a single cell is written only when the
    // name differs, so choosing the same material changes nothing.
    if (pick->for_all) {
        model->SetMaterialForAll(pick->name);
        SetModified(true);
    } else if (pick->name != current) {
        model->setData(cell, pick->name);
    }
    Refresh();
}

// ---------------------------------------------------------------- header

void TOrderPage::PickCompletionDate() {
    if (IsLocked()) {
        return;
    }
    // What was typed elsewhere in the header is kept first.
    header_editor_->FinishEdit();
    QDate date = doc_.Header().completion;
    // An unset due date opens the calendar on today's date.
    if (!date.isValid()) {
        date = Today();
    }
    TCalendarForm form(date, this);
    const QRect cell = header_->visualRect(header_model_->index(0, kHeaderCompletion));
    // The cell's bottom-left corner is mapped from the viewport to the screen, so the calendar
    // opens right under the cell.
    form.move(header_->viewport()->mapToGlobal(cell.bottomLeft()));
    if (dialogs_.RunModal(&form) != QDialog::Accepted) {
        return;
    }
    // Written through the model, so edited fires and the order is marked modified; choosing the
    // same date changes nothing.
    header_model_->setData(header_model_->index(0, kHeaderCompletion), form.SelectedDate());
}

void TOrderPage::EnterPage() {
    // Material sizes may have changed while the page was hidden, so they are read again.
    ForgetMaterialSizes();
    header_->SetCurrentQuietly(0, kHeaderName);
    header_->setFocus();
    // Override cursors stack, and each restore removes only one, so the loop clears every one left
    // over.
    while (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
}

void TOrderPage::ApplyLock() {
    const bool locked = IsLocked();
    QString why;
    QString caption = kOrderCaption;
    // A sample is named as such even when it is also in production.
    if (IsSample()) {
        why = kSampleLocked;
        caption += QStringLiteral(" — Образец: только для просмотра");
    } else if (doc_.InProduction()) {
        why = kProductionLocked;
        caption += QStringLiteral(" — В производстве: только для просмотра");
    }
    order_caption_->setText(caption);
    header_->setToolTip(why);
    header_model_->SetLocked(locked);
    for (GridPack* pack : packs_) {
        pack->SetLocked(locked, why);
    }
    // Edit triggers are turned off as well as the model's flags, so no editor opens on a locked
    // header.
    header_->setEditTriggers(locked ? QAbstractItemView::NoEditTriggers
                                    : QAbstractItemView::DoubleClicked |
                                          QAbstractItemView::EditKeyPressed |
                                          QAbstractItemView::AnyKeyPressed);
    for (const char* name : {"rotateDetailAction", "deleteDetailAction", "pasteDetailsAction"}) {
        Action(QString::fromLatin1(name))->setEnabled(!locked);
    }
    // A catalog good of the cutting list is edited alone on the page: only
    // that one good is saved back.
    for (const char* name : {"addGoodAction", "importGoodAction", "importCsvAction",
                             "deleteGoodAction", "importFromCatalogAction"}) {
        Action(QString::fromLatin1(name))->setEnabled(!locked && !GoodMode());
    }
    UpdateOkButton();
}

void TOrderPage::RenameMaterials(const QList<QPair<QString, QString>>& renames) {
    bool changed = false;
    for (const auto& [from, to] : renames) {
        // RenameMaterial comes first in the expression, so every rename runs even after changed is
        // already true.
        changed = doc_.RenameMaterial(from, to) || changed;
    }
    // The cached sizes are dropped even when no detail used the old names.
    ForgetMaterialSizes();
    if (!changed) {
        return;
    }
    for (GridPack* pack : packs_) {
        pack->Details()->Reload();
    }
    Refresh();
}

void TOrderPage::OkButtonClick() {
    // Typed text is finished first so that it goes into whatever gets saved.
    FinishCellEdits();
    TOrderChangedForm form(this);
    if (dialogs_.RunModal(&form) == QDialog::Accepted) {
        switch (form.SelectedChoice()) {
            case TOrderChangedForm::kAccept:
                SaveOrder();
                break;
            case TOrderChangedForm::kSaveAs:
                SaveOrderAs();
                break;
            case TOrderChangedForm::kSaveToFile:
                WriteOrderFile();
                break;
        }
    }
    // Emitted whatever the choice was, a cancel included.
    emit changesDialogClosed();
}

}  // namespace Kerfmate
