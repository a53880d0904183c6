/*
 * The maps page: it shows the cutting maps of one job of a run at a time, picked by the material
 * combo box, in a grid of columns x rows on a scrollable surface. first_ is the index of the first
 * map on the page and current_ the map whose statistics line is shown, framed in red when the page
 * holds several maps. Navigation changes these two, and then Refresh keeps current_ on the page,
 * updates the counter and the info line, and repaints. The surface forwards painting to PaintMaps,
 * which gives each map its cell as draw rect, so PressAt's hit test finds the clicked map. The
 * action buttons only emit signals; their enabling follows no_run_ and the order state.
 */
#include "maps_page.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "adv_hint_form.h"
#include "map_layout_selector_form.h"
#include "qt_canvas.h"
#include "user_dialogs.h"

namespace Kerfmate {

namespace {

// The paint surface of the maps: forwards painting and mouse presses to the
// page.
class MapsSurface : public QWidget {
public:
    MapsSurface(TMapsPage& page, QWidget* parent) : QWidget(parent), page_(page) {
        setObjectName(QStringLiteral("mapsSurface"));
        // The background is not erased by Qt; PaintMaps fills the exposed rect itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        // Only the exposed rect is passed, and only maps whose cells meet it are drawn again.
        page_.PaintMaps(painter, event->rect());
    }
    void mousePressEvent(QMouseEvent* event) override {
        // The surface position serves the hit test and the description; the global position places
        // the hint.
        page_.PressAt(event->position().toPoint(), event->globalPosition().toPoint());
    }
    // Releasing the button hides the hint that the press opened.
    void mouseReleaseEvent(QMouseEvent*) override { page_.Release(); }

private:
    TMapsPage& page_;
};

QPushButton* NavigationButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedWidth(44);
    return button;
}

}  // namespace

TMapsPage::TMapsPage(UserDialogs& dialogs, QWidget* parent) : QWidget(parent), dialogs_(dialogs) {
    setObjectName(QStringLiteral("mapsPage"));
    BuildControls();
    ShowNoRun();
}

