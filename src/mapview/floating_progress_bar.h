#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include "solver_feedback.h"

class QLabel;
class QListWidget;
class QProgressBar;

namespace Kerfmate {

// The borderless window shown above everything while the solver runs: a
// status line, a progress bar of range 0..500 and the solver's counters.
class TFloatingProgressBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBarMaximum = 500;

    explicit TFloatingProgressBar(QWidget* parent = nullptr);

    // Shows one report of the solver and lets the windows process their
    // pending events, so that the program stays responsive during a run.
    void Report(const Vardel::SolverFeedback& feedback);

    QLabel* StatusLabel() const { return status_; }
    QProgressBar* Bar() const { return bar_; }
    QListWidget* Counters() const { return counters_; }

private:
    QLabel* status_;
    QProgressBar* bar_;
    QListWidget* counters_;
    QElapsedTimer since_events_;
};

}  // namespace Kerfmate
