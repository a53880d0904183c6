// The order page's part of the order's life: new, open, save, save as,
// delete, and the edits of cutting-list entries on the page.

#include <QDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>

#include "main_dm.h"
#include "order_mgmnt_form.h"
#include "order_page.h"
#include "order_save_as_form.h"
#include "orders_table.h"
#include "russian_texts.h"
#include "user_dialogs.h"

namespace Kerfmate {

namespace {

const QString kModifiedQuestion = QStringLiteral("Текущий заказ был изменен. Сохранить?");

}  // namespace

bool TOrderPage::OfferToSave() {
    // Pending cell edits are committed first, so a change still open in an editor counts toward
    // IsModified.
    FinishCellEdits();
    if (!doc_.IsModified()) {
        return true;
    }
    // Cancel stops the caller's action, No goes on and drops the changes, and Yes goes on only if
    // the save succeeds.
    const DialogAnswer answer =
        dialogs_.Ask(this, Caption::kConfirm, kModifiedQuestion, DialogButtons::YesNoCancel);
    if (answer == DialogAnswer::Cancel) {
        return false;
    }
    // A failed save keeps the changes on the page instead of dropping them.
    return answer != DialogAnswer::Yes || SaveOrder();
}

bool TOrderPage::NewOrder(bool keep_cutting_list) {
    if (!OfferToSave()) {
        return false;
    }
    DropPacks();
    doc_.Clear();
    ForgetMaterialSizes();
    // Listeners hear that the order was replaced only when the cutting list is not kept;
    // EndEntryEdit passes true to keep it.
    if (!keep_cutting_list) {
        emit orderReplaced();
    }
    const QDate today = Today();
    // The number is the next one for today's date, asked of the database at this moment.
    doc_.StartNew(NextOrderNumber(Db(), today), today);
    SetDeleteEnabled(false);
    ShowDocument();
    emit orderStateChanged();
    return true;
}

bool TOrderPage::OpenOrder() {
    if (!OfferToSave()) {
        return false;
    }
    TOrderMgmntForm form(Db(), dialogs_, CurrentId(), this);
    // The chooser is laid exactly over the page's scroll area, in screen coordinates.
    form.setGeometry(QRect(area_->mapToGlobal(QPoint(0, 0)), area_->size()));
    if (dialogs_.RunModal(&form) != QDialog::Accepted) {
        return false;
    }
    // Choosing the order that is already open counts as no change: nothing is reloaded and false
    // is returned.
    if (form.ChosenOrder().order_id == CurrentId()) {
        return false;
    }
    OpenStoredOrder(form.ChosenOrder());
    return true;
}

void TOrderPage::OpenStoredOrder(const Vardel::DSOrder& chosen) {
    DropPacks();
    doc_.Clear();
    ForgetMaterialSizes();
    // Unlike NewOrder, opening a stored order always announces the replacement.
    emit orderReplaced();
    ClearTemporaryGoods(Db());
    // Opening a stored order ends any entry edit, so a later EndEntryEdit does nothing.
    editing_entry_ = false;
    if (!doc_.LoadOrder(Db(), chosen.order_id)) {
        dialogs_.Message(this, Caption::kError, QStringLiteral("Не удалось найти заданный заказ"));
    }
    SetDeleteEnabled(true);
    ShowDocument();
    if (doc_.InProduction()) {
        emit productionOrderOpened(CurrentId());
    }
    emit orderStateChanged();
}

bool TOrderPage::CheckOrder(bool say) {
    const std::optional<OrderProblem> refusal = doc_.Refusal();
    if (!refusal) {
        return true;
    }
    // The advice is shown on the page in every case; `say` only adds the message box.
    ShowAdvice(refusal->advice);
    if (say) {
        dialogs_.Message(this, Caption::kProgram,
                         QStringLiteral("Заказ не сохранен.\n%1.").arg(refusal->advice));
    }
    return false;
}

void TOrderPage::SaveSucceeded(const QString& name) {
    SetDeleteEnabled(true);
    UpdateOkButton();
    ShowConfirmation(QStringLiteral("Сохранение для \"%1\" успешно завершено").arg(name));
}

bool TOrderPage::SaveOrder() {
    FinishCellEdits();
    // Checks run in this order: lock, validity, catalog-good mode, reservation, then the write.
    // Each refusal returns false with nothing written.
    if (IsLocked()) {
        dialogs_.Message(
            this, Caption::kProgram,
            IsSample() ? QStringLiteral("Образец не сохраняется: он остается таким, как был "
                                        "задуман.\nЧтобы сохранить свои изменения, выберите "
                                        "«Заказ» → «Сохранить как...»: получится новый заказ.")
                       : QStringLiteral("Заказ передан в производство: изменить его невозможно."));
        return false;
    }
    if (!CheckOrder(true)) {
        return false;
    }
    // In catalog-good mode the first good goes to the catalog, and its name is reported, or an
    // empty name when there are no goods.
    if (GoodMode()) {
        doc_.SaveCatalogGood(Db());
        SaveSucceeded(doc_.GoodCount() > 0 ? doc_.Good(0).name : QString());
        return true;
    }
    bool remove_reservation = false;
    // Reserved materials must be removed before saving; declining leaves the order and its
    // reservation as they were.
    if (doc_.Entry().materials_reserved) {
        if (dialogs_.Ask(this, Caption::kAttention,
                         QStringLiteral("Для этого заказа были зарезервированы материалы. Перед "
                                        "сохранением их необходимо удалить. Продолжить?"),
                         DialogButtons::YesNo) != DialogAnswer::Yes) {
            return false;
        }
        remove_reservation = true;
    }
    const OrderSaveResult result = doc_.Save(Db(), Today(), remove_reservation);
    // The stored order changed after it was opened. The message shows when, as day, month, year,
    // hours and minutes.
    if (result.changed_elsewhere) {
        dialogs_.Message(
            this, Caption::kAttention,
            QStringLiteral("Заказ не сохранен: после того как вы его открыли, его изменили и "
                           "сохранили в другой копии программы (%1). Сохранение затерло бы "
                           "те изменения.\n\nЧтобы не потерять свои изменения, сохраните "
                           "их как новый заказ командой \"Сохранить как...\". Чтобы увидеть "
                           "чужие изменения, откройте заказ заново.")
                .arg(result.changed.moment.toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
        return false;
    }
    if (!result.found) {
        dialogs_.Message(this, Caption::kError,
                         QStringLiteral("Открытый заказ не был найден в базе данных по "
                                        "внутреннему коду. Сообщите об этом сообщении "
                                        "разработчику."));
        return false;
    }
    // Only a removed reservation changes the order's state for listeners, so only then is
    // orderStateChanged sent.
    if (remove_reservation) {
        emit orderStateChanged();
    }
    SaveSucceeded(doc_.Header().name);
    return true;
}

bool TOrderPage::SaveOrderAs() {
    FinishCellEdits();
    if (!CheckOrder(true)) {
        return false;
    }
    const QDate today = Today();
    // The dialog proposes today's next number and the header's current name; its OK stays off
    // until the name is changed.
    TOrderSaveAsForm form(NextOrderNumber(Db(), today), HeaderText(kHeaderName), this);
    if (dialogs_.RunModal(&form) != QDialog::Accepted) {
        return false;
    }
    if (GoodMode()) {
        // A catalog good of the cutting list has no order row to copy.
        doc_.SaveCatalogGood(Db());
        SaveSucceeded(doc_.GoodCount() > 0 ? doc_.Good(0).name : QString());
        return true;
    }
    // Read before SaveCopy, because afterwards the page holds the copy. The lock of the order it
    // came from decides whether the lock and the view must be redone.
    const bool was_locked = IsLocked();
    doc_.SaveCopy(Db(), LeadingInt(form.Number()), form.OrderName(), today);
    // The page now shows the copy: a new order that can be changed.
    header_model_->Reload();
    if (was_locked) {
        ApplyLock();
        Refresh();
    }
    SaveSucceeded(doc_.Header().name);
    emit orderStateChanged();
    return true;
}

bool TOrderPage::SaveForRun() {
    FinishCellEdits();
    if (IsLocked()) {
        // A locked order is not saved again; it is ready to run only if it already has an id in
        // the database.
        return CurrentId() >= 0;
    }
    // The saved flag is cleared first, so success needs both SaveOrder's result and IsSaved after
    // it.
    doc_.Entry().saved = false;
    return SaveOrder() && IsSaved();
}

void TOrderPage::DeleteOrder() {
    if (doc_.InProduction()) {
        dialogs_.Message(this, Caption::kProgram,
                         QStringLiteral("Заказ находится в производстве. Удаление невозможно."));
        return;
    }
    if (dialogs_.Ask(this, Caption::kConfirm,
                     QStringLiteral("Вы действительно хотите удалить заказ?"),
                     DialogButtons::OkCancel) != DialogAnswer::Ok) {
        return;
    }
    Kerfmate::DeleteOrder(Db(), CurrentId());
    // Marking the page unmodified keeps NewOrder from offering to save the order that was just
    // deleted.
    SetModified(false);
    NewOrder();
}

bool TOrderPage::BeginEntryEdit(const Vardel::DSRoot& entry) {
    // Only goods and orders can be edited on the page; any other kind returns false and leaves the
    // page untouched.
    if (entry.kind != Vardel::kKindGood && entry.kind != Vardel::kKindOrder) {
        return false;
    }
    // The open order leaves the page for the edit; unsaved work on it is not
    // thrown away without asking.
    if (!OfferToSave()) {
        return false;
    }
    // The order to come back to is taken only on the first of successive entry edits, so moving
    // between entries still returns to the original order.
    if (!editing_entry_) {
        return_id_ = CurrentId();
    }
    editing_entry_ = true;
    DropPacks();
    if (entry.kind == Vardel::kKindGood) {
        doc_.LoadCatalogGood(Db(), entry.id);
    } else {
        doc_.LoadOrder(Db(), entry.id);
    }
    SetDeleteEnabled(false);
    ShowDocument();
    return true;
}

void TOrderPage::EndEntryEdit() {
    if (!editing_entry_) {
        return;
    }
    editing_entry_ = false;
    // A negative id means the order had no database row yet.
    if (return_id_ < 0) {
        // The open order was a new one never saved: a new order again; the
        // cutting list stays.
        doc_.SetModified(false);
        NewOrder(true);
        return;
    }
    DropPacks();
    doc_.LoadOrder(Db(), return_id_);
    SetDeleteEnabled(true);
    ShowDocument();
    emit orderStateChanged();
}

}  // namespace Kerfmate
