#pragma once

#include <QFrame>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <optional>

class QPushButton;

namespace Kerfmate {

class TMapDesignerForm;

// The drag payload of a map view: the index of its map.
inline constexpr char kMapViewMime[] = "application/x-kerfmate-map-view";

// One map of the designer, drawn scaled into the whole widget: a 105 x 60
// thumbnail in the preview strip, or the editing view that fills an edit
// slot. A thumbnail is dragged to a slot; in a slot the view forwards the
// mouse to the designer and shows the carried region's outline.
class MapView : public QWidget {
public:
    static constexpr int kThumbWidth = 105;
    static constexpr int kThumbHeight = 60;
    // How far the pointer moves on a thumbnail before a drag starts.
    static constexpr int kDragStart = 15;
    // Height of the caption line under the map in a slot.
    static constexpr int kCaptionHeight = 18;

    MapView(TMapDesignerForm& form, int map_index, QWidget* parent);

    int MapIndex() const { return map_index_; }
    bool InSlot() const { return in_slot_; }
    // A thumbnail is a fixed-size child of the strip; a slot view fills its slot.
    void SetInSlot(bool in_slot);
    // The map changed: it is drawn anew at the next paint.
    void Invalidate();
    // The outline of the carried region, in view pixels; none hides it.
    void SetGhost(std::optional<QRect> ghost);
    std::optional<QRect> Ghost() const { return ghost_; }

    // Where the map is drawn in the view: all of a thumbnail; a slot view
    // keeps a line at the bottom for the map's number and count.
    QRect MapRect() const;

    // Whether a press at `press` and the pointer now at `now` start a drag.
    static bool DragStarts(const QPoint& press, const QPoint& now);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void StartDrag();

    TMapDesignerForm& form_;
    int map_index_;
    bool in_slot_ = false;
    QImage picture_;
    bool dirty_ = true;
    std::optional<QRect> ghost_;
    std::optional<QPoint> press_;
};

// One of the two edit slots: empty with its invitation, or holding one view.
// Takes thumbnails dropped on it.
class EditSlot : public QFrame {
public:
    EditSlot(TMapDesignerForm& form, int slot, QWidget* parent);

    MapView* View() const { return view_; }
    // Puts the view in (or takes it out with null); the view fills the slot.
    void SetView(MapView* view);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    TMapDesignerForm& form_;
    int slot_;
    MapView* view_ = nullptr;
};

// The preview strip: the thumbnails between the scroll buttons "<" and ">".
// Takes thumbnails dropped on it.
class PreviewStrip : public QWidget {
public:
    PreviewStrip(TMapDesignerForm& form, QWidget* parent);

    QPushButton* LeftButton() const { return left_; }
    QPushButton* RightButton() const { return right_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    TMapDesignerForm& form_;
    QPushButton* left_ = nullptr;
    QPushButton* right_ = nullptr;
};

// The drawing surface of the working bin, inside its scrolling box.
class BinSurface : public QWidget {
public:
    BinSurface(TMapDesignerForm& form, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TMapDesignerForm& form_;
};

}  // namespace Kerfmate
