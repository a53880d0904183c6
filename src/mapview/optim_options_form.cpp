/*
 * Edits a Vardel::OptimOptions by reference and, when a non-null SolverSettings pointer is given,
 * the solver mode and time limit as well. The constructor builds one tab of controls and fills
 * them from the structures through LoadControls. Edits stay in the controls until accept, where
 * WriteControls copies them back, so Cancel leaves both structures as they were. ApplyEnabling
 * runs after loading and whenever a "take from base" box or the solver mode changes, disabling the
 * inputs whose values then do not apply.
 */
#include "optim_options_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

#include "russian_texts.h"

namespace Kerfmate {

namespace {

// The edit has no validator; WriteControls turns whatever text it holds into a number with
// LeadingInt.
QLineEdit* NumberEdit(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaximumWidth(90);
    return edit;
}

}  // namespace

TOptimOptionsForm::TOptimOptionsForm(Vardel::OptimOptions& options, QWidget* parent,
                                     Vardel::SolverSettings* solver)
    : QDialog(parent), options_(options), solver_(solver) {
    setObjectName(QStringLiteral("optimOptionsForm"));
    setWindowTitle(QStringLiteral("Настройки оптимизации"));

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pagesTabWidget"));
    auto* general = new QWidget(pages_);
    general->setObjectName(QStringLiteral("generalPage"));
    pages_->addTab(general, QStringLiteral("Общее"));

    auto* texture = new QGroupBox(QStringLiteral("Учет текстуры"), general);
    texture->setObjectName(QStringLiteral("textureGroupBox"));
    texture_from_material_ = new QCheckBox(QStringLiteral("Брать данные из базы"), texture);
    texture_from_material_->setObjectName(QStringLiteral("textureFromMaterialCheckBox"));
    consider_texture_ = new QCheckBox(QStringLiteral("Учитывать текстуру"), texture);
    consider_texture_->setObjectName(QStringLiteral("considerTextureCheckBox"));
    auto* texture_layout = new QVBoxLayout(texture);
    texture_layout->addWidget(texture_from_material_);
    texture_layout->addWidget(consider_texture_);

    kerf_ = NumberEdit(QStringLiteral("kerfEdit"), general);
    kerf_from_material_ = new QCheckBox(QStringLiteral("Брать из базы"), general);
    kerf_from_material_->setObjectName(QStringLiteral("kerfFromMaterialCheckBox"));
    min_remainder_ = NumberEdit(QStringLiteral("minRemainderEdit"), general);
    max_machine_length_ = NumberEdit(QStringLiteral("maxMachineLengthEdit"), general);
    tech_size_ = NumberEdit(QStringLiteral("techSizeEdit"), general);

    auto* numbers = new QGridLayout;
    // The lambda captures the grid and the page by reference; the label's buddy lets its mnemonic
    // move focus to the edit.
    const auto add_row = [&](int row, const QString& caption, QLineEdit* edit) {
        auto* label = new QLabel(caption, general);
        label->setBuddy(edit);
        numbers->addWidget(label, row, 0);
        numbers->addWidget(edit, row, 1);
    };
    add_row(0, QStringLiteral("Ширина реза"), kerf_);
    // The kerf box sits in column 2 of the kerf row, right beside the kerf edit.
    numbers->addWidget(kerf_from_material_, 0, 2);
    add_row(1, QStringLiteral("Минимальный размер остатка\n(длина либо ширина)"), min_remainder_);
    add_row(2, QStringLiteral("Максимальная длина станка"), max_machine_length_);
    add_row(3, QStringLiteral("Технологический размер"), tech_size_);
    // The empty column 3 takes the spare width, so the captions and edits keep their natural
    // widths.
    numbers->setColumnStretch(3, 1);

    // The cut direction is kept with the options but has no effect on
    // cutting, so its choice stays hidden.
    cut_direction_box_ = new QGroupBox(QStringLiteral("Направление реза"), general);
    cut_direction_box_->setObjectName(QStringLiteral("cutDirectionGroupBox"));
    cut_direction_ = new QButtonGroup(cut_direction_box_);
    auto* direction_layout = new QVBoxLayout(cut_direction_box_);
    const QStringList directions = {QStringLiteral("поперечное"), QStringLiteral("продольное"),
                                    QStringLiteral("смешанное")};
    for (int i = 0; i < directions.size(); ++i) {
        auto* radio = new QRadioButton(directions.at(i), cut_direction_box_);
        // Each radio button's id is its index 0..2, and that id is the value kept in
        // options_.cut_direction.
        cut_direction_->addButton(radio, i);
        direction_layout->addWidget(radio);
    }
    cut_direction_box_->hide();

    auto* page_layout = new QVBoxLayout(general);
    page_layout->addWidget(texture);
    page_layout->addLayout(numbers);
    page_layout->addWidget(cut_direction_box_);
    // Without a solver pointer no solver controls are made and solver_mode_ and time_limit_ stay
    // null, which is why every later use checks solver_ first.
    if (solver_ != nullptr) {
        page_layout->addWidget(MakeSolverBox(general));
    }
    page_layout->addStretch();

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("okButton"));
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancelButton"));
    // Accept goes to this class's accept override, which writes the controls back; reject goes
    // straight to QDialog and writes nothing.
    connect(buttons, &QDialogButtonBox::accepted, this, &TOptimOptionsForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons);

    // These connections are made before LoadControls, so setting the check states there also
    // refreshes the enabling.
    connect(kerf_from_material_, &QCheckBox::toggled, this, &TOptimOptionsForm::ApplyEnabling);
    connect(texture_from_material_, &QCheckBox::toggled, this, &TOptimOptionsForm::ApplyEnabling);
    LoadControls();
}

