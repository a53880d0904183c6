#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <vector>

#include "dalayer.h"
#include "material_data.h"
#include "purchase_list.h"

class QListWidget;
class QPushButton;
class QTabWidget;

namespace Kerfmate {

class UserDialogs;

// "Ведомость на закупку": the materials whose stock fell below their minimum
// and the supplier to buy each from, chosen either per supplier (page
// "Поставщики": the materials each supplier delivered, checked for buying
// from it) or per material (page "Материалы": one supplier for each
// material). "ОК" prints the statement of the page shown and closes.
//
// The choice shown is saved into the purchase list when the user moves to
// another supplier or material, or leaves the lists; changing the page
// starts the list afresh.
class TVedomostForm : public QDialog {
    Q_OBJECT
public:
    enum Page { kSuppliersPage, kMaterialsPage };

    TVedomostForm(const QSqlDatabase& db, UserDialogs& dialogs, QWidget* parent = nullptr);

    QTabWidget* Pages() const { return pages_; }
    QListWidget* SuppliersList() const { return suppliers_list_; }
    QListWidget* PurchaseMaterialsList() const { return purchase_materials_; }
    QListWidget* MaterialsList() const { return materials_list_; }
    QListWidget* MaterialSuppliersList() const { return material_suppliers_; }
    QPushButton* OkButton() const { return ok_; }

    const std::vector<Vardel::SMaterialData>& MaterialsToBuy() const { return to_buy_; }
    const std::vector<SPurchaseEntry>& Purchase() const { return purchase_; }

    // The page entry: the purchase list starts empty; on "Материалы" every
    // material gets its default supplier (the first that delivered it).
    void PageEntry();
    // Saves the choice of the supplier shown and shows the selected one.
    void SupplierStep();
    // Saves the choice of the material shown and shows the selected one.
    void MaterialStep();
    // "ОК": the choice shown saved, the statement of the page printed.
    void OkClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void SaveSupplierChoice();
    void SaveMaterialChoice();
    // The material to buy with that full name; a default record when none.
    Vardel::SMaterialData MaterialNamed(const QString& full_name) const;
    // The supplier of that name; the empty supplier when none.
    SSupplier SupplierNamed(const QString& name) const;
    // Selects a row without the selection running a step.
    void Select(QListWidget* list, int row);

    QSqlDatabase db_;
    UserDialogs& dialogs_;
    std::vector<SSupplier> suppliers_;
    std::vector<Vardel::SMaterialData> to_buy_;
    std::vector<SSupplierMaterial> offers_;
    std::vector<SPurchaseEntry> purchase_;
    int current_ = -1;
    int quiet_ = 0;

    QTabWidget* pages_ = nullptr;
    QListWidget* suppliers_list_ = nullptr;
    QListWidget* purchase_materials_ = nullptr;
    QListWidget* materials_list_ = nullptr;
    QListWidget* material_suppliers_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace Kerfmate
