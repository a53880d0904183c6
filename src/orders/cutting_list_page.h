#pragma once

#include <QSqlDatabase>
#include <QWidget>

#include "cutting_list.h"

class QAction;
class QMenu;
class QPushButton;

namespace Kerfmate {

class CaptionButton;
class SelectGrid;
class TMainDM;
class UserDialogs;

// The page "Формирование раскроя": the cutting list of the main window in a
// grid ("Тип", "Наименование", "В раскрой?"), the commands that add, edit,
// remove and include entries, and the button of the cutting run. The list
// itself and the run belong to the main window.
class TCuttingListPage : public QWidget {
    Q_OBJECT
public:
    enum Column { kType, kName, kInclude, kColumnCount };

    TCuttingListPage(UserDialogs& dialogs, Vardel::CuttingList& list, QWidget* parent = nullptr);

    void SetDataModule(TMainDM* dm) { dm_ = dm; }
    // The order_id of the open order (-1 when never saved): the orders list
    // preselects it and does not add it again.
    void SetOpenOrderId(int order_id) { open_order_id_ = order_id; }

    // Shows the list again.
    void ShowList();
    // The list changed since the last run (entries added, removed or edited;
    // not by the include toggle).
    bool ListChanged() const { return list_changed_; }
    void SetListChanged(bool changed) { list_changed_ = changed; }

    // Commands.
    void AddOrder();
    // "Добавить изделие": a good chosen in the goods catalog, copied into the
    // temporary goods.
    void AddGood();
    void AddDetail();
    // Removes the entry of a grid row (0-based entry index).
    void RemoveEntry(int index);
    void ToggleInclude(int index);
    // The entry "Редактировать" works on: the selected row, -1 when none.
    int SelectedEntry() const;

    // Controls.
    CaptionButton* Caption() const { return caption_; }
    SelectGrid* Grid() const { return grid_; }
    QMenu* AddMenu() const { return add_menu_; }
    QMenu* ContextMenu() const { return context_menu_; }
    QPushButton* RunButton() const { return run_button_; }
    QPushButton* ReportButton() const { return report_button_; }
    QAction* Action(const QString& name) const;

signals:
    // "Редактировать" on an entry.
    void editRequested(int index);
    // "В раскрой".
    void runRequested();
    // "Отчет": the details of the orders of the list.
    void reportRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QSqlDatabase Db() const;
    void BuildControls();

    UserDialogs& dialogs_;
    Vardel::CuttingList& list_;
    TMainDM* dm_ = nullptr;
    int open_order_id_ = -1;
    bool list_changed_ = false;

    CaptionButton* caption_ = nullptr;
    SelectGrid* grid_ = nullptr;
    QMenu* add_menu_ = nullptr;
    QMenu* context_menu_ = nullptr;
    QPushButton* run_button_ = nullptr;
    QPushButton* report_button_ = nullptr;
};

}  // namespace Kerfmate
