/*
 * Builds a purchase list from the materials that need buying and the suppliers' offers for them.
 * The supplier tab pairs one supplier with several checked materials; the material tab pairs one
 * material with one supplier. purchase_ collects these pairs. Each Step first saves the choice for
 * the row in current_, then loads the newly selected row and records it in current_. The quiet_
 * counter silences the handlers while lists are refilled or rows are set by code. Entering a tab
 * clears purchase_, and OK saves the last row, then previews MakePurchaseReport.
 */
#include "vedomost_form.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "check_list.h"
#include "guarded_call.h"
#include "purchase_report.h"
#include "report_preview.h"
#include "user_dialogs.h"

namespace Kerfmate {

namespace {

QString FullName(const Vardel::SMaterialData& material) {
    // Full names are the keys that link to_buy_ to offer.material_name and to the texts in the
    // lists.
    return QString::fromStdString(MaterialFullName(material));
}

// A list under its caption.
QWidget* Captioned(const QString& caption, QListWidget* list, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    // Zero margins keep the caption and its list flush with the tab page.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption, box));
    layout->addWidget(list, 1);
    return box;
}

}  // namespace

TVedomostForm::TVedomostForm(const QSqlDatabase& db, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), db_(db), dialogs_(dialogs) {
    // Build comes first because PageEntry below fills widgets that Build creates.
    Build();
    suppliers_ = GetSuppliers(db_);
    to_buy_ = Kerfmate::MaterialsToBuy(db_);
    // An offer is kept only if its material name equals the full name of some material in to_buy_.
    // Offers for anything else are dropped.
    for (SSupplierMaterial& offer : GetSuppliersToMaterials(db_)) {
        const bool wanted = std::any_of(to_buy_.begin(), to_buy_.end(), [&](const auto& m) {
            return MaterialFullName(m) == offer.material_name;
        });
        if (wanted) {
            offers_.push_back(std::move(offer));
        }
    }
    PageEntry();
}

void TVedomostForm::Build() {
    setObjectName(QStringLiteral("vedomostForm"));
    setWindowTitle(QStringLiteral("Ведомость на закупку"));

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pagesTabWidget"));
    auto* by_supplier = new QWidget(pages_);
    suppliers_list_ = new QListWidget(by_supplier);
    suppliers_list_->setObjectName(QStringLiteral("suppliersListWidget"));
    purchase_materials_ = new QListWidget(by_supplier);
    purchase_materials_->setObjectName(QStringLiteral("purchaseMaterialsListWidget"));
    auto* supplier_layout = new QHBoxLayout(by_supplier);
    supplier_layout->addWidget(
        Captioned(QStringLiteral("Поставщики"), suppliers_list_, by_supplier), 2);
    supplier_layout->addWidget(
        Captioned(QStringLiteral("Материалы для закупки"), purchase_materials_, by_supplier), 3);
    pages_->addTab(by_supplier, QStringLiteral("Поставщики"));

    auto* by_material = new QWidget(pages_);
    materials_list_ = new QListWidget(by_material);
    materials_list_->setObjectName(QStringLiteral("materialsListWidget"));
    material_suppliers_ = new QListWidget(by_material);
    material_suppliers_->setObjectName(QStringLiteral("materialSuppliersListWidget"));
    auto* material_layout = new QHBoxLayout(by_material);
    material_layout->addWidget(Captioned(QStringLiteral("Материалы"), materials_list_, by_material),
                               3);
    material_layout->addWidget(
        Captioned(QStringLiteral("Поставщики для материала"), material_suppliers_, by_material), 2);
    pages_->addTab(by_material, QStringLiteral("Материалы"));

    ok_ = new QPushButton(QStringLiteral("ОК"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);
    setFixedSize(640, 420);

    connect(pages_, &QTabWidget::currentChanged, this, [this] {
        // Signals raised while quiet_ is above zero come from code refilling lists or moving rows,
        // so they are ignored.
        if (quiet_ == 0) {
            RunGuarded(dialogs_, this, [this] { PageEntry(); });
        }
    });
    // A row change saves the choice made on the previous row, whose index is still in current_,
    // before the new row is loaded.
    connect(suppliers_list_, &QListWidget::currentRowChanged, this, [this] {
        if (quiet_ == 0) {
            SupplierStep();
        }
    });
    connect(materials_list_, &QListWidget::currentRowChanged, this, [this] {
        if (quiet_ == 0) {
            MaterialStep();
        }
    });
    for (QListWidget* list :
         {suppliers_list_, purchase_materials_, materials_list_, material_suppliers_}) {
        // The event filter lets loss of focus on any of the four lists save its current choice.
        list->installEventFilter(this);
    }
    connect(ok_, &QPushButton::clicked, this,
            [this] { RunGuarded(dialogs_, this, [this] { OkClick(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TVedomostForm::eventFilter(QObject* watched, QEvent* event) {
    // Leaving a list saves the choice it shows.
    if (event->type() == QEvent::FocusOut && quiet_ == 0) {
        // The current row is unchanged on focus loss, so the Step saves and then reloads the same
        // row. Checks just made in purchase_materials_ therefore reach purchase_. The event is
        // always passed on.
        if (watched == suppliers_list_ || watched == purchase_materials_) {
            SupplierStep();
        } else if (watched == materials_list_ || watched == material_suppliers_) {
            MaterialStep();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TVedomostForm::Select(QListWidget* list, int row) {
    // Raising quiet_ stops the row signal from running a Step. Callers run the Step themselves
    // when they need it.
    ++quiet_;
    list->setCurrentRow(row);
    --quiet_;
}

// A linear search. An unknown name yields a default-constructed material.
Vardel::SMaterialData TVedomostForm::MaterialNamed(const QString& full_name) const {
    for (const Vardel::SMaterialData& material : to_buy_) {
        if (FullName(material) == full_name) {
            return material;
        }
    }
    return {};
}

// An unknown name yields a default-constructed supplier.
SSupplier TVedomostForm::SupplierNamed(const QString& name) const {
    for (const SSupplier& supplier : suppliers_) {
        if (QString::fromStdString(supplier.sup_name) == name) {
            return supplier;
        }
    }
    return {};
}

void TVedomostForm::PageEntry() {
    // current_ indexes suppliers_ on one tab and to_buy_ on the other. Resetting it to -1 makes
    // the first Save on the new tab do nothing, so an index from the old tab is never applied to
    // the wrong vector.
    purchase_.clear();
    current_ = -1;
    // clear and addItem change the current row and emit signals, so the refill runs with quiet_
    // raised.
    ++quiet_;
    if (pages_->currentIndex() == kSuppliersPage) {
        suppliers_list_->clear();
        for (const SSupplier& supplier : suppliers_) {
            suppliers_list_->addItem(QString::fromStdString(supplier.sup_name));
        }
        purchase_materials_->clear();
        // quiet_ is lowered before Select and SupplierStep so that Step's own bracketing stays
        // balanced.
        --quiet_;
        if (suppliers_list_->count() > 0) {
            Select(suppliers_list_, 0);
            SupplierStep();
        }
        return;
    }
    materials_list_->clear();
    for (const Vardel::SMaterialData& material : to_buy_) {
        materials_list_->addItem(FullName(material));
    }
    material_suppliers_->clear();
    --quiet_;
    // Every material in turn, so that each gets its default supplier.
    for (int row = 0; row < materials_list_->count(); ++row) {
        Select(materials_list_, row);
        MaterialStep();
    }
    if (materials_list_->count() > 0) {
        Select(materials_list_, 0);
        MaterialStep();
    }
}

void TVedomostForm::SaveSupplierChoice() {
    // Does nothing unless current_ is a valid index into suppliers_, as it is after PageEntry or a
    // failed row lookup.
    if (current_ < 0 || current_ >= static_cast<int>(suppliers_.size())) {
        return;
    }
    const SSupplier supplier = suppliers_[static_cast<size_t>(current_)];
    // Replaces every entry of this supplier with exactly the materials now checked. Unchecking all
    // removes the supplier from the purchase.
    std::erase_if(purchase_, [&](const SPurchaseEntry& entry) {
        return entry.supplier.sup_id == supplier.sup_id;
    });
    for (const QString& name : CheckedTexts(purchase_materials_)) {
        purchase_.push_back({MaterialNamed(name), supplier});
    }
}

void TVedomostForm::SupplierStep() {
    SaveSupplierChoice();
    ++quiet_;
    purchase_materials_->clear();
    const int row = suppliers_list_->currentRow();
    current_ = row;
    // No valid row leaves current_ at -1, so the next Save does nothing.
    if (row < 0 || row >= static_cast<int>(suppliers_.size())) {
        --quiet_;
        current_ = -1;
        return;
    }
    const SSupplier& supplier = suppliers_[static_cast<size_t>(row)];
    QStringList names;
    for (const SSupplierMaterial& offer : offers_) {
        if (offer.supplier_name == supplier.sup_name) {
            names << QString::fromStdString(offer.material_name);
        }
    }
    FillCheckList(purchase_materials_, names);
    QStringList chosen;
    for (const SPurchaseEntry& entry : purchase_) {
        if (entry.supplier.sup_id == supplier.sup_id) {
            chosen << FullName(entry.material);
        }
    }
    // Without a saved choice only the current row moves to the first material and nothing is
    // checked. Otherwise the saved full names are checked again.
    if (purchase_materials_->count() > 0) {
        if (chosen.isEmpty()) {
            purchase_materials_->setCurrentRow(0);
        } else {
            CheckTexts(purchase_materials_, chosen);
        }
    }
    --quiet_;
}

void TVedomostForm::SaveMaterialChoice() {
    if (current_ < 0 || current_ >= static_cast<int>(to_buy_.size())) {
        return;
    }
    const Vardel::SMaterialData material = to_buy_[static_cast<size_t>(current_)];
    // Entries are keyed by material.name here but matched by full name in the supplier tab. Each
    // material keeps one entry.
    std::erase_if(purchase_, [&](const SPurchaseEntry& entry) {
        return entry.material.name == material.name;
    });
    const QListWidgetItem* chosen = material_suppliers_->currentItem();
    // With no current supplier item the entry still goes in, paired with an empty supplier.
    const SSupplier supplier = chosen != nullptr ? SupplierNamed(chosen->text()) : SSupplier{};
    purchase_.push_back({material, supplier});
}

void TVedomostForm::MaterialStep() {
    SaveMaterialChoice();
    ++quiet_;
    material_suppliers_->clear();
    const int row = materials_list_->currentRow();
    current_ = row;
    if (row < 0 || row >= static_cast<int>(to_buy_.size())) {
        --quiet_;
        current_ = -1;
        return;
    }
    const Vardel::SMaterialData& material = to_buy_[static_cast<size_t>(row)];
    const std::string full_name = MaterialFullName(material);
    for (const SSupplierMaterial& offer : offers_) {
        if (offer.material_name == full_name) {
            material_suppliers_->addItem(QString::fromStdString(offer.supplier_name));
        }
    }
    if (material_suppliers_->count() > 0) {
        const auto entry = std::find_if(purchase_.begin(), purchase_.end(), [&](const auto& e) {
            return e.material.name == material.name;
        });
        // The first supplier is chosen when there is no saved entry or its supplier name is empty.
        // Otherwise the saved supplier is searched by exact text, and a name no longer listed
        // leaves no row selected.
        if (entry == purchase_.end() || entry->supplier.sup_name.empty()) {
            material_suppliers_->setCurrentRow(0);
        } else {
            const QList<QListWidgetItem*> found = material_suppliers_->findItems(
                QString::fromStdString(entry->supplier.sup_name), Qt::MatchExactly);
            material_suppliers_->setCurrentRow(
                found.isEmpty() ? -1 : material_suppliers_->row(found.front()));
        }
    }
    --quiet_;
}

void TVedomostForm::OkClick() {
    // Running the active tab's Step saves the row still on screen; the current row equals
    // current_, so that row is saved and reloaded.
    const bool by_supplier = pages_->currentIndex() == kSuppliersPage;
    if (by_supplier) {
        SupplierStep();
    } else {
        MaterialStep();
    }
    // On the material tab every listed material already has an entry after PageEntry, so purchase_
    // is empty only when to_buy_ is empty, as the message says.
    if (purchase_.empty()) {
        dialogs_.Message(this, Caption::kProgram,
                         by_supplier
                             ? QStringLiteral("Отметьте материалы для закупки у поставщиков.")
                             : QStringLiteral("Нет материалов для закупки: запас каждого "
                                              "материала не ниже минимального."));
        return;
    }
    // The report layout follows the tab that was active when OK was clicked.
    const PreparedReport report = MakePurchaseReport(
        purchase_, by_supplier ? PurchaseLayout::BySupplier : PurchaseLayout::ByMaterial);
    ShowReportPreview(report, kPurchaseReportName, dialogs_, this);
    accept();
}

}  // namespace Kerfmate
