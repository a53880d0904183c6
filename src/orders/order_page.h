#pragma once

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "detail_table_import.h"
#include "grid_pack.h"
#include "order_entries.h"
#include "order_file.h"
#include "order_store.h"
#include "orders_table.h"

class QAction;
class QFile;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;

namespace Kerfmate {

class AdvHintForm;
class CaptionPanel;
class CellDelegate;
class SelectGrid;
class TMainDM;
class UserDialogs;

// The order page "Заказ" of the main window: the header of the open order and
// one goods pack per good, with the order, goods and details menus, the
// order check and the writing of orders to the database. It keeps the open
// order's state: its DSOrder, the current id, the good mode and the
// modified and saved flags.
class TOrderPage : public QWidget {
    Q_OBJECT
public:
    enum HeaderCell {
        kHeaderNo,
        kHeaderName,
        kHeaderCreation,
        kHeaderCompletion,
        kHeaderCustomer,
        kHeaderStatus,
        kHeaderComment,
        kHeaderCellCount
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
    SelectGrid* HeaderGrid() const { return header_; }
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
    const Vardel::DSOrder& Order() const { return order_; }
    // The open order as the cutting list refers to it.
    Vardel::DSOrder& MutableOrder() { return order_; }
    int CurrentId() const { return current_id_; }
    void SetCurrentId(int id) { current_id_ = id; }
    bool IsModified() const { return modified_; }
    bool IsSaved() const { return order_.saved; }
    void SetSaved(bool saved) { order_.saved = saved; }
    bool GoodMode() const { return good_mode_; }
    // Good mode: the page edits one catalog good of the cutting list, so no
    // other good can be added or the good deleted.
    void SetGoodMode(bool on);
    bool IsSample() const { return sample_; }
    // A sample or an order in production: nothing on the page can be changed.
    bool IsLocked() const { return sample_ || order_.in_production; }
    QString HeaderText(int cell) const;
    void SetHeaderText(int cell, const QString& text);
    int PackCount() const { return static_cast<int>(packs_.size()); }
    GridPack* Pack(int index) const { return packs_.at(static_cast<size_t>(index)).get(); }
    // Pieces and area of all goods, each good counted by its count.
    int64_t OrderPieceTotal() const { return order_pieces_; }
    double OrderAreaTotal() const { return order_area_; }

    // Commands of the order menu.
    // "Новый": returns false when the operator chose to stay on the modified
    // order (or saving it failed). keep_cutting_list: the page comes back to
    // a new order after an entry of the cutting list was edited; the list
    // stays as it is.
    bool NewOrder(bool keep_cutting_list = false);
    // "Открыть": returns true when another order was opened.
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

    // Order files. "Сохранить в файл" and the "OK" dialog's "Сохранить во
    // внешний файл": the order as it stands on the page. "Загрузить из
    // файла": an order file becomes a new order; a file that is not one
    // changes nothing.
    bool WriteOrderFile();
    bool ReadOrderFile();
    // The page as an order file holds it: the header cells, and every good
    // with its detail rows except an empty input row at the end.
    OrderFileContent FileContent() const;

    // Operations used by the main window.
    // Shows a stored order: clears the page, reads the header and the goods.
    void OpenStoredOrder(const Vardel::DSOrder& chosen);
    void LoadOrder(int order_id);
    // Shows a catalog good of the cutting list (its temporary copy) as the
    // page's one pack.
    void LoadTemporaryGoodPack(int good_id);
    // The check run before every save; shows the first failure as an advice
    // hint and returns false.
    bool CheckOrder();
    // Entering the page: the header's name cell is selected.
    void EnterPage();
    // Clears the header row and destroys the packs.
    void ClearPage();
    // A new, empty pack appended to the page (as "Добавить" makes it).
    GridPack* AppendPack(const QString& name, int count, const QString& comment,
                         const QString& material);
    void LayoutPacks();
    void SetModified(bool modified);
    void SetDeleteEnabled(bool enabled);
    // Finishes a cell edit still in progress anywhere on the page, keeping
    // what was typed (commands run by a key or a menu see it).
    void FinishCellEdits();
    // Material sizes are read once per order; after the materials changed,
    // they are read again.
    void ForgetMaterialSizes() { sheet_sizes_.clear(); }

    // Header cell rules.
    void SelectHeaderCell(int cell);
    void HeaderCellEdited(int cell, const QString& text);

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSqlDatabase Db() const;
    QDate Today() const { return today_ ? today_() : QDate::currentDate(); }
    void BuildControls();
    void BuildMenus();
    std::unique_ptr<GridPack> CreatePack();
    void ShowGoodsMenu(GridPack* pack, const QPoint& global, bool from_grid);
    std::optional<MaterialPick> PickMaterial(const QString& current, bool allow_for_all);
    bool CheckPack(GridPack* pack, int k);
    std::optional<UsableSheet> SheetOf(const QString& material);
    // The rows of a table the operator accepts in the preview; empty when he
    // does not.
    QList<GridPack::DetailRow> AcceptedRows(const DetailTable& table, const QString& source,
                                            const QString& default_material);
    std::function<bool(const QString&)> MaterialKnown();
    // Lets the user choose a file and opens it for reading; nullptr when he
    // cancelled or it cannot be opened (which is said).
    std::unique_ptr<QFile> OpenChosenFile(const QString& filter);
    void FillFromFile(const OrderFileContent& content);
    // Asks for the new good's name, comment, default material (and count);
    // nullopt when cancelled.
    struct NewGood {
        QString name;
        QString comment;
        QString material;
        int count = 1;
    };
    std::optional<NewGood> AskNewGood(const QString& name, bool with_count);
    void AppendNewGood(std::unique_ptr<GridPack> pack);
    void UpdateOrderTotals();
    // Asks to save a modified order; false when the operator stays on it.
    bool OfferToSave();
    OrderRow HeaderRecord() const;
    QList<StoredGood> StoredGoods() const;
    void ApplyLock();
    void SaveSucceeded();
    // Runs a command; an exception is shown to the user.
    template <typename Fn>
    void Guarded(Fn&& fn);

    UserDialogs& dialogs_;
    TMainDM* dm_ = nullptr;
    AdvHintForm* advice_ = nullptr;
    std::function<QDate()> today_;

    CaptionPanel* order_caption_ = nullptr;
    CaptionPanel* goods_caption_ = nullptr;
    SelectGrid* header_ = nullptr;
    QScrollArea* area_ = nullptr;
    QWidget* content_ = nullptr;
    QPushButton* ok_button_ = nullptr;
    QLabel* order_totals_ = nullptr;
    CellDelegate* header_editor_ = nullptr;
    QMenu* order_menu_ = nullptr;
    QMenu* goods_menu_ = nullptr;
    QMenu* details_menu_ = nullptr;
    GridPack* menu_pack_ = nullptr;

    Vardel::DSOrder order_;
    int current_id_ = -1;
    // The open order's save mark when it was opened or last saved here.
    int64_t save_mark_ = 0;
    bool good_mode_ = false;
    bool modified_ = false;
    bool sample_ = false;
    QString header_texts_[kHeaderCellCount];
    std::vector<std::unique_ptr<GridPack>> packs_;
    QString last_advice_;
    bool quiet_advice_ = false;
    int64_t order_pieces_ = 0;
    double order_area_ = 0;
    QHash<QString, std::optional<UsableSheet>> sheet_sizes_;
};

}  // namespace Kerfmate
