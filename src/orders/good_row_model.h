#pragma once

#include <QAbstractTableModel>

#include "order_records.h"

namespace Kerfmate {

// A good's own fields as a table of one row: its number in the order, name,
// count and comment. The count takes digits only; a count the order cannot
// take is marked like a detail's cell.
class GoodRowModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kGoodNo, kGoodName, kGoodCount, kGoodComment, kColumnCount };

    explicit GoodRowModel(GoodEntry& good, QObject* parent = nullptr);

    GoodEntry& Good() const { return good_; }
    void SetNumber(int number);
    void SetLocked(bool locked) { locked_ = locked; }
    void SetCountProblem(const QString& problem);
    QString CountProblem() const { return count_problem_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    void edited();

private:
    GoodEntry& good_;
    int number_ = 1;
    QString count_problem_;
    bool locked_ = false;
};

}  // namespace Kerfmate
