#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <cstdint>
#include <vector>

#include "archives.h"
#include "prepared_report.h"

namespace Kerfmate {

// The printed warehouse documents: an income or issue document and a
// write-off act as printed from their dialogs, and the archives that print
// stored documents again, each document on a page of its own. Their totals
// carry the amount in words (the report function NUM2STR).

inline const QString kIncomeDocumentTemplate = QStringLiteral("Печать приходной накладной.fr3");
inline const QString kWriteOffActTemplate = QStringLiteral("Печать акта списания.fr3");
inline const QString kIncomeArchiveTemplate = QStringLiteral("Архив приходных накладных.fr3");
inline const QString kIssueArchiveTemplate = QStringLiteral("Архив расходных накладных.fr3");
inline const QString kWriteOffArchiveTemplate = QStringLiteral("Архив актов на списание.fr3");

// A line as printed: the material's full name ("group name WxH").
struct DocumentPrintLine {
    QString full_name;
    double quantity = 0;
    double price = 0;
    QString unit;
};

// An income (or an issue: supplier "Склад", destination the partner).
struct IncomeDocumentPrint {
    QString kind;  // the document kind's name
    QString number;
    QDate date;
    QString supplier;
    QString destination;
    std::vector<DocumentPrintLine> lines;
};

struct WriteOffActPrint {
    QString number;
    QDate date;
    QString actor;
    QString helper;
    QString reason;
    std::vector<DocumentPrintLine> lines;
};

// The reports' own functions: NUM2STR(x), the amount x in words with
// kopecks; ROUNDTO(x, d), x rounded to a multiple of 10 to the whole part of
// d (-2: hundredths), a half going to the even multiple.
double RoundTo(double value, double digits);

// The template of that name in `template_folder` when there is one, else
// the layout built into the program.
PreparedReport MakeIncomeDocumentReport(const IncomeDocumentPrint& doc,
                                        const QString& template_folder);
PreparedReport MakeWriteOffActReport(const WriteOffActPrint& act, const QString& template_folder);
PreparedReport MakeArchiveReport(const QSqlDatabase& db, ArchiveKind kind,
                                 const ArchivePeriod& period, const std::vector<int32_t>& codes,
                                 const QString& template_folder);

}  // namespace Kerfmate
