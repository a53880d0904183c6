#include "order_page.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

#include "adv_hint_form.h"
#include "calendar_form.h"
#include "caption_panel.h"
#include "catalog_export.h"
#include "cell_delegate.h"
#include "dalayer.h"
#include "detail_checks.h"
#include "detail_import_form.h"
#include "good_base_form.h"
#include "goods_catalog.h"
#include "goods_file.h"
#include "guarded_call.h"
#include "import_good_form.h"
#include "job_limits.h"
#include "main_dm.h"
#include "order_changed_form.h"
#include "order_date.h"
#include "order_mgmnt_form.h"
#include "order_save_as_form.h"
#include "orders_table.h"
#include "pop_material_form.h"
#include "russian_texts.h"
#include "select_grid.h"
#include "storage_error.h"
#include "user_dialogs.h"

namespace Kerfmate {

const QString TOrderPage::kStatusNew = QStringLiteral("В разработке");
const QString TOrderPage::kStatusInProduction = QStringLiteral("В производстве");
const QString TOrderPage::kOrderCaption = QStringLiteral("Заказ");

namespace {

const QString kModifiedQuestion = QStringLiteral("Текущий заказ был изменен. Сохранить?");
const QString kSaveFailed = QStringLiteral("Почему-то попытка сохранить заказ провалилась.");

// Dates of the order records are days since 30 December 1899; the header
// shows whole days.
QDate DateOfDays(double days) {
    return days == 0 ? QDate() : QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(days)));
}

double DaysOfDate(const QDate& date) {
    return date.isValid() ? Vardel::DaysFromCivil(date.year(), static_cast<unsigned>(date.month()),
                                                  static_cast<unsigned>(date.day()))
                          : 0;
}

std::string Std(const QString& text) {
    return text.toStdString();
}

const QString kSampleLocked = QStringLiteral(
    "Это образец: изменить его нельзя.\nЧтобы работать с ним, сохраните копию: "
    "«Заказ» → «Сохранить как...».");
const QString kProductionLocked =
    QStringLiteral("Заказ передан в производство: изменить его невозможно.");

}  // namespace

template <typename Fn>
void TOrderPage::Guarded(Fn&& fn) {
    RunGuarded(dialogs_, this, std::forward<Fn>(fn));
}

TOrderPage::TOrderPage(UserDialogs& dialogs, QWidget* parent) : QWidget(parent), dialogs_(dialogs) {
    setObjectName(QStringLiteral("orderPage"));
    BuildControls();
    BuildMenus();
}

TOrderPage::~TOrderPage() {
    packs_.clear();
}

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

    header_ = new SelectGrid(1, kHeaderCellCount, this);
    header_->setObjectName(QStringLiteral("headerTableWidget"));
    header_->SetReadOnlyColumns({kHeaderNo, kHeaderCreation, kHeaderCompletion, kHeaderStatus});
    header_->SetRows(1);
    header_editor_ = new CellDelegate({}, header_);
    header_->setItemDelegate(header_editor_);
    header_->setHorizontalHeaderLabels({QStringLiteral("№"), QStringLiteral("Наименование"),
                                        QStringLiteral("Дата приемки"),
                                        QStringLiteral("Дата сдачи"), QStringLiteral("Заказчик"),
                                        QStringLiteral("Статус"), QStringLiteral("Примечание")});
    header_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header_->setFixedHeight(header_->horizontalHeader()->height() + header_->RowHeight() +
                            2 * header_->frameWidth());
    QHeaderView* columns = header_->horizontalHeader();
    const int fixed_widths[] = {50, 0, 100, 100, 0, 110, 0};
    for (int c = 0; c < kHeaderCellCount; ++c) {
        if (fixed_widths[c] > 0) {
            columns->setSectionResizeMode(c, QHeaderView::Fixed);
            header_->setColumnWidth(c, fixed_widths[c]);
        } else {
            columns->setSectionResizeMode(c, QHeaderView::Stretch);
        }
    }
    connect(header_, &SelectGrid::cellSelected, this,
            [this](int, int column) { Guarded([&] { SelectHeaderCell(column); }); });
    connect(header_, &SelectGrid::cellEdited, this,
            [this](int, int column, const QString& text) { HeaderCellEdited(column, text); });

    area_ = new QScrollArea(this);
    area_->setObjectName(QStringLiteral("packsScrollArea"));
    area_->setWidgetResizable(false);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("packsContent"));
    area_->setWidget(content_);
    area_->viewport()->installEventFilter(this);

    ok_button_ = new QPushButton(QStringLiteral("OK"), this);
    ok_button_->setObjectName(QStringLiteral("orderOkButton"));
    ok_button_->setMinimumWidth(120);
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
}

