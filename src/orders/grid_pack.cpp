#include "grid_pack.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "caption_panel.h"
#include "cell_delegate.h"
#include "russian_texts.h"
#include "select_grid.h"

namespace Kerfmate {

namespace {

const QString kYesText = QStringLiteral("да");
const QString kNoText = QStringLiteral("нет");
const QString kTotalsTitle = QStringLiteral("Итоговая информация");

constexpr int kGoodsGridWidth = 360;
constexpr int kGap = 15;

// The background of a marked cell.
const QColor kMarkColour(0xFF, 0xB4, 0xB4);

bool IsNumberColumn(int column) {
    return column == GridPack::kLength || column == GridPack::kWidth || column == GridPack::kCount;
}

void Mark(QTableWidgetItem* item, const QString& problem) {
    if (item == nullptr) {
        return;
    }
    if (problem.isEmpty()) {
        item->setData(Qt::BackgroundRole, QVariant());
        item->setToolTip(QString());
    } else {
        item->setBackground(kMarkColour);
        item->setToolTip(problem);
    }
}

}  // namespace

GridPack::GridPack(QWidget* content, QWidget* viewport) : content_(content), viewport_(viewport) {
    goods_ = new SelectGrid(1, kGoodsColumnCount, content);
    goods_->setObjectName(QStringLiteral("goodsTableWidget"));
    goods_->SetReadOnlyColumns({kGoodNo});
    goods_->SetRows(1);
    goods_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    goods_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    goods_->SetText(0, kGoodCount, QStringLiteral("1"));
    goods_editor_ = new CellDelegate({kGoodCount}, goods_);
    goods_->setItemDelegate(goods_editor_);

    details_ = new SelectGrid(1, kDetailColumnCount, content);
    details_->setObjectName(QStringLiteral("detailsTableWidget"));
    details_->SetReadOnlyColumns({kNo, kMaterial, kTexture, kArea, kToProcess});
    details_->SetRows(1);
    details_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    details_editor_ = new CellDelegate({kLength, kWidth, kCount}, details_);
    details_->setItemDelegate(details_editor_);
    details_->installEventFilter(this);

    toggle_ = new CaptionPanel(QStringLiteral("<<"), content);
    toggle_->setObjectName(QStringLiteral("togglePanel"));
    toggle_->SetTracksPresses(false);
    toggle_->setFrameShadow(QFrame::Raised);
    toggle_->setLineWidth(1);
    toggle_->setMinimumHeight(0);
    toggle_->setFixedSize(18, 18);
    QFont small = toggle_->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    toggle_->setFont(small);
    UpdateToggleTip();

    title_ = new QLabel(kTotalsTitle + QStringLiteral(": "), content);
    count_label_ = new QLabel(kTotalsTitle + QStringLiteral(": "), content);
    area_label_ = new QLabel(kTotalsTitle + QStringLiteral(": "), content);
    title_->setObjectName(QStringLiteral("totalsTitleLabel"));
    count_label_->setObjectName(QStringLiteral("countTotalLabel"));
    area_label_->setObjectName(QStringLiteral("areaTotalLabel"));

    ShowHeaders();
    RefreshHeights();

    connect(toggle_, &CaptionPanel::clicked, this, &GridPack::ToggleDetails);
    connect(details_, &SelectGrid::cellSelected, this,
            [this](int row, int column) { SelectDetailCell(column, row + 1); });
    connect(details_, &SelectGrid::cellEdited, this,
            [this](int row, int column, const QString& text) {
                DetailCellEdited(column, row + 1, text);
            });
    connect(goods_, &SelectGrid::cellSelected, this,
            [this](int, int column) { SelectGoodsCell(column); });
    connect(goods_, &SelectGrid::cellEdited, this,
            [this](int, int column, const QString& text) { GoodsCellEdited(column, text); });
    connect(goods_, &SelectGrid::menuRequested, this,
            [this](const QPoint& global) { emit goodsMenuRequested(this, global); });
    connect(details_, &SelectGrid::menuRequested, this,
            [this](const QPoint& global) { emit detailsMenuRequested(this, global); });
    for (QWidget* w : std::initializer_list<QWidget*>{goods_, details_, toggle_, title_,
                                                      count_label_, area_label_}) {
        w->show();
    }
}

GridPack::~GridPack() {
    delete goods_;
    delete details_;
    delete toggle_;
    delete title_;
    delete count_label_;
    delete area_label_;
}

int GridPack::RowCount() const {
    return details_->rowCount() + 1;
}

void GridPack::SetRowCount(int rows) {
    details_->SetRows(std::max(rows, 2) - 1);
}

QString GridPack::Cell(int column, int row) const {
    if (row < 1 || row >= RowCount()) {
        return QString();
    }
    return details_->Text(row - 1, column);
}

void GridPack::SetCell(int column, int row, const QString& text) {
    if (row >= 1 && row < RowCount()) {
        details_->SetText(row - 1, column, text);
    }
}

QString GridPack::GoodsCell(int column) const {
    return goods_->Text(0, column);
}

void GridPack::SetGoodsCell(int column, const QString& text) {
    goods_->SetText(0, column, text);
}

bool GridPack::IsRowEmpty(int row) const {
    return Cell(kName, row).isEmpty() && Cell(kLength, row).isEmpty() &&
           Cell(kWidth, row).isEmpty();
}

bool GridPack::DetailsShown() const {
    return toggle_->text() == QLatin1String("<<");
}

void GridPack::ToggleDetails() {
    toggle_->setText(DetailsShown() ? QStringLiteral(">>") : QStringLiteral("<<"));
    UpdateToggleTip();
    if (relayout) {
        relayout();
    }
}

void GridPack::UpdateToggleTip() {
    toggle_->setToolTip(DetailsShown() ? QStringLiteral("Скрыть детали изделия")
                                       : QStringLiteral("Показать детали изделия"));
}

int GridPack::GoodsHeaderHeight() const {
    return goods_->horizontalHeader()->height();
}

int GridPack::GoodsGridHeight() const {
    return GoodsHeaderHeight() + goods_->RowHeight() + 2 * goods_->frameWidth();
}

void GridPack::PlaceAt(int y, bool show_details) {
    const int goods_height = GoodsGridHeight();
    goods_->setGeometry(0, y, kGoodsGridWidth, goods_height);
    goods_->show();
    toggle_->move(kGoodsGridWidth + kGap, y + goods_height / 2 - toggle_->height() / 2);
    const int left = toggle_->x() + toggle_->width() + kGap;
    const int area_width = viewport_ ? viewport_->width() : content_->width();
    details_->setGeometry(left, y, std::max(200, area_width - left - 20), details_->height());
    details_->setVisible(show_details);

    const int label_top = y + details_->height() + 10;
    title_->adjustSize();
    count_label_->adjustSize();
    area_label_->adjustSize();
    title_->move(left, label_top);
    const QHeaderView* header = details_->horizontalHeader();
    const auto under_column = [&](QLabel* label, int column) {
        const int centre = left + header->sectionViewportPosition(column) +
                           header->sectionSize(column) / 2 + details_->frameWidth();
        const int text_width = label->fontMetrics().horizontalAdvance(label->text());
        label->move(centre - text_width / 4, label_top);
    };
    under_column(count_label_, kCount);
    under_column(area_label_, kMaterial);
    title_->setVisible(show_details);
    count_label_->setVisible(show_details);
    area_label_->setVisible(show_details);
}

int GridPack::Height() const {
    return details_->height() + 10 + title_->fontMetrics().height();
}

void GridPack::RefreshHeights() {
    const int product = RowCount() * (details_->RowHeight() + 2);
    details_->setFixedHeight(product >= 400 ? 430 : product + 30);
}

void GridPack::ShowHeaders() {
    goods_->setHorizontalHeaderLabels({QStringLiteral("№"), QStringLiteral("Наименование"),
                                       QStringLiteral("Кол-во"), QStringLiteral("Примечание")});
    details_->setHorizontalHeaderLabels(
        {QStringLiteral("№"), QStringLiteral("Наименование"), QStringLiteral("Длина"),
         QStringLiteral("Ширина"), QStringLiteral("Кол-во"), QStringLiteral("Материал"),
         QStringLiteral("Текстура"), QStringLiteral("Площадь"), QStringLiteral("В раскрой?")});
}

void GridPack::SetColumnWidths() {
    {
        const int w = goods_->width();
        const int c0 = static_cast<int>(0.083 * w);
        const int c1 = static_cast<int>(0.415 * w);
        const int c2 = static_cast<int>(0.15 * w);
        goods_->setColumnWidth(kGoodNo, c0);
        goods_->setColumnWidth(kGoodName, c1);
        goods_->setColumnWidth(kGoodCount, c2);
        goods_->setColumnWidth(kGoodComment, w - c0 - c1 - c2 - 9);
    }
    // The details grid keeps its proportions as long as no header or cell
    // text is cut off. A column too narrow for its texts widens; the width
    // comes from the columns with room to spare, the last one first. A grid
    // too narrow even then scrolls sideways.
    const int w = details_->width();
    const double fractions[] = {0.05, 0.2, 0.1, 0.1, 0.07, 0.13, 0.1, 0.1};
    const QFontMetrics header_metrics(details_->horizontalHeader()->font());
    const QFontMetrics cell_metrics(details_->font());
    int widths[kDetailColumnCount];
    int minimum[kDetailColumnCount];
    int used = 0;
    for (int c = 0; c < kDetailColumnCount; ++c) {
        const QTableWidgetItem* header = details_->horizontalHeaderItem(c);
        minimum[c] = header_metrics.horizontalAdvance(header ? header->text() : QString());
        for (int r = 1; r < RowCount(); ++r) {
            minimum[c] = std::max(minimum[c], cell_metrics.horizontalAdvance(Cell(c, r)));
        }
        minimum[c] += 14;
        if (c < kToProcess) {
            widths[c] = static_cast<int>(fractions[c] * w);
            used += widths[c];
        }
    }
    int rest = w - used - 12;
    if (details_->verticalScrollBar()->isVisible()) {
        rest -= details_->verticalScrollBar()->width();
    }
    widths[kToProcess] = rest;
    int excess = 0;
    for (int c = 0; c < kDetailColumnCount; ++c) {
        if (widths[c] < minimum[c]) {
            excess += minimum[c] - widths[c];
            widths[c] = minimum[c];
        }
    }
    for (int c : {kToProcess, kName, kArea, kLength, kWidth, kTexture, kCount, kNo}) {
        const int give = std::min(excess, std::max(0, widths[c] - minimum[c]));
        widths[c] -= give;
        excess -= give;
    }
    for (int c = 0; c < kDetailColumnCount; ++c) {
        details_->setColumnWidth(c, widths[c]);
    }
}

void GridPack::ComputeTotals() {
    int64_t count_total = 0;
    float area_total = 0;
    for (int r = 1; r < RowCount(); ++r) {
        if (IsRowEmpty(r)) {
            continue;
        }
        // A cell without a valid value counts as nothing: no pieces for an
        // invalid count, no area for an invalid length, width or count.
        const int32_t count = ValidNumber(NumberCell::kCount, Cell(kCount, r));
        const int32_t length = ValidNumber(NumberCell::kLength, Cell(kLength, r));
        const int32_t width = ValidNumber(NumberCell::kWidth, Cell(kWidth, r));
        count_total += count;
        if (count == 0 || length == 0 || width == 0) {
            SetCell(kArea, r, QString());
            continue;
        }
        // 64 bits: the product of the two sides fits, the count makes it a double.
        const double product =
            static_cast<double>(int64_t{length} * width) * static_cast<double>(count);
        const float area = static_cast<float>(product * 1e-6);
        SetCell(kArea, r, QString::asprintf("%0.2f", static_cast<double>(area)));
        area_total += area;
    }
    count_total_ = static_cast<int>(std::clamp<int64_t>(count_total, INT32_MIN, INT32_MAX));
    area_total_ = area_total;
    title_->setText(kTotalsTitle);
    count_label_->setText(QString::number(count_total_) + QStringLiteral(" шт."));
    area_label_->setText(QString::asprintf("%0.2f", static_cast<double>(area_total_)) +
                         QStringLiteral(" кв.м."));
    title_->adjustSize();
    count_label_->adjustSize();
    area_label_->adjustSize();
    MarkCells();
    if (totals_changed) {
        totals_changed();
    }
}

void GridPack::MarkCells() {
    // Marks are looks, not edits: they must not be reported as cell changes.
    const QSignalBlocker quiet_details(details_);
    const QSignalBlocker quiet_goods(goods_);
    for (int r = 1; r < RowCount(); ++r) {
        QString length = NumberCellProblem(NumberCell::kLength, Cell(kLength, r));
        QString width = NumberCellProblem(NumberCell::kWidth, Cell(kWidth, r));
        const int32_t l = ValidNumber(NumberCell::kLength, Cell(kLength, r));
        const int32_t w = ValidNumber(NumberCell::kWidth, Cell(kWidth, r));
        if (l > 0 && w > 0 && usable_sheet) {
            const std::optional<UsableSheet> sheet = usable_sheet(Cell(kMaterial, r));
            const bool rotatable = Cell(kTexture, r) != kYesText;
            if (sheet && !DetailFitsSheet(l, w, rotatable, *sheet)) {
                length = OversizeProblem(*sheet);
                width = length;
            }
        }
        Mark(details_->item(r - 1, kLength), length);
        Mark(details_->item(r - 1, kWidth), width);
        Mark(details_->item(r - 1, kCount), NumberCellProblem(NumberCell::kCount, Cell(kCount, r)));
    }
    Mark(goods_->item(0, kGoodCount), NumberCellProblem(NumberCell::kCount, GoodsCell(kGoodCount)));
}

QString GridPack::CellProblem(int column, int row) const {
    const QTableWidgetItem* item =
        row >= 1 && row < RowCount() ? details_->item(row - 1, column) : nullptr;
    return item == nullptr ? QString() : item->toolTip();
}

QString GridPack::GoodsCountProblem() const {
    const QTableWidgetItem* item = goods_->item(0, kGoodCount);
    return item == nullptr ? QString() : item->toolTip();
}

int32_t GridPack::GoodCount() const {
    return ValidNumber(NumberCell::kCount, GoodsCell(kGoodCount));
}

void GridPack::Normalise() {
    if (normalising_) {
        return;
    }
    normalising_ = true;
    SetGoodsCell(kGoodCount, QString::number(LeadingInt(GoodsCell(kGoodCount))));
    bool removed = false;
    do {
        for (int r = 1; r < RowCount(); ++r) {
            const QString texture = Cell(kTexture, r);
            if (texture != kYesText && texture != kNoText) {
                SetCell(kTexture, r, kNoText);
            }
            const QString to_process = Cell(kToProcess, r);
            if (to_process != kYesText && to_process != kNoText) {
                SetCell(kToProcess, r, kYesText);
            }
            SetCell(kNo, r, QString::number(r));
        }
        // Empty rows go, except row 1 and the input row; the rows are then
        // numbered again.
        removed = false;
        for (int n = RowCount() - 2; n >= 2; --n) {
            if (IsRowEmpty(n)) {
                details_->RemoveRowQuietly(n - 1);
                removed = true;
            }
        }
    } while (removed);
    normalising_ = false;
    if (relayout) {
        relayout();
    }
}

void GridPack::DeleteRow(int row) {
    if (row < 1 || row >= RowCount()) {
        return;
    }
    if (RowCount() <= 2) {
        // The only row is the input row: it stays, emptied.
        for (int c = kNo; c < kDetailColumnCount; ++c) {
            SetCell(c, row, QString());
        }
    } else {
        details_->RemoveRowQuietly(row - 1);
    }
    Normalise();
    RefreshHeights();
    ComputeTotals();
}

void GridPack::SelectDetailCell(int column, int row) {
    if (row < 1 || row >= RowCount() || column < 0 || column >= kDetailColumnCount || selecting_) {
        return;
    }
    // The rules below add and remove rows and may open the picker; the cell
    // moves they cause are not selections of their own.
    selecting_ = true;
    const auto done = qScopeGuard([this] { selecting_ = false; });
    if (row == RowCount() - 1) {
        SetRowCount(RowCount() + 1);
        SetCell(kMaterial, row, default_material_);
        RefreshHeights();
        Changed(true);
        Normalise();
        if (row >= RowCount()) {
            return;
        }
    }
    switch (column) {
        case kMaterial: {
            if (!pick_material) {
                return;
            }
            const std::optional<MaterialPick> pick = pick_material(Cell(kMaterial, row));
            if (!pick) {
                return;
            }
            if (pick->name != Cell(kMaterial, row)) {
                Changed(true);
            }
            if (pick->for_all) {
                for (int r = 1; r < RowCount(); ++r) {
                    if (!IsRowEmpty(r)) {
                        SetCell(kMaterial, r, pick->name);
                    }
                }
                default_material_ = pick->name;
            } else {
                SetCell(kMaterial, row, pick->name);
            }
            SetColumnWidths();
            MarkCells();
            return;
        }
        case kTexture:
        case kToProcess:
            SetCell(column, row, Cell(column, row) == kYesText ? kNoText : kYesText);
            Changed(true);
            // A detail that may be turned may fit its sheet after all.
            MarkCells();
            return;
        case kArea:
            return;
        default:
            selected_column_ = column;
            selected_row_ = row;
            selected_text_ = Cell(column, row);
            return;
    }
}

void GridPack::DetailCellEdited(int column, int row, const QString& text) {
    // Blanks around a number go; the cell shows the number it holds.
    const QString kept = IsNumberColumn(column) ? text.trimmed() : text;
    if (kept != text) {
        SetCell(column, row, kept);
    }
    if (column == selected_column_ && row == selected_row_ && kept != selected_text_) {
        Changed(true);
    }
    if (column == kLength || column == kWidth || column == kCount) {
        ComputeTotals();
    }
    SetColumnWidths();
}

void GridPack::SelectGoodsCell(int column) {
    if (column == kGoodNo) {
        return;
    }
    goods_column_ = column;
    goods_text_ = GoodsCell(column);
}

void GridPack::GoodsCellEdited(int column, const QString& text) {
    const QString kept = column == kGoodCount ? text.trimmed() : text;
    if (kept != text) {
        SetGoodsCell(column, kept);
    }
    if (column == goods_column_ && kept != goods_text_) {
        Changed(true);
    }
    if (column == kGoodCount) {
        MarkCells();
        if (totals_changed) {
            totals_changed();
        }
    }
}

int GridPack::SelectedRow() const {
    const QList<QTableWidgetSelectionRange> ranges = details_->selectedRanges();
    if (!ranges.isEmpty()) {
        return ranges.first().topRow() + 1;
    }
    const int current = details_->currentRow();
    return current < 0 ? -1 : current + 1;
}

void GridPack::RotateSelected() {
    const int row = SelectedRow();
    if (row < 1) {
        return;
    }
    const QString length = Cell(kLength, row);
    SetCell(kLength, row, Cell(kWidth, row));
    SetCell(kWidth, row, length);
    Changed(true);
}

void GridPack::DeleteSelectedRow() {
    const int row = SelectedRow();
    if (row < 1 || row >= RowCount()) {
        return;
    }
    const bool empty = IsRowEmpty(row);
    // The empty input row stays: it is where the next detail is typed.
    if (empty && row == RowCount() - 1) {
        return;
    }
    DeleteRow(row);
    // A deleted detail is a change: without it, closing the program or
    // starting another order would drop the deletion without a question.
    if (!empty) {
        Changed(true);
    }
}

void GridPack::SetLocked(bool locked, const QString& why) {
    goods_->setEnabled(!locked);
    details_->setEnabled(!locked);
    goods_->setToolTip(locked ? why : QString());
    details_->setToolTip(locked ? why : QString());
}

void GridPack::FinishEdit() {
    goods_editor_->FinishEdit();
    details_editor_->FinishEdit();
}

bool GridPack::eventFilter(QObject* watched, QEvent* event) {
    if (watched == details_ && event->type() == QEvent::KeyPress && !details_editor_->IsEditing()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            emit deleteRowRequested(this);
            return true;
        }
        if (key->matches(QKeySequence::Paste)) {
            emit pasteRequested(this);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

StoredGood GridPack::ToStored() const {
    StoredGood good;
    good.good_no = LeadingInt(GoodsCell(kGoodNo));
    good.name = GoodsCell(kGoodName);
    const QString comment = GoodsCell(kGoodComment);
    good.comment = comment.isEmpty() ? kNoText : comment;
    good.cnt = LeadingInt(GoodsCell(kGoodCount));
    for (int r = 1; r < RowCount(); ++r) {
        if (IsRowEmpty(r)) {
            continue;
        }
        StoredDetail d;
        d.detail_id = LeadingInt(Cell(kNo, r));
        d.name = Cell(kName, r);
        d.width = LeadingInt(Cell(kLength, r));
        d.height = LeadingInt(Cell(kWidth, r));
        d.cnt = LeadingInt(Cell(kCount, r));
        d.material = Cell(kMaterial, r);
        d.is_rotatable = Cell(kTexture, r) != kYesText;
        d.to_process = Cell(kToProcess, r) == kYesText;
        good.details.push_back(d);
    }
    return good;
}

void GridPack::Load(const StoredGood& good, int input_rows) {
    SetGoodsCell(kGoodNo, QString::number(good.good_no));
    SetGoodsCell(kGoodName, good.name);
    SetGoodsCell(kGoodCount, QString::number(good.cnt));
    SetGoodsCell(kGoodComment, good.comment);
    details_->setRowCount(0);
    SetRowCount(static_cast<int>(good.details.size()) + input_rows + 1);
    int r = 1;
    for (const StoredDetail& d : good.details) {
        SetCell(kNo, r, QString::number(d.detail_id));
        SetCell(kName, r, d.name);
        SetCell(kLength, r, QString::number(d.width));
        SetCell(kWidth, r, QString::number(d.height));
        SetCell(kCount, r, QString::number(d.cnt));
        SetCell(kMaterial, r, d.material);
        SetCell(kTexture, r, d.is_rotatable ? kNoText : kYesText);
        SetCell(kToProcess, r, d.to_process ? kYesText : kNoText);
        ++r;
    }
    RefreshHeights();
}

GridPack::DetailRow GridPack::RowOf(const StoredDetail& d) {
    DetailRow row;
    row[kNo] = QString::number(d.detail_id);
    row[kName] = d.name;
    row[kLength] = QString::number(d.width);
    row[kWidth] = QString::number(d.height);
    row[kCount] = QString::number(d.cnt);
    row[kMaterial] = d.material;
    row[kTexture] = d.is_rotatable ? kNoText : kYesText;
    row[kToProcess] = d.to_process ? kYesText : kNoText;
    return row;
}

void GridPack::AppendRows(const QList<DetailRow>& rows, bool input_row) {
    int r = RowCount() - 1;
    if (!IsRowEmpty(r)) {
        ++r;
    }
    const int end = r + static_cast<int>(rows.size());
    SetRowCount(std::max(input_row ? end + 1 : end, 2));
    for (const DetailRow& row : rows) {
        for (int c = kNo; c < kDetailColumnCount; ++c) {
            SetCell(c, r, row[static_cast<size_t>(c)]);
        }
        ++r;
    }
    for (; r < RowCount(); ++r) {
        for (int c = kNo; c < kDetailColumnCount; ++c) {
            SetCell(c, r, QString());
        }
    }
    RefreshHeights();
    Normalise();
    ComputeTotals();
}

void GridPack::Changed(bool value) {
    if (changed) {
        changed(value);
    }
}

}  // namespace Kerfmate
