#include "floating_progress_bar.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>

namespace Kerfmate {

namespace {

// Events are processed at most this often: a solver reports once per strip,
// thousands of times in a large run, and a window needs far fewer updates.
constexpr qint64 kEventsEveryMs = 40;

}  // namespace

TFloatingProgressBar::TFloatingProgressBar(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("floatingProgressBar"));
    setFixedSize(346, 115);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("statusLabel"));
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("progressBar"));
    bar_->setRange(0, kBarMaximum);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    counters_ = new QListWidget(this);
    counters_->setObjectName(QStringLiteral("countersListWidget"));
    counters_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(status_);
    layout->addWidget(bar_);
    layout->addWidget(counters_, 1);
    setStyleSheet(QStringLiteral("#floatingProgressBar { border: 1px solid palette(dark); }"));
}

void TFloatingProgressBar::Report(const Vardel::SolverFeedback& feedback) {
    counters_->clear();
    for (const std::string& line : Vardel::FeedbackLines(feedback)) {
        counters_->addItem(QString::fromStdString(line));
    }
    status_->setText(QString::fromStdString(feedback.message));
    bar_->setValue(static_cast<int>(kBarMaximum * feedback.progress));
    if (!since_events_.isValid() || since_events_.elapsed() >= kEventsEveryMs) {
        QApplication::processEvents();
        since_events_.restart();
    }
}

}  // namespace Kerfmate
