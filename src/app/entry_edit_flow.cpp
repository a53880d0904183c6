#include "entry_edit_flow.h"

#include "cutting_list_page.h"
#include "detail_add_form.h"
#include "guarded_call.h"
#include "main_dm.h"
#include "main_form.h"
#include "order_page.h"
#include "pop_material_form.h"
#include "user_dialogs.h"

namespace Kerfmate {

void EntryEditFlow::EditEntry(int index) {
    ws_.cutting_page->SetListChanged(true);
    Vardel::DSRoot& entry = ws_.cutting_list[static_cast<size_t>(index)];
    if (entry.kind == Vardel::kKindDetail) {
        auto& detail = static_cast<Vardel::DSDetail&>(entry);
        TDetailAddForm form(
            detail,
            [this](const QString& current) {
                return PickMaterialName(ws_.Main(), ws_.dialogs, current, ws_.window);
            },
            ws_.window);
        if (ws_.dialogs.RunModal(&form) == QDialog::Accepted) {
            const Vardel::DSDetail& edited = form.Detail();
            detail.name = edited.name;
            detail.material = edited.material;
            detail.width = edited.width;
            detail.height = edited.height;
            detail.cnt = edited.cnt;
            detail.is_rotatable = edited.is_rotatable;
            ws_.cutting_page->ShowList();
        }
        return;
    }
    if (entry.kind == Vardel::kKindOrder &&
        ws_.cutting_list.IsOpenOrder(static_cast<size_t>(index))) {
        // The open order is edited where it is: on the order page.
        nav_.HighlightPanel(TMainForm::kOrdersPanel);
        nav_.ShowOrders();
        return;
    }
    // A catalog good (its copy in the cutting list; the catalog itself is not
    // touched) or another order is edited alone on the order page.
    if (!ws_.order_page->BeginEntryEdit(entry)) {
        return;
    }
    ws_.DiscardJobs();
    nav_.SetEditingMode(EditingMode::kEntry);
    nav_.HideAllTabs();
    nav_.ShowPageOnly(TMainForm::kOrderPage);
}

void EntryEditFlow::ChangesDialogClosed() {
    // The end of a cutting-list entry edit: the tool panel is whole again and
    // the cutting list shows the open order again.
    const EditingMode mode = ws_.editing_mode;
    nav_.SetEditingMode(EditingMode::kNone);
    if (mode == EditingMode::kEntry) {
        nav_.HighlightPanel(TMainForm::kCuttingPanel);
        RunGuarded(ws_.dialogs, ws_.window, [this] { nav_.ShowCutting(); });
    }
}

}  // namespace Kerfmate
