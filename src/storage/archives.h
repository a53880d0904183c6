#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <string>
#include <vector>

namespace Kerfmate {

// The archives of the warehouse documents: the documents of a period and
// the lines of the chosen ones, for printing them again.

enum class ArchiveKind {
    Incomes,        // income documents
    IssueWaybills,  // issues by waybill (Outcomes of type 1)
    WriteOffs,      // write-off acts (Outcomes of type 2)
};

// A period with both bounds left out: a document dated on the first or the
// last day is not in it. `whole` takes every document.
struct ArchivePeriod {
    bool whole = false;
    QDate from;
    QDate to;
};

// An entry of the documents list.
struct SDocument {
    int32_t code = 0;    // the document's id
    int32_t number = 0;  // the number as a whole number (0 when it is not one)
    QString number_text;
    QString name;  // "Накладная", "Накладная на отпуск", "Акт о списании", ...
    QDate date;
};

// The documents of the kind in the period, oldest first.
std::vector<SDocument> ListArchiveDocuments(const QSqlDatabase& db, ArchiveKind kind,
                                            const ArchivePeriod& period);

// The rows of the archive report of the kind: one per document line, the
// lines of a document together and in their order. Only the documents in
// `codes` (all of the period when it is empty).
struct ArchiveRows {
    QStringList fields;
    std::vector<QVariantList> rows;
};
ArchiveRows ReadArchiveRows(const QSqlDatabase& db, ArchiveKind kind, const ArchivePeriod& period,
                            const std::vector<int32_t>& codes);

}  // namespace Kerfmate
