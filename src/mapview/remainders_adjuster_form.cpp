/*
 * Edits the delete marks of one map's remainders on a private copy of its free areas. The
 * constructor copies the list, keeps an iterator into the copy for each region whose IsRemainder()
 * is true, and numbers those rows from 0. Cell presses, MarkAll and InvertMarks flip delete_mark
 * in the copy, and ShowMarks then puts each mark into its cell's kMarkRole data, which
 * MarkDelegate paints as a MarkPicture. Only OkClick writes the copy back over the referenced
 * list; "Отмена" just rejects, so the map keeps its old marks.
 */
#include "remainders_adjuster_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Kerfmate {

namespace {

// The item data role that carries a row's mark as a bool, read by MarkDelegate; Qt::UserRole is
// the first role free for application data.
constexpr int kMarkRole = Qt::UserRole;

// Draws the mark picture of a cell in its middle.
class MarkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The selected and focus states are cleared on a copy, so the base paint draws the cell's
        // plain background and the picture is not drawn over a highlight.
        QStyleOptionViewItem plain = option;
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        QStyledItemDelegate::paint(painter, plain, index);
        const QPixmap picture =
            TRemaindersAdjusterForm::MarkPicture(index.data(kMarkRole).toBool());
        // Centres the picture in the cell: for a 64 x 30 cell at (0, 0), the rect's centre is (31,
        // 14) and the picture's is (7, 7), so it is drawn at x 24, y 7.
        const QRect place(QPoint(0, 0), picture.size());
        painter->drawPixmap(place.translated(option.rect.center() - place.center()), picture);
    }
};

// Only ItemIsEnabled is set, so the cell can be neither selected nor edited; marks change only
// through PressCell.
QTableWidgetItem* ReadOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

QPixmap TRemaindersAdjusterForm::MarkPicture(bool marked) {
    // A transparent 16 x 16 pixmap with a grey-framed white box; a marked picture adds a red
    // antialiased cross inside that box.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.setBrush(Qt::white);
    painter.drawRect(1, 1, 13, 13);
    if (marked) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xC0, 0x00, 0x00), 2));
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
    }
    return picture;
}

TRemaindersAdjusterForm::TRemaindersAdjusterForm(Vardel::RegionList& free_areas, QWidget* parent)
    : QDialog(parent), free_areas_(free_areas), copy_(free_areas) {
    setObjectName(QStringLiteral("remaindersAdjusterForm"));
    setWindowTitle(QStringLiteral("Удаление остатков"));

    // Only remainders get a row, so the numbers run without gaps: for free areas [free, remainder,
    // free, remainder], rows 0 and 1 point at the second and fourth regions of copy_.
    int number = 0;
    for (auto it = copy_.begin(); it != copy_.end(); ++it) {
        if (it->IsRemainder()) {
            rows_.push_back(Row{number++, it});
        }
    }

    table_ = new QTableWidget(RowCount(), 3, this);
    table_->setObjectName(QStringLiteral("remaindersTableWidget"));
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("Удалить"), QStringLiteral("Длина"), QStringLiteral("Ширина")});
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Only the column "Удалить" uses the delegate; the other columns paint as plain text items.
    table_->setItemDelegateForColumn(kDelete, new MarkDelegate(table_));
    table_->horizontalHeader()->setSectionsClickable(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    for (const Row& row : rows_) {
        table_->setItem(row.number, kDelete, ReadOnlyItem(QString()));
        // The column "Длина" shows the region's width and "Ширина" its height.
        table_->setItem(row.number, kLength, ReadOnlyItem(QString::number(row.area->width)));
        table_->setItem(row.number, kWidth, ReadOnlyItem(QString::number(row.area->height)));
    }
    table_->setColumnWidth(kDelete, 64);
    table_->setMinimumWidth(300);
    // Must come after the items are set, because ShowMarks calls item() for every row and
    // dereferences the result.
    ShowMarks();
    // cellPressed fires on the mouse press itself, so a mark toggles without waiting for a
    // release.
    connect(table_, &QTableWidget::cellPressed, this, &TRemaindersAdjusterForm::PressCell);

    auto* note = new QLabel(
        QStringLiteral("Примечание:\nОстатки, помеченные \"для удаления\" будут фактически "
                       "удалены при передаче заказа в производство, а не после закрытия этой "
                       "формы.\nНажатие кнопки \"ОК\" принимает изменения, \"Отмена\" - "
                       "отменяет их."),
        this);
    note->setObjectName(QStringLiteral("noteLabel"));
    note->setWordWrap(true);

    mark_all_ = new QPushButton(QStringLiteral("Пометить все"), this);
    mark_all_->setObjectName(QStringLiteral("markAllButton"));
    invert_ = new QPushButton(QStringLiteral("Обратить выделение"), this);
    invert_->setObjectName(QStringLiteral("invertButton"));
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    cancel_ = new QPushButton(QStringLiteral("Отмена"), this);
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    // "OK" is the default button, so Enter accepts; the two mark buttons have autoDefault turned
    // off so that Enter never triggers them.
    ok_->setDefault(true);
    for (QPushButton* button : {mark_all_, invert_}) {
        button->setAutoDefault(false);
    }
    connect(mark_all_, &QPushButton::clicked, this, &TRemaindersAdjusterForm::MarkAll);
    connect(invert_, &QPushButton::clicked, this, &TRemaindersAdjusterForm::InvertMarks);
    connect(ok_, &QPushButton::clicked, this, &TRemaindersAdjusterForm::OkClick);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* marks = new QHBoxLayout;
    marks->addWidget(mark_all_);
    marks->addWidget(invert_);
    marks->addStretch(1);
    auto* closing = new QHBoxLayout;
    closing->addStretch(1);
    closing->addWidget(ok_);
    closing->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addLayout(marks);
    layout->addWidget(note);
    layout->addLayout(closing);
    resize(420, 460);
}

bool TRemaindersAdjusterForm::IsMarked(int row) const {
    // at() throws std::out_of_range for a row outside the table instead of reading past rows_.
    return rows_.at(static_cast<size_t>(row)).area->delete_mark;
}

void TRemaindersAdjusterForm::PressCell(int row, int column) {
    if (column != kDelete || row < 0 || row >= RowCount()) {
        return;
    }
    auto& area = *rows_[static_cast<size_t>(row)].area;
    area.delete_mark = !area.delete_mark;
    ShowMarks();
}

void TRemaindersAdjusterForm::MarkAll() {
    for (Row& row : rows_) {
        row.area->delete_mark = true;
    }
    ShowMarks();
}

void TRemaindersAdjusterForm::InvertMarks() {
    for (Row& row : rows_) {
        row.area->delete_mark = !row.area->delete_mark;
    }
    ShowMarks();
}

// The copy, with every changed mark, replaces the map's list through the stored reference; the
// regions themselves were not added or removed.
void TRemaindersAdjusterForm::OkClick() {
    free_areas_ = copy_;
    accept();
}

void TRemaindersAdjusterForm::ShowMarks() {
    for (const Row& row : rows_) {
        table_->item(row.number, kDelete)->setData(kMarkRole, row.area->delete_mark);
    }
    // Repaints the cells at once so the delegate draws the new pictures.
    table_->viewport()->update();
}

}  // namespace Kerfmate
