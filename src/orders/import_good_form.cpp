/*
 * Builds the dialog for a new good's name, comment, default material and count, and keeps "OK"
 * enabled only while the form has nothing to report. Every change to the count editor's text and
 * every successful material pick calls UpdateOk. UpdateOk checks the visible count's text first
 * and the picked flag second, shows the first problem in the problem label, and enables "OK" only
 * when there is none. The material field is read-only, and the event filter turns clicks and some
 * keys on it into PickMaterial. After the dialog is accepted, the caller reads the results through
 * the getters.
 */
#include "import_good_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "detail_checks.h"
#include "job_limits.h"
#include "problem_label.h"

namespace Kerfmate {

namespace {

// A count field that keeps on screen every digit typed, so that the text and
// the count "OK" takes never differ: a count it cannot take stays visible,
// the form says why, and "OK" waits. Anything but digits is refused.
class CountField : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

    // The text editor inside: it reports every change of the text, also one
    // that leaves the count as it was.
    QLineEdit* Editor() const { return lineEdit(); }

protected:
    // Empty and out-of-range text return Intermediate, so "0" or a count above the maximum stays
    // on screen while UpdateOk reports it. Text that is not a number returns Invalid, which
    // refuses the keystroke.
    QValidator::State validate(QString& text, int&) const override {
        switch (ReadNumberCell(NumberCell::kCount, text).status) {
            case NumberReading::kValid:
                return QValidator::Acceptable;
            case NumberReading::kNotNumber:
                return QValidator::Invalid;
            case NumberReading::kEmpty:
            case NumberReading::kOutOfRange:
                break;
        }
        return QValidator::Intermediate;
    }

    void keyPressEvent(QKeyEvent* event) override {
        // Enter on a count that cannot be taken would put the last valid count
        // back and close the form with it, unseen: the form stays instead.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            !hasAcceptableInput()) {
            // Accepting the event stops it from reaching the dialog, where Enter would press the
            // default "OK" button.
            event->accept();
            return;
        }
        // Other keys, and Enter on a count that can be taken, get the spin box's usual handling.
        QSpinBox::keyPressEvent(event);
    }
};

}  // namespace

// The picker may be empty; PickMaterial then does nothing, so a material can never be picked.
TImportGoodForm::TImportGoodForm(Picker pick_material, QWidget* parent)
    : QDialog(parent), pick_material_(std::move(pick_material)) {
    setObjectName(QStringLiteral("importGoodForm"));
    setWindowTitle(QStringLiteral("Добавление нового изделия"));

    name_ = new QLineEdit(QStringLiteral("Изделие №1"), this);
    name_->setObjectName(QStringLiteral("nameLineEdit"));
    name_->setMaxLength(100);
    comment_ = new QLineEdit(QStringLiteral(" "), this);
    comment_->setObjectName(QStringLiteral("commentLineEdit"));
    material_ = new QLineEdit(this);
    material_->setObjectName(QStringLiteral("materialLineEdit"));
    // Read-only so that the material only changes through the picker; the event filter installed
    // below routes clicks and keys on it.
    material_->setReadOnly(true);
    material_->setPlaceholderText(QStringLiteral("щелкните, чтобы выбрать"));
    material_->setCursor(Qt::PointingHandCursor);
    material_->installEventFilter(this);
    auto* count = new CountField(this);
    // The CountField pointer is needed for Editor(), because count_ is declared as a plain
    // QSpinBox.
    count_ = count;
    count_->setObjectName(QStringLiteral("countSpinBox"));
    count_->setRange(1, Vardel::kMaxPieceCount);
    count_->setValue(1);
    // Connected to the editor's textChanged rather than valueChanged: a count the spin box refuses
    // leaves the value as it was, but the problem label must still update.
    connect(count->Editor(), &QLineEdit::textChanged, this, &TImportGoodForm::UpdateOk);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Наименование"), name_);
    form->addRow(QStringLiteral("Примечание"), comment_);
    form->addRow(QStringLiteral("Материал по умолчанию"), material_);
    count_label_ = new QLabel(QStringLiteral("Количество"), this);
    form->addRow(count_label_, count_);

    problem_ = NewProblemLabel(this);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    // Starts disabled; the UpdateOk call at the end sets the real state, which stays disabled
    // until a material is picked.
    ok_->setEnabled(false);
    ok_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(problem_);
    layout->addLayout(buttons);
    setMinimumWidth(420);
    UpdateOk();
}

// The count problem comes first. For example, text "0" with no material shows only the range
// message, and the material message appears once the count is fixed.
void TImportGoodForm::UpdateOk() {
    QString problem;
    // isHidden rather than isVisible, so the count is checked in the constructor, before the
    // dialog is ever shown.
    if (!count_->isHidden()) {
        switch (ReadNumberCell(NumberCell::kCount, count_->text()).status) {
            case NumberReading::kEmpty:
                problem = QStringLiteral("Введите количество изделий.");
                break;
            case NumberReading::kValid:
                break;
            case NumberReading::kNotNumber:
            case NumberReading::kOutOfRange:
                problem = QStringLiteral("Количество изделий - целое число от 1 до %1.")
                              .arg(Vardel::kMaxPieceCount);
                break;
        }
    }
    if (problem.isEmpty() && !material_picked_) {
        problem = QStringLiteral("Выберите материал по умолчанию: щелкните по его полю.");
    }
    problem_->setText(problem);
    ok_->setEnabled(problem.isEmpty());
}

void TImportGoodForm::SetCountVisible(bool visible) {
    count_label_->setVisible(visible);
    count_->setVisible(visible);
    // Rechecks because a hidden count no longer holds back "OK".
    UpdateOk();
}

void TImportGoodForm::PickMaterial() {
    if (!pick_material_) {
        return;
    }
    // The picker gets the current text; nullopt leaves both the field and material_picked_
    // unchanged.
    const std::optional<QString> picked = pick_material_(material_->text());
    if (picked) {
        material_->setText(*picked);
        material_picked_ = true;
        UpdateOk();
    }
}

QString TImportGoodForm::GoodName() const {
    return name_->text();
}
QString TImportGoodForm::Comment() const {
    return comment_->text();
}
QString TImportGoodForm::Material() const {
    return material_->text();
}
int TImportGoodForm::Count() const {
    return count_->value();
}

bool TImportGoodForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == material_) {
        // Returning true consumes the event, so the read-only line edit never handles the release
        // itself.
        if (event->type() == QEvent::MouseButtonRelease) {
            PickMaterial();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter ||
                key == Qt::Key_F4) {
                PickMaterial();
                // Consuming Enter here also keeps the default "OK" button from firing while focus
                // is on the material field.
                return true;
            }
        }
    }
    // Every other event, and every event on other widgets, goes to the base class.
    return QDialog::eventFilter(watched, event);
}

}  // namespace Kerfmate
