/*
 * Shows and edits the cutting list: the orders, goods and hand-added details to be cut, each with
 * an include flag. Entries are added through the add menu attached to the caption button; each add
 * runs a selection form modally and appends to the shared list. After any change, ShowList redraws
 * the whole grid from that list. Editing, running and the report are only requested through
 * signals for the owner to handle. list_changed_ is set on accepted additions and on every removal
 * attempt.
 */
#include "cutting_list_page.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "caption_button.h"
#include "cutting_work_table.h"
#include "detail_add_form.h"
#include "good_base_form.h"
#include "goods_catalog.h"
#include "guarded_call.h"
#include "main_dm.h"
#include "order_mgmnt_form.h"
#include "pop_material_form.h"
#include "select_grid.h"
#include "user_dialogs.h"

namespace Kerfmate {

namespace {

// The include column shows these texts, and ToggleInclude compares the cell against kYes, so the
// two must stay in step.
const QString kYes = QStringLiteral("да");
const QString kNo = QStringLiteral("нет");

// Any kind other than order or good is shown as a detail.
QString TypeText(const Vardel::DSRoot& entry) {
    if (entry.kind == Vardel::kKindOrder) {
        return QStringLiteral("Заказ");
    }
    if (entry.kind == Vardel::kKindGood) {
        return QStringLiteral("Изделие");
    }
    return QStringLiteral("Деталь");
}

// The kind field decides the downcast, so an entry's kind must match its real type. An order is
// shown as its number and name separated by two blanks, e.g. "№12  Name".
QString NameText(const Vardel::DSRoot& entry) {
    if (entry.kind == Vardel::kKindOrder) {
        const auto& order = static_cast<const Vardel::DSOrder&>(entry);
        return QStringLiteral("№%1  %2")
            .arg(order.order_no)
            .arg(QString::fromStdString(order.name));
    }
    if (entry.kind == Vardel::kKindGood) {
        return QString::fromStdString(static_cast<const Vardel::DSGood&>(entry).name);
    }
    return QString::fromStdString(static_cast<const Vardel::DSDetail&>(entry).name);
}

}  // namespace

// The page keeps references to the dialogs and the list, which must outlive it. The controls must
// exist before ShowList fills the grid.
TCuttingListPage::TCuttingListPage(UserDialogs& dialogs, Vardel::CuttingList& list, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), list_(list) {
    setObjectName(QStringLiteral("cuttingListPage"));
    BuildControls();
    ShowList();
}

QSqlDatabase TCuttingListPage::Db() const {
    return dm_->Main();
}

void TCuttingListPage::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    add_menu_ = new QMenu(this);
    add_menu_->setObjectName(QStringLiteral("cuttingListAddMenu"));
    QAction* add_order = add_menu_->addAction(QStringLiteral("Добавить заказ"));
    add_order->setObjectName(QStringLiteral("addOrderAction"));
    QAction* add_good = add_menu_->addAction(QStringLiteral("Добавить изделие"));
    add_good->setObjectName(QStringLiteral("addGoodAction"));
    QAction* add_detail = add_menu_->addAction(QStringLiteral("Добавить деталь"));
    add_detail->setObjectName(QStringLiteral("addDetailAction"));
    connect(add_order, &QAction::triggered, this,
            [this] { RunGuarded(dialogs_, this, [this] { AddOrder(); }); });
    connect(add_good, &QAction::triggered, this,
            [this] { RunGuarded(dialogs_, this, [this] { AddGood(); }); });
    connect(add_detail, &QAction::triggered, this,
            [this] { RunGuarded(dialogs_, this, [this] { AddDetail(); }); });
    // The add menu is handed to the caption button, which is the only place it is attached here.
    caption_ = new CaptionButton(QStringLiteral("В раскрой"), add_menu_, this);
    caption_->setObjectName(QStringLiteral("cuttingListCaption"));
    caption_->setToolTip(QStringLiteral("Добавить в список раскроя заказ, изделие или деталь"));
    layout->addWidget(caption_);

