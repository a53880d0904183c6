#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "warehouse_lines.h"

namespace Kerfmate {

// The warehouse documents: the reference lists their headers choose from
// and the storing of income, issue and write-off documents with the stock
// changes they make.

// A row of a reference list: document kinds, suppliers, destinations.
struct SReferenceEntry {
    int32_t id = 0;
    std::string name;
};

// The partner of a document: the supplier of an income, the destination of
// an issue.
enum class PartnerTable { Suppliers, Destinations };

std::vector<SReferenceEntry> GetDocumentKinds(const QSqlDatabase& db);
std::vector<SReferenceEntry> GetPartners(const QSqlDatabase& db, PartnerTable table);
// The id of the first partner of exactly that name.
std::optional<int32_t> FindPartner(const QSqlDatabase& db, PartnerTable table,
                                   const std::string& name);
// Appends a partner of that name; its new id.
int32_t AddPartner(const QSqlDatabase& db, PartnerTable table, const std::string& name);

// Dates of the documents are stored as "yyyy-MM-dd".
QString DocumentDateValue(const QDate& date);

struct SIncomeDocument {
    QDate date;
    QString number;
    int32_t kind_id = 0;
    int32_t supplier_id = 0;
    std::vector<Vardel::IncomeDetailItem> lines;
};

struct SIssueDocument {
    QDate date;
    QString number;
    int32_t destination_id = 0;
    std::vector<Vardel::IncomeDetailItem> lines;
};

struct SWriteOffDocument {
    QDate date;
    QString number;
    QString actor;   // "Акт составил:"
    QString helper;  // "При участии"
    QString reason;  // "Причина списания"
    std::vector<Vardel::OutcomeDetailItem> lines;
};

// Each stores the document row, its lines (with the unit's id by the line's
// unit name, -1 for an unknown unit) and changes the stock of every line's
// material by the line's amount converted to sheets (nothing for a material
// not in the catalog, or a unit other than pieces, running or square
// metres); an issue or write-off line of the stock as shown, two decimals in
// its unit, takes the whole stock. All of it or nothing: one transaction.
// Returns the document's id.
// An issue or a write-off may take the stock below zero; the dialogs check
// what they must before.
int32_t StoreIncome(const QSqlDatabase& db, const SIncomeDocument& doc);
int32_t StoreIssue(const QSqlDatabase& db, const SIssueDocument& doc);
int32_t StoreWriteOff(const QSqlDatabase& db, const SWriteOffDocument& doc);

}  // namespace Kerfmate
