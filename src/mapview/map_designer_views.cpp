/*
 * Widgets of the map designer: the map view (a thumbnail or an editing view), the two edit slots,
 * the preview strip and the bin surface. None of them holds a rule; each forwards its mouse, drop,
 * resize and paint events to the TMapDesignerForm it was built with. A thumbnail starts a drag
 * whose payload is its map index as text under kMapViewMime. The slots and the strip accept only
 * drags whose payload parses as an integer, and they pass that index to DropOnSlot or DropOnStrip.
 * A view in a slot passes presses, moves and leaving to the form, which sets its ghost outline.
 * Each view caches its rendered picture until Invalidate or a size change.
 */
#include "map_designer_views.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>

#include "map_designer_form.h"
#include "map_render.h"
#include "qt_canvas.h"

namespace Kerfmate {

namespace {

// Reads the map index a drag carries. A null payload, another format, or data that does not parse
// as an integer give nullopt: "7" gives 7, "x" gives nullopt. Entering and dropping both use it,
// so a drop is understood exactly when its entry was accepted.
std::optional<int> DraggedMap(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasFormat(QString::fromLatin1(kMapViewMime))) {
        return std::nullopt;
    }
    bool ok = false;
    const int index = mime->data(QString::fromLatin1(kMapViewMime)).toInt(&ok);
    return ok ? std::optional<int>(index) : std::nullopt;
}

// Accepts the drag of a map view; other drags are refused.
void AcceptMapDrag(QDragEnterEvent* event) {
    // A drag whose entry is not accepted is refused by Qt for this widget, so no drop event
    // reaches it.
    if (DraggedMap(event->mimeData())) {
        event->acceptProposedAction();
    }
}

}  // namespace

// ---------------------------------------------------------------- MapView

MapView::MapView(TMapDesignerForm& form, int map_index, QWidget* parent)
    : QWidget(parent), form_(form), map_index_(map_index) {
    // Each view's object name comes from its map index, so index 3 gives "mapView3".
    setObjectName(QStringLiteral("mapView%1").arg(map_index));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Every view starts as a thumbnail: fixed at 105 x 60 with no mouse tracking.
    SetInSlot(false);
}

