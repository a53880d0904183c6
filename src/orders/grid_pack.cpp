/*
 * Builds the editor of one good on the order page: a fixed one-row goods table, a toggle button,
 * and a details table with a totals bar. Both models refer to the same GoodEntry, so edits in
 * either table land in one record. Signals from the models and tables are passed on with this pack
 * attached, so the page can tell which good they concern. A detail edit recomputes the totals, a
 * change in row count refits the table height, and column moves reposition the totals labels.
 */
#include "grid_pack.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "details_delegate.h"
#include "entry_table.h"

namespace Kerfmate {

namespace {

const QString kTotalsTitle = QStringLiteral("Итоговая информация");

constexpr int kGoodsTableWidth = 360;
constexpr int kGap = 15;
// Taller details scroll inside their table.
constexpr int kMostDetailsHeight = 430;

}  // namespace

GridPack::GridPack(GoodEntry& good, QWidget* parent) : QWidget(parent), good_(good) {
    setObjectName(QStringLiteral("gridPack"));
    row_model_ = new GoodRowModel(good_, this);
    details_model_ = new DetailsModel(good_, this);

    goods_ = new EntryTable(this);
    goods_->setObjectName(QStringLiteral("goodsTableView"));
    goods_->setModel(row_model_);
    goods_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    goods_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    goods_editor_ = new CellDelegate({GoodRowModel::kGoodCount}, goods_);
    goods_->setItemDelegate(goods_editor_);
    QHeaderView* goods_header = goods_->horizontalHeader();
    goods_header->setSectionResizeMode(QHeaderView::Stretch);
    goods_header->setSectionResizeMode(GoodRowModel::kGoodNo, QHeaderView::ResizeToContents);
    goods_header->setSectionResizeMode(GoodRowModel::kGoodCount, QHeaderView::ResizeToContents);
    // The goods table is as tall as exactly one row and never scrolls.
    goods_->setFixedSize(kGoodsTableWidth, goods_->HeightFor(1));

    toggle_ = new QToolButton(this);
    toggle_->setObjectName(QStringLiteral("detailsToggleButton"));
    toggle_->setFixedSize(18, 18);
    QFont small = toggle_->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    toggle_->setFont(small);

    details_part_ = new QWidget(this);
    details_ = new EntryTable(details_part_);
    details_->setObjectName(QStringLiteral("detailsTableView"));
    details_->setModel(details_model_);
    details_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    details_editor_ = new DetailsDelegate(details_);
    details_->setItemDelegate(details_editor_);
    QHeaderView* columns = details_->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::ResizeToContents);
    columns->setSectionResizeMode(DetailsModel::kName, QHeaderView::Stretch);
    columns->setSectionResizeMode(DetailsModel::kMaterial, QHeaderView::Stretch);

    totals_bar_ = new QWidget(details_part_);
    // Resizes of the bar reach eventFilter, which places the totals again.
    totals_bar_->installEventFilter(this);
    title_ = new QLabel(kTotalsTitle, totals_bar_);
    count_label_ = new QLabel(totals_bar_);
    area_label_ = new QLabel(totals_bar_);
    title_->setObjectName(QStringLiteral("totalsTitleLabel"));
    count_label_->setObjectName(QStringLiteral("countTotalLabel"));
    area_label_->setObjectName(QStringLiteral("areaTotalLabel"));
    // The 6 pixels leave 3 above and 3 below the labels, matching the y of 3 that PlaceTotals
    // uses.
    totals_bar_->setFixedHeight(title_->sizeHint().height() + 6);

    auto* details_layout = new QVBoxLayout(details_part_);
    details_layout->setContentsMargins(0, 0, 0, 0);
    details_layout->setSpacing(4);
    details_layout->addWidget(details_);
    details_layout->addWidget(totals_bar_);

    auto* toggle_column = new QVBoxLayout;
    // Centres the toggle against the goods table: with a table 50 pixels tall, the top margin is
    // (50 - 18) / 2 = 16.
    toggle_column->setContentsMargins(0, (goods_->height() - toggle_->height()) / 2, 0, 0);
    toggle_column->addWidget(toggle_);
    toggle_column->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kGap);
    layout->addWidget(goods_, 0, Qt::AlignTop);
    layout->addLayout(toggle_column);
    layout->addWidget(details_part_, 1);

    connect(toggle_, &QToolButton::clicked, this, &GridPack::ToggleDetails);
    // Passes the edit on with this pack, so the page knows which good changed.
    connect(row_model_, &GoodRowModel::edited, this, [this] { emit edited(this); });
    // The totals are recomputed before the page hears of the edit, so it reads current numbers.
    connect(details_model_, &DetailsModel::edited, this, [this] {
        UpdateTotals();
        emit edited(this);
    });
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        connect(details_model_, signal, this, &GridPack::FitHeight);
    }
    connect(details_model_, &QAbstractItemModel::modelReset, this, &GridPack::FitHeight);
    connect(goods_, &EntryTable::menuRequested, this,
            [this](const QPoint& global) { emit goodsMenuRequested(this, global); });
    connect(details_, &EntryTable::menuRequested, this,
            [this](const QPoint& global) { emit detailsMenuRequested(this, global); });
    connect(details_, &EntryTable::deleteRequested, this,
            [this] { emit deleteRowRequested(this); });
    connect(details_, &EntryTable::pasteRequested, this, [this] { emit pasteRequested(this); });
    // Material requests are raised only for real detail rows of an unlocked good; the input row
    // never asks.
    connect(details_, &EntryTable::cellReached, this,
            [this](const QModelIndex& index, EntryTable::Reach) {
                if (index.column() == DetailsModel::kMaterial &&
                    !details_model_->IsInputRow(index.row()) && !details_model_->IsLocked()) {
                    emit materialRequested(this, index.row());
                }
            });
    connect(columns, &QHeaderView::sectionResized, this, &GridPack::PlaceTotals);
    connect(columns, &QHeaderView::geometriesChanged, this, &GridPack::PlaceTotals);

    UpdateToggle();
    UpdateTotals();
    FitHeight();
}

