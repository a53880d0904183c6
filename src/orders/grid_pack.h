#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "detail_checks.h"
#include "order_store.h"

class QLabel;
class QWidget;

namespace Kerfmate {

class CaptionPanel;
class CellDelegate;
class SelectGrid;

// A material chosen in the picker: the name, and whether "Для всех" was
// pressed (apply to every detail of the good).
struct MaterialPick {
    QString name;
    bool for_all = false;
};

// The editor of one good on the order page: a one-row goods grid (number,
// name, count, comment), a details grid with one row per detail and an input
// row at the end, a toggle that shows or hides the details, and three total
// labels. The packs of an order are stacked in the page's scrolling area.
//
// Cells are addressed as in a string grid with a header row: the details
// grid's row 0 is its header, rows 1 .. RowCount() - 1 hold the details, and
// the last of them is the input row. Goods cells are the cells of the goods
// grid's one data row.
//
// Numeric cells (length, width, counts) take digits only while typing. A cell
// whose text is not a valid value, and the sizes of a detail larger than its
// material's usable sheet, are marked with a colour and a tooltip that says
// why; an invalid cell counts as nothing in the totals.
class GridPack : public QObject {
    Q_OBJECT
public:
    enum DetailColumn {
        kNo,
        kName,
        kLength,
        kWidth,
        kCount,
        kMaterial,
        kTexture,
        kArea,
        kToProcess,
        kDetailColumnCount
    };
    enum GoodsColumn { kGoodNo, kGoodName, kGoodCount, kGoodComment, kGoodsColumnCount };

    // Creates the pack's controls in the scrolling area's content widget; the
    // area's viewport width sets the details grid's width.
    GridPack(QWidget* content, QWidget* viewport);
    ~GridPack() override;

    // Owner operations: re-stack all packs after this one normalised itself;
    // the user changed a cell (true) or the pack was saved (false); choose a
    // material, preselecting the given one (nullopt when cancelled).
    std::function<void()> relayout;
    std::function<void(bool)> changed;
    std::function<std::optional<MaterialPick>(const QString& current)> pick_material;
    // The totals were computed again (the owner keeps the whole order's totals).
    std::function<void()> totals_changed;
    // The usable sheet of a material, for marking details that cannot be cut
    // from it; nullopt when the material is unknown.
    std::function<std::optional<UsableSheet>(const QString& material)> usable_sheet;

    SelectGrid* GoodsGrid() const { return goods_; }
    SelectGrid* DetailsGrid() const { return details_; }
    CaptionPanel* Toggle() const { return toggle_; }
    QLabel* TitleLabel() const { return title_; }
    QLabel* CountLabel() const { return count_label_; }
    QLabel* AreaLabel() const { return area_label_; }

    // Cells.
    int RowCount() const;
    void SetRowCount(int rows);
    QString Cell(int column, int row) const;
    void SetCell(int column, int row, const QString& text);
    QString GoodsCell(int column) const;
    void SetGoodsCell(int column, const QString& text);
    // Name, length and width all empty.
    bool IsRowEmpty(int row) const;

    QString DefaultMaterial() const { return default_material_; }
    void SetDefaultMaterial(const QString& material) { default_material_ = material; }

    // Why a detail cell or the goods count is marked; empty when it is not.
    QString CellProblem(int column, int row) const;
    QString GoodsCountProblem() const;
    // The good's count when valid, else 0.
    int32_t GoodCount() const;

    // Layout.
    bool DetailsShown() const;
    // The toggle's click: flips "<<" and ">>" and asks for a relayout.
    void ToggleDetails();
    void PlaceAt(int y, bool show_details);
    int Height() const;
    int GoodsGridHeight() const;
    int GoodsHeaderHeight() const;
    void RefreshHeights();
    void ShowHeaders();
    void SetColumnWidths();

    // Rules.
    void ComputeTotals();
    int CountTotal() const { return count_total_; }
    float AreaTotal() const { return area_total_; }
    void Normalise();
    // Deletes a detail row: the rows below move up, then the pack normalises.
    void DeleteRow(int row);
    void SelectDetailCell(int column, int row);
    void DetailCellEdited(int column, int row, const QString& text);
    void SelectGoodsCell(int column);
    void GoodsCellEdited(int column, const QString& text);
    // The detail row of the current cell (the top of the selection); -1 when none.
    int SelectedRow() const;
    // "Перевернуть деталь": swaps length and width of the selected row.
    void RotateSelected();
    // "Удалить" of the details menu.
    void DeleteSelectedRow();
    // Disables or enables both grids (locked and sample orders); `why` becomes
    // their tooltip.
    void SetLocked(bool locked, const QString& why = QString());
    // Finishes a cell edit still in progress, keeping what was typed.
    void FinishEdit();

    // Stored form.
    // The good as it is saved: the non-empty rows, the comment "нет" when empty.
    StoredGood ToStored() const;
    // The good with its details as the database gave them, plus `input_rows`
    // empty rows at the end (1 for an order's good, 0 for a catalog good).
    void Load(const StoredGood& good, int input_rows);
    // The cells of one detail row, column by column.
    using DetailRow = std::array<QString, kDetailColumnCount>;
    static DetailRow RowOf(const StoredDetail& detail);
    // Adds detail rows after the last detail, in place of an empty input row,
    // and with input_row an empty input row after them (without it, the last
    // row added serves as the input row); the pack then normalises and totals
    // itself. Does not report a change.
    void AppendRows(const QList<DetailRow>& rows, bool input_row);

signals:
    void goodsMenuRequested(GridPack* pack, const QPoint& global);
    void detailsMenuRequested(GridPack* pack, const QPoint& global);
    // The Delete key on a detail row that is not being edited.
    void deleteRowRequested(GridPack* pack);
    // The paste key (Ctrl+V) on the details grid while no cell is being edited.
    void pasteRequested(GridPack* pack);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Changed(bool value);
    void MarkCells();
    void UpdateToggleTip();

    QPointer<QWidget> content_;
    QPointer<QWidget> viewport_;
    SelectGrid* goods_ = nullptr;
    SelectGrid* details_ = nullptr;
    CaptionPanel* toggle_ = nullptr;
    CellDelegate* goods_editor_ = nullptr;
    CellDelegate* details_editor_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* count_label_ = nullptr;
    QLabel* area_label_ = nullptr;

    int selected_column_ = -1;
    int selected_row_ = -1;
    QString selected_text_;
    int goods_column_ = -1;
    QString goods_text_;
    QString default_material_;
    int count_total_ = 0;
    float area_total_ = 0;
    bool normalising_ = false;
    bool selecting_ = false;
};

}  // namespace Kerfmate
