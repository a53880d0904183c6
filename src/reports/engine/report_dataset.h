#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace Kerfmate {

// The rows a report reads. Field names are matched without regard to case
// ("Map_id" finds "map_id"). A band bound to a dataset prints once per row.
class ReportDataset {
public:
    explicit ReportDataset(QStringList fields);
    virtual ~ReportDataset() = default;

    virtual int RowCount() const = 0;
    // The value of a field (by its index) in a row.
    virtual QVariant Value(int row, int field) const = 0;

    const QStringList& Fields() const { return fields_; }
    // -1 when the dataset has no such field.
    int FieldIndex(const QString& name) const;

private:
    QStringList fields_;
    QHash<QString, int> index_;
};

// A database dataset: the rows of a query, read through the storage layer.
class TableDataset : public ReportDataset {
public:
    TableDataset(QStringList fields, std::vector<QVariantList> rows);

    int RowCount() const override { return static_cast<int>(rows_.size()); }
    QVariant Value(int row, int field) const override;

private:
    std::vector<QVariantList> rows_;
};

// A user dataset: the program says how many rows there are and answers the
// value of a field in a row when asked.
class UserDataset : public ReportDataset {
public:
    using ValueFn = std::function<QVariant(int row, const QString& field)>;

    UserDataset(QStringList fields, int rows, ValueFn value);

    int RowCount() const override { return rows_; }
    QVariant Value(int row, int field) const override;

private:
    int rows_;
    ValueFn value_;
};

}  // namespace Kerfmate
