/*
 * Builds the period dialogs of the income and outcome archives. A subclass constructor sets the
 * names and title, then calls Build, optionally with an extra widget. Build makes the date edits,
 * the check box and the buttons. Its OK handler, OkClick, reads the period, runs a TDocListForm
 * modally through UserDialogs and, when that is accepted, previews the report made from the
 * checked document codes. The virtual Kind picks the documents for both the list and the report;
 * TOutcomeArchiveForm takes it from its radio buttons.
 */
#include "archive_forms.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "doc_list_form.h"
#include "document_lines.h"
#include "report_preview.h"
#include "user_dialogs.h"
#include "warehouse_reports.h"

namespace Kerfmate {

// Makes no widgets: from_, to_ and whole_ stay null until Build runs, so a subclass constructor
// must call Build before Period or WholePeriodClick are used.
TArchivePeriodForm::TArchivePeriodForm(const QSqlDatabase& db, UserDialogs& dialogs,
                                       QString template_folder, QWidget* parent)
    : QDialog(parent), db_(db), dialogs_(dialogs), template_folder_(std::move(template_folder)) {}

void TArchivePeriodForm::Build(QWidget* extra) {
    auto* period = new QGroupBox(QStringLiteral("Настройка периода отчета"), this);
    const auto date_edit = [period](const char* name) {
        // Both dates start at today.
        auto* edit = new QDateEdit(QDate::currentDate(), period);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        return edit;
    };
    from_ = date_edit("fromDateEdit");
    to_ = date_edit("toDateEdit");
    auto* form = new QFormLayout(period);
    form->addRow(QStringLiteral("C"), from_);
    form->addRow(QStringLiteral("По"), to_);
    whole_ = new QCheckBox(QStringLiteral("За весь период"), this);
    whole_->setObjectName(QStringLiteral("wholePeriodCheckBox"));
    // clicked comes only from the user; a setChecked from code does not run WholePeriodClick, so
    // the date edits keep their enabled state.
    connect(whole_, &QCheckBox::clicked, this, [this] { WholePeriodClick(); });

    QDialogButtonBox* buttons = OkCancelButtons(this, dialogs_, [this] { OkClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(period);
    layout->addWidget(whole_);
    if (extra != nullptr) {
        layout->addWidget(extra);
    }
    layout->addWidget(buttons);
}

ArchivePeriod TArchivePeriodForm::Period() const {
    // Both dates are read whatever the check box says; the flag travels with them.
    return {whole_->isChecked(), from_->date(), to_->date()};
}

void TArchivePeriodForm::WholePeriodClick() {
    from_->setEnabled(!whole_->isChecked());
    to_->setEnabled(!whole_->isChecked());
}

void TArchivePeriodForm::OkClick() {
    // The period dialog closes whatever the list does.
    auto close = qScopeGuard([this] { accept(); });
    const ArchivePeriod period = Period();
    // Kind is asked at the moment OK is clicked, so the outcome archive uses whichever radio
    // button is chosen then.
    TDocListForm list(db_, dialogs_, Kind(), period, this);
    // When the list is cancelled nothing is printed, but the scope guard still accepts this
    // dialog.
    if (dialogs_.RunModal(&list) != QDialog::Accepted) {
        return;
    }
    PreviewReport(
        [&] {
            return MakeArchiveReport(db_, Kind(), period, list.CheckedCodes(), template_folder_);
        },
        windowTitle(), dialogs_, this);
}

TIncomeArchiveForm::TIncomeArchiveForm(const QSqlDatabase& db, UserDialogs& dialogs,
                                       QString template_folder, QWidget* parent)
    : TArchivePeriodForm(db, dialogs, std::move(template_folder), parent) {
    setObjectName(QStringLiteral("incomeArchiveForm"));
    setWindowTitle(QStringLiteral("Архив прихода"));
    // Called after the title is set; the income archive has no extra widget.
    Build(nullptr);
}

TOutcomeArchiveForm::TOutcomeArchiveForm(const QSqlDatabase& db, UserDialogs& dialogs,
                                         QString template_folder, QWidget* parent)
    : TArchivePeriodForm(db, dialogs, std::move(template_folder), parent) {
    setObjectName(QStringLiteral("outcomeArchiveForm"));
    setWindowTitle(QStringLiteral("Архив расхода"));
    auto* choice = new QGroupBox(QStringLiteral("Какие данные вывести?"), this);
    waybills_ = new QRadioButton(QStringLiteral("Отпуск по накладной"), choice);
    waybills_->setObjectName(QStringLiteral("waybillsRadioButton"));
    // Checked at start, so Kind gives IssueWaybills until write-offs are chosen.
    waybills_->setChecked(true);
    write_offs_ = new QRadioButton(QStringLiteral("Списание по акту"), choice);
    write_offs_->setObjectName(QStringLiteral("writeOffsRadioButton"));
    auto* layout = new QVBoxLayout(choice);
    layout->addWidget(waybills_);
    layout->addWidget(write_offs_);
    // The choice is laid out between the whole-period check box and the buttons.
    Build(choice);
}

ArchiveKind TOutcomeArchiveForm::Kind() const {
    // Only a checked write-offs button gives WriteOffs; anything else counts as waybills.
    return write_offs_->isChecked() ? ArchiveKind::WriteOffs : ArchiveKind::IssueWaybills;
}

}  // namespace Kerfmate
