/*
 * Lists the stored orders from an OrdersTableModel in a table and lets the operator pick one by
 * clicking, by moving with the keyboard, or by scanning a part's label. Each move to a row goes
 * through ChooseRow, which copies that row into chosen_. OkClick then sets open_in_production_ and
 * sample_ from the current row and accepts, so the caller reads ChosenOrder, OpenInProduction and
 * Sample once the dialog has closed. The buttons and the scanner run their work through RunGuarded
 * with dialogs_, and DeleteClick relies on this when it throws StorageError.
 */
#include "order_mgmnt_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSqlError>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "barcode_field.h"
#include "date_text.h"
#include "guarded_call.h"
#include "label_codes.h"
#include "orders_table_model.h"
#include "russian_texts.h"
#include "storage_error.h"
#include "user_dialogs.h"

namespace Kerfmate {

const QString TOrderMgmntForm::kInProduction = QStringLiteral("В производстве");

namespace {

// Shows the stored ISO dates as dd.MM.yyyy.
class DateDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale&) const override {
        const QString text = value.toString();
        // Stored text may carry more after the date, so only the first ten characters are parsed;
        // text that is not an ISO date is shown as it stands.
        const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        return date.isValid() ? ShortDateText(date) : text;
    }
};

}  // namespace

TOrderMgmntForm::TOrderMgmntForm(const QSqlDatabase& db, UserDialogs& dialogs, int preselected_id,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), dialogs_(dialogs) {
    setObjectName(QStringLiteral("orderMgmntForm"));
    setWindowTitle(QStringLiteral("Управление заказами"));
    // This stays the result only while no row gets chosen, which happens when the list is empty.
    chosen_.order_id = preselected_id;

    model_ = new OrdersTableModel(db, this);
    model_->Reload();

    auto* caption = new QLabel(QStringLiteral("Список заказов"), this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);

    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("ordersTableView"));
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    view_->verticalHeader()->hide();
    view_->setItemDelegateForColumn(OrdersTableModel::kCreationDate, new DateDelegate(view_));
    view_->setItemDelegateForColumn(OrdersTableModel::kCompletionDate, new DateDelegate(view_));
    // Hidden columns stay in each record, and ChooseRow and OkClick still read them.
    for (int column : {OrdersTableModel::kOrderId, OrdersTableModel::kCompletionDate,
                       OrdersTableModel::kSampleFlag, OrdersTableModel::kMaterialsReserved}) {
        view_->setColumnHidden(column, true);
    }
    // Shown in the order: №, Название, Заказчик, Статус, Дата создания, Примечание.
    QHeaderView* header = view_->horizontalHeader();
    const int order[] = {OrdersTableModel::kOrderNo,      OrdersTableModel::kName,
                         OrdersTableModel::kCustomer,     OrdersTableModel::kStatus,
                         OrdersTableModel::kCreationDate, OrdersTableModel::kComment};
    for (int visual = 0; visual < 6; ++visual) {
        // The target is visual + 1, not visual, so the listed columns are placed from the second
        // visual position on.
        header->moveSection(header->visualIndex(order[visual]), visual + 1);
    }
    header->setStretchLastSection(true);
    view_->setColumnWidth(OrdersTableModel::kOrderNo, 50);
    view_->setWordWrap(false);
    view_->setColumnWidth(OrdersTableModel::kName, 200);
    view_->setColumnWidth(OrdersTableModel::kCustomer, 140);
    view_->setColumnWidth(OrdersTableModel::kStatus, 110);
    view_->setColumnWidth(OrdersTableModel::kCreationDate, 110);

    ok_ = new QPushButton(QStringLiteral("OK. Выбрать заказ."), this);
    QPushButton* ok = ok_;
    ok->setObjectName(QStringLiteral("okButton"));
    // Enter picks the order; cancel and delete have autoDefault off so that focus on them does not
    // take over Enter.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* remove = new QPushButton(QStringLiteral("Удалить заказ"), this);
    remove->setObjectName(QStringLiteral("deleteButton"));
    remove->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this,
            [this] { RunGuarded(dialogs_, this, [this] { OkClick(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(remove, &QPushButton::clicked, this,
            [this] { RunGuarded(dialogs_, this, [this] { DeleteClick(); }); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    buttons->addWidget(remove);
    barcode_ = new BarcodeField(
        QStringLiteral("Отсканируйте наклейку детали: открывается заказ, из которого она"), this);
    connect(barcode_, &BarcodeField::Scanned, this, [this](const QString& code) {
        RunGuarded(dialogs_, this, [this, code] { PartScanned(code); });
    });
    auto* top = new QHBoxLayout;
    top->addWidget(caption);
    top->addStretch();
    top->addWidget(barcode_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top);
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);
    resize(760, 420);

    // Clicking the row that is already current emits no currentRowChanged, so the click handler
    // still makes it the chosen one.
    connect(view_, &QTableView::clicked, this,
            [this](const QModelIndex& index) { ChooseRow(index.row()); });
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) {
                    ChooseRow(current.row());
                }
                UpdateOk();
            });
    // After a reset the current index may be gone, so the state of OK is worked out again.
    connect(model_, &QAbstractItemModel::modelReset, this, &TOrderMgmntForm::UpdateOk);
    if (model_->rowCount() > 0) {
        const int last = model_->rowCount() - 1;
        // Setting the current index emits currentRowChanged, so ChooseRow copies the last row into
        // chosen_ and the preselected id is replaced whenever a row exists.
        view_->setCurrentIndex(model_->index(last, OrdersTableModel::kOrderNo));
        view_->scrollTo(view_->currentIndex());
    }
    UpdateOk();
    // In-place edits are written straight to the database; the model's lastError is reported after
    // each dataChanged.
    connect(model_, &QSqlTableModel::dataChanged, this, [this] {
        if (model_->lastError().isValid()) {
            dialogs_.Message(this, Caption::kError, model_->lastError().text());
        }
    });
}

int TOrderMgmntForm::CurrentRow() const {
    return view_->currentIndex().row();
}

void TOrderMgmntForm::UpdateOk() {
    // The row count is checked as well as the current row, which is -1 when there is no current
    // index.
    ok_->setEnabled(CurrentRow() >= 0 && model_->rowCount() > 0);
}

void TOrderMgmntForm::ChooseRow(int row) {
    // Out-of-range rows leave chosen_ untouched rather than reading an empty record.
    if (row < 0 || row >= model_->rowCount()) {
        return;
    }
    const QSqlRecord r = model_->record(row);
    chosen_.order_id = r.value(OrdersTableModel::kOrderId).toInt();
    // Both ids take the table's order id.
    chosen_.id = chosen_.order_id;
    chosen_.order_no = r.value(OrdersTableModel::kOrderNo).toInt();
    chosen_.name = r.value(OrdersTableModel::kName).toString().toStdString();
    chosen_.customer = r.value(OrdersTableModel::kCustomer).toString().toStdString();
    chosen_.status = r.value(OrdersTableModel::kStatus).toString().toStdString();
    chosen_.comment = r.value(OrdersTableModel::kComment).toString().toStdString();
    chosen_.creation_date = DaysFromIsoValue(r.value(OrdersTableModel::kCreationDate));
    chosen_.completion_date = DaysFromIsoValue(r.value(OrdersTableModel::kCompletionDate));
    chosen_.materials_reserved = r.value(OrdersTableModel::kMaterialsReserved).toBool();
    // Worked out from the status text, so an order counts as in production only when its status is
    // exactly kInProduction.
    chosen_.in_production = r.value(OrdersTableModel::kStatus).toString() == kInProduction;
}

void TOrderMgmntForm::OkClick() {
    // Both flags are reset first so that a second call does not keep the results of an earlier
    // one.
    open_in_production_ = false;
    sample_ = false;
    const int row = CurrentRow();
    if (row < 0) {
        return;  // no order to open: the button is disabled
    }
    const QSqlRecord r = model_->record(row);
    // The order still opens; the message only warns, and the flag tells the caller to open it
    // read-only.
    if (r.value(OrdersTableModel::kStatus).toString() == kInProduction) {
        dialogs_.Message(this, Caption::kProgram,
                         QStringLiteral("Заказ передан в производство. Изменить его невозможно."));
        open_in_production_ = true;
    }
    // The sample flag wins: a sample whose status is in production opens with sample_ true and
    // open_in_production_ false.
    if (r.value(OrdersTableModel::kSampleFlag).toBool()) {
        open_in_production_ = false;
        sample_ = true;
    }
    accept();
}

void TOrderMgmntForm::PartScanned(const QString& code) {
    const std::optional<Vardel::PartCode> part = Vardel::ParsePartCode(code.toStdString());
    // Text that ParsePartCode does not accept as a part code is reported in the field and the
    // dialog stays open.
    if (!part) {
        barcode_->ShowMissing(QStringLiteral("«%1» — не код детали.").arg(code));
        return;
    }
    // Order number 0 marks a part that was not cut for an order.
    if (part->order_no == 0) {
        barcode_->ShowMissing(
            QStringLiteral("Деталь «%1» выпилена не по заказу (изделие из каталога или отдельная "
                           "деталь).")
                .arg(code));
        return;
    }
    for (int row = 0; row < model_->rowCount(); ++row) {
        // The code's order number is compared with the kOrderId column, not kOrderNo, row by row
        // through the whole list.
        if (model_->record(row).value(OrdersTableModel::kOrderId).toInt() == part->order_no) {
            // The current index is set first because OkClick reads CurrentRow; ChooseRow is also
            // called directly because setting an index that is already current emits no row
            // change.
            view_->setCurrentIndex(model_->index(row, OrdersTableModel::kName));
            ChooseRow(row);
            OkClick();
            return;
        }
    }
    barcode_->ShowMissing(
        QStringLiteral("Заказа детали «%1» среди сохраненных заказов нет.").arg(code));
}

void TOrderMgmntForm::DeleteClick() {
    const int row = CurrentRow();
    if (row < 0) {
        return;
    }
    // The row about to go is the one tested (before the first click the chosen
    // order is the caller's, not this row).
    if (model_->record(row).value(OrdersTableModel::kStatus).toString() == kInProduction) {
        dialogs_.Message(this, Caption::kProgram,
                         QStringLiteral("Заказ находится в производстве. Удаление невозможно."));
        return;
    }
    if (dialogs_.Ask(this, Caption::kConfirm,
                     QStringLiteral("Действительно ли Вы хотите удалить этот заказ?"),
                     DialogButtons::OkCancel) != DialogAnswer::Ok) {
        return;
    }
    // The error text is taken before Reload, which can replace lastError; Reload brings the list
    // back to the stored rows before the throw.
    if (!model_->removeRow(row)) {
        const QString error = model_->lastError().text();
        model_->Reload();
        throw StorageError(QStringLiteral("Ошибка базы данных: %1").arg(error));
    }
    model_->Reload();
    if (model_->rowCount() > 0) {
        // The selection stays near the deleted row: deleting row 3 of 4 leaves 3 rows, and min(3,
        // 2) selects the new last row, 2.
        view_->setCurrentIndex(
            model_->index(std::min(row, model_->rowCount() - 1), OrdersTableModel::kName));
    }
}

void TOrderMgmntForm::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 2));
    // A frameless window has no border of its own, so a 2-pixel black frame is drawn just inside
    // its edges.
    painter.drawRect(QRectF(1, 1, width() - 2, height() - 2));
}

}  // namespace Kerfmate
