/*
 * Builds the write-off act dialog. A header group holds the number, date, author, reason and
 * participants, and a TDocumentLines list holds the lines, each edited in its own
 * TEditOutcomeDetailForm. Validate gates both OK and printing, so the dialog neither closes nor
 * builds a report until the date, at least one line, the author and the reason are present.
 * PrintData and WriteOff read the same widgets into two shapes: one for the printed act, one for
 * the document returned to the caller. Cancel, Esc and closing go through MayDiscardLines.
 */
#include "material_outcome_form.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "document_lines.h"
#include "edit_detail_form.h"
#include "material_income_form.h"
#include "report_preview.h"
#include "user_dialogs.h"

namespace Kerfmate {

TMaterialOutcomeForm::TMaterialOutcomeForm(const QSqlDatabase& db, UserDialogs& dialogs,
                                           QString template_folder, QWidget* parent)
    : QDialog(parent), db_(db), dialogs_(dialogs), template_folder_(std::move(template_folder)) {
    setObjectName(QStringLiteral("materialOutcomeForm"));
    setWindowTitle(QStringLiteral("Списание материала по акту"));

    auto* header = new QGroupBox(QStringLiteral("Параметры списания"), this);
    // Every header edit is created as a child of the group with an object name and a maximum
    // length.
    const auto edit = [header](const char* name, const QString& text, int limit) {
        auto* e = new QLineEdit(text, header);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(limit);
        return e;
    };
    // The number starts as "0", and Validate does not check it, so any text, including an empty
    // one, is accepted.
    number_ = edit("numberLineEdit", QStringLiteral("0"), 49);
    date_ = new QDateEdit(QDate::currentDate(), header);
    date_->setObjectName(QStringLiteral("dateEdit"));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    actor_ = edit("actorLineEdit", QString(), 49);
    reason_ = edit("reasonLineEdit", QString(), 199);
    helper_ = edit("helperLineEdit", QString(), 199);
    auto* grid = new QGridLayout(header);
    grid->addWidget(new QLabel(QStringLiteral("Номер"), header), 0, 0);
    grid->addWidget(number_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Дата"), header), 0, 2);
    grid->addWidget(date_, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Акт составил:"), header), 1, 0);
    grid->addWidget(actor_, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Причина списания"), header), 2, 0);
    grid->addWidget(reason_, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("При участии"), header), 3, 0);
    grid->addWidget(helper_, 3, 1, 1, 3);
    grid->setColumnStretch(1, 1);

    // The editor callback opens the detail form on the given line. It returns the edited line only
    // when that form is accepted; on any other result it returns std::nullopt.
    lines_ = new TDocumentLines(
        QStringLiteral("Состав списания"), false,
        [this](const Vardel::IncomeDetailItem& line) -> std::optional<Vardel::IncomeDetailItem> {
            TEditOutcomeDetailForm form(db_, dialogs_, line, this);
            if (dialogs_.RunModal(&form) != QDialog::Accepted) {
                return std::nullopt;
            }
            return form.Line();
        },
        this);

    QDialogButtonBox* buttons = DocumentButtons(
        this, dialogs_, [this] { PrintClick(); }, [this] { OkClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(lines_, 1);
    layout->addWidget(buttons);
    resize(640, 460);
}

// Every missing field is collected before one message is shown. For example, a form with no lines
// and no reason produces both sentences together rather than only the first.
bool TMaterialOutcomeForm::Validate() {
    QString problems;
    if (!date_->date().isValid()) {
        problems += QStringLiteral("Укажите дату. \n");
    }
    if (lines_->Lines().empty()) {
        problems += QStringLiteral("Введите материалы для списания. \n");
    }
    if (actor_->text().isEmpty()) {
        problems += QStringLiteral("Введите сведения об ответственном за списание. \n");
    }
    if (reason_->text().isEmpty()) {
        problems += QStringLiteral("Введите причину списания. \n");
    }
    if (!problems.isEmpty()) {
        dialogs_.Message(this, Caption::kInputError, problems);
        return false;
    }
    return true;
}

void TMaterialOutcomeForm::OkClick() {
    if (Validate()) {
        accept();
    }
}

// Overriding reject covers Esc and the window's close button as well as "Отмена". When
// MayDiscardLines returns false the dialog stays open.
void TMaterialOutcomeForm::reject() {
    if (MayDiscardLines(this, dialogs_, *lines_)) {
        QDialog::reject();
    }
}

void TMaterialOutcomeForm::PrintClick() {
    if (!Validate()) {
        return;
    }
    // The report is built inside the callback handed to PreviewReport, so PrintData is read only
    // when that callback runs.
    PreviewReport([&] { return MakeWriteOffActReport(PrintData(), template_folder_); },
                  windowTitle(), dialogs_, this);
}

WriteOffActPrint TMaterialOutcomeForm::PrintData() const {
    WriteOffActPrint act;
    act.number = number_->text();
    act.date = date_->date();
    act.actor = actor_->text();
    act.helper = helper_->text();
    act.reason = reason_->text();
    for (const Vardel::IncomeDetailItem& line : lines_->Lines()) {
        act.lines.push_back(PrintLine(db_, line));
    }
    return act;
}

// Each line keeps its material, quantity and unit. The third field is always 0 here.
SWriteOffDocument TMaterialOutcomeForm::WriteOff() const {
    SWriteOffDocument doc;
    doc.date = date_->date();
    doc.number = number_->text();
    doc.actor = actor_->text();
    doc.helper = helper_->text();
    doc.reason = reason_->text();
    for (const Vardel::IncomeDetailItem& line : lines_->Lines()) {
        doc.lines.push_back({line.material, line.quantity, 0, line.unit});
    }
    return doc;
}

}  // namespace Kerfmate
