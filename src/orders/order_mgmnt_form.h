#pragma once

#include <QDialog>
#include <QSqlDatabase>

#include "order_entries.h"

class QPushButton;
class QTableView;

namespace Kerfmate {

class BarcodeField;
class OrdersTableModel;
class UserDialogs;

// "Управление заказами": the list of all stored orders, from which an order
// is chosen (to open it, or to add it to the cutting list). Name, customer and
// comment can be corrected in place, and an order can be deleted.
class TOrderMgmntForm : public QDialog {
    Q_OBJECT
public:
    static const QString kInProduction;  // "В производстве"

    // Reads the orders and moves to the last one (the latest by acceptance
    // date), which becomes the chosen order: the row that looks current is
    // always the chosen one. With no orders at all the chosen order stays
    // `preselected_id` and "OK" is disabled.
    TOrderMgmntForm(const QSqlDatabase& db, UserDialogs& dialogs, int preselected_id,
                    QWidget* parent = nullptr);

    QTableView* OrdersView() const { return view_; }
    QPushButton* OkButton() const { return ok_; }
    OrdersTableModel* Model() const { return model_; }
    BarcodeField* Barcode() const { return barcode_; }

    // A click on a row (or moving to it with the keyboard): it becomes the
    // chosen order.
    void ChooseRow(int row);
    // "OK. Выбрать заказ."
    void OkClick();
    // "Удалить заказ"
    void DeleteClick();
    // A part's code scanned into "Штрихкод": its order is opened as "OK"
    // opens the chosen one, or it is said that no stored order has the part.
    void PartScanned(const QString& code);

    // Results.
    const Vardel::DSOrder& ChosenOrder() const { return chosen_; }
    bool OpenInProduction() const { return open_in_production_; }
    bool Sample() const { return sample_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int CurrentRow() const;
    void UpdateOk();

    UserDialogs& dialogs_;
    OrdersTableModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    BarcodeField* barcode_ = nullptr;
    QPushButton* ok_ = nullptr;
    Vardel::DSOrder chosen_;
    bool open_in_production_ = false;
    bool sample_ = false;
};

}  // namespace Kerfmate
