#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "solver_feedback.h"

class QLabel;
class QListWidget;
class QProgressBar;

namespace Kerfmate {

// The borderless window shown over the main window while the solver runs: a
// status line, a progress bar of range 0..500 and the solver's counters. It
// never hides a question: while any modal window of the program is open it
// steps out of sight, and it comes back when the last one closes.
class TFloatingProgressBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBarMaximum = 500;

    explicit TFloatingProgressBar(QWidget* parent = nullptr);
    ~TFloatingProgressBar() override;

    // Shows one report of the solver and lets the windows process their
    // pending events, so that the program stays responsive during a run. A
    // report with nothing to count (the maps being put together, say) turns
    // the bar into a busy indicator instead of an empty bar.
    void Report(const Vardel::SolverFeedback& feedback);

    // Whether it is out of sight for a modal window and will come back.
    bool SteppedAside() const { return stepped_aside_; }

    // Showing or hiding it from outside ends any stepping aside.
    void setVisible(bool visible) override;

    QLabel* StatusLabel() const { return status_; }
    QProgressBar* Bar() const { return bar_; }
    QListWidget* Counters() const { return counters_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StepAside();
    void ComeBack();

    QLabel* status_;
    QProgressBar* bar_;
    QListWidget* counters_;
    QElapsedTimer since_events_;
    bool stepped_aside_ = false;
    bool own_move_ = false;  // the window hides or shows itself
};

// While it lives, the progress windows of the window `widget` belongs to are
// out of sight; they come back when it goes. A question asked in the middle
// of a run takes one, so that it is never covered, whatever shows it.
class ProgressAside {
public:
    explicit ProgressAside(QWidget* widget);
    ~ProgressAside();
    ProgressAside(const ProgressAside&) = delete;
    ProgressAside& operator=(const ProgressAside&) = delete;

private:
    QList<QPointer<TFloatingProgressBar>> hidden_;
};

}  // namespace Kerfmate
