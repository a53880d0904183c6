/*
 * Shows the orders table as an in-place-editable list. The constructor fixes the table, sort order
 * and headers. Reload selects the rows and fetches every one. flags limits editing to three
 * columns. OrderId and RowOf map between rows and order_id values, and both depend on Reload
 * having fetched every row.
 */
#include "orders_table_model.h"

#include <QSqlError>
#include <QSqlRecord>

#include "storage_error.h"

namespace Kerfmate {

OrdersTableModel::OrdersTableModel(const QSqlDatabase& db, QObject* parent)
    : QSqlTableModel(parent, db) {
    setTable(QStringLiteral("orders"));
    // With OnFieldChange, each committed cell edit is written to the table at once, without a
    // separate submit.
    setEditStrategy(QSqlTableModel::OnFieldChange);
    // setSort takes a column index, so the Column enum must follow the column order of table
    // orders.
    setSort(kCreationDate, Qt::AscendingOrder);
    setHeaderData(kOrderNo, Qt::Horizontal, QStringLiteral("№"));
    setHeaderData(kName, Qt::Horizontal, QStringLiteral("Название"));
    setHeaderData(kCustomer, Qt::Horizontal, QStringLiteral("Заказчик"));
    setHeaderData(kStatus, Qt::Horizontal, QStringLiteral("Статус"));
    setHeaderData(kCreationDate, Qt::Horizontal, QStringLiteral("Дата создания"));
    setHeaderData(kCompletionDate, Qt::Horizontal, QStringLiteral("Дата завершения"));
    setHeaderData(kComment, Qt::Horizontal, QStringLiteral("Примечание"));
}

void OrdersTableModel::Reload() {
    if (!select()) {
        throw StorageError(QStringLiteral("Ошибка базы данных: %1").arg(lastError().text()));
    }
    // The model fetches rows lazily. Fetching them all here lets rowCount, and with it the scan in
    // RowOf, cover every order.
    while (canFetchMore()) {
        fetchMore();
    }
}

Qt::ItemFlags OrdersTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QSqlTableModel::flags(index);
    const int column = index.column();
    // Only name, customer and comment stay editable. Every other column, including the status and
    // the dates, is read-only in the list.
    if (column != kName && column != kCustomer && column != kComment) {
        f &= ~Qt::ItemIsEditable;
    }
    return f;
}

int OrdersTableModel::OrderId(int row) const {
    return record(row).value(kOrderId).toInt();
}

// Linear scan that returns the first row holding the id.
int OrdersTableModel::RowOf(int order_id) const {
    for (int row = 0; row < rowCount(); ++row) {
        if (OrderId(row) == order_id) {
            return row;
        }
    }
    return -1;
}

}  // namespace Kerfmate