    // The grid starts with one row, and ShowList resizes it to the list. All three columns are
    // read-only, so entries change only through the menus and the include toggle.
    grid_ = new SelectGrid(1, kColumnCount, this);
    grid_->setObjectName(QStringLiteral("cuttingListTableWidget"));
    grid_->setHorizontalHeaderLabels(
        {QStringLiteral("Тип"), QStringLiteral("Наименование"), QStringLiteral("В раскрой?")});
    grid_->verticalHeader()->hide();
    grid_->SetReadOnlyColumns({kType, kName, kInclude});
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::Stretch);
    grid_->setColumnWidth(kType, 110);
    grid_->setColumnWidth(kInclude, 100);
    layout->addWidget(grid_, 1);

    context_menu_ = new QMenu(this);
    context_menu_->setObjectName(QStringLiteral("cuttingListContextMenu"));
    QAction* edit = context_menu_->addAction(QStringLiteral("Редактировать"));
    edit->setObjectName(QStringLiteral("editEntryAction"));
    QAction* remove = context_menu_->addAction(QStringLiteral("Удалить"));
    remove->setObjectName(QStringLiteral("removeEntryAction"));
    remove->setShortcut(QKeySequence::Delete);
    connect(edit, &QAction::triggered, this, [this] {
        // SelectedEntry is read again inside the guarded call, so the row acted on is the one
        // current when the call runs.
        if (SelectedEntry() >= 0) {
            emit editRequested(SelectedEntry());
        }
    });
    connect(remove, &QAction::triggered, this, [this] {
        if (SelectedEntry() >= 0) {
            RunGuarded(dialogs_, this, [this] { RemoveEntry(SelectedEntry()); });
        }
    });
    connect(grid_, &SelectGrid::menuRequested, this,
            [this](const QPoint& global) { context_menu_->popup(global); });
    // A click in the include column flips that row's flag. The bounds check ignores rows beyond
    // the list.
    connect(grid_, &SelectGrid::cellSelected, this, [this](int row, int column) {
        if (column == kInclude && row >= 0 && row < static_cast<int>(list_.size())) {
            ToggleInclude(row);
        }
    });

    auto* buttons = new QHBoxLayout;
    run_button_ = new QPushButton(QStringLiteral("В раскрой"), this);
    run_button_->setObjectName(QStringLiteral("processButton"));
    run_button_->setMinimumHeight(32);
    run_button_->setMinimumWidth(160);
    run_button_->setToolTip(
        QStringLiteral("Рассчитать карты раскроя для всех отмеченных позиций списка"));
    // The run and report buttons only emit signals; the page's owner does the work.
    connect(run_button_, &QPushButton::clicked, this, &TCuttingListPage::runRequested);
    report_button_ = new QPushButton(QStringLiteral("Отчет"), this);
    report_button_->setObjectName(QStringLiteral("reportButton"));
    report_button_->setMinimumHeight(32);
    report_button_->setMinimumWidth(110);
    report_button_->setToolTip(QStringLiteral("Детали заказов списка раскроя"));
    connect(report_button_, &QPushButton::clicked, this, &TCuttingListPage::reportRequested);
    buttons->addWidget(report_button_);
    buttons->addStretch(1);
    buttons->addWidget(run_button_);
    layout->addLayout(buttons);
}

// Finds an action by object name, e.g. "removeEntryAction", among all descendants; returns nullptr
// when no action has that name.
QAction* TCuttingListPage::Action(const QString& name) const {
    return findChild<QAction*>(name);
}

// The current row is taken before the resize and restored only if it still exists. For example,
// current row 3 with the list shrunk to 3 entries restores nothing.
void TCuttingListPage::ShowList() {
    const int count = static_cast<int>(list_.size());
    const int current = grid_->currentRow();
    grid_->SetRows(count);
    for (int i = 0; i < count; ++i) {
        const Vardel::DSRoot& entry = list_[static_cast<size_t>(i)];
        grid_->SetText(i, kType, TypeText(entry));
        grid_->SetText(i, kName, NameText(entry));
        grid_->SetText(i, kInclude, entry.include ? kYes : kNo);
    }
    grid_->ApplyRowHeight();
    if (current >= 0 && current < count) {
        // The current cell returns to the name column of the same row.
        grid_->SetCurrentQuietly(current, kName);
    }
}

int TCuttingListPage::SelectedEntry() const {
    const int row = grid_->currentRow();
    // Returns -1 when no row is current or the current row lies past the end of the list.
    return row >= 0 && row < static_cast<int>(list_.size()) ? row : -1;
}