// Changing role drops any ghost and pending press, because their positions were measured in the
// old size and role.
void MapView::SetInSlot(bool in_slot) {
    in_slot_ = in_slot;
    ghost_.reset();
    press_.reset();
    // In a slot the outline follows the pointer even with no button held.
    setMouseTracking(in_slot);
    if (!in_slot) {
        // A thumbnail has a fixed size; a slot view has its limits lifted so that EditSlot can set
        // its geometry to the slot's contents rect.
        setFixedSize(kThumbWidth, kThumbHeight);
        unsetCursor();
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    // The picture is marked dirty so that it is rendered again at the new size.
    Invalidate();
}

void MapView::Invalidate() {
    dirty_ = true;
    update();
}

void MapView::SetGhost(std::optional<QRect> ghost) {
    // Mouse tracking in a slot calls this on every move, so an unchanged outline causes no
    // repaint.
    if (ghost == ghost_) {
        return;
    }
    ghost_ = ghost;
    update();
}

bool MapView::DragStarts(const QPoint& press, const QPoint& now) {
    // Each axis is checked on its own. A press at (10,10) with the pointer at (24,30) starts a
    // drag, since y moved 20. At (24,24) it does not, since each axis moved only 14.
    return std::abs(now.x() - press.x()) >= kDragStart ||
           std::abs(now.y() - press.y()) >= kDragStart;
}

QRect MapView::MapRect() const {
    if (!in_slot_) {
        return rect();
    }
    // A slot 200 high gives a map area 182 high. The height never drops below 1, even in a slot
    // lower than the caption.
    return QRect(0, 0, width(), std::max(height() - kCaptionHeight, 1));
}

void MapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    Vardel::MapDesignSession& session = form_.Session();
    // A map index the session no longer has, or an empty widget, leaves only the background
    // painted.
    if (map_index_ < 0 || map_index_ >= session.MapCount() || width() <= 0 || height() <= 0) {
        return;
    }
    Vardel::TKZMap& map = session.Map(map_index_);
    // The map answers the pointer in this view's pixels.
    const QRect place = MapRect();
    map.SetDrawRect(0, 0, place.width(), place.height());
    // The map is rendered again only when it is marked dirty or the area's size changed. Otherwise
    // the cached image is reused, so moving the ghost repaints cheaply.
    if (dirty_ || picture_.size() != place.size()) {
        picture_ = RenderMap(map, place.width(), place.height());
        dirty_ = false;
    }
    painter.drawImage(0, 0, picture_);
    // Which map this is, and how many sheets are cut to it.
    const QString number = QString::number(map_index_ + 1);
    const QString count = QStringLiteral("%1 шт.").arg(map.repeat_count);
    if (in_slot_) {
        painter.setPen(palette().color(QPalette::WindowText));
        // The caption sits in the 18-pixel line directly below the map area, inset 4 pixels on
        // each side.
        painter.drawText(QRect(4, place.bottom() + 1, width() - 8, kCaptionHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Карта %1, кол-во: %2").arg(number, count));
    } else {
        QFont small = painter.font();
        small.setPixelSize(10);
        painter.setFont(small);
        const QString text = number + QLatin1Char('\n') + count;
        // On a thumbnail the number and the count stand on two lines in the bottom-right corner.
        // They sit on a translucent white box that is widened 2 pixels to the left.
        QRect box = painter.boundingRect(rect(), Qt::AlignRight | Qt::AlignBottom, text);
        box.adjust(-2, 0, 0, 0);
        painter.fillRect(box, QColor(255, 255, 255, 210));
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignRight | Qt::AlignBottom, text);
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.setBrush(Qt::NoBrush);
        // The rect is shrunk by 1 so that the right and bottom border lines fall inside the
        // widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (ghost_) {
        QtCanvas canvas(painter);
        // A QRect's right() and bottom() are inclusive, so 1 is added for the canvas's outer
        // edges: QRect(10,10,20,5) becomes 10,10,30,15.
        map.DrawGhost(Vardel::CanvasRect{ghost_->left(), ghost_->top(), ghost_->right() + 1,
                                         ghost_->bottom() + 1},
                      canvas);
    }
}

void MapView::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // In a slot, every button goes to the form, which decides what the press means.
    if (in_slot_) {
        form_.ViewPressed(*this, pos, event->button());
        return;
    }
    if (event->button() == Qt::LeftButton) {
        // A thumbnail only remembers a left press; the drag itself starts in mouseMoveEvent.
        press_ = pos;
    }
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (in_slot_) {
        form_.ViewPointerMoved(*this, pos);
        return;
    }
    if (press_ && (event->buttons() & Qt::LeftButton) && DragStarts(*press_, pos)) {
        // The press is cleared before the drag, so one press starts at most one drag.
        press_.reset();
        StartDrag();
    }
}

void MapView::mouseReleaseEvent(QMouseEvent*) {
    press_.reset();
}

void MapView::leaveEvent(QEvent*) {
    if (in_slot_) {
        form_.ViewLeft(*this);
    }
}

void MapView::StartDrag() {
    auto* mime = new QMimeData;
    // The index is written as decimal text, which DraggedMap parses back.
    mime->setData(QString::fromLatin1(kMapViewMime), QByteArray::number(map_index_));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(grab());
    // The drag shows a snapshot of the view, held at the centre of the thumbnail size.
    drag->setHotSpot(QPoint(kThumbWidth / 2, kThumbHeight / 2));
    // exec returns only after the drop or cancel; the drop handlers of the target run during this
    // call.
    drag->exec(Qt::MoveAction);
}

// ---------------------------------------------------------------- EditSlot

