#pragma once

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "entry_table.h"
#include "grid_pack.h"
#include "guarded_call.h"
#include "order_document.h"
#include "order_file.h"
#include "order_header_model.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace Kerfmate {

class AdvHintForm;
class CaptionPanel;
class CellDelegate;
class OrderTransfer;
class TMainDM;
class UserDialogs;

// The order page "Заказ" of the main window: the open order (an
// OrderDocument) shown as its header and one GridPack per good, with the
// order, goods and details menus. The page keeps the views and the commands;
// the order's rules are the document's, the files and the clipboard the
// transfer's.
class TOrderPage : public QWidget {
    Q_OBJECT
public:
    enum HeaderCell {
        kHeaderNo = OrderHeaderModel::kNo,
        kHeaderName = OrderHeaderModel::kName,
        kHeaderCreation = OrderHeaderModel::kCreation,
        kHeaderCompletion = OrderHeaderModel::kCompletion,
        kHeaderCustomer = OrderHeaderModel::kCustomer,
        kHeaderStatus = OrderHeaderModel::kStatus,
        kHeaderComment = OrderHeaderModel::kComment,
        kHeaderCellCount = OrderHeaderModel::kColumnCount
    };

    static const QString kStatusNew;           // "В разработке"
    static const QString kStatusInProduction;  // "В производстве"
    static const QString kOrderCaption;        // "Заказ"

    TOrderPage(UserDialogs& dialogs, QWidget* parent = nullptr);
    ~TOrderPage() override;

    void SetDataModule(TMainDM* dm) { dm_ = dm; }
    void SetAdviceHint(AdvHintForm* hint) { advice_ = hint; }
    // Today's date for numbering and new orders (tests set another day).
    void SetToday(std::function<QDate()> today) { today_ = std::move(today); }

    // Controls.
    CaptionPanel* OrderCaption() const { return order_caption_; }
    CaptionPanel* GoodsCaption() const { return goods_caption_; }
    EntryTable* HeaderGrid() const { return header_; }
    OrderHeaderModel* HeaderModel() const { return header_model_; }
    QScrollArea* PacksArea() const { return area_; }
    QPushButton* OkButton() const { return ok_button_; }
    // The whole order's totals, beside the "OK" button.
    QLabel* OrderTotalsLabel() const { return order_totals_; }
    QMenu* OrderMenu() const { return order_menu_; }
    QMenu* GoodsMenu() const { return goods_menu_; }
    QMenu* DetailsMenu() const { return details_menu_; }
    // Menu commands by object name ("newAction", "saveAction", ...).
    QAction* Action(const QString& name) const;

    // State.
    const OrderDocument& Document() const { return doc_; }
    const Vardel::DSOrder& Order() const { return doc_.Entry(); }
    // The open order as the cutting list refers to it.
    Vardel::DSOrder& MutableOrder() { return doc_.Entry(); }
    int CurrentId() const { return doc_.CurrentId(); }
    bool IsModified() const { return doc_.IsModified(); }
    bool IsSaved() const { return doc_.Entry().saved; }
    // The page edits one catalog good of the cutting list: no other good can
    // be added or the good deleted.
    bool GoodMode() const { return doc_.IsCatalogGood(); }
    bool IsSample() const { return doc_.IsSample(); }
    // A sample or an order in production: nothing on the page can be changed.
    bool IsLocked() const { return doc_.IsLocked(); }
    // An entry of the cutting list is being edited (BeginEntryEdit).
    bool IsEditingEntry() const { return editing_entry_; }
    // The text a header cell shows.
    QString HeaderText(int cell) const { return header_model_->Text(cell); }
    // Puts a text into a header cell as the program does, not as an edit
    // (a date as dd.MM.yyyy).
    void SetHeaderText(int cell, const QString& text);
    int PackCount() const { return static_cast<int>(packs_.size()); }
    GridPack* Pack(int index) const { return packs_.at(static_cast<size_t>(index)); }
    // Pieces and area of all goods, each good counted by its count.
    int64_t OrderPieceTotal() const { return doc_.PieceTotal(); }
    double OrderAreaTotal() const { return doc_.AreaTotal(); }

    // Commands of the order menu.
    // "Новый": false when the operator chose to stay on the modified order
    // (or saving it failed). keep_cutting_list: the cutting list stays as it
    // is (the end of an entry edit).
    bool NewOrder(bool keep_cutting_list = false);
    // "Открыть": true when another order was opened.
    bool OpenOrder();
    bool SaveOrder();
    bool SaveOrderAs();
    void DeleteOrder();
    // Commands of the goods and details menus.
    void AddGood();
    void DeleteGood(GridPack* pack);
    void ExportGood(GridPack* pack);
    void RotateDetail(GridPack* pack);
    void DeleteDetail(GridPack* pack);
    // "Импорт из банка изделий": a good chosen in the goods catalog.
    void ImportFromCatalog();
    // "Импорт": a new good from a goods file (".ras").
    void ImportGoodsFile();
    // "Импорт из CSV...": a new good from a table saved by a spreadsheet.
    void ImportCsv();
    // "Вставить из буфера" (Ctrl+V): details copied from a spreadsheet, added
    // to the good.
    void PasteDetails(GridPack* pack);
    // The page's "OK" button: the "Заказ изменен." dialog.
    void OkButtonClick();
    // The due date chosen in the calendar (a click on its cell, F4, Alt+Down).
    void PickCompletionDate();
    // The material picker for a detail (numbered from 0).
    void PickDetailMaterial(GridPack* pack, int row);

