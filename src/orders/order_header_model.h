#pragma once

#include <QAbstractTableModel>

#include "order_records.h"

namespace Kerfmate {

// The order's header as a table of one row: number, name, acceptance date,
// due date, customer, status and comment. The name, customer and comment
// are typed; the due date is chosen in the calendar; the rest is the
// program's.
class OrderHeaderModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kNo, kName, kCreation, kCompletion, kCustomer, kStatus, kComment, kColumnCount };

    explicit OrderHeaderModel(OrderHeader& header, QObject* parent = nullptr);

    OrderHeader& Header() const { return header_; }
    void SetLocked(bool locked) { locked_ = locked; }
    // The header was changed outside the model.
    void Reload();
    // The text a cell shows.
    QString Text(int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Dates are set as QDate values.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    // The operator changed the cell of that column.
    void edited(int column);

private:
    OrderHeader& header_;
    bool locked_ = false;
};

}  // namespace Kerfmate
