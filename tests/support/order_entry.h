#pragma once

#include "grid_pack.h"
#include "order_page.h"

namespace Kerfmate::testing {

// Types a text into a detail's cell as the table's editor puts it there;
// details are numbered from 1, the input row follows the last.
inline void TypeDetail(GridPack* pack, int column, int number, const QString& text) {
    DetailsModel* model = pack->Details();
    model->setData(model->index(number - 1, column), text);
}

// Sets "Текстура" or "В раскрой?" of a detail as Space or a click does.
inline void CheckDetail(GridPack* pack, int column, int number, bool on) {
    DetailsModel* model = pack->Details();
    model->setData(model->index(number - 1, column), on ? Qt::Checked : Qt::Unchecked,
                   Qt::CheckStateRole);
}

inline void TypeGoodsCell(GridPack* pack, int column, const QString& text) {
    GoodRowModel* model = pack->RowModel();
    model->setData(model->index(0, column), text);
}

inline void TypeHeaderCell(TOrderPage& page, int cell, const QString& text) {
    page.HeaderModel()->setData(page.HeaderModel()->index(0, cell), text);
}

// The rows of a good's details table: its details and the input row.
inline int TableRows(const GridPack* pack) {
    return pack->Details()->rowCount();
}

}  // namespace Kerfmate::testing