    // Order files. "Сохранить в файл" and the "OK" dialog's "Сохранить во
    // внешний файл": the order as it stands on the page. "Загрузить из
    // файла": an order file becomes a new order; a file that is not one
    // changes nothing.
    bool WriteOrderFile();
    bool ReadOrderFile();
    OrderFileContent FileContent() const;

    // Operations used by the main window.
    // Shows a stored order.
    void OpenStoredOrder(const Vardel::DSOrder& chosen);
    // Saves the open order before a cutting run; an order that cannot change
    // (the sample, an order in production) is taken as it is stored. True
    // when the stored order is the one shown.
    bool SaveForRun();
    // Edits an entry of the cutting list on the page: a catalog good (its
    // copy) or another order. A modified open order may be saved first;
    // false when the operator stays on it. The cutting list stays.
    bool BeginEntryEdit(const Vardel::DSRoot& entry);
    // Back from an entry edit: the order open before it is shown again (a
    // new order when it was never saved).
    void EndEntryEdit();
    // Materials renamed in the materials base: the open order follows.
    void RenameMaterials(const QList<QPair<QString, QString>>& renames);
    // Entering the page: the header's name cell is selected.
    void EnterPage();
    // Nothing shown: no header, no goods.
    void ClearPage();
    void SetModified(bool modified);
    // Finishes a cell edit still in progress anywhere on the page, keeping
    // what was typed (commands run by a key or a menu see it).
    void FinishCellEdits();
    // Material sizes are read once per order; after the materials changed,
    // they are read again.
    void ForgetMaterialSizes() { sheet_sizes_.clear(); }

    // Shows an advice hint (the text is kept for the tests as well): a
    // refusal, or the confirmation that something was done.
    void ShowAdvice(const QString& text);
    void ShowConfirmation(const QString& text);
    QString LastAdvice() const { return last_advice_; }

signals:
    // The page now shows another order (new, opened or after a deletion): the
    // cutting list, the cutting jobs and the maps must be discarded.
    void orderReplaced();
    // The order's state (sample, in production, reserved) may have changed.
    void orderStateChanged();
    // An order in production was opened: its maps come from production.
    void productionOrderOpened(int order_id);
    // The "Заказ изменен." dialog closed, whatever was chosen.
    void changesDialogClosed();

private:
    QSqlDatabase Db() const;
    QDate Today() const { return today_ ? today_() : QDate::currentDate(); }
    void BuildControls();
    void BuildMenus();
    // The views follow the document: the header, one pack per good.
    void ShowDocument();
    // The packs go before the goods they show are replaced.
    void DropPacks();
    GridPack* AddPack(GoodEntry& good);
    void NumberPacks();
    void ShowGoodsMenu(GridPack* pack, const QPoint& global, bool from_grid);
    std::optional<MaterialPick> PickMaterial(const QString& current, bool allow_for_all);
    std::optional<UsableSheet> SheetOf(const QString& material);
    // Marks every cell the order check finds fault with, and the totals.
    void Refresh();
    void PackEdited();
    // The check run before every save: the first refusal as an advice hint
    // (and, when `say`, in a message); false when the order cannot be saved.
    bool CheckOrder(bool say);
    // Asks for the new good's name, comment, default material (and count);
    // nullopt when cancelled.
    struct NewGood {
        QString name;
        QString comment;
        QString material;
        int count = 1;
    };
    std::optional<NewGood> AskNewGood(const QString& name, bool with_count);
    void AppendNewGood(GoodEntry good);
    // Asks to save a modified order; false when the operator stays on it.
    bool OfferToSave();
    void ApplyLock();
    void UpdateOkButton();
    void SetDeleteEnabled(bool enabled);
    void SaveSucceeded(const QString& name);
    // Runs a command; an exception is shown to the user.
    template <typename Fn>
    void Guarded(Fn&& fn) {
        RunGuarded(dialogs_, this, std::forward<Fn>(fn));
    }

    UserDialogs& dialogs_;
    TMainDM* dm_ = nullptr;
    AdvHintForm* advice_ = nullptr;
    std::function<QDate()> today_;
    std::unique_ptr<OrderTransfer> transfer_;

    OrderDocument doc_;
    OrderHeaderModel* header_model_ = nullptr;

    CaptionPanel* order_caption_ = nullptr;
    CaptionPanel* goods_caption_ = nullptr;
    EntryTable* header_ = nullptr;
    CellDelegate* header_editor_ = nullptr;
    QScrollArea* area_ = nullptr;
    QWidget* content_ = nullptr;
    QVBoxLayout* packs_layout_ = nullptr;
    QPushButton* ok_button_ = nullptr;
    QLabel* order_totals_ = nullptr;
    QMenu* order_menu_ = nullptr;
    QMenu* goods_menu_ = nullptr;
    QMenu* details_menu_ = nullptr;
    GridPack* menu_pack_ = nullptr;

    std::vector<GridPack*> packs_;
    bool editing_entry_ = false;
    // The order an entry edit returns to; -1: a new order.
    int return_id_ = -1;
    QString last_advice_;
    QHash<QString, std::optional<UsableSheet>> sheet_sizes_;
};

}  // namespace Kerfmate
