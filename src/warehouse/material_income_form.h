#pragma once

#include <QDate>
#include <QDialog>
#include <QSqlDatabase>
#include <cstdint>
#include <vector>

#include "warehouse_documents.h"
#include "warehouse_reports.h"

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace Kerfmate {

class TDocumentLines;
class UserDialogs;

// "Приход материала" (mode 0) and "Отпуск материала" (mode 1): the header of
// an income from a supplier or an issue to a destination, and its lines. The
// document is checked on "OK" and before printing; a partner name that is
// not in the list yet may be added to it. The caller stores the document.
class TMaterialIncomeForm : public QDialog {
    Q_OBJECT
public:
    enum Mode { kIncome = 0, kIssue = 1 };

    TMaterialIncomeForm(const QSqlDatabase& db, UserDialogs& dialogs, Mode mode,
                        QString template_folder, QWidget* parent = nullptr);

    QComboBox* KindBox() const { return kind_; }
    QLineEdit* NumberEdit() const { return number_; }
    QDateEdit* DateEdit() const { return date_; }
    QComboBox* PartnerBox() const { return partner_; }
    TDocumentLines* LinesBox() const { return lines_; }

    // Checks the document, asking whether to add a new partner; the problems
    // are shown together in one box. True when there is none.
    bool Validate();
    // "OK": closes the window when the document passes the checks.
    void OkClick();
    // "Отмена", Esc and the close button: asks before typed lines are lost.
    void reject() override;
    // "Печать": the checked document in the report's preview.
    void PrintClick();
    // The document as the report prints it.
    IncomeDocumentPrint PrintData() const;

    // The document, for storing.
    int32_t KindId() const;
    // The partner of the typed name; 0 when the list has none of that name.
    int32_t PartnerId() const;
    SIncomeDocument Income() const;
    SIssueDocument Issue() const;

private:
    void FillPartners();

    QSqlDatabase db_;
    UserDialogs& dialogs_;
    Mode mode_;
    QString template_folder_;
    PartnerTable partner_table_;
    std::vector<SReferenceEntry> kinds_;
    std::vector<SReferenceEntry> partners_;
    QComboBox* kind_ = nullptr;
    QLineEdit* number_ = nullptr;
    QDateEdit* date_ = nullptr;
    QComboBox* partner_ = nullptr;
    TDocumentLines* lines_ = nullptr;
};

// A line as printed: the material's full name, "group name WxH".
DocumentPrintLine PrintLine(const QSqlDatabase& db, const Vardel::IncomeDetailItem& line);

}  // namespace Kerfmate
