#pragma once

#include <QDialog>
#include <QPixmap>
#include <vector>

#include "plane_region.h"

class QPushButton;
class QTableWidget;

namespace Kerfmate {

// "Удаление остатков": the remainders of one map in a table, each with a
// mark "для удаления" that a press in the column "Удалить" toggles. The
// form works on a copy of the map's free areas; "OK" puts the copy, marks
// and all, in place of the map's list, "Отмена" leaves the map as it was.
class TRemaindersAdjusterForm : public QDialog {
    Q_OBJECT
public:
    enum Column { kDelete = 0, kLength = 1, kWidth = 2 };

    // One row of the table: its number and the position of its remainder in
    // the copy of the free areas.
    struct Row {
        int number = 0;
        Vardel::RegionList::iterator area;
    };

    TRemaindersAdjusterForm(Vardel::RegionList& free_areas, QWidget* parent = nullptr);

    int RowCount() const { return static_cast<int>(rows_.size()); }
    bool IsMarked(int row) const;
    // A mouse press on a cell: in the column "Удалить" of a remainder's row
    // it toggles the mark; anywhere else it does nothing.
    void PressCell(int row, int column);
    // "Пометить все" and "Обратить выделение".
    void MarkAll();
    void InvertMarks();
    // "OK": the map's free areas become the edited copy.
    void OkClick();

    QTableWidget* Table() const { return table_; }
    QPushButton* MarkAllButton() const { return mark_all_; }
    QPushButton* InvertButton() const { return invert_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    // The two 16 x 16 pictures of the column "Удалить".
    static QPixmap MarkPicture(bool marked);

private:
    void ShowMarks();

    Vardel::RegionList& free_areas_;
    Vardel::RegionList copy_;
    std::vector<Row> rows_;
    QTableWidget* table_ = nullptr;
    QPushButton* mark_all_ = nullptr;
    QPushButton* invert_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace Kerfmate