void TCuttingListPage::AddOrder() {
    // Choosing the order whose id is open_order_id_ adds nothing.
    TOrderMgmntForm form(Db(), dialogs_, open_order_id_, window());
    const QRect frame = window()->geometry();
    // Centres the form on the top-level window before running it.
    form.move(frame.center() - QPoint(form.width() / 2, form.height() / 2));
    if (dialogs_.RunModal(&form) == QDialog::Accepted &&
        form.ChosenOrder().order_id != open_order_id_) {
        list_changed_ = true;
        auto entry = std::make_unique<Vardel::DSOrder>(form.ChosenOrder());
        // The entry's generic id is set to the order id.
        entry->id = entry->order_id;
        list_.Append(std::move(entry));
    }
    // The grid is redrawn even when the form was cancelled.
    ShowList();
}

void TCuttingListPage::AddGood() {
    TGoodBaseForm form(Db(), dialogs_, TGoodBaseForm::Mode::kSelect, window());
    const QRect frame = window()->geometry();
    form.move(frame.center() - QPoint(form.width() / 2, form.height() / 2));
    // A negative chosen id counts as nothing chosen.
    if (dialogs_.RunModal(&form) == QDialog::Accepted && form.ChosenGoodId() >= 0) {
        list_changed_ = true;
        const int32_t good_id = form.ChosenGoodId();
        bool listed = false;
        // Scans the whole list; listed becomes true at the first good entry with the same id.
        for (const Vardel::DSRoot& entry : list_.Entries()) {
            listed = listed || (entry.kind == Vardel::kKindGood && entry.id == good_id);
        }
        // A good already in the list keeps its copy, with any changes made to
        // it there.
        if (!listed) {
            // The catalog good is copied to a temporary one before its entry is appended.
            // RemoveEntry later deletes that copy by the same id.
            CopyCatalogGoodToTemporary(Db(), good_id);
            auto entry = std::make_unique<Vardel::DSGood>(form.ChosenGood());
            // The id is the catalog id, which is the key both the duplicate scan and
            // DeleteTemporaryGood use.
            entry->id = entry->catalog_id;
            list_.Append(std::move(entry));
        }
    }
    ShowList();
}

void TCuttingListPage::AddDetail() {
    // Starts from an empty detail. The callback opens the material choice on the main database
    // with the current material name.
    TDetailAddForm form(
        Vardel::DSDetail(),
        [this](const QString& current) { return PickMaterialName(Db(), dialogs_, current, this); },
        this);
    if (dialogs_.RunModal(&form) != QDialog::Accepted) {
        return;
    }
    list_changed_ = true;
    auto detail = std::make_unique<Vardel::DSDetail>(form.Detail());
    // A detail added by hand belongs to no detail record, good or order, so all three ids are
    // zeroed.
    detail->detail_id = 0;
    detail->good_id = 0;
    detail->order_id = 0;
    list_.Append(std::move(detail));
    ShowList();
}

void TCuttingListPage::RemoveEntry(int index) {
    // This is set before the open-order check, so a refused removal still counts as a change.
    list_changed_ = true;
    // The open order cannot be removed: a message is shown and the list stays as it was.
    if (list_.IsOpenOrder(static_cast<size_t>(index))) {
        dialogs_.Message(this, Caption::kProgram,
                         QStringLiteral("Нельзя удалить из раскроя текущий заказ"));
        return;
    }
    const Vardel::DSRoot& entry = list_[static_cast<size_t>(index)];
    // A good's temporary copy is deleted before RemoveAt, while entry still refers to a live
    // element; after RemoveAt that reference would dangle.
    if (entry.kind == Vardel::kKindGood) {
        DeleteTemporaryGood(Db(), entry.id);
    }
    list_.RemoveAt(static_cast<size_t>(index));
    ShowList();
}

void TCuttingListPage::ToggleInclude(int index) {
    Vardel::DSRoot& entry = list_[static_cast<size_t>(index)];
    // The new flag comes from the cell text, not from the entry: "да" turns it off, and any other
    // text turns it on.
    entry.include = grid_->Text(index, kInclude) != kYes;
    ShowList();
}

void TCuttingListPage::keyPressEvent(QKeyEvent* event) {
    // Delete on a selected row removes it through the guarded call and is not passed on. Other
    // keys go to QWidget.
    if (event->key() == Qt::Key_Delete && SelectedEntry() >= 0) {
        RunGuarded(dialogs_, this, [this] { RemoveEntry(SelectedEntry()); });
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace Kerfmate