GridPack::~GridPack() {
    // The tables going with the widget still report their geometry: not to
    // this half-destroyed pack.
    disconnect(details_->horizontalHeader(), nullptr, this, nullptr);
    disconnect(details_model_, nullptr, this, nullptr);
}

void GridPack::SetNumber(int number) {
    row_model_->SetNumber(number);
}

void GridPack::SetDetailsShown(bool shown) {
    details_shown_ = shown;
    details_part_->setVisible(shown);
    UpdateToggle();
}

void GridPack::UpdateToggle() {
    toggle_->setText(details_shown_ ? QStringLiteral("<<") : QStringLiteral(">>"));
    toggle_->setToolTip(details_shown_ ? QStringLiteral("Скрыть детали изделия")
                                       : QStringLiteral("Показать детали изделия"));
}

// Problems of other goods or with an empty mark are skipped. One with a negative row belongs to
// the good itself, and only its count problem is kept. The cell marks and the count mark are both
// replaced, so anything not listed is cleared.
void GridPack::ShowProblems(int good, const QList<OrderProblem>& problems) {
    QHash<QPair<int, int>, QString> cells;
    QString count;
    for (const OrderProblem& p : problems) {
        if (p.good != good || p.mark.isEmpty()) {
            continue;
        }
        if (p.row < 0) {
            if (p.field == OrderField::kGoodCount) {
                count = p.mark;
            }
            continue;
        }
        // Fields with no detail column stay at -1 and are not marked.
        int column = -1;
        switch (p.field) {
            case OrderField::kDetailName:
                column = DetailsModel::kName;
                break;
            case OrderField::kLength:
                column = DetailsModel::kLength;
                break;
            case OrderField::kWidth:
                column = DetailsModel::kWidth;
                break;
            case OrderField::kCount:
                column = DetailsModel::kCount;
                break;
            case OrderField::kMaterial:
                column = DetailsModel::kMaterial;
                break;
            default:
                break;
        }
        // A later problem of the same cell says more (the sheet after the number).
        if (column >= 0) {
            cells.insert(qMakePair(p.row, column), p.mark);
        }
    }
    details_model_->SetProblems(cells);
    row_model_->SetCountProblem(count);
}

// Number 1 is model row 0.
QString GridPack::Cell(int column, int number) const {
    return details_model_->index(number - 1, column).data().toString();
}

QString GridPack::GoodsCell(int column) const {
    return row_model_->index(0, column).data().toString();
}

QString GridPack::CellProblem(int column, int number) const {
    return details_model_->Problem(number - 1, column);
}

QString GridPack::CountProblem() const {
    return row_model_->CountProblem();
}

// The area is shown with two decimals, so 1.2345 becomes "1.23 кв.м.".
void GridPack::UpdateTotals() {
    totals_ = TotalsOf(good_);
    count_label_->setText(QString::number(totals_.pieces) + QStringLiteral(" шт."));
    area_label_->setText(QString::asprintf("%0.2f", static_cast<double>(totals_.area)) +
                         QStringLiteral(" кв.м."));
    PlaceTotals();
}

void GridPack::PlaceTotals() {
    // Sizes the labels first so the widths used below are current.
    for (QLabel* label : {title_, count_label_, area_label_}) {
        label->adjustSize();
    }
    title_->move(0, 3);
    // The count under the count column, the area under the material column.
    const QHeaderView* header = details_->horizontalHeader();
    // The centre is the frame plus the column's position in the viewport plus half its width. Each
    // label starts a quarter of its width left of that centre, but never closer than 8 pixels
    // after the title. With a title 150 wide, a centre at 120 and a label 40 wide, the label goes
    // to max(158, 110) = 158.
    const auto under_column = [&](QLabel* label, int column) {
        const int centre = details_->frameWidth() + header->sectionViewportPosition(column) +
                           header->sectionSize(column) / 2;
        label->move(std::max(title_->width() + 8, centre - label->width() / 4), 3);
    };
    under_column(count_label_, DetailsModel::kCount);
    under_column(area_label_, DetailsModel::kMaterial);
}

int GridPack::SelectedRow() const {
    const QModelIndex current = details_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void GridPack::SetLocked(bool locked, const QString& why) {
    row_model_->SetLocked(locked);
    details_model_->SetLocked(locked);
    // Besides the models refusing edits, both tables are disabled so that nothing can be typed
    // into them.
    goods_->setEnabled(!locked);
    details_->setEnabled(!locked);
    goods_->setToolTip(locked ? why : QString());
    details_->setToolTip(locked ? why : QString());
}

void GridPack::FinishEdit() {
    goods_editor_->FinishEdit();
    details_editor_->FinishEdit();
}

void GridPack::FitHeight() {
    // The height is capped: if the rows would need 600 pixels, the table gets kMostDetailsHeight
    // and scrolls.
    details_->setFixedHeight(
        std::min(details_->HeightFor(details_model_->rowCount()), kMostDetailsHeight));
    // The pack takes its new height now, so that the goods stacked below it
    // move at once.
    details_part_->layout()->activate();
    layout()->activate();
    updateGeometry();
}

bool GridPack::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes of the totals bar are handled here; every event is still passed on to the base
    // class.
    if (watched == totals_bar_ && event->type() == QEvent::Resize) {
        PlaceTotals();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace Kerfmate