void TMapsPage::BuildControls() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);

    auto* top = new QHBoxLayout;
    material_selector_ = new QComboBox(this);
    material_selector_->setObjectName(QStringLiteral("materialComboBox"));
    material_selector_->setMinimumWidth(260);
    material_selector_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    first_button_ = NavigationButton(QStringLiteral("<<"), "firstMapButton", this);
    previous_button_ = NavigationButton(QStringLiteral("<"), "previousMapButton", this);
    next_button_ = NavigationButton(QStringLiteral(">"), "nextMapButton", this);
    last_button_ = NavigationButton(QStringLiteral(">>"), "lastMapButton", this);
    first_button_->setToolTip(QStringLiteral("Первая карта"));
    previous_button_->setToolTip(QStringLiteral("Предыдущая карта"));
    next_button_->setToolTip(QStringLiteral("Следующая карта"));
    last_button_->setToolTip(QStringLiteral("Последняя карта"));
    counter_ = new QLabel(QStringLiteral("1/1"), this);
    counter_->setObjectName(QStringLiteral("counterLabel"));
    counter_->setMinimumWidth(60);
    counter_->setAlignment(Qt::AlignCenter);
    total_ = new QLabel(QStringLiteral("Всего листов: 0"), this);
    total_->setObjectName(QStringLiteral("totalLabel"));
    top->addWidget(material_selector_);
    top->addSpacing(12);
    top->addWidget(first_button_);
    top->addWidget(previous_button_);
    top->addWidget(counter_);
    top->addWidget(next_button_);
    top->addWidget(last_button_);
    top->addSpacing(12);
    top->addWidget(total_);
    top->addStretch(1);
    outer->addLayout(top);

    info_ = new QLabel(this);
    info_->setObjectName(QStringLiteral("infoLabel"));
    info_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    outer->addWidget(info_);

    auto* body = new QHBoxLayout;
    area_ = new QScrollArea(this);
    area_->setObjectName(QStringLiteral("mapsScrollArea"));
    // The surface keeps the size ApplyZoom gives it; when it is larger than the viewport, the area
    // scrolls.
    area_->setWidgetResizable(false);
    surface_ = new MapsSurface(*this, area_);
    area_->setWidget(surface_);
    body->addWidget(area_, 1);

    auto* side = new QVBoxLayout;
    auto* zoom_group = new QGroupBox(QStringLiteral("Масштаб"), this);
    zoom_group->setObjectName(QStringLiteral("zoomGroupBox"));
    auto* zoom_layout = new QVBoxLayout(zoom_group);
    auto* smaller = new QLabel(QStringLiteral("Меньше"), zoom_group);
    auto* larger = new QLabel(QStringLiteral("Больше"), zoom_group);
    zoom_ = new QSlider(Qt::Vertical, zoom_group);
    zoom_->setObjectName(QStringLiteral("zoomSlider"));
    // 50 is half the maximum: at this value ApplyZoom fits the surface to the viewport, and values
    // away from it shrink or enlarge the surface.
    zoom_->setRange(1, 100);
    zoom_->setValue(50);
    // "Меньше" at the top, "Больше" at the bottom.
    zoom_->setInvertedAppearance(true);
    zoom_->setMinimumHeight(140);
    zoom_layout->addWidget(smaller, 0, Qt::AlignHCenter);
    zoom_layout->addWidget(zoom_, 1, Qt::AlignHCenter);
    zoom_layout->addWidget(larger, 0, Qt::AlignHCenter);
    layout_button_ = new QPushButton(QStringLiteral("1 х 1"), this);
    layout_button_->setObjectName(QStringLiteral("layoutButton"));
    layout_button_->setToolTip(QStringLiteral("Сколько карт показывать сразу"));
    editor_button_ = new QPushButton(QStringLiteral("Редактор"), this);
    editor_button_->setObjectName(QStringLiteral("editorButton"));
    // The editor and remainders buttons stay disabled until ApplyOrderState sees a run.
    editor_button_->setEnabled(false);
    editor_button_->setToolTip(QStringLiteral("Исправить карты этого материала вручную"));
    remainders_button_ = new QPushButton(QStringLiteral("Таблица остатков"), this);
    remainders_button_->setObjectName(QStringLiteral("remaindersButton"));
    remainders_button_->setEnabled(false);
    remainders_button_->setToolTip(QStringLiteral("Пометить остатки текущей карты для удаления"));
    color_toggle_ = new QToolButton(this);
    color_toggle_->setObjectName(QStringLiteral("colorToggle"));
    color_toggle_->setText(QStringLiteral("цвет"));
    color_toggle_->setToolTip(QStringLiteral("Цветные или черно-белые карты"));
    color_toggle_->setCheckable(true);
    // Checked means colored maps, written as mode 0; unchecked writes 1.
    color_toggle_->setChecked(true);
    auto* view_button = new QPushButton(QStringLiteral("Настройки отображения"), this);
    view_button->setObjectName(QStringLiteral("viewOptionsButton"));
    auto* optim_button = new QPushButton(QStringLiteral("Настройки оптимизации"), this);
    optim_button->setObjectName(QStringLiteral("optimOptionsButton"));
    express_button_ = new QPushButton(QStringLiteral("Экспресс-отчет"), this);
    express_button_->setObjectName(QStringLiteral("expressReportButton"));
    express_button_->setToolTip(QStringLiteral("Итоги раскроя по каждому материалу"));
    reserve_button_ = new QPushButton(QStringLiteral("Зарезервировать материал"), this);
    reserve_button_->setObjectName(QStringLiteral("reserveButton"));
    reserve_button_->setToolTip(
        QStringLiteral("Отложить на складе листы и остатки, на которых раскроен заказ"));
    remove_reserve_button_ = new QPushButton(QStringLiteral("Удалить резерв"), this);
    remove_reserve_button_->setObjectName(QStringLiteral("removeReserveButton"));
    remove_reserve_button_->setToolTip(
        QStringLiteral("Вернуть зарезервированное в свободный остаток"));
    production_button_ = new QPushButton(QStringLiteral("В производство"), this);
    production_button_->setObjectName(QStringLiteral("productionButton"));
    production_button_->setToolTip(
        QStringLiteral("Передать заказ с этими картами в производство и списать материал"));
    side->addWidget(zoom_group, 1);
    side->addWidget(layout_button_);
    side->addWidget(color_toggle_);
    side->addWidget(editor_button_);
    side->addWidget(express_button_);
    side->addSpacing(12);
    side->addWidget(view_button);
    side->addWidget(optim_button);
    side->addSpacing(12);
    side->addWidget(reserve_button_);
    side->addWidget(remove_reserve_button_);
    side->addWidget(remainders_button_);
    side->addWidget(production_button_);
    body->addLayout(side);
    outer->addLayout(body, 1);

    // activated fires only on the user's choice. SelectMaterial is also called directly, so it
    // syncs the combo box itself.
    connect(material_selector_, &QComboBox::activated, this, &TMapsPage::SelectMaterial);
    connect(first_button_, &QPushButton::clicked, this, &TMapsPage::FirstMap);
    connect(previous_button_, &QPushButton::clicked, this, &TMapsPage::PreviousMap);
    connect(next_button_, &QPushButton::clicked, this, &TMapsPage::NextMap);
    connect(last_button_, &QPushButton::clicked, this, &TMapsPage::LastMap);
    connect(zoom_, &QSlider::valueChanged, this, &TMapsPage::ApplyZoom);
    connect(layout_button_, &QPushButton::clicked, this, &TMapsPage::ChooseLayout);
    // The action buttons only forward to the page's signals; the page itself does nothing for
    // them.
    connect(editor_button_, &QPushButton::clicked, this, &TMapsPage::editorRequested);
    connect(remainders_button_, &QPushButton::clicked, this, &TMapsPage::remaindersRequested);
    connect(view_button, &QPushButton::clicked, this, &TMapsPage::viewOptionsRequested);
    connect(optim_button, &QPushButton::clicked, this, &TMapsPage::optimOptionsRequested);
    connect(express_button_, &QPushButton::clicked, this, &TMapsPage::expressReportRequested);
    connect(reserve_button_, &QPushButton::clicked, this, &TMapsPage::reserveRequested);
    connect(remove_reserve_button_, &QPushButton::clicked, this,
            &TMapsPage::removeReserveRequested);
    connect(production_button_, &QPushButton::clicked, this, &TMapsPage::productionRequested);
    connect(color_toggle_, &QToolButton::toggled, this, [this](bool pressed) {
        if (color_mode_ != nullptr) {
            *color_mode_ = pressed ? 0 : 1;
        }
        surface_->update();
    });
}

