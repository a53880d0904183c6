#pragma once

#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "cutter.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class QToolButton;

namespace Kerfmate {

class AdvHintForm;
class UserDialogs;

// The maps page "Карты раскроя": the maps of the last cutting run, one
// material at a time, in a grid of 1..3 x 1..2 cells, with paging, zoom and
// the description of the point under the mouse. The jobs belong to the main
// window; the page only decides where each map goes and in which order.
class TMapsPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxAreaSize = 4000;
    static constexpr int kCellGap = 20;

    TMapsPage(UserDialogs& dialogs, QWidget* parent = nullptr);

    // The main window's jobs (one per material) and the shared colour mode.
    void SetJobs(std::vector<Vardel::TKZCutter>* jobs) { jobs_ = jobs; }
    void SetColorMode(int32_t* mode);
    void SetPointHint(AdvHintForm* hint) { point_hint_ = hint; }

    // After a run: the selector lists the materials of the jobs (entry i is
    // job i) with the first chosen, the navigation is enabled and the page
    // shows the first map.
    void ShowRun(const QStringList& materials);
    // The jobs were discarded: an empty selector and "-/-".
    void ShowNoRun();
    // The open order's state decides the order commands: "В производство"
    // and "Зарезервировать материал" wait for maps of an order that is
    // neither a sample nor in production, the latter also for one not yet
    // reserved; "Удалить резерв" shows while the order is reserved; the maps
    // of an order in production cannot be edited or their remainders marked.
    void SetOrderState(bool sample, bool in_production, bool reserved);

    // State.
    bool HasJobs() const { return jobs_ != nullptr && !jobs_->empty(); }
    // The job of the material chosen in the selector, or null.
    Vardel::TKZCutter* CurrentJob() const;
    int CurrentMap() const { return current_; }
    int FirstVisibleMap() const { return first_; }
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    QString CounterText() const;
    QString TotalText() const;
    QString InfoText() const;

    // Operations of the page's controls.
    void SelectMaterial(int index);
    void NextMap();
    void PreviousMap();
    void LastMap();
    void FirstMap();
    // The zoom rule for the slider's position; the drawing area takes the size.
    void ApplyZoom();
    // The layout chooser at the pointer, then the chosen layout.
    void ChooseLayout();
    // The current map stays current and on the page.
    void SetLayout(int columns, int rows);
    // A mouse press at a point of the drawing surface: the map there becomes
    // current and the point is described in the point hint.
    void PressAt(const QPoint& surface_point, const QPoint& global_point);
    void Release();
    // Paints the maps onto the drawing surface; cells outside `exposed` are
    // placed but not drawn. The current map is framed when the page shows
    // several.
    void PaintMaps(QPainter& painter, const QRect& exposed);

    // Controls.
    QComboBox* MaterialSelector() const { return material_selector_; }
    QPushButton* FirstButton() const { return first_button_; }
    QPushButton* PreviousButton() const { return previous_button_; }
    QPushButton* NextButton() const { return next_button_; }
    QPushButton* LastButton() const { return last_button_; }
    QLabel* CounterLabel() const { return counter_; }
    QLabel* TotalLabel() const { return total_; }
    QLabel* InfoLabel() const { return info_; }
    QSlider* ZoomSlider() const { return zoom_; }
    QPushButton* LayoutButton() const { return layout_button_; }
    QPushButton* EditorButton() const { return editor_button_; }
    QPushButton* ExpressReportButton() const { return express_button_; }
    QPushButton* RemaindersButton() const { return remainders_button_; }
    QPushButton* ReserveButton() const { return reserve_button_; }
    QPushButton* RemoveReserveButton() const { return remove_reserve_button_; }
    QPushButton* ProductionButton() const { return production_button_; }
    QScrollArea* Area() const { return area_; }
    QWidget* Surface() const { return surface_; }
    QToolButton* ColorToggle() const { return color_toggle_; }

signals:
    void editorRequested();
    void remaindersRequested();
    void viewOptionsRequested();
    void optimOptionsRequested();
    // "Экспресс-отчет".
    void expressReportRequested();
    // "Зарезервировать материал", "Удалить резерв", "В производство".
    void reserveRequested();
    void removeReserveRequested();
    void productionRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    int MapCount() const;
    int PageSize() const { return columns_ * rows_; }
    // After every change of the page: the current map on the page, the
    // counter and the statistics line of the current map, a repaint.
    void Refresh();
    void KeepCurrentShown();
    void RefreshCounter();
    void RefreshInfo();
    void RefreshTotal();
    void SetNavigationEnabled(bool enabled);
    void ApplyOrderState();

    UserDialogs& dialogs_;
    std::vector<Vardel::TKZCutter>* jobs_ = nullptr;
    int32_t* color_mode_ = nullptr;
    AdvHintForm* point_hint_ = nullptr;

    int current_ = 0;
    int first_ = 0;
    int columns_ = 1;
    int rows_ = 1;
    int min_area_size_ = 200;
    bool no_run_ = true;
    bool sample_ = false;
    bool in_production_ = false;
    bool reserved_ = false;

    QComboBox* material_selector_ = nullptr;
    QPushButton* first_button_ = nullptr;
    QPushButton* previous_button_ = nullptr;
    QPushButton* next_button_ = nullptr;
    QPushButton* last_button_ = nullptr;
    QLabel* counter_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* info_ = nullptr;
    QSlider* zoom_ = nullptr;
    QPushButton* layout_button_ = nullptr;
    QPushButton* editor_button_ = nullptr;
    QPushButton* express_button_ = nullptr;
    QPushButton* remainders_button_ = nullptr;
    QPushButton* reserve_button_ = nullptr;
    QPushButton* remove_reserve_button_ = nullptr;
    QPushButton* production_button_ = nullptr;
    QToolButton* color_toggle_ = nullptr;
    QScrollArea* area_ = nullptr;
    QWidget* surface_ = nullptr;
};

}  // namespace Kerfmate
