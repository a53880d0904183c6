// The order page's goods and details commands, and the order files, goods
// files, tables and clipboard rows brought in through the transfer.

#include <QLineEdit>

#include "catalog_export.h"
#include "entry_table.h"
#include "good_base_form.h"
#include "goods_catalog.h"
#include "import_good_form.h"
#include "main_dm.h"
#include "order_page.h"
#include "order_transfer.h"
#include "russian_texts.h"
#include "user_dialogs.h"

namespace Kerfmate {

std::optional<TOrderPage::NewGood> TOrderPage::AskNewGood(const QString& name, bool with_count) {
    TImportGoodForm form(
        [this](const QString& current) -> std::optional<QString> {
            // Runs inside the dialog's own event loop: an error must not leave it.
            std::optional<MaterialPick> pick;
            Guarded([&] { pick = PickMaterial(current, false); });
            if (!pick) {
                return std::nullopt;
            }
            return pick->name;
        },
        this);
    if (!name.isEmpty()) {
        form.NameEdit()->setText(name);
    }
    form.SetCountVisible(with_count);
    if (dialogs_.RunModal(&form) != QDialog::Accepted) {
        return std::nullopt;
    }
    return NewGood{form.GoodName(), form.Comment(), form.Material(), with_count ? form.Count() : 1};
}

void TOrderPage::AppendNewGood(GoodEntry good) {
    GridPack* pack = AddPack(doc_.AddGood(std::move(good)));
    NumberPacks();
    ApplyLock();
    SetModified(true);
    SetDeleteEnabled(false);
    Refresh();
    pack->show();
}

void TOrderPage::AddGood() {
    if (IsLocked() || GoodMode()) {
        return;
    }
    const std::optional<NewGood> answer = AskNewGood(QString(), true);
    if (!answer) {
        return;
    }
    GoodEntry good;
    good.name = answer->name;
    good.count = QString::number(answer->count);
    good.comment = answer->comment;
    good.default_material = answer->material;
    AppendNewGood(std::move(good));
}

void TOrderPage::ImportFromCatalog() {
    if (IsLocked() || GoodMode()) {
        return;
    }
    TGoodBaseForm form(Db(), dialogs_, TGoodBaseForm::Mode::kSelect, this);
    if (dialogs_.RunModal(&form) != QDialog::Accepted || form.ChosenGoodId() < 0) {
        return;
    }
    const std::optional<StoredGood> stored = LoadCatalogGood(Db(), form.ChosenGoodId());
    if (!stored) {
        return;
    }
    GoodEntry good = GoodEntry::FromStored(*stored);
    good.count = QStringLiteral("1");
    AppendNewGood(std::move(good));
}

void TOrderPage::ImportGoodsFile() {
    if (IsLocked() || GoodMode()) {
        return;
    }
    // The file is read before anything is asked, so that a file that is not
    // a goods file is reported at once.
    const std::optional<GoodsFileContent> content = transfer_->ReadGoodsFile();
    if (!content) {
        return;
    }
    const std::optional<NewGood> answer = AskNewGood(QString(), false);
    if (!answer) {
        return;
    }
    GoodEntry good;
    good.name = answer->name;
    good.comment = answer->comment;
    good.default_material = answer->material;
    good.details = OrderTransfer::DetailsOf(*content, answer->material);
    AppendNewGood(std::move(good));
}

void TOrderPage::ImportCsv() {
    if (IsLocked() || GoodMode()) {
        return;
    }
    QString name;
    QString source;
    const std::optional<DetailTable> table = transfer_->ReadCsvFile(&name, &source);
    if (!table) {
        return;
    }
    const std::optional<NewGood> answer = AskNewGood(name, true);
    if (!answer) {
        return;
    }
    const QList<DetailEntry> details = transfer_->AcceptedRows(*table, source, answer->material);
    if (details.isEmpty()) {
        return;
    }
    GoodEntry good;
    good.name = answer->name;
    good.count = QString::number(answer->count);
    good.comment = answer->comment;
    good.default_material = answer->material;
    good.details = details;
    AppendNewGood(std::move(good));
}

void TOrderPage::PasteDetails(GridPack* pack) {
    if (pack == nullptr || IsLocked()) {
        return;
    }
    pack->FinishEdit();
    const std::optional<DetailTable> table = transfer_->ReadClipboard();
    if (!table) {
        return;
    }
    GoodEntry& good = pack->Good();
    // Rows without a material of their own take the one a new row would.
    const QList<DetailEntry> details = transfer_->AcceptedRows(
        *table, QStringLiteral("Из буфера обмена в изделие \"%1\"").arg(good.name),
        good.MaterialForNewRow(static_cast<int>(good.details.size())));
    if (details.isEmpty()) {
        return;
    }
    pack->Details()->AppendDetails(details);
    SetModified(true);
    Refresh();
}

void TOrderPage::DeleteGood(GridPack* pack) {
    for (size_t k = 0; k < packs_.size(); ++k) {
        if (packs_[k] != pack) {
            continue;
        }
        if (menu_pack_ == pack) {
            menu_pack_ = nullptr;
        }
        packs_.erase(packs_.begin() + static_cast<std::ptrdiff_t>(k));
        delete pack;
        doc_.RemoveGood(static_cast<int>(k));
        NumberPacks();
        SetModified(true);
        Refresh();
        return;
    }
}

void TOrderPage::ExportGood(GridPack* pack) {
    if (pack == nullptr) {
        return;
    }
    const int k = doc_.IndexOf(&pack->Good());
    // Only a good that passes the order check reaches the catalog.
    for (const OrderProblem& problem : doc_.Validate()) {
        if (problem.good == k && !problem.advice.isEmpty()) {
            ShowAdvice(problem.advice);
            return;
        }
    }
    const QSqlDatabase db = Db();
    const StoredGood good = pack->Good().ToStored(k + 1);
    const int32_t new_id = NextCatalogGoodId(db);
    std::optional<int32_t> replace;
    QString name = good.name;
    if (const std::optional<int32_t> existing = FindCatalogGoodByName(db, name)) {
        const std::optional<QString> answer = dialogs_.AskText(
            this, Caption::kError,
            QStringLiteral("Изделие с таким именем уже существует.          Укажите новое имя "
                           "(если хотите перезаписать изделие, просто нажмите Enter)."),
            name);
        if (!answer || answer->isEmpty()) {
            return;
        }
        if (*answer == name) {
            if (dialogs_.Ask(
                    this, QString(),
                    QStringLiteral(
                        "Все существующие данные об изделии будут уничтожены. Продолжить?"),
                    DialogButtons::OkCancel) != DialogAnswer::Ok) {
                return;
            }
            replace = existing;
        } else {
            name = *answer;
        }
    }
    ExportGoodToCatalog(db, replace, new_id, name, good.comment, good.details);
}

void TOrderPage::RotateDetail(GridPack* pack) {
    if (pack == nullptr || IsLocked()) {
        return;
    }
    const int row = pack->SelectedRow();
    if (row < 0 || pack->Details()->IsInputRow(row)) {
        return;
    }
    pack->Details()->SwapSizes(row);
    SetModified(true);
    Refresh();
}

void TOrderPage::DeleteDetail(GridPack* pack) {
    if (pack == nullptr || IsLocked()) {
        return;
    }
    const int row = pack->SelectedRow();
    // The input row stays: it is where the next detail is typed.
    if (row < 0 || pack->Details()->IsInputRow(row)) {
        return;
    }
    pack->Details()->RemoveDetail(row);
    // A deleted detail is a change: without it, closing the program or
    // starting another order would drop the deletion without a question.
    SetModified(true);
    Refresh();
}

// ---------------------------------------------------------------- order files

OrderFileContent TOrderPage::FileContent() const {
    return OrderTransfer::ToFile(doc_);
}

bool TOrderPage::WriteOrderFile() {
    FinishCellEdits();
    const std::optional<QString> written = transfer_->WriteOrderFile(doc_);
    if (written) {
        ShowConfirmation(QStringLiteral("Заказ записан в файл \"%1\"").arg(*written));
    }
    return written.has_value();
}

bool TOrderPage::ReadOrderFile() {
    // The whole file is read and checked before the open order is touched:
    // a file that is not an order file changes nothing.
    const std::optional<OrderFileContent> content = transfer_->ReadOrderFile();
    if (!content) {
        return false;
    }
    FinishCellEdits();
    // The open order is saved first when it passes the check. A changed
    // order that does not pass it keeps the page: replacing it would lose
    // the changes. An order that cannot change is stored as it is.
    if (!IsLocked() && (doc_.IsModified() || !doc_.Refusal()) && !SaveOrder()) {
        return false;
    }
    if (!NewOrder()) {
        return false;
    }
    DropPacks();
    OrderTransfer::FromFile(*content, doc_, Today());
    ShowDocument();
    // Shown with "OK", so that the new order is not closed unsaved unasked.
    SetModified(true);
    SetDeleteEnabled(false);
    return true;
}

}  // namespace Kerfmate