void TMapsPage::SetColorMode(int32_t* mode) {
    color_mode_ = mode;
    // The mode takes the toggle's current state at once, so the two agree before any toggle
    // happens.
    if (color_mode_ != nullptr) {
        *color_mode_ = color_toggle_->isChecked() ? 0 : 1;
    }
}

// ---------------------------------------------------------------- state

Vardel::TKZCutter* TMapsPage::CurrentJob() const {
    // The current job is the one at the combo box's index. It is null when there are no jobs,
    // nothing is selected (index -1 after a clear), or the index lies past the list.
    const int index = material_selector_->currentIndex();
    if (!HasJobs() || index < 0 || index >= static_cast<int>(jobs_->size())) {
        return nullptr;
    }
    return &(*jobs_)[static_cast<size_t>(index)];
}

int TMapsPage::MapCount() const {
    const Vardel::TKZCutter* job = CurrentJob();
    return job == nullptr ? 0 : job->MapCount();
}

QString TMapsPage::CounterText() const {
    return counter_->text();
}

QString TMapsPage::TotalText() const {
    return total_->text();
}

QString TMapsPage::InfoText() const {
    return info_->text();
}

void TMapsPage::RefreshCounter() {
    if (no_run_) {
        counter_->setText(QStringLiteral("-/-"));
        return;
    }
    // The counter is 1-based: current_ 0 of 12 maps reads "1/12".
    counter_->setText(QStringLiteral("%1/%2").arg(current_ + 1).arg(MapCount()));
}

