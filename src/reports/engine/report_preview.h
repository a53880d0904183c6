#pragma once

#include <QPrintPreviewDialog>
#include <QString>
#include <functional>

#include "prepared_report.h"

class QAction;

namespace Kerfmate {

class UserDialogs;

// The preview of a prepared report: its pages with Qt's zoom, page and
// printing controls, and "Сохранить в PDF..." beside printing, which writes
// the pages to a file the user chooses (a shop e-mails the maps to the
// workshop). The report must outlive the window.
class TReportPreviewForm : public QPrintPreviewDialog {
    Q_OBJECT
public:
    TReportPreviewForm(const PreparedReport& report, const QString& title, UserDialogs& dialogs,
                       QWidget* parent = nullptr);

    // "Сохранить в PDF...": asks for the file (".pdf" is added when the name
    // has no extension) and writes it. False when cancelled or when the file
    // could not be written; the user is told why.
    bool SavePdf();

    QAction* SavePdfAction() const { return save_pdf_; }
    const PreparedReport& Pages() const { return report_; }

private:
    const PreparedReport& report_;
    QString title_;
    UserDialogs& dialogs_;
    QAction* save_pdf_ = nullptr;
};

// Shows the report in its preview window, modally.
void ShowReportPreview(const PreparedReport& report, const QString& title, UserDialogs& dialogs,
                       QWidget* parent);

// Makes the report under the wait cursor, then shows it as above.
void PreviewReport(const std::function<PreparedReport()>& make, const QString& title,
                   UserDialogs& dialogs, QWidget* parent);

}  // namespace Kerfmate
