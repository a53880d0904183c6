/*
 * Row sources for bands. The base class maps lower-cased field names to column indexes.
 * TableDataset serves values from rows held in memory, and UserDataset asks a callback for each
 * value by field name.
 */
#include "report_dataset.h"

namespace Kerfmate {

ReportDataset::ReportDataset(QStringList fields) : fields_(std::move(fields)) {
    for (int i = 0; i < fields_.size(); ++i) {
        // The first of two fields with one name wins.
        const QString key = fields_[i].toLower();
        // For fields "Id" and "ID", both keys are "id", and the index stays 0.
        if (!index_.contains(key)) {
            index_.insert(key, i);
        }
    }
}

int ReportDataset::FieldIndex(const QString& name) const {
    // The name is lowered like the keys, and QHash::value returns the -1 default when it is
    // absent.
    return index_.value(name.toLower(), -1);
}

TableDataset::TableDataset(QStringList fields, std::vector<QVariantList> rows)
    : ReportDataset(std::move(fields)), rows_(std::move(rows)) {}

QVariant TableDataset::Value(int row, int field) const {
    if (row < 0 || row >= RowCount()) {
        return {};
    }
    const QVariantList& values = rows_[static_cast<std::size_t>(row)];
    // A row shorter than the field list gives an empty value for its missing columns.
    return field >= 0 && field < values.size() ? values[field] : QVariant();
}

UserDataset::UserDataset(QStringList fields, int rows, ValueFn value)
    : ReportDataset(std::move(fields)), rows_(rows), value_(std::move(value)) {}

QVariant UserDataset::Value(int row, int field) const {
    // Bad indexes or an empty callback give an empty value without calling the callback.
    if (row < 0 || row >= rows_ || field < 0 || field >= Fields().size() || !value_) {
        return {};
    }
    // The callback gets the field name as spelled in the constructor, not lower-cased.
    return value_(row, Fields()[field]);
}

}  // namespace Kerfmate