void TMapsPage::RefreshTotal() {
    const Vardel::TKZCutter* job = CurrentJob();
    // Without a job, the total reads 0 sheets.
    total_->setText(QStringLiteral("Всего листов: %1").arg(job == nullptr ? 0 : job->SheetsUsed()));
}

void TMapsPage::Refresh() {
    // The current map is fixed first, because the counter and the info line read current_.
    KeepCurrentShown();
    RefreshCounter();
    RefreshInfo();
    surface_->update();
}

void TMapsPage::KeepCurrentShown() {
    const int count = MapCount();
    if (count <= 0) {
        return;  // a job without maps reads "0/0"
    }
    // A current index past the maps is pulled back: 15 with 10 maps becomes 9.
    current_ = std::clamp(current_, 0, count - 1);
    // The current map is always one of those on the page: a page that no
    // longer holds it (another layout, say) starts with it.
    if (current_ < first_ || current_ >= first_ + PageSize()) {
        first_ = current_;
    }
}

void TMapsPage::RefreshInfo() {
    // The statistics line belongs to the current map, the one in the frame.
    const Vardel::TKZCutter* job = CurrentJob();
    // The line is cleared when there is no run, no job, or a current index beyond the job's maps.
    if (no_run_ || job == nullptr || current_ >= job->MapCount()) {
        info_->clear();
        return;
    }
    info_->setText(QString::fromStdString(job->MapTitle(current_)));
}

void TMapsPage::SetNavigationEnabled(bool enabled) {
    const std::initializer_list<QWidget*> controls = {material_selector_, first_button_,
                                                      previous_button_, next_button_, last_button_};
    for (QWidget* control : controls) {
        control->setEnabled(enabled);
    }
    // Enabling navigation is followed by the order state, so the action buttons match no_run_ as
    // ShowRun and ShowNoRun have just set it.
    ApplyOrderState();
}

void TMapsPage::SetOrderState(bool sample, bool in_production, bool reserved) {
    sample_ = sample;
    in_production_ = in_production;
    reserved_ = reserved;
    ApplyOrderState();
}

void TMapsPage::ApplyOrderState() {
    const bool maps = !no_run_;
    // A sample's maps may still be tried out by hand: only production and
    // reservations are closed to it.
    editor_button_->setEnabled(maps && !in_production_);
    remainders_button_->setEnabled(maps && !in_production_);
    // Production needs maps, a non-sample order, and one not yet in production.
    production_button_->setEnabled(maps && !sample_ && !in_production_);
    // Reserving additionally needs the order not to be reserved already.
    reserve_button_->setEnabled(maps && !sample_ && !in_production_ && !reserved_);
    // Removing the reserve is shown whenever the order is reserved, with or without a run.
    remove_reserve_button_->setVisible(reserved_);
}

void TMapsPage::ShowRun(const QStringList& materials) {
    // no_run_ is cleared before SetNavigationEnabled, so ApplyOrderState enables the map actions.
    no_run_ = false;
    material_selector_->clear();
    material_selector_->addItems(materials);
    // The first material is selected; an empty list leaves index -1, so CurrentJob is null.
    material_selector_->setCurrentIndex(materials.isEmpty() ? -1 : 0);
    SetNavigationEnabled(true);
    express_button_->setEnabled(true);
    info_->show();
    current_ = 0;
    first_ = 0;
    // The zoom runs before Refresh, so the job's draw rect matches the surface before the first
    // paint.
    ApplyZoom();
    RefreshTotal();
    Refresh();
}

void TMapsPage::ShowNoRun() {
    no_run_ = true;
    material_selector_->clear();
    // With no_run_ set, this also disables the editor, remainders, production and reserve buttons
    // through ApplyOrderState.
    SetNavigationEnabled(false);
    express_button_->setEnabled(false);
    current_ = 0;
    first_ = 0;
    RefreshTotal();
    Refresh();
}

// ---------------------------------------------------------------- navigation

void TMapsPage::SelectMaterial(int index) {
    if (!HasJobs()) {
        return;
    }
    // A direct call moves the combo box to the index; from activated the two already agree.
    if (index != material_selector_->currentIndex()) {
        material_selector_->setCurrentIndex(index);
    }
    current_ = 0;
    first_ = 0;
    // The maps of another job take the drawing area's size.
    ApplyZoom();
    RefreshTotal();
    Refresh();
}

