#pragma once

#include <QList>
#include <QWidget>

#include "details_model.h"
#include "good_row_model.h"
#include "order_document.h"

class QLabel;
class QToolButton;

namespace Kerfmate {

// A material chosen in the picker: the name, and whether "Для всех" was
// pressed (apply to every detail of the good).
struct MaterialPick {
    QString name;
    bool for_all = false;
};

class CellDelegate;
class DetailsDelegate;
class EntryTable;

// The editor of one good on the order page: its own row (number, name, count, comment),
// a button that shows or hides its details, the details with an input row at
// the end, and the good's totals under them. It shows the good's record
// through two models and reports what the operator asks for; the page
// decides.
class GridPack : public QWidget {
    Q_OBJECT
public:
    // The columns of the two tables.
    enum DetailColumn {
        kNo = DetailsModel::kNo,
        kName = DetailsModel::kName,
        kLength = DetailsModel::kLength,
        kWidth = DetailsModel::kWidth,
        kCount = DetailsModel::kCount,
        kMaterial = DetailsModel::kMaterial,
        kTexture = DetailsModel::kTexture,
        kArea = DetailsModel::kArea,
        kToProcess = DetailsModel::kToProcess,
        kDetailColumnCount = DetailsModel::kColumnCount
    };
    enum GoodsColumn {
        kGoodNo = GoodRowModel::kGoodNo,
        kGoodName = GoodRowModel::kGoodName,
        kGoodCount = GoodRowModel::kGoodCount,
        kGoodComment = GoodRowModel::kGoodComment,
        kGoodsColumnCount = GoodRowModel::kColumnCount
    };

    GridPack(GoodEntry& good, QWidget* parent = nullptr);
    ~GridPack() override;

    GoodEntry& Good() const { return good_; }
    GoodRowModel* RowModel() const { return row_model_; }
    DetailsModel* Details() const { return details_model_; }
    EntryTable* GoodsTable() const { return goods_; }
    EntryTable* DetailsTable() const { return details_; }
    QToolButton* Toggle() const { return toggle_; }
    QLabel* TitleLabel() const { return title_; }
    QLabel* CountLabel() const { return count_label_; }
    QLabel* AreaLabel() const { return area_label_; }

    void SetNumber(int number);
    QString DefaultMaterial() const { return good_.default_material; }
    bool DetailsShown() const { return details_shown_; }
    void SetDetailsShown(bool shown);
    void ToggleDetails() { SetDetailsShown(!details_shown_); }

    // Marks the cells named by the problems of this good (its index in the
    // order is `good`) and clears every other mark.
    void ShowProblems(int good, const QList<OrderProblem>& problems);
    // The text a detail's cell shows; details are numbered from 1, as the
    // "№" column shows them (the input row follows the last).
    QString Cell(int column, int number) const;
    QString GoodsCell(int column) const;
    // Why a detail's cell (numbered as above) or the good's count is marked;
    // empty when it is not.
    QString CellProblem(int column, int number) const;
    QString CountProblem() const;
    // The good's totals, shown under its details.
    GoodTotals Totals() const { return totals_; }
    void UpdateTotals();

    // The detail row of the current cell; -1 when none.
    int SelectedRow() const;
    // Disables both tables (a sample or an order in production); `why`
    // becomes their tooltip.
    void SetLocked(bool locked, const QString& why = QString());
    // Puts what is being typed into its cell.
    void FinishEdit();
    // The rows changed in number: the details table takes their height.
    void FitHeight();

signals:
    void edited(Kerfmate::GridPack* view);
    // The material cell of a detail was clicked or asked for (F4, Enter) or
    // reached with the keyboard.
    void materialRequested(Kerfmate::GridPack* view, int row);
    void goodsMenuRequested(Kerfmate::GridPack* view, const QPoint& global);
    void detailsMenuRequested(Kerfmate::GridPack* view, const QPoint& global);
    void deleteRowRequested(Kerfmate::GridPack* view);
    void pasteRequested(Kerfmate::GridPack* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceTotals();
    void UpdateToggle();

    GoodEntry& good_;
    GoodRowModel* row_model_ = nullptr;
    DetailsModel* details_model_ = nullptr;
    EntryTable* goods_ = nullptr;
    EntryTable* details_ = nullptr;
    CellDelegate* goods_editor_ = nullptr;
    DetailsDelegate* details_editor_ = nullptr;
    QToolButton* toggle_ = nullptr;
    QWidget* details_part_ = nullptr;
    QWidget* totals_bar_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* count_label_ = nullptr;
    QLabel* area_label_ = nullptr;
    GoodTotals totals_;
    bool details_shown_ = true;
};

}  // namespace Kerfmate
