/*
 * Shows the results of several solvers one at a time so that the user can pick one. The
 * constructor keeps each solver that is not null and has maps, together with its index in the
 * given list; one row of buttons steps through those solvers and another through the current
 * solver's maps. SolverMapArea passes painting and mouse presses back to the form. Before every
 * paint and every hint lookup, ApplyDrawRect sets the solver's drawing rect from the area's
 * current size, so drawing and hit testing use the same coordinates. Choose runs the window
 * modally and returns the original index of the solver shown when "OK" is pressed.
 */
#include "solver_selector_form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "adv_hint_form.h"
#include "deep_solver.h"
#include "floating_progress_bar.h"
#include "qt_canvas.h"
#include "simple_solver.h"
#include "user_dialogs.h"

namespace Kerfmate {

// The drawing area: paints the current map and shows the point hint while a
// mouse button is held on it.
class SolverMapArea : public QWidget {
public:
    // The form is both the Qt parent and the target of every paint and mouse call, so the area
    // lives no longer than the form.
    explicit SolverMapArea(TSolverSelectorForm* form) : QWidget(form), form_(form) {
        setObjectName(QStringLiteral("mapAreaWidget"));
        setAutoFillBackground(true);
        setMinimumSize(200, 150);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        form_->PaintMap(painter);
    }
    // The local position is used to look up what lies under the cursor, and the global position to
    // place the hint window on screen.
    void mousePressEvent(QMouseEvent* event) override {
        form_->PressAt(event->position().toPoint(), event->globalPosition().toPoint());
    }
    // Releasing any mouse button hides the hint, even one the press did not show.
    void mouseReleaseEvent(QMouseEvent*) override { form_->ReleaseHint(); }

private:
    TSolverSelectorForm* form_;
};

namespace {

// autoDefault is off so that Enter always goes to "OK" and never steps through the variants.
QPushButton* StepButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setFixedWidth(32);
    return button;
}

QLabel* ValueLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setMinimumWidth(60);
    return label;
}

}  // namespace

// A solver whose type neither cast matches is named by its 1-based position among those given:
// index 2 gives "№ 3".
QString TSolverSelectorForm::SolverName(const Vardel::TKZGenericSolver* solver, int index) {
    if (dynamic_cast<const Vardel::TKZDeepSolver*>(solver) != nullptr) {
        return QStringLiteral("второй (поиск раскроя на меньшем числе листов)");
    }
    if (dynamic_cast<const Vardel::TKZSimpleSolver*>(solver) != nullptr) {
        return QStringLiteral("встроенный (быстрый раскрой)");
    }
    return QStringLiteral("№ %1").arg(index + 1);
}

