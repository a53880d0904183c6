#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QString>

#include "order_records.h"

namespace Kerfmate {

// The details of one good as a table: one row per detail and, at the end,
// an input row where the next detail is typed. Whatever is put into the
// input row makes it a detail with the material of the row above (or the
// good's material), and a new input row follows. A detail emptied of its
// name, sizes and count goes.
//
// "Текстура" and "В раскрой?" are check states shown as "да"/"нет"; typing
// "да" or "нет" sets them too. A cell's problem (set from the order check)
// gives it the marked background and its tooltip.
//
// The columns are described in one table (details_model.cpp): a column is
// added there and in DetailEntry.
class DetailsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        kNo,
        kName,
        kLength,
        kWidth,
        kCount,
        kMaterial,
        kTexture,
        kArea,
        kToProcess,
        kColumnCount
    };
    // Why a cell is marked; empty or no value when it is not.
    static constexpr int kProblemRole = Qt::UserRole + 1;
    // The background of a marked cell.
    static const QColor kMarkColour;

    explicit DetailsModel(GoodEntry& good, QObject* parent = nullptr);

    GoodEntry& Good() const { return good_; }
    int InputRow() const { return static_cast<int>(good_.details.size()); }
    bool IsInputRow(int row) const { return row == InputRow(); }
    // The columns holding numbers, which take digits only.
    static bool IsNumberColumn(int column);
    static bool IsCheckColumn(int column);
    static QString Title(int column);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Nothing can be changed (a sample or an order in production).
    void SetLocked(bool locked) { locked_ = locked; }
    bool IsLocked() const { return locked_; }

    // The problems of the good's cells by (row, column); cells not named are
    // not marked.
    void SetProblems(const QHash<QPair<int, int>, QString>& problems);
    QString Problem(int row, int column) const;

    // Commands; none reports a change of its own (the caller does).
    void SwapSizes(int row);
    void RemoveDetail(int row);
    // Every detail gets the material, and so do details added later.
    void SetMaterialForAll(const QString& material);
    // Details appended after the last one.
    void AppendDetails(const QList<DetailEntry>& details);
    // The good's details were replaced outside the model.
    void Reload();

signals:
    // The operator changed a value.
    void edited();

private:
    void EditedRow(int row);

    GoodEntry& good_;
    QHash<QPair<int, int>, QString> problems_;
    bool locked_ = false;
};

}  // namespace Kerfmate
