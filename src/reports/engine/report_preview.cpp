/*
 * Wraps Qt's print preview dialog around a prepared report. The dialog's paint requests draw the
 * pages onto its printer, and an added toolbar action writes them to a PDF file. Errors from
 * drawing and writing go through RunGuarded and dialogs_. PreviewReport builds the pages under a
 * wait cursor and then shows this window modally. The report is held by reference and must outlive
 * the dialog.
 */
#include "report_preview.h"

#include <QAction>
#include <QFileInfo>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>
#include <optional>

#include "guarded_call.h"
#include "report_error.h"
#include "report_render.h"
#include "user_dialogs.h"
#include "wait_cursor.h"

namespace Kerfmate {

TReportPreviewForm::TReportPreviewForm(const PreparedReport& report, const QString& title,
                                       UserDialogs& dialogs, QWidget* parent)
    : QPrintPreviewDialog(parent), report_(report), title_(title), dialogs_(dialogs) {
    setObjectName(QStringLiteral("reportPreviewForm"));
    setWindowTitle(QStringLiteral("Предварительный просмотр: %1").arg(title));
    QPrinter* paper = printer();
    // Full-page mode puts the painter's origin at the paper corner, which RenderPage expects.
    paper->setFullPage(true);
    paper->setDocName(title);
    // An empty report keeps the printer's default paper.
    if (report.PageCount() > 0) {
        paper->setPageLayout(PaperLayout(report.pages.front().size));
    }
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
        // page_sizes is false, so the paper and orientation chosen in the preview are kept.
        RunGuarded(dialogs_, this, [&] { RenderPages(report_, *target, false); });
    });

    save_pdf_ = new QAction(QStringLiteral("Сохранить в PDF..."), this);
    save_pdf_->setObjectName(QStringLiteral("savePdfAction"));
    save_pdf_->setToolTip(QStringLiteral("Сохранить отчет в файл PDF"));
    save_pdf_->setShortcut(QKeySequence::Save);
    connect(save_pdf_, &QAction::triggered, this, &TReportPreviewForm::SavePdf);
    // When no toolbar is found, the action is still added to the dialog so its shortcut stays
    // active.
    if (auto* tools = findChild<QToolBar*>()) {
        tools->addSeparator();
        tools->addAction(save_pdf_);
        if (auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(save_pdf_))) {
            button->setObjectName(QStringLiteral("savePdfButton"));
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
    } else {
        addAction(save_pdf_);
    }
    resize(900, 760);
}

bool TReportPreviewForm::SavePdf() {
    QString path = dialogs_.ChooseSaveFile(this, QStringLiteral("Файлы PDF (*.pdf)"));
    if (path.isEmpty()) {
        return false;
    }
    // "maps" becomes "maps.pdf", while "maps.txt" is left unchanged.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".pdf");
    }
    return RunGuarded(dialogs_, this, [&] { WritePdf(report_, path, title_); });
}

void ShowReportPreview(const PreparedReport& report, const QString& title, UserDialogs& dialogs,
                       QWidget* parent) {
    TReportPreviewForm preview(report, title, dialogs, parent);
    dialogs.RunModal(&preview);
}

void PreviewReport(const std::function<PreparedReport()>& make, const QString& title,
                   UserDialogs& dialogs, QWidget* parent) {
    std::optional<PreparedReport> report;
    {
        WaitCursor wait;
        // If make throws, the exception leaves here once the wait cursor's scope has ended, and no
        // window opens.
        report = make();
    }
    ShowReportPreview(*report, title, dialogs, parent);
}

}  // namespace Kerfmate