EditSlot::EditSlot(TMapDesignerForm& form, int slot, QWidget* parent)
    : QFrame(parent), form_(form), slot_(slot) {
    // Slot 0 is named "firstSlot"; any other number gives "secondSlot".
    setObjectName(slot == 0 ? QStringLiteral("firstSlot") : QStringLiteral("secondSlot"));
    setFrameShape(QFrame::StyledPanel);
    setAcceptDrops(true);
}

void EditSlot::SetView(MapView* view) {
    // The view is reparented here, made a slot view and sized to the contents. Null only forgets
    // the view, so the invitation is painted again.
    view_ = view;
    if (view_ != nullptr) {
        view_->setParent(this);
        view_->SetInSlot(true);
        view_->setGeometry(contentsRect());
        view_->show();
    }
    update();
}

void EditSlot::paintEvent(QPaintEvent* event) {
    // The frame is drawn first; the invitation text is drawn only while the slot is empty.
    QFrame::paintEvent(event);
    if (view_ == nullptr) {
        QPainter painter(this);
        painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("Перетащите сюда карту, чтобы редактировать её."));
    }
}

void EditSlot::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    if (view_ != nullptr) {
        // The view keeps covering the contents rect as the slot resizes.
        view_->setGeometry(contentsRect());
    }
}

void EditSlot::dragEnterEvent(QDragEnterEvent* event) {
    AcceptMapDrag(event);
}

void EditSlot::dropEvent(QDropEvent* event) {
    if (const auto index = DraggedMap(event->mimeData())) {
        event->acceptProposedAction();
        // The drop is accepted before the form rearranges the views.
        form_.DropOnSlot(slot_, *index);
    }
}

// ---------------------------------------------------------------- PreviewStrip

PreviewStrip::PreviewStrip(TMapDesignerForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("previewStrip"));
    setAcceptDrops(true);
    // The strip is 16 pixels higher than a thumbnail: 76 in all, with 8 above and 8 below.
    setFixedHeight(MapView::kThumbHeight + 16);
    left_ = new QPushButton(QStringLiteral("<"), this);
    left_->setObjectName(QStringLiteral("previewLeftButton"));
    right_ = new QPushButton(QStringLiteral(">"), this);
    right_->setObjectName(QStringLiteral("previewRightButton"));
    for (QPushButton* button : {left_, right_}) {
        button->setFixedSize(24, MapView::kThumbHeight);
    }
    QObject::connect(left_, &QPushButton::clicked, this, [this] { form_.ScrollPreviewsLeft(); });
    QObject::connect(right_, &QPushButton::clicked, this, [this] { form_.ScrollPreviewsRight(); });
}

void PreviewStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The buttons are centred vertically: (76 - 60) / 2 = 8 from the top. The left one sits at x =
    // 4 and the right one at width - 28.
    const int top = (height() - left_->height()) / 2;
    left_->move(4, top);
    right_->move(width() - right_->width() - 4, top);
    // The form lays out the thumbnails between the buttons for the new width.
    form_.LayoutStrip();
}

void PreviewStrip::dragEnterEvent(QDragEnterEvent* event) {
    AcceptMapDrag(event);
}

void PreviewStrip::dropEvent(QDropEvent* event) {
    if (const auto index = DraggedMap(event->mimeData())) {
        event->acceptProposedAction();
        // The x position in strip pixels tells the form where among the thumbnails the dropped one
        // goes.
        form_.DropOnStrip(*index, event->position().toPoint().x());
    }
}

// ---------------------------------------------------------------- BinSurface

BinSurface::BinSurface(TMapDesignerForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("binSurface"));
    // Qt does not clear the background first, so everything shown is what PaintBin draws over the
    // whole size.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BinSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    form_.PaintBin(painter, size());
}

void BinSurface::mousePressEvent(QMouseEvent* event) {
    form_.BinPressed(event->position().toPoint(), event->button());
}

}  // namespace Kerfmate
