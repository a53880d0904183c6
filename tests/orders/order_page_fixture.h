#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "calendar_form.h"
#include "entry_table.h"
#include "grid_pack.h"
#include "import_good_form.h"
#include "order_entry.h"
#include "order_mgmnt_form.h"
#include "order_page.h"
#include "orders_table_model.h"
#include "select_grid.h"
#include "window_test_support.h"

namespace Kerfmate::testing {

// An order page on a new database, with a new order started and the
// dialogs answered from a script.
class PageFixture {
public:
    PageFixture() : page(dialogs) {
        page.SetDataModule(&base.dm);
        page.SetToday([this] { return today; });
        page.resize(1100, 700);
        page.show();
        page.NewOrder();
    }

    // Types a header cell as the user would.
    void TypeHeader(int cell, const QString& text) { TypeHeaderCell(page, cell, text); }

    // "Добавить" with the new-good dialog filled in and a material picked.
    GridPack* AddGood(const QString& name, int count, const QString& material) {
        dialogs.ModalNext(QStringLiteral("TImportGoodForm"), [name, count](QDialog* d) {
            auto* form = qobject_cast<TImportGoodForm*>(d);
            form->NameEdit()->setText(name);
            form->CountSpinBox()->setValue(count);
            form->PickMaterial();
            form->OkButton()->click();
            return form->result();
        });
        dialogs.ModalNext(QStringLiteral("TPopMaterialForm"), PickMaterial(material));
        page.AddGood();
        return page.Pack(page.PackCount() - 1);
    }

    // Types into a detail's cell.
    static void Type(GridPack* pack, int column, int number, const QString& text) {
        TypeDetail(pack, column, number, text);
    }

    // Enters a detail into the pack's input row, as a person does: name,
    // length, width and count typed, the material picked when one is given
    // (otherwise the material of the row above, or the good's, stays).
    void EnterDetail(GridPack* pack, const QString& name, const QString& length,
                     const QString& width, const QString& count,
                     const QString& material = QString()) {
        const int number = TableRows(pack);
        Type(pack, GridPack::kName, number, name);
        Type(pack, GridPack::kLength, number, length);
        Type(pack, GridPack::kWidth, number, width);
        Type(pack, GridPack::kCount, number, count);
        if (!material.isEmpty()) {
            dialogs.ModalNext(QStringLiteral("TPopMaterialForm"), PickMaterial(material));
            page.PickDetailMaterial(pack, number - 1);
        }
    }

    // "Открыть" with the orders list choosing the order of that id.
    bool OpenById(int order_id) {
        dialogs.ModalNext(QStringLiteral("TOrderMgmntForm"), [order_id](QDialog* d) {
            auto* form = qobject_cast<TOrderMgmntForm*>(d);
            form->ChooseRow(form->Model()->RowOf(order_id));
            form->OkClick();
            return form->result();
        });
        return page.OpenOrder();
    }

    // Every cell of every pack, for comparing two showings of an order.
    QStringList PackCells() const {
        QStringList cells;
        for (int k = 0; k < page.PackCount(); ++k) {
            const GridPack* pack = page.Pack(k);
            for (int c = 0; c < GridPack::kGoodsColumnCount; ++c) {
                cells << pack->GoodsCell(c);
            }
            for (int r = 1; r <= TableRows(pack); ++r) {
                for (int c = 0; c < GridPack::kDetailColumnCount; ++c) {
                    cells << pack->Cell(c, r);
                }
            }
        }
        return cells;
    }

    QStringList HeaderCells() const {
        QStringList cells;
        for (int c = 0; c < TOrderPage::kHeaderCellCount; ++c) {
            cells << page.HeaderText(c);
        }
        return cells;
    }

    TestDatabase base;
    ScriptedDialogs dialogs;
    QDate today = QDate::currentDate();
    TOrderPage page;
};

}  // namespace Kerfmate::testing