void TMapsPage::NextMap() {
    if (!HasJobs()) {
        return;
    }
    current_ += 1;
    // At the last map, current_ stays on it.
    if (current_ > MapCount() - 1) {
        current_ = MapCount() - 1;
    }
    // The page turns by whole pages. With 4 maps a page and first_ 0, moving current_ from 3 to 4
    // gives 4 - 0 >= 4, so first_ becomes 4.
    if (current_ - first_ >= PageSize()) {
        first_ += PageSize();
    }
    Refresh();
}

void TMapsPage::PreviousMap() {
    if (!HasJobs()) {
        return;
    }
    current_ -= 1;
    if (current_ < 0) {
        current_ = 0;
    }
    // Moving back from the first map of a page turns one page back: first_ 4 and current_ 4 to 3
    // gives first_ 0. first_ never goes below 0.
    if (current_ - first_ < 0) {
        first_ -= PageSize();
    }
    if (first_ < 0) {
        first_ = 0;
    }
    Refresh();
}

void TMapsPage::LastMap() {
    if (!HasJobs()) {
        return;
    }
    current_ = MapCount() - 1;
    // The last page ends at the last map. With 10 maps and 4 a page, current_ is 9 and first_ is
    // 6; with fewer maps than a page, first_ is 0.
    first_ = current_ - PageSize() + 1;
    if (first_ < 0) {
        first_ = 0;
    }
    Refresh();
}

void TMapsPage::FirstMap() {
    if (!HasJobs()) {
        return;
    }
    current_ = 0;
    first_ = 0;
    Refresh();
}

// ---------------------------------------------------------------- zoom and layout

void TMapsPage::ApplyZoom() {
    // The slider's lower half maps from min_area_size_ to the viewport size, and its upper half
    // from the viewport size to kMaxAreaSize, linearly in each half. With half 50, value 75 gives
    // k 0.5, halfway from the viewport to kMaxAreaSize. Value 25 gives halfway from min_area_size_
    // to the viewport. Value 50 gives the viewport less 5 pixels.
    const int half = zoom_->maximum() / 2;
    const int pos = zoom_->value();
    const int w = area_->width();
    const int h = area_->height();
    int area_width = 0;
    int area_height = 0;
    if (pos > half) {
        const double k = static_cast<double>(pos - half) / half;
        area_width = static_cast<int>(std::trunc(k * (kMaxAreaSize - w) + w));
        area_height = static_cast<int>(std::trunc(k * (kMaxAreaSize - h) + h));
    } else if (pos < half) {
        const double k = static_cast<double>(pos) / half;
        area_width = static_cast<int>(std::trunc(k * (w - min_area_size_) + min_area_size_));
        area_height = static_cast<int>(std::trunc(k * (h - min_area_size_) + min_area_size_));
    } else {
        area_width = w - 5;
        area_height = h - 5;
    }
    // The surface is at least 1 x 1, even in a viewport not yet laid out.
    surface_->resize(std::max(area_width, 1), std::max(area_height, 1));
    if (Vardel::TKZCutter* job = CurrentJob()) {
        // The whole job first takes the surface as its draw rect; PaintMaps then gives each map on
        // the page its own cell.
        job->SetDrawRect(0, 0, surface_->width(), surface_->height(), -1);
    }
    surface_->update();
}

void TMapsPage::ChooseLayout() {
    TMapLayoutSelectorForm selector(this);
    // The chooser opens at the cursor, kept within this page's window, and the layout changes only
    // when it is accepted.
    selector.PlaceAt(QCursor::pos(), window());
    if (dialogs_.RunModal(&selector) != QDialog::Accepted) {
        return;
    }
    SetLayout(selector.ChosenColumns(), selector.ChosenRows());
}

void TMapsPage::SetLayout(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    // The button shows the chosen grid, for example "2x1".
    layout_button_->setText(QStringLiteral("%1x%2").arg(columns).arg(rows));
    Refresh();
}

void TMapsPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The slider returns to the middle; the area follows the new size.
    const bool blocked = zoom_->blockSignals(true);
    zoom_->setMinimum(1);
    zoom_->setValue(50);
    zoom_->blockSignals(blocked);
    ApplyZoom();
}

// ---------------------------------------------------------------- painting

void TMapsPage::PaintMaps(QPainter& painter, const QRect& exposed) {
    painter.fillRect(exposed, palette().color(QPalette::Window));
    Vardel::TKZCutter* job = CurrentJob();
    if (job == nullptr) {
        return;
    }
    // Cleared before the loop, which sets drawn again only for maps of this page.
    job->ClearDrawn();
    const int count = job->MapCount();
    // The cells share the surface less a 2-pixel border on each side. With one column on an
    // 804-wide surface, the cell is 800 wide and runs from x 2 to 802.
    const int cell_width = (surface_->width() - 4) / columns_ - kCellGap * (columns_ - 1);
    const int cell_height = (surface_->height() - 4) / rows_ - kCellGap * (rows_ - 1);
    QtCanvas canvas(painter);
    bool framed = false;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            // Maps fill the page row by row from first_: first_ 4 with 2 columns puts index 6 at
            // row 1, column 0.
            const int index = first_ + columns_ * r + c;
            // Cells past the last map stay empty.
            if (index >= count) {
                continue;
            }
            const int left = (cell_width + kCellGap) * c + 2;
            const int top = (cell_height + kCellGap) * r + 2;
            // Every map on the page gets its cell as draw rect on each paint, even when it is not
            // redrawn, so hit testing matches what is on screen.
            job->SetDrawRect(left, top, left + cell_width, top + cell_height, index);
            Vardel::TKZMap& map = job->maps[static_cast<size_t>(index)];
            if (exposed.intersects(
                    QRect(QPoint(left, top), QPoint(left + cell_width, top + cell_height)))) {
                try {
                    // Only maps whose cell meets the exposed rect are drawn again.
                    job->DrawMap(index, canvas);
                } catch (...) {
                    // A map that cannot be drawn is skipped; the others still are.
                }
            } else if (!map.details.empty() || !map.free_areas.empty()) {
                // Still on the screen from an earlier paint: it answers clicks.
                map.drawn = true;
            }
            // The red frame appears only when the page holds more than one map, and at most once.
            // Its size comes from the sheet times the map's scale, truncated, and it is drawn 2
            // pixels outside the sheet.
            if (!framed && PageSize() != 1 && index == current_) {
                framed = true;
                const Vardel::TKZMapStatistics s = job->MapStatistics(index);
                const int right = static_cast<int>(std::trunc(left + s.sheet_width * s.scale_x));
                const int bottom = static_cast<int>(std::trunc(top + s.sheet_height * s.scale_y));
                painter.save();
                painter.setPen(QPen(Qt::red, 3));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(QRect(QPoint(left - 2, top - 2), QPoint(right + 1, bottom + 1)));
                painter.restore();
            }
        }
    }
}

// ---------------------------------------------------------------- inspecting

void TMapsPage::PressAt(const QPoint& surface_point, const QPoint& global_point) {
    Vardel::TKZCutter* job = CurrentJob();
    if (job == nullptr) {
        return;
    }
    const int hit = job->HitTest(surface_point.x(), surface_point.y());
    // A press on another map makes that map current first, so the description below comes from the
    // clicked map; -1 from the hit test changes nothing.
    if (hit != -1 && hit != current_) {
        current_ = hit;
        Refresh();
    }
    const QString text =
        QString::fromStdString(job->DescribePoint(current_, surface_point.x(), surface_point.y()));
    // The hint appears only for a non-empty description and when a hint form is set. Its rect is
    // moved to the pointer and then 32 pixels lower.
    if (!text.isEmpty() && point_hint_ != nullptr) {
        QRect rect = point_hint_->CalcHintRect(text).translated(global_point);
        rect.adjust(0, 32, 0, 32);
        point_hint_->ActivateHint(rect, text);
    }
}

void TMapsPage::Release() {
    if (point_hint_ != nullptr) {
        // Release only hides the hint; without a hint form it does nothing.
        point_hint_->hide();
    }
}

}  // namespace Kerfmate
