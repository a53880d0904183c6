/*
 * A modal map editor: a tool strip with buttons and selection details, a scrolling strip of map
 * thumbnails, two edit slots and a zoomable, scrolled bin. All editing state lives in session_.
 * The form turns button clicks, drops and mouse presses into session_ calls, then calls Refresh to
 * add missing thumbnails, repaint, and update tooltips, tool states and cursors. Load hands the
 * maps to the session; ShowModal builds the views, runs the dialog through dialogs_ and frees the
 * views again. Thumbnails are MapViews owned through previews_ and the slots, and move between the
 * strip and the slots only through the drop methods.
 */
#include "map_designer_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <algorithm>
#include <cmath>

#include "join_refusal.h"
#include "map_designer_views.h"
#include "qt_canvas.h"
#include "user_dialogs.h"

namespace Kerfmate {

namespace {

QPushButton* ToolButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Enter must not accept or cancel the changes by accident.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// BuildControls runs before the first resize, so every widget LayoutWindow places already exists
// when the resize event arrives.
TMapDesignerForm::TMapDesignerForm(UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
    setObjectName(QStringLiteral("mapDesignerForm"));
    setWindowTitle(QStringLiteral("Редактор карт"));
    // The maximise button is allowed, although ShowModal maximises the window anyway.
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    BuildControls();
    resize(1024, 700);
}

TMapDesignerForm::~TMapDesignerForm() = default;

void TMapDesignerForm::BuildControls() {
    tool_strip_ = new QWidget(this);
    tool_strip_->setObjectName(QStringLiteral("toolStrip"));
    auto* tools = new QHBoxLayout(tool_strip_);
    tools->setContentsMargins(6, 4, 6, 4);
    accept_button_ = ToolButton(QStringLiteral("Принять изменения"), "acceptButton", tool_strip_);
    cancel_button_ = ToolButton(QStringLiteral("Отменить изменения"), "cancelButton", tool_strip_);
    join_vertical_button_ = ToolButton(QStringLiteral("Соединить остатки по вертикали"),
                                       "joinVerticalButton", tool_strip_);
    join_horizontal_button_ = ToolButton(QStringLiteral("Соединить остатки по горизонтали"),
                                         "joinHorizontalButton", tool_strip_);
    cut_horizontal_button_ =
        ToolButton(QStringLiteral("Прорезать горизонально"), "cutHorizontalButton", tool_strip_);
    cut_vertical_button_ =
        ToolButton(QStringLiteral("Прорезать вертикально"), "cutVerticalButton", tool_strip_);
    edge_mark_button_ = ToolButton(QStringLiteral("Маркер дополнительной обработки"),
                                   "edgeMarkButton", tool_strip_);
    // Hidden, but it is still placed in the button grid and connected to EdgeMarkClick.
    edge_mark_button_->hide();
    join_vertical_button_->setToolTip(
        QStringLiteral("Выделите остаток: он соединится с остатком под ним"));
    join_horizontal_button_->setToolTip(
        QStringLiteral("Выделите остаток: он соединится с остатком справа от него"));
    cut_horizontal_button_->setToolTip(
        QStringLiteral("Выделите деталь: её верхний и нижний край продолжатся резами вправо"));
    cut_vertical_button_->setToolTip(
        QStringLiteral("Выделите деталь: её левый и правый край продолжатся резами вниз"));

    auto* params = new QGroupBox(QStringLiteral("Параметры детали"), tool_strip_);
    params->setObjectName(QStringLiteral("detailParamsGroupBox"));
    auto* grid = new QGridLayout(params);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(0);
    // Every value label is at least 60 pixels wide; the name label is widened to 140 after
    // creation.
    const auto value = [params](const char* name) {
        auto* label = new QLabel(params);
        label->setObjectName(QString::fromLatin1(name));
        label->setMinimumWidth(60);
        return label;
    };
    number_ = value("numberValueLabel");
    name_ = value("nameValueLabel");
    name_->setMinimumWidth(140);
    length_ = value("lengthValueLabel");
    width_ = value("widthValueLabel");
    grid->addWidget(new QLabel(QStringLiteral("Номер"), params), 0, 0);
    grid->addWidget(number_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Имя"), params), 1, 0);
    grid->addWidget(name_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Длина"), params), 0, 2);
    grid->addWidget(length_, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Ширина"), params), 1, 2);
    grid->addWidget(width_, 1, 3);

    auto* zoom = new QWidget(tool_strip_);
    auto* zoom_row = new QHBoxLayout(zoom);
    zoom_row->setContentsMargins(0, 0, 0, 0);
    bin_zoom_ = new QSlider(Qt::Horizontal, zoom);
    bin_zoom_->setObjectName(QStringLiteral("binZoomSlider"));
    // Slider values 1 to 18, starting at 7; ApplyBinZoom turns a value v into the factor 1.1 to
    // the power v.
    bin_zoom_->setRange(1, 18);
    bin_zoom_->setValue(7);
    bin_zoom_->setFixedWidth(120);
    bin_zoom_->setToolTip(QStringLiteral("Масштаб корзины"));
    zoom_row->addWidget(new QLabel(QStringLiteral("Меньше"), zoom));
    zoom_row->addWidget(bin_zoom_);
    zoom_row->addWidget(new QLabel(QStringLiteral("Больше"), zoom));

    auto* buttons = new QGridLayout;
    buttons->setVerticalSpacing(2);
    buttons->addWidget(accept_button_, 0, 0);
    buttons->addWidget(cancel_button_, 1, 0);
    buttons->addWidget(join_vertical_button_, 0, 1);
    buttons->addWidget(join_horizontal_button_, 1, 1);
    buttons->addWidget(cut_horizontal_button_, 0, 2);
    buttons->addWidget(cut_vertical_button_, 1, 2);
    buttons->addWidget(edge_mark_button_, 0, 3);
    tools->addLayout(buttons);
    tools->addSpacing(12);
    tools->addWidget(params);
    tools->addStretch(1);
    tools->addWidget(zoom);

    strip_ = new PreviewStrip(*this, this);
    // Exactly two slots, indices 0 and 1, which DropOnSlot checks against.
    for (int slot = 0; slot < 2; ++slot) {
        slots_[slot] = new EditSlot(*this, slot, this);
    }
    bin_box_ = new QScrollArea(this);
    bin_box_->setObjectName(QStringLiteral("binScrollArea"));
    // Not resizable, so the surface keeps the size ApplyBinZoom gives it, and scroll bars appear
    // once it outgrows the box.
    bin_box_->setWidgetResizable(false);
    bin_surface_ = new BinSurface(*this, bin_box_);
    bin_box_->setWidget(bin_surface_);

    connect(accept_button_, &QPushButton::clicked, this, &TMapDesignerForm::AcceptClick);
    connect(cancel_button_, &QPushButton::clicked, this, &TMapDesignerForm::CancelClick);
    connect(join_vertical_button_, &QPushButton::clicked, this,
            &TMapDesignerForm::JoinVerticalClick);
    connect(join_horizontal_button_, &QPushButton::clicked, this,
            &TMapDesignerForm::JoinHorizontalClick);
    connect(cut_horizontal_button_, &QPushButton::clicked, this,
            &TMapDesignerForm::CutHorizontalClick);
    connect(cut_vertical_button_, &QPushButton::clicked, this, &TMapDesignerForm::CutVerticalClick);
    connect(edge_mark_button_, &QPushButton::clicked, this, &TMapDesignerForm::EdgeMarkClick);
    connect(bin_zoom_, &QSlider::valueChanged, this, &TMapDesignerForm::ApplyBinZoom);
    // Button states and detail labels are set from the session before any map is shown.
    RefreshTools();
}

QWidget* TMapDesignerForm::BinView() const {
    return bin_surface_;
}

// ---------------------------------------------------------------- the job's side

void TMapDesignerForm::Load(std::vector<Vardel::TKZMap> maps, int32_t map_index,
                            const Vardel::DesignerSettings& settings) {
    // Views are freed before the session takes new maps, so no view keeps an index into the old
    // ones.
    FreeViews();
    session_.Load(std::move(maps), map_index, settings);
}

bool TMapDesignerForm::ShowModal() {
    PrepareShowing();
    setWindowState(windowState() | Qt::WindowMaximized);
    // Blocks until the dialog closes. The views are freed afterwards, so the next showing starts
    // empty. The result is true only for Accepted.
    const int result = dialogs_.RunModal(this);
    FreeViews();
    return result == QDialog::Accepted;
}

void TMapDesignerForm::PrepareShowing() {
    FreeViews();
    // The session is started before any view exists, because NewThumbnail reads session_.Map.
    session_.Start();
    // The bin surface starts at the size of the box's viewport with a matching draw rectangle;
    // LayoutWindow and ApplyBinZoom later resize it by the zoom.
    bin_surface_->resize(bin_box_->viewport()->size());
    session_.WorkingBin().SetDrawRect(0, 0, bin_surface_->width(), bin_surface_->height());
    for (int i = 0; i < session_.MapCount(); ++i) {
        previews_.push_back(NewThumbnail(i));
    }
    // Sets the arrow states and places the new thumbnails, starting from the first map.
    SetFirstPreview(0);
    Refresh();
}

MapView* TMapDesignerForm::NewThumbnail(int map_index) {
    auto* view = new MapView(*this, map_index, strip_);
    const Vardel::TKZMap& map = session_.Map(map_index);
    // The tooltip shows the map number counted from 1 and its repeat count.
    view->setToolTip(
        QStringLiteral("Карта %1. Кол-во: %2 шт.").arg(map_index + 1).arg(map.repeat_count));
    return view;
}

// Deletes every thumbnail, both in the strip and in the slots.
void TMapDesignerForm::FreeViews() {
    for (MapView* view : previews_) {
        delete view;
    }
    previews_.clear();
    for (EditSlot* slot : slots_) {
        if (MapView* view = slot->View()) {
            // The slot is emptied before its view is deleted, so it never holds a pointer to a
            // deleted view.
            slot->SetView(nullptr);
            delete view;
        }
    }
    first_preview_ = 0;
}

// ---------------------------------------------------------------- layout

void TMapDesignerForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LayoutWindow();
}

void TMapDesignerForm::LayoutWindow() {
    const int w = width();
    const int h = height();
    // Stacked from the top: the tool strip at its hinted height, then the preview strip at its own
    // height, then the slots and bin sharing the rest.
    tool_strip_->setGeometry(0, 0, w, tool_strip_->sizeHint().height());
    strip_->setGeometry(0, tool_strip_->geometry().bottom() + 1, w, strip_->height());
    const int top = strip_->geometry().bottom() + 1;
    // The bin keeps a fixed width kBinWidth at the right, with kMargin left over beside it.
    const int bin_left = w - kMargin - kBinWidth;
    const int bin_height = static_cast<int>(std::trunc(h - top - 22.5));
    bin_box_->setGeometry(bin_left, top, kBinWidth, std::max(bin_height, 0));
    const int slot_width = std::max(bin_left - kMargin, 0);
    // Each slot gets half the bin's height less kMargin. With a bin height of 600, the slots start
    // at top and at top + 300. std::max keeps the sizes at zero rather than negative in a very
    // small window.
    const int slot_height = std::max(bin_height / 2 - kMargin, 0);
    slots_[0]->setGeometry(0, top, slot_width, slot_height);
    slots_[1]->setGeometry(0, top + bin_height / 2, slot_width, slot_height);
    // The bin keeps its zoom against the new size of its box.
    ApplyBinZoom();
}

// ---------------------------------------------------------------- preview strip

int TMapDesignerForm::VisiblePreviewCount() const {
    const QPushButton* left = strip_->LeftButton();
    const QPushButton* right = strip_->RightButton();
    // The number of whole kThumbStep places between the left button's right edge and the strip
    // width less the right button. Example: strip 800, left button at x 0 and 20 wide, right
    // button 20 wide, step 100 gives 760 / 100 = 7.
    return (strip_->width() - right->width() - (left->x() + left->width())) / kThumbStep;
}

int TMapDesignerForm::ThumbnailLeft(int k) const {
    const QPushButton* left = strip_->LeftButton();
    // Positions are relative to the first visible thumbnail, with 10 pixels after the left button.
    // Thumbnails before first_preview_ get lefts further left and are hidden by LayoutStrip.
    return left->x() + left->width() + (k - first_preview_) * kThumbStep + 10;
}

void TMapDesignerForm::SetFirstPreview(int index) {
    first_preview_ = index;
    const int count = static_cast<int>(previews_.size());
    // When everything from first_preview_ onward fits, the right arrow is disabled; otherwise it
    // is enabled, and the left arrow is enabled only when the strip is scrolled.
    if (VisiblePreviewCount() + first_preview_ >= count) {
        strip_->RightButton()->setEnabled(false);
        strip_->LeftButton()->setEnabled(true);
    } else {
        strip_->RightButton()->setEnabled(true);
        strip_->LeftButton()->setEnabled(first_preview_ != 0);
    }
    LayoutStrip();
}

void TMapDesignerForm::ScrollPreviewsLeft() {
    if (first_preview_ > 0) {
        SetFirstPreview(first_preview_ - 1);
    }
}

void TMapDesignerForm::ScrollPreviewsRight() {
    // Scrolls only while some thumbnail lies past the visible ones.
    if (VisiblePreviewCount() + first_preview_ < static_cast<int>(previews_.size())) {
        SetFirstPreview(first_preview_ + 1);
    }
}

void TMapDesignerForm::LayoutStrip() {
    const int visible = VisiblePreviewCount();
    const int top = (strip_->height() - MapView::kThumbHeight) / 2;
    for (int k = 0; k < static_cast<int>(previews_.size()); ++k) {
        MapView* view = previews_[static_cast<size_t>(k)];
        view->move(ThumbnailLeft(k), top);
        // Every thumbnail is moved, but only those in the range from first_preview_ to
        // first_preview_ + visible are shown.
        view->setVisible(k >= first_preview_ && k < first_preview_ + visible);
    }
}

// Searches the strip first, then both slots; it returns nullptr when a map has no view anywhere,
// which is how Refresh finds maps that still need a thumbnail.
MapView* TMapDesignerForm::ViewOf(int map_index) const {
    for (MapView* view : previews_) {
        if (view->MapIndex() == map_index) {
            return view;
        }
    }
    for (EditSlot* slot : slots_) {
        if (slot->View() != nullptr && slot->View()->MapIndex() == map_index) {
            return slot->View();
        }
    }
    return nullptr;
}

void TMapDesignerForm::RemoveFromStrip(MapView* view) {
    // Erase-remove only drops the pointer from the list; the view itself stays alive for the
    // caller to place again.
    previews_.erase(std::remove(previews_.begin(), previews_.end(), view), previews_.end());
}

void TMapDesignerForm::InsertInStrip(MapView* view, int x) {
    view->setParent(strip_);
    view->SetInSlot(false);
    auto at = previews_.end();
    // x is compared with the current thumbnail lefts. Example: with lefts 30, 130 and 230, x = 150
    // inserts before the third thumbnail; an x left of the first inserts at the front; an x past
    // every left appends.
    if (!previews_.empty() && x < ThumbnailLeft(0)) {
        at = previews_.begin();
    } else {
        for (int k = 0; k < static_cast<int>(previews_.size()); ++k) {
            if (ThumbnailLeft(k) > x) {
                at = previews_.begin() + k;
                break;
            }
        }
    }
    previews_.insert(at, view);
}

void TMapDesignerForm::DropOnSlot(int slot, int map_index) {
    MapView* view = ViewOf(map_index);
    // Only a thumbnail in the strip can be dropped; views already in a slot and slot numbers other
    // than 0 or 1 are ignored.
    if (view == nullptr || view->InSlot() || slot < 0 || slot > 1) {
        return;
    }
    const auto it = std::find(previews_.begin(), previews_.end(), view);
    // The centre of the dragged thumbnail's place is taken before it leaves the list, so a slot's
    // former view goes back where the dragged one was.
    const int centre =
        ThumbnailLeft(static_cast<int>(it - previews_.begin())) + MapView::kThumbWidth / 2;
    RemoveFromStrip(view);
    EditSlot* target = slots_[slot];
    if (MapView* former = target->View()) {
        target->SetView(nullptr);
        InsertInStrip(former, centre);
    }
    target->SetView(view);
    // The strip may have shrunk by one, so first_preview_ is kept within the last index, or 0 when
    // the strip is empty.
    SetFirstPreview(std::min(first_preview_, std::max(static_cast<int>(previews_.size()) - 1, 0)));
    Refresh();
}

void TMapDesignerForm::DropOnStrip(int map_index, int x) {
    MapView* view = ViewOf(map_index);
    if (view == nullptr || view->InSlot()) {
        return;
    }
    RemoveFromStrip(view);
    // Reordering within the strip: the view is removed and reinserted at x, then SetFirstPreview
    // lays the strip out again.
    InsertInStrip(view, x);
    SetFirstPreview(first_preview_);
}

// ---------------------------------------------------------------- mouse

void TMapDesignerForm::AimAt(MapView& view) {
    const QRect place = view.MapRect();
    // The map's draw rectangle is matched to this view's size before session_ is given positions
    // in the view's pixels.
    session_.Map(view.MapIndex()).SetDrawRect(0, 0, place.width(), place.height());
}

void TMapDesignerForm::ViewPressed(MapView& view, const QPoint& pos, Qt::MouseButton button) {
    AimAt(view);
    // The right button drops whatever is carried, the left one presses on the map; other buttons
    // return without a refresh.
    if (button == Qt::RightButton) {
        session_.CancelCarrying();
    } else if (button == Qt::LeftButton) {
        session_.PressOnMap(view.MapIndex(), pos.x(), pos.y());
    } else {
        return;
    }
    ClearGhosts();
    Refresh();
    // When the press picked something up, its outline appears at once, without waiting for a
    // pointer move.
    if (session_.Carrying()) {
        ViewPointerMoved(view, pos);
    }
}

QRect TMapDesignerForm::GhostAt(MapView& view, const QPoint& pos) {
    AimAt(view);
    Vardel::TKZMap& map = session_.Map(view.MapIndex());
    double sx = 1;
    double sy = 1;
    map.GetScale(sx, sy);
    const Vardel::plane_region& carried = session_.Carried();
    int length = carried.width;
    int width = carried.height;
    if (map.transposed) {
        // The map is drawn turned, so is the outline.
        std::swap(length, width);
    }
    // Example: a carried region 600 by 400 at scale 0.5 gives a 300 by 200 outline at the pointer,
    // or 200 by 300 on a transposed map.
    return QRect(pos.x(), pos.y(), static_cast<int>(length * sx), static_cast<int>(width * sy));
}

void TMapDesignerForm::ViewPointerMoved(MapView& view, const QPoint& pos) {
    if (!session_.Carrying()) {
        view.SetGhost(std::nullopt);
        return;
    }
    view.SetGhost(GhostAt(view, pos));
    // Only the view under the pointer shows an outline; the other slot's outline is cleared.
    for (EditSlot* slot : slots_) {
        if (slot->View() != nullptr && slot->View() != &view) {
            slot->View()->SetGhost(std::nullopt);
        }
    }
    // The cursor tells whether the session accepts a drop at this point.
    view.setCursor(session_.CanDropAt(view.MapIndex(), pos.x(), pos.y()) ? Qt::DragMoveCursor
                                                                         : Qt::ForbiddenCursor);
}

void TMapDesignerForm::ViewLeft(MapView& view) {
    view.SetGhost(std::nullopt);
}

void TMapDesignerForm::BinPressed(const QPoint& pos, Qt::MouseButton button) {
    if (button == Qt::RightButton) {
        session_.CancelCarrying();
    } else if (button == Qt::LeftButton) {
        // Bin presses pass the surface's own pixel position; its draw rectangle was already set by
        // the zoom.
        session_.PressOnBin(pos.x(), pos.y());
    } else {
        return;
    }
    ClearGhosts();
    Refresh();
}

void TMapDesignerForm::ClearGhosts() {
    for (EditSlot* slot : slots_) {
        if (slot->View() != nullptr) {
            slot->View()->SetGhost(std::nullopt);
        }
    }
}

// ---------------------------------------------------------------- tools

void TMapDesignerForm::JoinHorizontalClick() {
    if (!session_.JoinHorizontally()) {
        TellWhyNoJoin(true);
    }
    Refresh();
}

void TMapDesignerForm::JoinVerticalClick() {
    if (!session_.JoinVertically()) {
        TellWhyNoJoin(false);
    }
    Refresh();
}

void TMapDesignerForm::TellWhyNoJoin(bool rightwards) {
    const Vardel::TKZMap* map = session_.SelectionMap();
    const Vardel::plane_region* area = session_.Selected();
    // An explanation is given only for a selected remnant, never for a detail; an empty reason
    // shows no message.
    if (map == nullptr || area == nullptr || session_.SelectedIsDetail()) {
        return;
    }
    const std::string why = Vardel::JoinRefusal(*map, *area, rightwards);
    if (!why.empty()) {
        dialogs_.Message(this, Caption::kAttention, QString::fromStdString(why));
    }
}

void TMapDesignerForm::CutHorizontalClick() {
    session_.CutThroughHorizontally();
    Refresh();
}

void TMapDesignerForm::CutVerticalClick() {
    session_.CutThroughVertically();
    Refresh();
}

void TMapDesignerForm::EdgeMarkClick() {
    session_.ToggleEdgeMark();
    Refresh();
}

void TMapDesignerForm::ApplyBinZoom() {
    // Example: value 7 gives a factor of about 1.9487, so a 400 by 600 box gets a 389 by 584
    // surface. Value 18 makes the surface larger than the box, so it scrolls; value 1 gives a
    // little over half the box.
    const double factor = std::pow(1.1, bin_zoom_->value());
    const QSize box = bin_box_->size();
    bin_surface_->resize(static_cast<int>(std::trunc(factor * box.width() * 0.5)),
                         static_cast<int>(std::trunc(factor * box.height() * 0.5)));
    session_.WorkingBin().SetDrawRect(0, 0, bin_surface_->width(), bin_surface_->height());
    bin_surface_->update();
}

void TMapDesignerForm::PaintBin(QPainter& painter, const QSize& size) {
    Vardel::TKZTrashCan& bin = session_.WorkingBin();
    // The draw rectangle is reset to the painted size on every paint.
    bin.SetDrawRect(0, 0, size.width(), size.height());
    // The canvas only wraps the caller's painter and is gone when this call returns.
    QtCanvas canvas(painter);
    bin.Draw(canvas);
}

// ---------------------------------------------------------------- refreshing

void TMapDesignerForm::Refresh() {
    // Maps appended by splitting get their thumbnails at the end of the strip.
    for (int i = 0; i < session_.MapCount(); ++i) {
        if (ViewOf(i) == nullptr) {
            // The new view goes to the strip's end and is shown at once; SetFirstPreview below
            // decides whether it stays visible.
            MapView* view = NewThumbnail(i);
            previews_.push_back(view);
            view->show();
        }
    }
    for (MapView* view : previews_) {
        // Every thumbnail is repainted and its tooltip rebuilt, since the repeat counts may have
        // changed.
        view->Invalidate();
        const Vardel::TKZMap& map = session_.Map(view->MapIndex());
        view->setToolTip(QStringLiteral("Карта %1. Кол-во: %2 шт.")
                             .arg(view->MapIndex() + 1)
                             .arg(map.repeat_count));
    }
    for (EditSlot* slot : slots_) {
        if (slot->View() != nullptr) {
            slot->View()->Invalidate();
        }
    }
    SetFirstPreview(first_preview_);
    bin_surface_->update();
    RefreshTools();
    RefreshPointers();
}

void TMapDesignerForm::RefreshTools() {
    join_vertical_button_->setEnabled(session_.CanJoin());
    join_horizontal_button_->setEnabled(session_.CanJoin());
    cut_horizontal_button_->setEnabled(session_.CanCutThrough());
    cut_vertical_button_->setEnabled(session_.CanCutThrough());
    const Vardel::SelectedRegionInfo info = session_.SelectionInfo();
    const bool none = session_.Selected() == nullptr;
    // Without a selection the number shows 0; the other fields show whatever SelectionInfo
    // returns.
    number_->setText(none ? QStringLiteral("0") : QString::fromStdString(info.number));
    name_->setText(QString::fromStdString(info.name));
    length_->setText(QString::number(info.length));
    width_->setText(QString::number(info.width));
}

void TMapDesignerForm::RefreshPointers() {
    // While something is carried, the bin shows a closed hand and the slot cursors are left to
    // ViewPointerMoved; otherwise every cursor is reset.
    if (session_.Carrying()) {
        bin_surface_->setCursor(Qt::ClosedHandCursor);
        return;
    }
    bin_surface_->unsetCursor();
    for (EditSlot* slot : slots_) {
        if (slot->View() != nullptr) {
            slot->View()->unsetCursor();
        }
    }
}

// ---------------------------------------------------------------- closing

void TMapDesignerForm::AcceptClick() {
    session_.AcceptChanges();
    // The session is settled first; done then ends RunModal with this result.
    QDialog::done(QDialog::Accepted);
}

void TMapDesignerForm::CancelClick() {
    session_.CancelChanges();
    QDialog::done(QDialog::Rejected);
}

void TMapDesignerForm::reject() {
    // Escape or the close button: when the session asks for it and the answer is Yes, the changes
    // are accepted and the dialog ends as Accepted.
    if (session_.MustAskOnClose() &&
        dialogs_.Ask(this, Caption::kWarning,
                     QStringLiteral("Вы изменили карты. Сохранить изменения?"),
                     DialogButtons::YesNo) == DialogAnswer::Yes) {
        session_.AcceptChanges();
        QDialog::done(QDialog::Accepted);
        return;
    }
    // With No, or without a question, the dialog closes as Rejected here without calling
    // CancelChanges.
    QDialog::reject();
}

}  // namespace Kerfmate