TSolverSelectorForm::TSolverSelectorForm(const std::vector<Vardel::TKZGenericSolver*>& solvers,
                                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("solverSelectorForm"));
    setWindowTitle(QStringLiteral("Просмотр результатов раскроя"));
    setWindowState(Qt::WindowMaximized);
    // Null solvers and solvers without maps are skipped, but the original index is kept: for {A
    // with 0 maps, B, nullptr, C}, shown_ is {(1, B), (3, C)}.
    for (std::size_t i = 0; i < solvers.size(); ++i) {
        if (solvers[i] != nullptr && solvers[i]->MapCount() > 0) {
            shown_.push_back({static_cast<int>(i), solvers[i]});
        }
    }

    auto* variants = new QGroupBox(QStringLiteral("Варианты раскроя"), this);
    variants->setObjectName(QStringLiteral("variantsGroupBox"));
    previous_solver_ =
        StepButton(QStringLiteral("<"), QStringLiteral("previousSolverButton"), variants);
    next_solver_ = StepButton(QStringLiteral(">"), QStringLiteral("nextSolverButton"), variants);
    solver_counter_ = ValueLabel(QStringLiteral("solverCounterLabel"), variants);
    solver_name_ = ValueLabel(QStringLiteral("solverNameLabel"), variants);
    QFont name_font = solver_name_->font();
    name_font.setBold(true);
    solver_name_->setFont(name_font);
    sheet_count_ = ValueLabel(QStringLiteral("sheetCountLabel"), variants);
    usage_ = ValueLabel(QStringLiteral("usageLabel"), variants);
    auto* ok = new QPushButton(QStringLiteral("OK"), variants);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    ok->setMinimumSize(120, 40);
    QFont ok_font = ok->font();
    ok_font.setBold(true);
    ok->setFont(ok_font);
    auto* variants_row = new QHBoxLayout(variants);
    variants_row->addWidget(previous_solver_);
    variants_row->addWidget(next_solver_);
    variants_row->addWidget(solver_counter_);
    variants_row->addWidget(new QLabel(QStringLiteral("Раскройщик:"), variants));
    variants_row->addWidget(solver_name_);
    variants_row->addSpacing(16);
    variants_row->addWidget(new QLabel(QStringLiteral("Кол-во листов: "), variants));
    variants_row->addWidget(sheet_count_);
    variants_row->addSpacing(16);
    variants_row->addWidget(new QLabel(QStringLiteral("% использования:"), variants));
    variants_row->addWidget(usage_);
    variants_row->addStretch();
    variants_row->addWidget(ok);

    auto* maps = new QGroupBox(QStringLiteral("Карты раскроя"), this);
    maps->setObjectName(QStringLiteral("mapsGroupBox"));
    previous_map_ = StepButton(QStringLiteral("<"), QStringLiteral("previousMapButton"), maps);
    next_map_ = StepButton(QStringLiteral(">"), QStringLiteral("nextMapButton"), maps);
    map_counter_ = ValueLabel(QStringLiteral("mapCounterLabel"), maps);
    repeat_count_ = ValueLabel(QStringLiteral("repeatCountLabel"), maps);
    sheet_size_ = ValueLabel(QStringLiteral("sheetSizeLabel"), maps);
    sheet_size_->setMinimumWidth(100);
    auto* maps_row = new QHBoxLayout(maps);
    maps_row->addWidget(previous_map_);
    maps_row->addWidget(next_map_);
    maps_row->addWidget(map_counter_);
    maps_row->addSpacing(16);
    maps_row->addWidget(new QLabel(QStringLiteral("Кол-во:"), maps));
    maps_row->addWidget(repeat_count_);
    maps_row->addSpacing(16);
    maps_row->addWidget(new QLabel(QStringLiteral("Размер листа:"), maps));
    maps_row->addWidget(sheet_size_);
    maps_row->addStretch();

    area_ = new SolverMapArea(this);
    hint_ = new AdvHintForm(this);
    hint_->setObjectName(QStringLiteral("pointHintForm"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(variants);
    layout->addWidget(maps);
    layout->addWidget(area_, 1);

    connect(previous_solver_, &QPushButton::clicked, this, &TSolverSelectorForm::PreviousSolver);
    connect(next_solver_, &QPushButton::clicked, this, &TSolverSelectorForm::NextSolver);
    connect(previous_map_, &QPushButton::clicked, this, &TSolverSelectorForm::PreviousMap);
    connect(next_map_, &QPushButton::clicked, this, &TSolverSelectorForm::NextMap);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    resize(900, 650);
    // Shows the first kept solver on its first map; when none was kept, position 0 is out of range
    // and every label is cleared instead.
    ShowSolver(0);
}

int TSolverSelectorForm::Choose(UserDialogs& dialogs, QWidget* parent, const QString& caption,
                                const std::vector<Vardel::TKZGenericSolver*>& solvers) {
    TSolverSelectorForm form(solvers, parent);
    // Nothing is shown when no solver has a map, and the caller gets 0.
    if (form.SolverCount() == 0) {
        return 0;
    }
    if (!caption.isEmpty()) {
        form.setWindowTitle(caption);
    }
    // Shown at the end of a material's run: the progress window steps aside.
    const ProgressAside aside(parent);
    dialogs.RunModal(&form);
    return form.ChosenIndex();
}

int TSolverSelectorForm::ChosenIndex() const {
    // Translates the shown position back to the index in the caller's list; 0 when nothing is
    // shown.
    return shown_.empty() ? 0 : shown_[solver_].index;
}

QString TSolverSelectorForm::ShownSolverName() const {
    return shown_.empty() ? QString() : SolverName(shown_[solver_].solver, shown_[solver_].index);
}

Vardel::TKZGenericSolver* TSolverSelectorForm::Current() const {
    return shown_.empty() ? nullptr : shown_[solver_].solver;
}

void TSolverSelectorForm::PreviousSolver() {
    ShowSolver(solver_ - 1);
}

void TSolverSelectorForm::NextSolver() {
    ShowSolver(solver_ + 1);
}

void TSolverSelectorForm::PreviousMap() {
    ShowMap(map_ - 1);
}

void TSolverSelectorForm::NextMap() {
    ShowMap(map_ + 1);
}

void TSolverSelectorForm::ShowSolver(int position) {
    // An out-of-range position leaves the current solver and map unchanged and only refreshes the
    // labels.
    if (position < 0 || position >= SolverCount()) {
        UpdateLabels();
        return;
    }
    solver_ = position;
    // Switching solvers always starts on map 0, because the old map number may not exist in the
    // new solver.
    map_ = 0;
    UpdateLabels();
    area_->update();
}

void TSolverSelectorForm::ShowMap(int map) {
    const Vardel::TKZGenericSolver* solver = Current();
    if (solver == nullptr || map < 0 || map >= solver->MapCount()) {
        return;
    }
    map_ = map;
    UpdateLabels();
    area_->update();
}

void TSolverSelectorForm::UpdateLabels() {
    Vardel::TKZGenericSolver* solver = Current();
    if (solver == nullptr) {
        for (QLabel* label : {solver_counter_, solver_name_, sheet_count_, usage_, map_counter_,
                              repeat_count_, sheet_size_}) {
            label->clear();
        }
        return;
    }
    // Both counters are shown 1-based, e.g. "2 / 3" for position 1 of 3.
    solver_counter_->setText(QString::asprintf("%d / %d", solver_ + 1, SolverCount()));
    solver_name_->setText(SolverName(solver, shown_[solver_].index));
    sheet_count_->setText(QString::number(solver->SheetCount()));
    const Vardel::SolverAreas areas = solver->Statistics();
    // Usage is detail area as a percent of sheet area: 3 000 000 of 4 000 000 gives "75.00". A
    // zero sheet area shows 0.0 instead of dividing by zero.
    const double usage =
        areas.sheet_area > 0 ? double{areas.detail_area} * 100 / areas.sheet_area : 0.0;
    usage_->setText(QString::asprintf("%0.2f", usage));

    const Vardel::TKZMapStatistics map = solver->MapSummary(map_);
    map_counter_->setText(QString::asprintf("%d / %d", map_ + 1, solver->MapCount()));
    repeat_count_->setText(QString::number(map.repeat_count));
    // Sheet sizes are shown truncated to whole units.
    sheet_size_->setText(QString::asprintf("%i x %i", static_cast<int>(map.sheet_width),
                                           static_cast<int>(map.sheet_height)));
    // Each step button is enabled only when there is a solver or map to move to, so the buttons
    // cannot step outside the range.
    previous_solver_->setEnabled(solver_ > 0);
    next_solver_->setEnabled(solver_ + 1 < SolverCount());
    previous_map_->setEnabled(map_ > 0);
    next_map_->setEnabled(map_ + 1 < solver->MapCount());
}

void TSolverSelectorForm::ApplyDrawRect() {
    if (Vardel::TKZGenericSolver* solver = Current()) {
        // The area less kMapMargin on each side. For a 900 x 500 area, r is 860 x 460 at (20, 20),
        // and the call receives 20, 20, 880, 480 as left, top, left + width and top + height.
        const QRect r = area_->rect().adjusted(kMapMargin, kMapMargin, -kMapMargin, -kMapMargin);
        solver->SetDrawRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height(), -1);
    }
}

