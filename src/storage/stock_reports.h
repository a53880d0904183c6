#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace Kerfmate {

// What the warehouse reports read: the operations of the income, issue and
// write-off documents over a period, and the stock of chosen materials with
// their reservations and free remainders.

// The names the report dialogs offer, in table order.
QStringList AllMaterialNames(const QSqlDatabase& db);
QStringList AllSupplierNames(const QSqlDatabase& db);

// The choices of the operations report.
struct StockOperationsFilter {
    enum class Grouping { Material, Supplier };
    Grouping grouping = Grouping::Material;
    // The checked materials (grouping by material) or suppliers (by supplier).
    QStringList names;
    bool incomes = true;
    bool issues = true;
    bool write_offs = false;
    // The period, both days included; ignored for the whole period.
    bool whole_period = false;
    QDate from;
    QDate to;
};

// One line of a document as the operations report lists it.
struct StockOperation {
    QString order;  // the order an issue went to, "-" for an income
    QDate date;
    QString number;
    QString document_kind;
    QString partner;  // the supplier, the destination; empty for a write-off
    QString material;
    double quantity = 0;
    double price = 0;   // 0 for a write-off, which has no price
    QString operation;  // "Приход", "Расход" or "Списание"
    QString unit;
};

// The operation texts.
inline const QString kIncomeOperation = QStringLiteral("Приход");
inline const QString kIssueOperation = QStringLiteral("Расход");
inline const QString kWriteOffOperation = QStringLiteral("Списание");

// The lines of the chosen kinds whose material (or supplier) is checked and
// whose document is dated within the period. By material they come ordered
// by material, operation, date and number; by supplier by supplier, date and
// number. Nothing when no kind or no name is chosen.
std::vector<StockOperation> ReadStockOperations(const QSqlDatabase& db,
                                                const StockOperationsFilter& filter);

// A remainder (a row of planes) by its size, with the pieces of it nobody
// holds.
struct StockPiece {
    int32_t width = 0;
    int32_t height = 0;
    double count = 0;
};

// One material as the stock state report shows it. Counts are sheets.
struct StockStateMaterial {
    int32_t material_id = 0;
    QString name;
    QString full_name;  // "group name widthxheight"
    QString unit_name;
    int32_t unit_id = 0;
    int32_t width = 0;
    int32_t height = 0;
    double cnt = 0;  // whole sheets in stock
    int32_t min_store = 0;
    // The remainders nobody holds in full: each row of planes once, when its
    // count is above what orders reserve of it, with the count left free.
    std::vector<StockPiece> free_pieces;
};

// The named materials that exist, in table order.
std::vector<StockStateMaterial> ReadStockState(const QSqlDatabase& db, const QStringList& names);

}  // namespace Kerfmate