QWidget* TOptimOptionsForm::MakeSolverBox(QWidget* parent) {
    // The box has no title of its own: its first row is "Раскройщик".
    auto* box = new QGroupBox(parent);
    box->setObjectName(QStringLiteral("solverGroupBox"));
    solver_mode_ = new QComboBox(box);
    solver_mode_->setObjectName(QStringLiteral("solverModeComboBox"));
    // In the order of SolverSettings::Mode.
    solver_mode_->addItems(
        {QStringLiteral("Встроенный"), QStringLiteral("Лучший"), QStringLiteral("Сравнить")});
    solver_mode_->setToolTip(
        QStringLiteral("Встроенный - быстрый раскрой.\n"
                       "Лучший - раскрой двумя раскройщиками, берется тот, где меньше листов.\n"
                       "Сравнить - раскрой двумя раскройщиками, результат выбирается вручную."));
    time_limit_ = new QDoubleSpinBox(box);
    time_limit_->setObjectName(QStringLiteral("timeLimitSpinBox"));
    time_limit_->setDecimals(1);
    time_limit_->setSingleStep(0.5);
    // The spin box shows seconds with one decimal, and its range is the solver's millisecond
    // limits divided by 1000; for example, 2500 ms shows as 2.5 с.
    time_limit_->setRange(Vardel::SolverSettings::kMinTimeLimitMs / 1000.0,
                          Vardel::SolverSettings::kMaxTimeLimitMs / 1000.0);
    time_limit_->setSuffix(QStringLiteral(" с"));
    time_limit_->setMaximumWidth(90);
    auto* mode_label = new QLabel(QStringLiteral("Раскройщик"), box);
    mode_label->setBuddy(solver_mode_);
    auto* time_label = new QLabel(QStringLiteral("Время поиска на материал"), box);
    time_label->setBuddy(time_limit_);
    auto* layout = new QGridLayout(box);
    layout->addWidget(mode_label, 0, 0);
    layout->addWidget(solver_mode_, 0, 1);
    layout->addWidget(time_label, 1, 0);
    layout->addWidget(time_limit_, 1, 1);
    layout->setColumnStretch(2, 1);
    // Changing the mode re-enables or disables the time limit at once.
    connect(solver_mode_, &QComboBox::currentIndexChanged, this, &TOptimOptionsForm::ApplyEnabling);
    return box;
}

void TOptimOptionsForm::LoadControls() {
    // The dialog always opens on its first tab.
    pages_->setCurrentIndex(0);
    // The option flags are integers, and any nonzero value counts as checked.
    texture_from_material_->setChecked(options_.texture_from_material != 0);
    consider_texture_->setChecked(options_.consider_texture != 0);
    kerf_->setText(QString::number(options_.kerf));
    kerf_from_material_->setChecked(options_.kerf_from_material != 0);
    min_remainder_->setText(QString::number(options_.min_remainder));
    max_machine_length_->setText(QString::number(options_.max_machine_length));
    tech_size_->setText(QString::number(options_.tech_size));
    // QButtonGroup::button returns null for an id that has no button, so a stored direction
    // outside 0..2 leaves every radio unchecked.
    if (QAbstractButton* direction = cut_direction_->button(options_.cut_direction)) {
        direction->setChecked(true);
    }
    if (solver_ != nullptr) {
        // The combo box items follow SolverSettings::Mode, so the mode value is used directly as
        // the index.
        solver_mode_->setCurrentIndex(solver_->mode);
        time_limit_->setValue(solver_->time_limit_ms / 1000.0);
    }
    ApplyEnabling();
}

void TOptimOptionsForm::ApplyEnabling() {
    // A kerf or texture setting taken from the material base makes the matching manual control
    // inert, so that control is disabled.
    kerf_->setEnabled(!kerf_from_material_->isChecked());
    consider_texture_->setEnabled(!texture_from_material_->isChecked());
    if (solver_ != nullptr) {
        // Only modes other than the built-in one run a search, so only they use the time limit.
        time_limit_->setEnabled(solver_mode_->currentIndex() != Vardel::SolverSettings::built_in);
    }
}

void TOptimOptionsForm::WriteControls() {
    options_.texture_from_material = texture_from_material_->isChecked() ? 1 : 0;
    options_.consider_texture = consider_texture_->isChecked() ? 1 : 0;
    options_.kerf = LeadingInt(kerf_->text());
    options_.kerf_from_material = kerf_from_material_->isChecked() ? 1 : 0;
    options_.min_remainder = LeadingInt(min_remainder_->text());
    options_.max_machine_length = LeadingInt(max_machine_length_->text());
    options_.tech_size = LeadingInt(tech_size_->text());
    // A stored direction outside the three choices checks none of them; it
    // is then kept as it was rather than overwritten.
    if (cut_direction_->checkedId() >= 0) {
        options_.cut_direction = cut_direction_->checkedId();
    }
    if (solver_ != nullptr) {
        solver_->mode = solver_mode_->currentIndex();
        // Seconds go back to milliseconds with rounding rather than truncation, so 2.5 gives 2500
        // even if the product falls just below a whole number.
        solver_->time_limit_ms = static_cast<int32_t>(std::lround(time_limit_->value() * 1000));
    }
}

void TOptimOptionsForm::accept() {
    // The structures are updated before the dialog closes, so the caller sees the new values once
    // the modal run returns accepted.
    WriteControls();
    QDialog::accept();
}

}  // namespace Kerfmate