void TSolverSelectorForm::PaintMap(QPainter& painter) {
    Vardel::TKZGenericSolver* solver = Current();
    if (solver == nullptr) {
        return;
    }
    ApplyDrawRect();
    // When the area is no wider or taller than both margins together (for example 40 pixels), no
    // space is left inside, and nothing is drawn.
    if (area_->width() <= 2 * kMapMargin || area_->height() <= 2 * kMapMargin) {
        return;
    }
    QtCanvas canvas(painter);
    // at() throws if map_ were ever outside the solver's maps; ShowMap and ShowSolver keep it
    // within range.
    solver->maps.at(map_).Draw(canvas);
}

QString TSolverSelectorForm::PointHint(const QPoint& point) {
    Vardel::TKZGenericSolver* solver = Current();
    if (solver == nullptr) {
        return {};
    }
    // The rect is set again here so that a hint lookup after a resize, before any repaint, still
    // uses the area's current size.
    ApplyDrawRect();
    return QString::fromStdString(solver->RegionHint(map_, point.x(), point.y()));
}

void TSolverSelectorForm::PressAt(const QPoint& point, const QPoint& global) {
    const QString text = PointHint(point);
    if (text.isEmpty()) {
        return;
    }
    const QRect size = hint_->CalcHintRect(text);
    // Places the hint with its top-left corner at the press point, moved up by its own height: a
    // 40-pixel hint for a press at global (500, 300) has its top at y 260, so it sits above the
    // cursor.
    hint_->ActivateHint(size.translated(global.x(), global.y() - size.height()), text);
}

void TSolverSelectorForm::ReleaseHint() {
    hint_->hide();
}

// Empty on purpose: Escape and the window's close request both end here and do nothing, while "OK"
// closes through accept().
void TSolverSelectorForm::reject() {}

}  // namespace Kerfmate
