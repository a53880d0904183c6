#pragma once

#include <QDialog>
#include <QSqlDatabase>

#include "warehouse_documents.h"
#include "warehouse_reports.h"

class QDateEdit;
class QLineEdit;

namespace Kerfmate {

class TDocumentLines;
class UserDialogs;

// "Списание материала по акту": a write-off act with its number, date, who
// made it, the reason and who took part, and its lines, each at most the
// stock of its material. Checked on "OK" and before printing; the caller
// stores the act.
class TMaterialOutcomeForm : public QDialog {
    Q_OBJECT
public:
    TMaterialOutcomeForm(const QSqlDatabase& db, UserDialogs& dialogs, QString template_folder,
                         QWidget* parent = nullptr);

    QLineEdit* NumberEdit() const { return number_; }
    QDateEdit* DateEdit() const { return date_; }
    QLineEdit* ActorEdit() const { return actor_; }
    QLineEdit* ReasonEdit() const { return reason_; }
    QLineEdit* HelperEdit() const { return helper_; }
    TDocumentLines* LinesBox() const { return lines_; }

    bool Validate();
    void OkClick();
    // "Отмена", Esc and the close button: asks before typed lines are lost.
    void reject() override;
    void PrintClick();
    WriteOffActPrint PrintData() const;
    SWriteOffDocument WriteOff() const;

private:
    QSqlDatabase db_;
    UserDialogs& dialogs_;
    QString template_folder_;
    QLineEdit* number_ = nullptr;
    QDateEdit* date_ = nullptr;
    QLineEdit* actor_ = nullptr;
    QLineEdit* reason_ = nullptr;
    QLineEdit* helper_ = nullptr;
    TDocumentLines* lines_ = nullptr;
};

}  // namespace Kerfmate
