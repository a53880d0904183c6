/*
 * Runs each warehouse window modally through UserDialogs. The document commands store what the
 * window gathered only when it closes accepted, and return whether they stored it. The archive
 * commands only show their window. The income command serves two modes: the income mode stores the
 * form's income, and any other mode stores its issue.
 */
#include "warehouse_commands.h"

#include "archive_forms.h"
#include "material_outcome_form.h"
#include "user_dialogs.h"
#include "warehouse_documents.h"

namespace Kerfmate {

bool RunIncomeDocument(const QSqlDatabase& db, UserDialogs& dialogs, TMaterialIncomeForm::Mode mode,
                       const QString& template_folder, QWidget* parent) {
    TMaterialIncomeForm form(db, dialogs, mode, template_folder, parent);
    // Any result other than Accepted, a reject included, leaves the database untouched.
    if (dialogs.RunModal(&form) != QDialog::Accepted) {
        return false;
    }
    if (mode == TMaterialIncomeForm::kIncome) {
        StoreIncome(db, form.Income());
    } else {
        StoreIssue(db, form.Issue());
    }
    return true;
}

bool RunWriteOffDocument(const QSqlDatabase& db, UserDialogs& dialogs,
                         const QString& template_folder, QWidget* parent) {
    TMaterialOutcomeForm form(db, dialogs, template_folder, parent);
    if (dialogs.RunModal(&form) != QDialog::Accepted) {
        return false;
    }
    StoreWriteOff(db, form.WriteOff());
    return true;
}

void RunIncomeArchive(const QSqlDatabase& db, UserDialogs& dialogs, const QString& template_folder,
                      QWidget* parent) {
    TIncomeArchiveForm form(db, dialogs, template_folder, parent);
    dialogs.RunModal(&form);
}

void RunOutcomeArchive(const QSqlDatabase& db, UserDialogs& dialogs, const QString& template_folder,
                       QWidget* parent) {
    TOutcomeArchiveForm form(db, dialogs, template_folder, parent);
    dialogs.RunModal(&form);
}

}  // namespace Kerfmate