void TOrderPage::BuildMenus() {
    const auto add = [this](QMenu* menu, const QString& text, const char* name, auto slot) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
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
        QAction* action = Action(QString::fromLatin1(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    };
    key("newAction", QKeySequence(Qt::CTRL | Qt::Key_N));
    key("openAction", QKeySequence(Qt::CTRL | Qt::Key_O));
    key("saveAction", QKeySequence(Qt::CTRL | Qt::Key_S));
    key("saveAsAction", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    // Delete is taken by the details grid itself (a row that is not being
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
    SetDeleteEnabled(false);
}

QAction* TOrderPage::Action(const QString& name) const {
    return findChild<QAction*>(name);
}

QSqlDatabase TOrderPage::Db() const {
    if (dm_ == nullptr || !dm_->IsConnected()) {
        throw StorageError(QStringLiteral("Нет соединения с базой данных."));
    }
    return dm_->Main();
}

QString TOrderPage::HeaderText(int cell) const {
    return header_->Text(0, cell);
}

void TOrderPage::SetHeaderText(int cell, const QString& text) {
    header_->SetText(0, cell, text);
    header_texts_[cell] = text;
}

void TOrderPage::ShowAdvice(const QString& text) {
    if (quiet_advice_) {
        return;
    }
    last_advice_ = text;
    if (advice_ != nullptr) {
        advice_->ShowAdvice(text, AdviceKind::kFailure);
    }
}

void TOrderPage::ShowConfirmation(const QString& text) {
    if (quiet_advice_) {
        return;
    }
    last_advice_ = text;
    if (advice_ != nullptr) {
        advice_->ShowAdvice(text, AdviceKind::kSuccess);
    }
}

void TOrderPage::SetModified(bool modified) {
    modified_ = modified;
    ok_button_->setVisible(modified);
}

void TOrderPage::SetDeleteEnabled(bool enabled) {
    if (QAction* action = Action(QStringLiteral("deleteAction"))) {
        action->setEnabled(enabled);
    }
}

// ---------------------------------------------------------------- packs

std::unique_ptr<GridPack> TOrderPage::CreatePack() {
    auto pack = std::make_unique<GridPack>(content_, area_->viewport());
    GridPack* raw = pack.get();
    raw->relayout = [this] { LayoutPacks(); };
    raw->changed = [this](bool value) { SetModified(value); };
    raw->totals_changed = [this] { UpdateOrderTotals(); };
    raw->usable_sheet = [this](const QString& material) { return SheetOf(material); };
    raw->pick_material = [this](const QString& current) {
        std::optional<MaterialPick> pick;
        Guarded([&] { pick = PickMaterial(current, true); });
        return pick;
    };
    connect(raw, &GridPack::goodsMenuRequested, this,
            [this](GridPack* p, const QPoint& global) { ShowGoodsMenu(p, global, true); });
    connect(raw, &GridPack::detailsMenuRequested, this, [this](GridPack* p, const QPoint& global) {
        menu_pack_ = p;
        details_menu_->popup(global);
    });
    connect(raw, &GridPack::deleteRowRequested, this,
            [this](GridPack* p) { Guarded([&] { DeleteDetail(p); }); });
    connect(raw, &GridPack::pasteRequested, this,
            [this](GridPack* p) { Guarded([&] { PasteDetails(p); }); });
    return pack;
}

std::optional<UsableSheet> TOrderPage::SheetOf(const QString& material) {
    if (material.isEmpty() || dm_ == nullptr || !dm_->IsConnected()) {
        return std::nullopt;
    }
    const auto known = sheet_sizes_.constFind(material);
    if (known != sheet_sizes_.cend()) {
        return *known;
    }
    std::optional<UsableSheet> sheet;
    try {
        const Vardel::SMaterialData m = GetMaterialByName(dm_->Main(), Std(material));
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

void TOrderPage::UpdateOrderTotals() {
    int64_t pieces = 0;
    double area = 0;
    for (const auto& pack : packs_) {
        const int32_t count = pack->GoodCount();
        pieces += int64_t{count} * pack->CountTotal();
        area += count * static_cast<double>(pack->AreaTotal());
    }
    order_pieces_ = pieces;
    order_area_ = area;
    order_totals_->setText(QStringLiteral("Итого по заказу: %1 шт., %2 кв.м.")
                               .arg(pieces)
                               .arg(QString::asprintf("%0.2f", area)));
}

void TOrderPage::FinishCellEdits() {
    header_editor_->FinishEdit();
    for (const auto& pack : packs_) {
        pack->FinishEdit();
    }
}

void TOrderPage::ShowGoodsMenu(GridPack* pack, const QPoint& global, bool from_grid) {
    menu_pack_ = pack;
    Action(QStringLiteral("deleteGoodAction"))->setVisible(from_grid);
    Action(QStringLiteral("exportToCatalogAction"))->setVisible(from_grid);
    goods_menu_->popup(global);
}

void TOrderPage::LayoutPacks() {
    const int width = area_->viewport()->width();
    int y = 0;
    int position = 1;
    for (const auto& pack : packs_) {
        const bool shown = pack->DetailsShown();
        pack->PlaceAt(y, shown);
        y += shown ? pack->Height() + 10 : pack->GoodsGridHeight() - pack->GoodsHeaderHeight();
        pack->GoodsGrid()->lower();
        pack->SetGoodsCell(GridPack::kGoodNo, QString::number(position++));
        pack->ShowHeaders();
        pack->SetColumnWidths();
        pack->ComputeTotals();
    }
    if (!packs_.empty() && !packs_.back()->DetailsShown()) {
        y += packs_.back()->GoodsHeaderHeight();
    }
    content_->resize(width, std::max(y, 1));
    UpdateOrderTotals();
}

GridPack* TOrderPage::AppendPack(const QString& name, int count, const QString& comment,
                                 const QString& material) {
    std::unique_ptr<GridPack> pack = CreatePack();
    pack->SetGoodsCell(GridPack::kGoodName, name);
    pack->SetGoodsCell(GridPack::kGoodCount, QString::number(count));
    pack->SetGoodsCell(GridPack::kGoodComment, comment);
    pack->SetDefaultMaterial(material);
    GridPack* raw = pack.get();
    packs_.push_back(std::move(pack));
    raw->Normalise();
    LayoutPacks();
    ApplyLock();
    return raw;
}

void TOrderPage::ClearPage() {
    for (int c = 0; c < kHeaderCellCount; ++c) {
        SetHeaderText(c, QString());
    }
    menu_pack_ = nullptr;
    packs_.clear();
    LayoutPacks();
}

std::optional<MaterialPick> TOrderPage::PickMaterial(const QString& current, bool allow_for_all) {
    TPopMaterialForm form(Db(), this);
    form.SetForAllVisible(allow_for_all);
    form.SetCurrentMaterial(current);
    form.PlaceAt(QCursor::pos());
    const int result = dialogs_.RunModal(&form);
    if (result == TPopMaterialForm::kResultOk) {
        return MaterialPick{form.ResultName(), false};
    }
    if (result == TPopMaterialForm::kResultForAll) {
        return MaterialPick{form.ResultName(), true};
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- header

void TOrderPage::SelectHeaderCell(int cell) {
    if (cell != kHeaderCompletion || IsLocked()) {
        return;
    }
    QDate date = ParseShortDate(HeaderText(kHeaderCompletion));
    if (!date.isValid()) {
        date = Today();
    }
    TCalendarForm form(date, this);
    const QRect cell_rect = header_->visualRect(header_->model()->index(0, kHeaderCompletion));
    form.move(header_->viewport()->mapToGlobal(cell_rect.bottomLeft()));
    if (dialogs_.RunModal(&form) != QDialog::Accepted) {
        return;
    }
    const QString text = ShortDateText(form.SelectedDate());
    if (text != HeaderText(kHeaderCompletion)) {
        SetHeaderText(kHeaderCompletion, text);
        SetModified(true);
    }
}

void TOrderPage::HeaderCellEdited(int cell, const QString& text) {
    if (cell < 0 || cell >= kHeaderCellCount) {
        return;
    }
    const QString before = header_texts_[cell];
    header_texts_[cell] = text;
    // Any change counts, clearing a cell too, so that it is not lost on closing.
    if (text != before) {
        SetModified(true);
    }
    if (cell == kHeaderName) {
        order_.name = text.toStdString();
    }
}

void TOrderPage::EnterPage() {
    ForgetMaterialSizes();
    header_->SetCurrentQuietly(0, kHeaderName);
    header_->setFocus();
    while (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
}

void TOrderPage::ApplyLock() {
    const bool locked = IsLocked();
    QString why;
    QString caption = kOrderCaption;
    if (sample_) {
        why = kSampleLocked;
        caption += QStringLiteral(" — Образец: только для просмотра");
    } else if (order_.in_production) {
        why = kProductionLocked;
        caption += QStringLiteral(" — В производстве: только для просмотра");
    }
    order_caption_->setText(caption);
    header_->setToolTip(why);
    for (const auto& pack : packs_) {
        pack->SetLocked(locked, why);
    }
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
        Action(QString::fromLatin1(name))->setEnabled(!locked && !good_mode_);
    }
}

bool TOrderPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_->viewport() && event->type() == QEvent::Resize) {
        LayoutPacks();
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- orders

bool TOrderPage::OfferToSave() {
    FinishCellEdits();
    if (!modified_) {
        return true;
    }
    const DialogAnswer answer =
        dialogs_.Ask(this, Caption::kConfirm, kModifiedQuestion, DialogButtons::YesNoCancel);
    if (answer == DialogAnswer::Cancel) {
        return false;
    }
    // A failed save keeps the changes on the page instead of dropping them.
    return answer != DialogAnswer::Yes || SaveOrder();
}

bool TOrderPage::NewOrder(bool keep_cutting_list) {
    if (!OfferToSave()) {
        return false;
    }
    ClearPage();
    ForgetMaterialSizes();
    if (!keep_cutting_list) {
        emit orderReplaced();
    }
    const QDate today = Today();
    SetHeaderText(kHeaderNo, QString::number(NextOrderNumber(Db(), today)));
    SetHeaderText(kHeaderCreation, ShortDateText(today));
    SetHeaderText(kHeaderStatus, kStatusNew);

    current_id_ = -1;
    order_ = Vardel::DSOrder();
    order_.saved = false;
    order_.in_production = false;
    order_.materials_reserved = false;
    order_.name.clear();
    order_.counter_pending = true;
    sample_ = false;
    good_mode_ = false;
    SetModified(false);
    SetDeleteEnabled(false);
    ApplyLock();
    emit orderStateChanged();
    return true;
}

bool TOrderPage::OpenOrder() {
    if (!OfferToSave()) {
        return false;
    }
    TOrderMgmntForm form(Db(), dialogs_, current_id_, this);
    form.setGeometry(QRect(area_->mapToGlobal(QPoint(0, 0)), area_->size()));
    if (dialogs_.RunModal(&form) != QDialog::Accepted) {
        return false;
    }
    if (form.ChosenOrder().order_id == current_id_) {
        return false;
    }
    OpenStoredOrder(form.ChosenOrder());
    return true;
}

void TOrderPage::OpenStoredOrder(const Vardel::DSOrder& chosen) {
    order_ = chosen;
    order_.counter_pending = false;
    current_id_ = chosen.order_id;
    ClearPage();
    ForgetMaterialSizes();
    emit orderReplaced();
    ClearTemporaryGoods(Db());
    order_.saved = true;
    SetModified(false);
    SetDeleteEnabled(true);
    ok_button_->show();
    good_mode_ = false;
    LoadOrder(current_id_);
    if (order_.in_production) {
        emit productionOrderOpened(current_id_);
    }
    ApplyLock();
    emit orderStateChanged();
}

void TOrderPage::LoadOrder(int order_id) {
    save_mark_ = ReadSaveMark(Db(), order_id).number;
    const std::optional<OrderRow> record = ReadOrder(Db(), order_id);
    if (record) {
        SetHeaderText(kHeaderNo, QString::number(record->order_no));
        SetHeaderText(kHeaderName, QString::fromStdString(record->name));
        SetHeaderText(kHeaderCreation, ShortDateText(DateOfDays(record->creation_date)));
        SetHeaderText(kHeaderCompletion, ShortDateText(DateOfDays(record->completion_date)));
        SetHeaderText(kHeaderCustomer, QString::fromStdString(record->customer));
        SetHeaderText(kHeaderStatus, QString::fromStdString(record->status));
        SetHeaderText(kHeaderComment, QString::fromStdString(record->comment));
        sample_ = record->sample_flag;
        order_.in_production = HeaderText(kHeaderStatus) == kStatusInProduction;
        order_.materials_reserved = record->materials_reserved;
    } else {
        dialogs_.Message(this, Caption::kError, QStringLiteral("Не удалось найти заданный заказ"));
    }
    for (int32_t good_key : OrderGoodKeys(Db(), order_id)) {
        std::unique_ptr<GridPack> pack = CreatePack();
        if (const std::optional<StoredGood> good = LoadOrderGood(Db(), order_id, good_key)) {
            pack->Load(*good, 1);
        }
        pack->RefreshHeights();
        GridPack* raw = pack.get();
        packs_.push_back(std::move(pack));
        raw->Normalise();
        if (sample_) {
            raw->SetLocked(true);
        }
    }
    LayoutPacks();
}

void TOrderPage::SetGoodMode(bool on) {
    good_mode_ = on;
    ApplyLock();
}

void TOrderPage::LoadTemporaryGoodPack(int good_id) {
    std::unique_ptr<GridPack> pack = CreatePack();
    if (const std::optional<StoredGood> good = LoadTemporaryGood(Db(), good_id)) {
        pack->Load(*good, 1);
    }
    pack->RefreshHeights();
    GridPack* raw = pack.get();
    packs_.push_back(std::move(pack));
    raw->Normalise();
    LayoutPacks();
    ApplyLock();
}

bool TOrderPage::CheckPack(GridPack* pack, int k) {
    const QString good = QString::number(k);
    if (pack->GoodsCell(GridPack::kGoodName).isEmpty()) {
        ShowAdvice(QStringLiteral("Введите наименование изделия №") + good);
        return false;
    }
    const QString count = pack->GoodsCell(GridPack::kGoodCount);
    if (ReadNumberCell(NumberCell::kCount, count).status != NumberReading::kValid) {
        ShowAdvice(
            StartsWithNumber(count)
                ? QStringLiteral("Изделие №%1: в поле количество должно стоять целое число от 1 "
                                 "до %2")
                      .arg(k)
                      .arg(Vardel::kMaxPieceCount)
                : QStringLiteral("Изделие №%1: в поле количество должно стоять число, большее нуля")
                      .arg(k));
        return false;
    }
    pack->SetGoodsCell(GridPack::kGoodNo, good);
    const int last = pack->RowCount() - 1;
    for (int i = 1; i <= last; ++i) {
        // The input row is looked at only when something was typed into it.
        if (i == last && pack->IsRowEmpty(i)) {
            continue;
        }
        const QString place = QString::number(i) + QStringLiteral(" в изделии №") + good;
        if (pack->Cell(GridPack::kName, i).isEmpty()) {
            ShowAdvice(QStringLiteral("Введите наименование детали №") + place);
            return false;
        }
        // A cell with nothing meant as a number asks for one; a number that
        // cannot be taken says what is wanted.
        const auto refused = [&](NumberCell cell, int column, const QString& ask) {
            const QString text = pack->Cell(column, i);
            if (ReadNumberCell(cell, text).status == NumberReading::kValid) {
                return false;
            }
            ShowAdvice(StartsWithNumber(text) ? DetailNumberRefusal(cell, place) : ask + place);
            return true;
        };
        if (refused(NumberCell::kLength, GridPack::kLength,
                    QStringLiteral("Введите длину детали №")) ||
            refused(NumberCell::kWidth, GridPack::kWidth,
                    QStringLiteral("Введите ширину детали №")) ||
            refused(NumberCell::kCount, GridPack::kCount,
                    QStringLiteral("Введите количество деталей №"))) {
            return false;
        }
        if (pack->Cell(GridPack::kMaterial, i).isEmpty()) {
            ShowAdvice(QStringLiteral("Укажите материал для детали №") + place);
            return false;
        }
    }
    return true;
}

bool TOrderPage::CheckOrder() {
    if (!good_mode_) {
        if (HeaderText(kHeaderNo).isEmpty()) {
            ShowAdvice(QStringLiteral("Введите номер заказа"));
            return false;
        }
        if (HeaderText(kHeaderName).isEmpty()) {
            ShowAdvice(QStringLiteral("Введите наименование заказа"));
            return false;
        }
    }
    for (size_t k = 0; k < packs_.size(); ++k) {
        if (!CheckPack(packs_[k].get(), static_cast<int>(k) + 1)) {
            return false;
        }
    }
    return true;
}

OrderRow TOrderPage::HeaderRecord() const {
    OrderRow r;
    r.order_no = LeadingInt(HeaderText(kHeaderNo));
    r.name = Std(HeaderText(kHeaderName));
    r.creation_date = DaysOfDate(ParseShortDate(HeaderText(kHeaderCreation)));
    r.completion_date = DaysOfDate(ParseShortDate(HeaderText(kHeaderCompletion)));
    r.customer = Std(HeaderText(kHeaderCustomer));
    r.status = Std(HeaderText(kHeaderStatus));
    const QString comment = HeaderText(kHeaderComment);
    r.comment = comment.isEmpty() ? std::string(" ") : Std(comment);
    return r;
}

QList<StoredGood> TOrderPage::StoredGoods() const {
    QList<StoredGood> goods;
    for (const auto& pack : packs_) {
        goods.push_back(pack->ToStored());
    }
    return goods;
}

void TOrderPage::SaveSucceeded() {
    for (const auto& pack : packs_) {
        if (pack->changed) {
            pack->changed(false);
        }
    }
    SetModified(false);
    SetDeleteEnabled(true);
    const QString name = good_mode_ && !packs_.empty()
                             ? packs_.front()->GoodsCell(GridPack::kGoodName)
                             : HeaderText(kHeaderName);
    ShowConfirmation(QStringLiteral("Сохранение для \"%1\" успешно завершено").arg(name));
    order_.saved = true;
}

bool TOrderPage::SaveOrder() {
    FinishCellEdits();
    if (!CheckOrder()) {
        dialogs_.Message(this, Caption::kProgram, kSaveFailed);
        return false;
    }
    bool remove_reservation = false;
    if (order_.materials_reserved && !good_mode_) {
        if (dialogs_.Ask(this, Caption::kAttention,
                         QStringLiteral("Для этого заказа были зарезервированы материалы. Перед "
                                        "сохранением их необходимо удалить. Продолжить?"),
                         DialogButtons::YesNo) != DialogAnswer::Yes) {
            return false;
        }
        remove_reservation = true;
    }
    if (good_mode_) {
        if (!packs_.empty()) {
            SaveTemporaryGood(Db(), current_id_, packs_.front()->ToStored());
        }
    } else {
        OrderSave save;
        save.current_id = current_id_;
        save.header = HeaderRecord();
        save.goods = StoredGoods();
        save.remove_reservation = remove_reservation;
        save.advance_counter = order_.counter_pending;
        save.today = Today();
        save.opened_mark = save_mark_;
        const OrderSaveResult result = Kerfmate::SaveOrder(Db(), save);
        if (result.changed_elsewhere) {
            dialogs_.Message(
                this, Caption::kAttention,
                QStringLiteral("Заказ не сохранен: после того как вы его открыли, его изменили и "
                               "сохранили в другой копии программы (%1). Сохранение затерло бы "
                               "те изменения.\n\nЧтобы не потерять свои изменения, сохраните "
                               "их как новый заказ командой \"Сохранить как...\". Чтобы увидеть "
                               "чужие изменения, откройте заказ заново.")
                    .arg(result.changed.moment.toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
            return false;
        }
        if (!result.found) {
            dialogs_.Message(this, Caption::kError,
                             QStringLiteral("Открытый заказ не был найден в базе данных по "
                                            "внутреннему коду. Сообщите об этом сообщении "
                                            "разработчику."));
            return false;
        }
        current_id_ = result.order_id;
        save_mark_ = result.mark.number;
        order_.order_id = result.order_id;
        order_.id = result.order_id;
        order_.order_no = LeadingInt(HeaderText(kHeaderNo));
        order_.counter_pending = false;
        if (remove_reservation) {
            order_.materials_reserved = false;
            emit orderStateChanged();
        }
    }
    SaveSucceeded();
    return true;
}

bool TOrderPage::SaveOrderAs() {
    FinishCellEdits();
    if (!CheckOrder()) {
        dialogs_.Message(this, Caption::kProgram, kSaveFailed);
        return false;
    }
    const QDate today = Today();
    TOrderSaveAsForm form(NextOrderNumber(Db(), today), HeaderText(kHeaderName), this);
    if (dialogs_.RunModal(&form) != QDialog::Accepted) {
        return false;
    }
    if (good_mode_) {
        // A catalog good of the cutting list has no order row to copy.
        if (!packs_.empty()) {
            SaveTemporaryGood(Db(), current_id_, packs_.front()->ToStored());
        }
    } else {
        OrderRow copy = HeaderRecord();
        copy.order_no = LeadingInt(form.Number());
        copy.creation_date = DaysOfDate(today);
        copy.status = Std(kStatusNew);
        copy.name = Std(form.OrderName());
        SaveOrderCopy(Db(), copy, StoredGoods(), order_.counter_pending, today);
        order_.counter_pending = false;
    }
    SaveSucceeded();
    return true;
}

void TOrderPage::DeleteOrder() {
    if (order_.in_production) {
        dialogs_.Message(this, Caption::kProgram,
                         QStringLiteral("Заказ находится в производстве. Удаление невозможно."));
        return;
    }
    if (dialogs_.Ask(this, Caption::kConfirm,
                     QStringLiteral("Вы действительно хотите удалить заказ?"),
                     DialogButtons::OkCancel) != DialogAnswer::Ok) {
        return;
    }
    Kerfmate::DeleteOrder(Db(), current_id_);
    SetModified(false);
    NewOrder();
}

// ---------------------------------------------------------------- goods

std::optional<TOrderPage::NewGood> TOrderPage::AskNewGood(const QString& name, bool with_count) {
    TImportGoodForm form(
        [this](const QString& current) -> std::optional<QString> {
            // Runs inside the dialog's own event loop: an error must not leave it.
            std::optional<MaterialPick> pick;
            Guarded([&] { pick = PickMaterial(current, false); });
            if (!pick) {
                return std::nullopt;
            }
            return pick->name;
        },
        this);
    if (!name.isEmpty()) {
        form.NameEdit()->setText(name);
    }
    form.SetCountVisible(with_count);
    if (dialogs_.RunModal(&form) != QDialog::Accepted) {
        return std::nullopt;
    }
    return NewGood{form.GoodName(), form.Comment(), form.Material(), with_count ? form.Count() : 1};
}

void TOrderPage::AddGood() {
    if (IsLocked() || good_mode_) {
        return;
    }
    const std::optional<NewGood> good = AskNewGood(QString(), true);
    if (!good) {
        return;
    }
    AppendPack(good->name, good->count, good->comment, good->material);
    order_.saved = false;
    SetModified(true);
    SetDeleteEnabled(false);
}

void TOrderPage::AppendNewGood(std::unique_ptr<GridPack> pack) {
    pack->RefreshHeights();
    GridPack* raw = pack.get();
    packs_.push_back(std::move(pack));
    raw->Normalise();
    LayoutPacks();
    ApplyLock();
    order_.saved = false;
    SetModified(true);
    SetDeleteEnabled(false);
}

void TOrderPage::ImportFromCatalog() {
    if (IsLocked() || good_mode_) {
        return;
    }
    TGoodBaseForm form(Db(), dialogs_, TGoodBaseForm::Mode::kSelect, this);
    if (dialogs_.RunModal(&form) != QDialog::Accepted || form.ChosenGoodId() < 0) {
        return;
    }
    const std::optional<StoredGood> good = LoadCatalogGood(Db(), form.ChosenGoodId());
    if (!good) {
        return;
    }
    std::unique_ptr<GridPack> pack = CreatePack();
    pack->Load(*good, 0);
    pack->SetGoodsCell(GridPack::kGoodCount, QStringLiteral("1"));
    if (!good->details.isEmpty()) {
        pack->SetDefaultMaterial(good->details.back().material);
    }
    AppendNewGood(std::move(pack));
}

void TOrderPage::ImportGoodsFile() {
    if (IsLocked() || good_mode_) {
        return;
    }
    // The file is read before anything is asked, so that a file that is not
    // a goods file is reported at once.
    const std::unique_ptr<QFile> file = OpenChosenFile(kGoodsFileFilter);
    if (!file) {
        return;
    }
    const std::optional<GoodsFileContent> content = DecodeGoodsFile(*file);
    if (!content) {
        dialogs_.Message(this, Caption::kProgram, QStringLiteral("Неизвестный формат файла."));
        return;
    }
    const std::optional<NewGood> good = AskNewGood(QString(), false);
    if (!good) {
        return;
    }
    QList<GridPack::DetailRow> rows;
    for (const GoodsFileRow& line : content->rows) {
        GridPack::DetailRow row;
        row[GridPack::kNo] = line.number;
        row[GridPack::kName] = QStringLiteral("Деталь %1").arg(rows.size() + 1);
        row[GridPack::kLength] = line.length;
        row[GridPack::kWidth] = line.width;
        row[GridPack::kCount] = line.count;
        row[GridPack::kMaterial] = good->material;
        row[GridPack::kTexture] = content->rotatable ? QStringLiteral("нет") : QStringLiteral("да");
        row[GridPack::kToProcess] = QStringLiteral("да");
        rows.push_back(row);
    }
    std::unique_ptr<GridPack> pack = CreatePack();
    pack->SetGoodsCell(GridPack::kGoodName, good->name);
    pack->SetGoodsCell(GridPack::kGoodComment, good->comment);
    pack->SetDefaultMaterial(good->material);
    pack->AppendRows(rows, false);
    AppendNewGood(std::move(pack));
}

std::unique_ptr<QFile> TOrderPage::OpenChosenFile(const QString& filter) {
    const QString path = dialogs_.ChooseOpenFile(this, filter);
    if (path.isEmpty()) {
        return nullptr;
    }
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        dialogs_.Message(this, Caption::kProgram, QStringLiteral("Не удалось открыть файл."));
        return nullptr;
    }
    return file;
}

std::function<bool(const QString&)> TOrderPage::MaterialKnown() {
    auto known = std::make_shared<QHash<QString, bool>>();
    const QSqlDatabase db = Db();
    return [known, db](const QString& name) {
        const auto found = known->constFind(name);
        if (found != known->cend()) {
            return *found;
        }
        const bool exists = MaterialExists(db, name.toStdString());
        known->insert(name, exists);
        return exists;
    };
}

QList<GridPack::DetailRow> TOrderPage::AcceptedRows(const DetailTable& table, const QString& source,
                                                    const QString& default_material) {
    TDetailImportForm form(table, source, default_material, this);
    if (dialogs_.RunModal(&form) != QDialog::Accepted) {
        return {};
    }
    QList<GridPack::DetailRow> rows;
    for (const ImportedDetail& row : form.UsableRows()) {
        StoredDetail d;
        d.name = row.name;
        d.width = row.length;
        d.height = row.width;
        d.cnt = row.count;
        d.material = row.material;
        d.is_rotatable = row.texture != QStringLiteral("да");
        d.to_process = true;
        rows.push_back(GridPack::RowOf(d));
    }
    return rows;
}

void TOrderPage::ImportCsv() {
    if (IsLocked() || good_mode_) {
        return;
    }
    const std::unique_ptr<QFile> file =
        OpenChosenFile(QStringLiteral("Таблицы деталей (*.csv *.txt);;Все файлы (*)"));
    if (!file) {
        return;
    }
    const QString path = file->fileName();
    QString encoding;
    const QString text = DecodeTableBytes(file->readAll(), &encoding);
    DetailTable table = ReadDetailTable(text, MaterialKnown());
    table.encoding = encoding;
    const QString file_name = QFileInfo(path).fileName();
    if (table.rows.isEmpty()) {
        dialogs_.Message(
            this, Caption::kProgram,
            QStringLiteral("В файле \"%1\" нет ни одной строки с деталями.").arg(file_name));
        return;
    }
    const std::optional<NewGood> good = AskNewGood(QFileInfo(path).completeBaseName(), true);
    if (!good) {
        return;
    }
    const QList<GridPack::DetailRow> rows =
        AcceptedRows(table, QStringLiteral("Файл \"%1\"").arg(file_name), good->material);
    if (rows.isEmpty()) {
        return;
    }
    std::unique_ptr<GridPack> pack = CreatePack();
    pack->SetGoodsCell(GridPack::kGoodName, good->name);
    pack->SetGoodsCell(GridPack::kGoodCount, QString::number(good->count));
    pack->SetGoodsCell(GridPack::kGoodComment, good->comment);
    pack->SetDefaultMaterial(good->material);
    pack->AppendRows(rows, true);
    AppendNewGood(std::move(pack));
}

void TOrderPage::PasteDetails(GridPack* pack) {
    if (pack == nullptr || IsLocked()) {
        return;
    }
    pack->FinishEdit();
    const QString text = QGuiApplication::clipboard()->text();
    const DetailTable table = ReadDetailTable(text, MaterialKnown());
    if (table.rows.isEmpty()) {
        dialogs_.Message(this, Caption::kProgram,
                         QStringLiteral("В буфере обмена нет строк с деталями. Выделите в "
                                        "таблице строки со столбцами: наименование, длина, "
                                        "ширина, количество (и, если нужно, материал и "
                                        "текстура), скопируйте их и повторите."));
        return;
    }
    const QList<GridPack::DetailRow> rows =
        AcceptedRows(table,
                     QStringLiteral("Из буфера обмена в изделие \"%1\"")
                         .arg(pack->GoodsCell(GridPack::kGoodName)),
                     pack->DefaultMaterial());
    if (rows.isEmpty()) {
        return;
    }
    const bool had_input_row = pack->IsRowEmpty(pack->RowCount() - 1);
    pack->AppendRows(rows, had_input_row);
    SetModified(true);
}

void TOrderPage::DeleteGood(GridPack* pack) {
    for (auto it = packs_.begin(); it != packs_.end(); ++it) {
        if (it->get() == pack) {
            if (menu_pack_ == pack) {
                menu_pack_ = nullptr;
            }
            packs_.erase(it);
            SetModified(true);
            LayoutPacks();
            return;
        }
    }
}

void TOrderPage::ExportGood(GridPack* pack) {
    if (pack == nullptr) {
        return;
    }
    // Only a good that passes the order check reaches the catalog.
    for (size_t k = 0; k < packs_.size(); ++k) {
        if (packs_[k].get() == pack && !CheckPack(pack, static_cast<int>(k) + 1)) {
            return;
        }
    }
    const QSqlDatabase db = Db();
    const StoredGood good = pack->ToStored();
    const int32_t new_id = NextCatalogGoodId(db);
    std::optional<int32_t> replace;
    QString name = good.name;
    if (const std::optional<int32_t> existing = FindCatalogGoodByName(db, name)) {
        const std::optional<QString> answer = dialogs_.AskText(
            this, Caption::kError,
            QStringLiteral("Изделие с таким именем уже существует.          Укажите новое имя "
                           "(если хотите перезаписать изделие, просто нажмите Enter)."),
            name);
        if (!answer || answer->isEmpty()) {
            return;
        }
        if (*answer == name) {
            if (dialogs_.Ask(
                    this, QString(),
                    QStringLiteral(
                        "Все существующие данные об изделии будут уничтожены. Продолжить?"),
                    DialogButtons::OkCancel) != DialogAnswer::Ok) {
                return;
            }
            replace = existing;
        } else {
            name = *answer;
        }
    }
    ExportGoodToCatalog(db, replace, new_id, name, good.comment, good.details);
}

void TOrderPage::RotateDetail(GridPack* pack) {
    if (pack != nullptr && !IsLocked()) {
        pack->RotateSelected();
    }
}

void TOrderPage::DeleteDetail(GridPack* pack) {
    if (pack != nullptr && !IsLocked()) {
        pack->DeleteSelectedRow();
    }
}

// ---------------------------------------------------------------- order files

OrderFileContent TOrderPage::FileContent() const {
    OrderFileContent content;
    for (int c = 0; c < kHeaderCellCount; ++c) {
        content.header[static_cast<size_t>(c)] = HeaderText(c);
    }
    for (const auto& pack : packs_) {
        OrderFileGood good;
        good.number = pack->GoodsCell(GridPack::kGoodNo);
        good.name = pack->GoodsCell(GridPack::kGoodName);
        good.count = pack->GoodsCell(GridPack::kGoodCount);
        good.comment = pack->GoodsCell(GridPack::kGoodComment);
        // Every row as it stands, but for the empty input row at the end: a
        // good loaded from a file or the catalog has none, and its last row
        // is a detail.
        int last = pack->RowCount() - 1;
        if (pack->IsRowEmpty(last)) {
            --last;
        }
        for (int r = 1; r <= last; ++r) {
            OrderFileDetail d;
            d.number = pack->Cell(GridPack::kNo, r);
            d.name = pack->Cell(GridPack::kName, r);
            d.length = pack->Cell(GridPack::kLength, r);
            d.width = pack->Cell(GridPack::kWidth, r);
            d.count = pack->Cell(GridPack::kCount, r);
            d.material = pack->Cell(GridPack::kMaterial, r);
            d.texture = pack->Cell(GridPack::kTexture, r);
            d.to_process = pack->Cell(GridPack::kToProcess, r);
            good.details.push_back(d);
        }
        content.goods.push_back(good);
    }
    return content;
}

bool TOrderPage::WriteOrderFile() {
    FinishCellEdits();
    QString path = dialogs_.ChooseSaveFile(this, kOrderFileFilter);
    if (path.isEmpty()) {
        return false;
    }
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".dsc");
    }
    const QByteArray bytes = EncodeOrderFile(FileContent());
    // Written beside the file and put in its place only when complete: a
    // failed write leaves an earlier file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        dialogs_.Message(this, Caption::kProgram,
                         QStringLiteral("Не удалось открыть файл для записи"));
        return false;
    }
    ShowConfirmation(QStringLiteral("Заказ записан в файл \"%1\"").arg(QFileInfo(path).fileName()));
    return true;
}

bool TOrderPage::ReadOrderFile() {
    // The whole file is read and checked before the open order is touched:
    // a file that is not an order file changes nothing.
    std::optional<OrderFileContent> content;
    {
        const std::unique_ptr<QFile> file = OpenChosenFile(kOrderFileFilter);
        if (!file) {
            return false;
        }
        content = DecodeOrderFile(*file);
    }
    if (!content) {
        dialogs_.Message(this, Caption::kProgram, QStringLiteral("Неизвестный формат файла."));
        return false;
    }
    FinishCellEdits();
    // The open order is saved first when it passes the check. A changed
    // order that does not pass it keeps the page: replacing it would lose
    // the changes.
    bool passes = false;
    {
        // An order that is not saved for failing the check says nothing.
        quiet_advice_ = true;
        const auto speak = qScopeGuard([this] { quiet_advice_ = false; });
        passes = CheckOrder();
    }
    if (passes || modified_) {
        order_.saved = false;
        if (!SaveOrder() || !order_.saved) {
            return false;
        }
    }
    if (!NewOrder()) {
        return false;
    }
    FillFromFile(*content);
    return true;
}

void TOrderPage::FillFromFile(const OrderFileContent& content) {
    const auto& h = content.header;
    // The number stays the next one of the month, given by the new order.
    SetHeaderText(kHeaderName, h[kHeaderName]);
    const QDate accepted = ParseShortDate(h[kHeaderCreation]);
    SetHeaderText(kHeaderCreation, ShortDateText(accepted.isValid() ? accepted : Today()));
    // The due date is picked, never typed: a text that is not a date is not
    // shown as one.
    SetHeaderText(kHeaderCompletion, ShortDateText(ParseShortDate(h[kHeaderCompletion])));
    SetHeaderText(kHeaderCustomer, h[kHeaderCustomer]);
    // A new order is not in production, whatever the file's order was.
    const QString status = h[kHeaderStatus];
    SetHeaderText(kHeaderStatus,
                  status.isEmpty() || status == kStatusInProduction ? kStatusNew : status);
    SetHeaderText(kHeaderComment, h[kHeaderComment]);
    order_.name = h[kHeaderName].toStdString();
    for (const OrderFileGood& good : content.goods) {
        std::unique_ptr<GridPack> pack = CreatePack();
        pack->SetGoodsCell(GridPack::kGoodNo, good.number);
        pack->SetGoodsCell(GridPack::kGoodName, good.name);
        pack->SetGoodsCell(GridPack::kGoodCount, good.count);
        pack->SetGoodsCell(GridPack::kGoodComment, good.comment);
        QList<GridPack::DetailRow> rows;
        for (const OrderFileDetail& d : good.details) {
            GridPack::DetailRow row;
            row[GridPack::kNo] = d.number;
            row[GridPack::kName] = d.name;
            row[GridPack::kLength] = d.length;
            row[GridPack::kWidth] = d.width;
            row[GridPack::kCount] = d.count;
            row[GridPack::kMaterial] = d.material;
            row[GridPack::kTexture] = d.texture;
            row[GridPack::kToProcess] = d.to_process;
            pack->SetDefaultMaterial(d.material);
            rows.push_back(row);
        }
        pack->AppendRows(rows, false);
        packs_.push_back(std::move(pack));
    }
    LayoutPacks();
    ApplyLock();
    order_.saved = false;
    // Shown with "OK", so that the new order is not closed unsaved unasked.
    SetModified(true);
    SetDeleteEnabled(false);
}

void TOrderPage::OkButtonClick() {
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
    emit changesDialogClosed();
}

}  // namespace Kerfmate
