#pragma once

#include <QDialog>
#include <QSqlDatabase>

#include "archives.h"

class QCheckBox;
class QDateEdit;
class QRadioButton;

namespace Kerfmate {

class UserDialogs;

// The period dialog of an archive: from "C" to "По", both left out, or
// "За весь период". "OK" lists the documents of the period, prints the
// chosen ones and closes the dialog, also when the list is cancelled.
class TArchivePeriodForm : public QDialog {
    Q_OBJECT
public:
    QDateEdit* FromEdit() const { return from_; }
    QDateEdit* ToEdit() const { return to_; }
    QCheckBox* WholePeriodBox() const { return whole_; }

    ArchivePeriod Period() const;
    // "За весь период": the dates are disabled while it is checked.
    void WholePeriodClick();
    void OkClick();
    // The kind of documents the archive prints.
    virtual ArchiveKind Kind() const = 0;

protected:
    TArchivePeriodForm(const QSqlDatabase& db, UserDialogs& dialogs, QString template_folder,
                       QWidget* parent);
    // Lays the window out with `extra` (may be null) under the period.
    void Build(QWidget* extra);

private:
    QSqlDatabase db_;
    UserDialogs& dialogs_;
    QString template_folder_;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QCheckBox* whole_ = nullptr;
};

// "Архив прихода": income documents.
class TIncomeArchiveForm : public TArchivePeriodForm {
    Q_OBJECT
public:
    TIncomeArchiveForm(const QSqlDatabase& db, UserDialogs& dialogs, QString template_folder,
                       QWidget* parent = nullptr);
    ArchiveKind Kind() const override { return ArchiveKind::Incomes; }
};

// "Архив расхода": issue waybills or write-off acts, as "Какие данные
// вывести?" says.
class TOutcomeArchiveForm : public TArchivePeriodForm {
    Q_OBJECT
public:
    TOutcomeArchiveForm(const QSqlDatabase& db, UserDialogs& dialogs, QString template_folder,
                        QWidget* parent = nullptr);
    QRadioButton* WaybillsButton() const { return waybills_; }
    QRadioButton* WriteOffsButton() const { return write_offs_; }
    ArchiveKind Kind() const override;

private:
    QRadioButton* waybills_ = nullptr;
    QRadioButton* write_offs_ = nullptr;
};

}  // namespace Kerfmate
