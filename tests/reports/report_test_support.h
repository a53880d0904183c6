#pragma once

#include <QProcess>
#include <QString>
#include <initializer_list>
#include <memory>

#include "band_layout.h"
#include "prepared_report.h"
#include "report_dataset.h"
#include "template_reader.h"

namespace Kerfmate::testing {

// A database dataset with the given fields and rows.
inline std::shared_ptr<TableDataset> Rows(const QStringList& fields,
                                          std::initializer_list<QVariantList> rows) {
    return std::make_shared<TableDataset>(fields, std::vector<QVariantList>(rows));
}

// A dataset of n rows with the fields "n" (1..n) and "text" ("Строка i").
inline std::shared_ptr<UserDataset> Numbered(int n) {
    return std::make_shared<UserDataset>(
        QStringList{QStringLiteral("n"), QStringLiteral("text")}, n,
        [](int row, const QString& field) {
            return field == QLatin1String("n") ? QVariant(row + 1)
                                               : QVariant(QStringLiteral("Строка %1").arg(row + 1));
        });
}

// Lays out a template given as XML.
inline PreparedReport Lay(const QString& xml, const ReportDatasets& datasets,
                          const ReportVariables& variables = {}) {
    PreparedReport out;
    LayOutReport(ReadTemplate(xml.toUtf8(), QStringLiteral("тест")), QStringLiteral("тест"),
                 datasets, variables, out);
    return out;
}

// The page (from 0) whose texts include the text; -1 when none.
inline int PageOf(const PreparedReport& report, const QString& text) {
    for (int p = 0; p < report.PageCount(); ++p) {
        if (report.FindText(p, text) != nullptr) {
            return p;
        }
    }
    return -1;
}

// The text of a PDF file as pdftotext reads it (pages separated by form feeds).
inline QString PdfText(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace Kerfmate::testing
