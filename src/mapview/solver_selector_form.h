#pragma once

#include <QDialog>
#include <vector>

#include "generic_solver.h"

class QLabel;
class QPushButton;

namespace Kerfmate {

class AdvHintForm;
class UserDialogs;

// "Просмотр результатов раскроя": the results of several solvers of one job
// side by side, each named by the solver that made it, so that the person
// picks the one to take. Solvers without
// maps are left out. The window opens maximized without title-bar buttons;
// only "OK" closes it, and the solver shown then is the one chosen.
class TSolverSelectorForm : public QDialog {
    Q_OBJECT
public:
    // Pixels left free around the map on every side of the drawing area.
    static constexpr int kMapMargin = 20;

    explicit TSolverSelectorForm(const std::vector<Vardel::TKZGenericSolver*>& solvers,
                                 QWidget* parent = nullptr);

    // Shows the solvers and gives the index, among those given, of the one
    // chosen; 0 without showing anything when none has a map.
    static int Choose(UserDialogs& dialogs, QWidget* parent, const QString& caption,
                      const std::vector<Vardel::TKZGenericSolver*>& solvers);

    // The solvers with maps, the one shown (from 0) and its map shown.
    int SolverCount() const { return static_cast<int>(shown_.size()); }
    int CurrentSolver() const { return solver_; }
    int CurrentMap() const { return map_; }
    // The index among the given solvers of the one shown.
    int ChosenIndex() const;
    // How the window names the solver that made a result (`index` among
    // those given, for a solver it does not know).
    static QString SolverName(const Vardel::TKZGenericSolver* solver, int index);
    QString ShownSolverName() const;

    // Stepping within bounds; a new solver starts on its first map.
    void PreviousSolver();
    void NextSolver();
    void PreviousMap();
    void NextMap();

    // What lies under a point of the drawing area; empty when nothing does.
    QString PointHint(const QPoint& point);
    AdvHintForm* PointHintWindow() const { return hint_; }

    // Only "OK" closes the window: Escape and the window's close do nothing.
    void reject() override;

private:
    friend class SolverMapArea;

    struct ShownSolver {
        int index = 0;  // among the solvers given
        Vardel::TKZGenericSolver* solver = nullptr;
    };

    Vardel::TKZGenericSolver* Current() const;
    void ShowSolver(int position);
    void ShowMap(int map);
    void UpdateLabels();
    // The current solver's maps are drawn into the drawing area less the margin.
    void ApplyDrawRect();
    void PaintMap(QPainter& painter);
    void PressAt(const QPoint& point, const QPoint& global);
    void ReleaseHint();

    std::vector<ShownSolver> shown_;
    int solver_ = 0;
    int map_ = 0;

    QPushButton* previous_solver_ = nullptr;
    QPushButton* next_solver_ = nullptr;
    QLabel* solver_counter_ = nullptr;
    QLabel* solver_name_ = nullptr;
    QLabel* sheet_count_ = nullptr;
    QLabel* usage_ = nullptr;
    QPushButton* previous_map_ = nullptr;
    QPushButton* next_map_ = nullptr;
    QLabel* map_counter_ = nullptr;
    QLabel* repeat_count_ = nullptr;
    QLabel* sheet_size_ = nullptr;
    QWidget* area_ = nullptr;
    AdvHintForm* hint_ = nullptr;
};

}  // namespace Kerfmate
