#pragma once

#include <QDialog>
#include <QPoint>
#include <vector>

#include "map_design_session.h"
#include "map_designer.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class QWidget;

namespace Kerfmate {

class BinSurface;
class EditSlot;
class MapView;
class PreviewStrip;
class UserDialogs;

// The map designer "Редактор карт": the operator corrects the maps of one
// job by hand. A tool strip on top, the preview strip with a thumbnail of
// every map below it, two edit slots that take thumbnails dragged into them,
// and the bin on the right. Details are carried with the left button between
// the maps and the bin; the right button drops what is carried. The rules
// live in the session (and in the plain methods below, which tests call);
// the widgets only forward their events.
class TMapDesignerForm : public QDialog, public Vardel::MapDesigner {
    Q_OBJECT
public:
    static constexpr int kThumbStep = 125;  // a thumbnail and the gap after it
    static constexpr int kBinWidth = 300;
    static constexpr int kMargin = 15;

    explicit TMapDesignerForm(UserDialogs& dialogs, QWidget* parent = nullptr);
    ~TMapDesignerForm() override;

    // The job's side (Vardel::MapDesigner).
    void Load(std::vector<Vardel::TKZMap> maps, int32_t map_index,
              const Vardel::DesignerSettings& settings) override;
    Vardel::TKZTrashCan& KeptBin() override { return session_.KeptBin(); }
    // Prepares the showing, shows the window maximised and modally through
    // the dialogs, and frees the views when it closes.
    bool ShowModal() override;
    std::vector<Vardel::TKZMap> EditedMaps() const override { return session_.EditedMaps(); }

    // What showing the window does: the working bin takes the kept bin's
    // details, the slots are emptied, one thumbnail per map, nothing
    // selected or carried.
    void PrepareShowing();

    Vardel::MapDesignSession& Session() { return session_; }

    // Layout: the bin box 300 wide at 15 from the right edge below the
    // preview strip, the two edit slots left of it one above the other.
    void LayoutWindow();

    // Preview strip.
    const std::vector<MapView*>& Previews() const { return previews_; }
    int FirstPreview() const { return first_preview_; }
    int VisiblePreviewCount() const;
    void SetFirstPreview(int index);
    void ScrollPreviewsLeft();
    void ScrollPreviewsRight();
    void LayoutStrip();

    // Drops of a thumbnail (by its map index).
    void DropOnSlot(int slot, int map_index);
    void DropOnStrip(int map_index, int x);
    EditSlot* Slot(int slot) const { return slots_[slot]; }
    // The view of a map, in the strip or in a slot; null when there is none.
    MapView* ViewOf(int map_index) const;

    // Mouse on a slot view and on the bin, in the widget's pixels.
    void ViewPressed(MapView& view, const QPoint& pos, Qt::MouseButton button);
    void ViewPointerMoved(MapView& view, const QPoint& pos);
    void ViewLeft(MapView& view);
    void BinPressed(const QPoint& pos, Qt::MouseButton button);
    // The carried region's outline at a pointer position of a slot view.
    QRect GhostAt(MapView& view, const QPoint& pos);

    // Tool strip. A join that cannot be made says why.
    void JoinHorizontalClick();
    void JoinVerticalClick();
    void CutHorizontalClick();
    void CutVerticalClick();
    void EdgeMarkClick();
    void AcceptClick();
    void CancelClick();
    // The bin's surface takes the zoom of the slider.
    void ApplyBinZoom();

    // Painting of the views and the bin.
    void PaintBin(QPainter& painter, const QSize& size);

    // Controls.
    QPushButton* AcceptButton() const { return accept_button_; }
    QPushButton* CancelButton() const { return cancel_button_; }
    QPushButton* JoinVerticalButton() const { return join_vertical_button_; }
    QPushButton* JoinHorizontalButton() const { return join_horizontal_button_; }
    QPushButton* CutHorizontalButton() const { return cut_horizontal_button_; }
    QPushButton* CutVerticalButton() const { return cut_vertical_button_; }
    QLabel* NumberLabel() const { return number_; }
    QLabel* NameLabel() const { return name_; }
    QLabel* LengthLabel() const { return length_; }
    QLabel* WidthLabel() const { return width_; }
    QSlider* BinZoomSlider() const { return bin_zoom_; }
    PreviewStrip* Strip() const { return strip_; }
    QScrollArea* BinBox() const { return bin_box_; }
    QWidget* BinView() const;
    QWidget* ToolStrip() const { return tool_strip_; }

public slots:
    // Closing by any other way than the two buttons: unsaved changes are
    // offered for keeping.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    MapView* NewThumbnail(int map_index);
    void FreeViews();
    void RemoveFromStrip(MapView* view);
    void InsertInStrip(MapView* view, int x);
    // Where thumbnail k of the strip starts when the strip is laid out.
    int ThumbnailLeft(int k) const;
    // After every operation: thumbnails for maps added by splitting, the
    // tools and "Параметры детали", the pictures and the pointers.
    void Refresh();
    void RefreshTools();
    void RefreshPointers();
    void ClearGhosts();
    void TellWhyNoJoin(bool rightwards);
    // The view's map answers the pointer in the view's pixels.
    void AimAt(MapView& view);

    UserDialogs& dialogs_;
    Vardel::MapDesignSession session_;
    std::vector<MapView*> previews_;
    int first_preview_ = 0;
    EditSlot* slots_[2] = {};

    QWidget* tool_strip_ = nullptr;
    PreviewStrip* strip_ = nullptr;
    QScrollArea* bin_box_ = nullptr;
    BinSurface* bin_surface_ = nullptr;
    QPushButton* accept_button_ = nullptr;
    QPushButton* cancel_button_ = nullptr;
    QPushButton* join_vertical_button_ = nullptr;
    QPushButton* join_horizontal_button_ = nullptr;
    QPushButton* cut_horizontal_button_ = nullptr;
    QPushButton* cut_vertical_button_ = nullptr;
    QPushButton* edge_mark_button_ = nullptr;
    QLabel* number_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* length_ = nullptr;
    QLabel* width_ = nullptr;
    QSlider* bin_zoom_ = nullptr;
};

}  // namespace Kerfmate
