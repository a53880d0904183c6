#include "floating_progress_bar.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>

namespace Kerfmate {

namespace {

// Events are processed at most this often: a solver reports once per strip,
// thousands of times in a large run, and a window needs far fewer updates.
constexpr qint64 kEventsEveryMs = 40;

// A window that keeps the rest of the program waiting for an answer.
bool IsModalWindow(const QObject* object) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget != nullptr && widget->isWindow() && widget->isModal();
}

}  // namespace

TFloatingProgressBar::TFloatingProgressBar(QWidget* parent)
    // A tool window stays above the main window it belongs to, not above
    // every other window: the questions of the run must come out on top.
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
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
    qApp->installEventFilter(this);
}

TFloatingProgressBar::~TFloatingProgressBar() {
    qApp->removeEventFilter(this);
}

void TFloatingProgressBar::Report(const Vardel::SolverFeedback& feedback) {
    counters_->clear();
    const std::vector<std::string> lines = Vardel::FeedbackLines(feedback);
    for (const std::string& line : lines) {
        counters_->addItem(QString::fromStdString(line));
    }
    status_->setText(QString::fromStdString(feedback.message));
    if (lines.empty() && feedback.progress <= 0) {
        bar_->setRange(0, 0);
    } else {
        bar_->setRange(0, kBarMaximum);
        bar_->setValue(static_cast<int>(kBarMaximum * feedback.progress));
    }
    if (stepped_aside_ && QApplication::activeModalWidget() == nullptr) {
        ComeBack();
    }
    if (!since_events_.isValid() || since_events_.elapsed() >= kEventsEveryMs) {
        QApplication::processEvents();
        since_events_.restart();
    }
}

void TFloatingProgressBar::setVisible(bool visible) {
    if (!own_move_) {
        stepped_aside_ = false;
    }
    QWidget::setVisible(visible);
}

void TFloatingProgressBar::StepAside() {
    if (!isVisible()) {
        return;
    }
    own_move_ = true;
    hide();
    own_move_ = false;
    stepped_aside_ = true;
}

void TFloatingProgressBar::ComeBack() {
    stepped_aside_ = false;
    own_move_ = true;
    show();
    own_move_ = false;
}

bool TFloatingProgressBar::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && watched != this &&
        IsModalWindow(watched)) {
        if (type == QEvent::Show) {
            StepAside();
        } else if (stepped_aside_) {
            // The window closing is no longer the modal one by now; another
            // still open keeps the progress out of sight.
            const QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || modal == watched) {
                ComeBack();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

ProgressAside::ProgressAside(QWidget* widget) {
    if (widget == nullptr) {
        return;
    }
    for (TFloatingProgressBar* progress : widget->window()->findChildren<TFloatingProgressBar*>()) {
        if (progress->isVisible()) {
            progress->hide();
            hidden_.push_back(progress);
        }
    }
}

ProgressAside::~ProgressAside() {
    for (const QPointer<TFloatingProgressBar>& progress : hidden_) {
        if (progress != nullptr) {
            progress->show();
        }
    }
}

}  // namespace Kerfmate
