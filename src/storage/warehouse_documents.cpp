/*
 * Stores warehouse documents and reads the reference lists their headers use. Columns picks
 * per-table SQL, so one set of partner functions serves both Suppliers and Destinations. Each
 * Store function runs in one Transaction: it inserts the header, takes the header's id from
 * lastInsertId, inserts the lines, then adjusts materials.cnt for every line through ChangeStock,
 * and commits last. An exception before Commit means the document is never committed.
 */
#include "warehouse_documents.h"

#include <QSqlQuery>

#include "dalayer.h"
#include "sql_exec.h"
#include "stock_quantity.h"

namespace Kerfmate {

namespace {

struct PartnerColumns {
    const char* select;
    const char* find;
    const char* insert;
};

// Any value other than Suppliers gets the Destinations statements.
PartnerColumns Columns(PartnerTable table) {
    if (table == PartnerTable::Suppliers) {
        return {"SELECT sup_id, sup_name FROM Suppliers ORDER BY rowid",
                "SELECT sup_id FROM Suppliers WHERE sup_name = ? ORDER BY rowid LIMIT 1",
                "INSERT INTO Suppliers (sup_name) VALUES (?)"};
    }
    return {"SELECT dest_id, dest_name FROM Destinations ORDER BY rowid",
            "SELECT dest_id FROM Destinations WHERE dest_name = ? ORDER BY rowid LIMIT 1",
            "INSERT INTO Destinations (dest_name) VALUES (?)"};
}

// The statement must return an integer id in the first column and a name in the second; entries
// keep the statement's row order.
std::vector<SReferenceEntry> ReadEntries(const QSqlDatabase& db, const QString& sql) {
    std::vector<SReferenceEntry> entries;
    QSqlQuery query = RunSql(db, sql);
    while (query.next()) {
        entries.push_back({query.value(0).toInt(), ToStd(query.value(1))});
    }
    return entries;
}

// The stock of the line's material grows by `sign` times the line's amount
// in sheets. An amount taken out that is the stock as shown takes the whole
// stock, so that no sliver too small to show is left behind.
void ChangeStock(const QSqlDatabase& db, const std::string& material, double quantity,
                 double sign) {
    // A material not found by name changes no stock and raises nothing, while the document line
    // stays stored.
    if (!MaterialExists(db, material)) {
        return;
    }
    const Vardel::SMaterialData m = GetMaterialByName(db, material);
    double sheets = Vardel::UnitsToSheets(m, quantity);
    // Outgoing lines pass the stored cnt to OutgoingSheets so that it can return the whole stock
    // for an amount equal to the stock as shown; if no row comes back, the plain conversion
    // stands.
    if (sign < 0) {
        // The stock as stored, not its single-precision copy: the whole of
        // it must go to leave exactly nothing.
        QSqlQuery stock = RunSql(db, "SELECT COALESCE(cnt, 0) FROM materials WHERE material_id = ?",
                                 {m.material_id});
        if (stock.next()) {
            sheets = Vardel::OutgoingSheets(m, stock.value(0).toDouble(), quantity);
        }
    }
    // COALESCE makes a NULL cnt count as zero; otherwise NULL + 5 would stay NULL and the first
    // income would be lost.
    RunSql(db, "UPDATE materials SET cnt = COALESCE(cnt, 0) + ? WHERE material_id = ?",
           {sign * sheets, m.material_id});
}

// Shared by issues and write-offs. When with_price is false, a null QVariant is bound, so
// outdet_price is stored as NULL.
template <typename Line>
void StoreOutcomeLines(const QSqlDatabase& db, int32_t outcome_id, const std::vector<Line>& lines,
                       bool with_price) {
    for (const Line& line : lines) {
        RunSql(db,
               "INSERT INTO OutcomeDetails (outcome_id, outdet_material, outdet_quantity, "
               "outdet_price, outdet_unit) VALUES (?, ?, ?, ?, ?)",
               {outcome_id, ToQ(line.material), static_cast<double>(line.quantity),
                with_price ? QVariant(static_cast<double>(line.price)) : QVariant(),
                GetUnitId(db, line.unit)});
    }
    // Stock changes run one line at a time after all inserts. With two outgoing lines of the same
    // material, the second line's OutgoingSheets reads the cnt already lowered by the first.
    for (const Line& line : lines) {
        ChangeStock(db, line.material, line.quantity, -1);
    }
}

}  // namespace

std::vector<SReferenceEntry> GetDocumentKinds(const QSqlDatabase& db) {
    return ReadEntries(db, QStringLiteral("SELECT kind_id, kind_name FROM DocumentKinds "
                                          "ORDER BY rowid"));
}

std::vector<SReferenceEntry> GetPartners(const QSqlDatabase& db, PartnerTable table) {
    return ReadEntries(db, QString::fromUtf8(Columns(table).select));
}

std::optional<int32_t> FindPartner(const QSqlDatabase& db, PartnerTable table,
                                   const std::string& name) {
    QSqlQuery query = RunSql(db, QString::fromUtf8(Columns(table).find), {ToQ(name)});
    if (query.next()) {
        return query.value(0).toInt();
    }
    return std::nullopt;
}

int32_t AddPartner(const QSqlDatabase& db, PartnerTable table, const std::string& name) {
    // The id comes from the insert's lastInsertId; a duplicate name is inserted again and gets a
    // new id.
    return RunSql(db, QString::fromUtf8(Columns(table).insert), {ToQ(name)}).lastInsertId().toInt();
}

QString DocumentDateValue(const QDate& date) {
    // An invalid QDate gives an empty string here.
    return date.toString(Qt::ISODate);
}

int32_t StoreIncome(const QSqlDatabase& db, const SIncomeDocument& doc) {
    // Every insert and stock update up to Commit belongs to this transaction, so a failing line
    // keeps the whole document uncommitted.
    Transaction transaction(db, Transaction::Start::Immediate);
    const int32_t id =
        RunSql(db,
               "INSERT INTO Incomes (event_date, number, document_kind, supplier_id) "
               "VALUES (?, ?, ?, ?)",
               {DocumentDateValue(doc.date), doc.number, doc.kind_id, doc.supplier_id})
            .lastInsertId()
            .toInt();
    for (const Vardel::IncomeDetailItem& line : doc.lines) {
        RunSql(db,
               "INSERT INTO IncomeDetails (income_id, incdet_material, incdet_quantity, "
               "incdet_price, incdet_unit) VALUES (?, ?, ?, ?, ?)",
               {id, ToQ(line.material), static_cast<double>(line.quantity),
                static_cast<double>(line.price), GetUnitId(db, line.unit)});
    }
    for (const Vardel::IncomeDetailItem& line : doc.lines) {
        ChangeStock(db, line.material, line.quantity, +1);
    }
    transaction.Commit();
    return id;
}

int32_t StoreIssue(const QSqlDatabase& db, const SIssueDocument& doc) {
    Transaction transaction(db, Transaction::Start::Immediate);
    // Issues are Outcomes rows of type 1 and write-offs type 2; both keep their lines in
    // OutcomeDetails.
    const int32_t id = RunSql(db,
                              "INSERT INTO Outcomes (event_date, number, type, destination_id) "
                              "VALUES (?, ?, 1, ?)",
                              {DocumentDateValue(doc.date), doc.number, doc.destination_id})
                           .lastInsertId()
                           .toInt();
    StoreOutcomeLines(db, id, doc.lines, true);
    transaction.Commit();
    return id;
}

int32_t StoreWriteOff(const QSqlDatabase& db, const SWriteOffDocument& doc) {
    Transaction transaction(db, Transaction::Start::Immediate);
    // A write-off header has actor, helper and reason in place of a destination, and its lines are
    // stored without a price.
    const int32_t id =
        RunSql(db,
               "INSERT INTO Outcomes (event_date, number, type, actor, helper, reason) "
               "VALUES (?, ?, 2, ?, ?, ?)",
               {DocumentDateValue(doc.date), doc.number, doc.actor, doc.helper, doc.reason})
            .lastInsertId()
            .toInt();
    StoreOutcomeLines(db, id, doc.lines, false);
    transaction.Commit();
    return id;
}

}  // namespace Kerfmate
