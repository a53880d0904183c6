#pragma once

#include <QSqlTableModel>

namespace Kerfmate {

// The orders list: table orders ordered by creation_date, editable in place
// in the columns name, customer and comment; an edit is written to the table
// as soon as it is committed.
class OrdersTableModel : public QSqlTableModel {
public:
    enum Column {
        kOrderId,
        kOrderNo,
        kName,
        kCreationDate,
        kCompletionDate,
        kCustomer,
        kStatus,
        kComment,
        kSampleFlag,
        kMaterialsReserved,
    };

    OrdersTableModel(const QSqlDatabase& db, QObject* parent = nullptr);

    // Reads the table again; throws StorageError when that fails.
    void Reload();

    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int OrderId(int row) const;
    // The row of an order_id, -1 when absent.
    int RowOf(int order_id) const;
};

}  // namespace Kerfmate
