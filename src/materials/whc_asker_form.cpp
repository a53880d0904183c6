/*
 * Asks for the length, width and count of a new remainder in three line edits. Each change to a
 * field marks it touched and reruns UpdateOk. UpdateOk checks all three with Problem, enables OK
 * only when none has a problem, and shows the reasons of touched fields only. LimitToSheet adds
 * the sheet's sides as upper bounds and checks again. The getters read the fields afresh each
 * time.
 */
#include "whc_asker_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "field_marks.h"
#include "russian_texts.h"

namespace Kerfmate {

namespace {

// The text is trimmed before conversion, as Problem does; a text IsWholeNumber rejects gives 0.
int32_t PositiveValue(const QLineEdit* edit) {
    const QString text = edit->text();
    return IsWholeNumber(text) ? text.trimmed().toInt() : 0;
}

}  // namespace

TWHCAskerForm::TWHCAskerForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("whcAskerForm"));
    setWindowTitle(QStringLiteral("Новый лист"));
    const auto field = [this](const char* name) {
        auto* edit = new QLineEdit(QStringLiteral("0"), this);
        edit->setObjectName(QString::fromLatin1(name));
        // Nine characters keep any typed number below 10^9, which fits int32_t, so toInt cannot
        // overflow.
        edit->setMaxLength(9);
        // The handler is connected after the edit was made with "0", so the starting text marks
        // nothing as touched. textChanged also fires on setText, so a caller setting a field's
        // text through its getter marks that field touched.
        connect(edit, &QLineEdit::textChanged, this, [this, edit] {
            touched_.insert(edit);
            UpdateOk();
        });
        return edit;
    };
    length_ = field("lengthLineEdit");
    width_ = field("widthLineEdit");
    count_ = field("countLineEdit");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Длина"), length_);
    form->addRow(QStringLiteral("Ширина"), width_);
    form->addRow(QStringLiteral("Количество"), count_);
    problem_label_ = NewReasonLabel(this);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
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
    layout->addWidget(problem_label_);
    layout->addLayout(buttons);
    // Runs once with no field touched: OK starts disabled because "0" is not greater than 0, yet
    // no reason is shown.
    UpdateOk();
}

void TWHCAskerForm::LimitToSheet(int32_t length, int32_t width) {
    sheet_length_ = length;
    sheet_width_ = width;
    UpdateOk();
}

QString TWHCAskerForm::Problem(const QLineEdit* edit) const {
    const QString name = edit == length_  ? QStringLiteral("Длина")
                         : edit == width_ ? QStringLiteral("Ширина")
                                          : QStringLiteral("Количество");
    const QString text = edit->text().trimmed();
    if (!IsWholeNumber(text)) {
        return text.isEmpty() ? name + QStringLiteral(": введите целое число")
                              : name + QStringLiteral(": «%1» — не целое число").arg(text);
    }
    const int32_t value = text.toInt();
    if (value <= 0) {
        return edit == count_ ? QStringLiteral("Количество должно быть больше 0")
                              : name + QStringLiteral(" должна быть больше 0");
    }
    // A sheet side of 0, the value until LimitToSheet is called, sets no bound. Example: with
    // sheet length 2750, a typed 3000 gives the length message with 3000 and 2750.
    if (edit == length_ && sheet_length_ > 0 && value > sheet_length_) {
        return QStringLiteral("Длина остатка %1 мм больше длины листа %2 мм")
            .arg(value)
            .arg(sheet_length_);
    }
    if (edit == width_ && sheet_width_ > 0 && value > sheet_width_) {
        return QStringLiteral("Ширина остатка %1 мм больше ширины листа %2 мм")
            .arg(value)
            .arg(sheet_width_);
    }
    return {};
}

void TWHCAskerForm::UpdateOk() {
    bool fine = true;
    QStringList reasons;
    for (QLineEdit* edit : {length_, width_, count_}) {
        const QString problem = Problem(edit);
        // All three fields are checked even after one fails, so each touched field gets its own
        // mark and reason.
        fine = fine && problem.isEmpty();
        const QString shown = touched_.contains(edit) ? problem : QString();
        MarkField(edit, shown);
        if (!shown.isEmpty()) {
            reasons << shown;
        }
    }
    ShowReasons(problem_label_, reasons.join(QLatin1Char('\n')));
    ok_->setEnabled(fine);
}

int32_t TWHCAskerForm::Length() const {
    return PositiveValue(length_);
}
int32_t TWHCAskerForm::Width() const {
    return PositiveValue(width_);
}
int32_t TWHCAskerForm::Count() const {
    return PositiveValue(count_);
}

}  // namespace Kerfmate
