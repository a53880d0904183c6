/*
 * Sets up the warehouse operations report. Two check lists, materials and suppliers, each have a
 * "По всем" box, and radio buttons choose which list is active. Three boxes pick the kinds of
 * operation, and two date edits with "За весь период" give the period. OperationBoxClick and
 * GroupingClick keep these choices consistent: at least one kind stays checked, and supplier
 * grouping allows incomes only. Filter collects the state, and ReportClick previews
 * MakeOperationsReport while the dialog stays open.
 */
#include "store_operations_report_form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "check_list.h"
#include "guarded_call.h"
#include "operations_report.h"
#include "report_preview.h"
#include "user_dialogs.h"

namespace Kerfmate {

namespace {

// A group with a check list and its "По всем" box below it.
QGroupBox* ListGroup(const QString& title, QListWidget*& list, QCheckBox*& all, QWidget* parent) {
    // The "По всем" box acts only when clicked, checking or unchecking every item through
    // SetAllChecked. Nothing here updates it when single items change.
    auto* group = new QGroupBox(title, parent);
    list = new QListWidget(group);
    all = new QCheckBox(QStringLiteral("По всем"), group);
    QListWidget* target = list;
    QObject::connect(all, &QCheckBox::clicked, group,
                     [target](bool checked) { SetAllChecked(target, checked); });
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(list, 1);
    layout->addWidget(all);
    return group;
}

QDateEdit* DateEdit(QWidget* parent) {
    // Starts at today's date, with a calendar popup and the dd.MM.yyyy format.
    auto* edit = new QDateEdit(QDate::currentDate(), parent);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

}  // namespace

TStoreOperationsReportForm::TStoreOperationsReportForm(const QSqlDatabase& db, UserDialogs& dialogs,
                                                       const QString& template_folder,
                                                       QWidget* parent)
    : QDialog(parent), db_(db), dialogs_(dialogs), template_folder_(template_folder) {
    setObjectName(QStringLiteral("storeOperationsReportForm"));
    setWindowTitle(QStringLiteral("Настройка отчета по операциям по складу"));

    QGroupBox* materials_group =
        ListGroup(QStringLiteral("Материалы"), materials_, all_materials_, this);
    materials_->setObjectName(QStringLiteral("materialsListWidget"));
    all_materials_->setObjectName(QStringLiteral("allMaterialsCheckBox"));
    // Both lists are filled once from the database at construction and are not refreshed while the
    // dialog is open.
    FillCheckList(materials_, AllMaterialNames(db_));
    QGroupBox* suppliers_group =
        ListGroup(QStringLiteral("Поставщики"), suppliers_, all_suppliers_, this);
    suppliers_->setObjectName(QStringLiteral("suppliersListWidget"));
    all_suppliers_->setObjectName(QStringLiteral("allSuppliersCheckBox"));
    FillCheckList(suppliers_, AllSupplierNames(db_));

    auto* grouping = new QGroupBox(QStringLiteral("Группировка"), this);
    by_material_ = new QRadioButton(QStringLiteral("Материал"), grouping);
    by_material_->setObjectName(QStringLiteral("byMaterialRadioButton"));
    by_supplier_ = new QRadioButton(QStringLiteral("Поставщики"), grouping);
    by_supplier_->setObjectName(QStringLiteral("bySupplierRadioButton"));
    by_material_->setChecked(true);
    auto* grouping_layout = new QVBoxLayout(grouping);
    grouping_layout->addWidget(by_material_);
    grouping_layout->addWidget(by_supplier_);
    // clicked fires even when an already checked radio button is clicked again, so GroupingClick
    // then simply reapplies the current grouping.
    for (QRadioButton* button : {by_material_, by_supplier_}) {
        connect(button, &QRadioButton::clicked, this, [this] { GroupingClick(); });
    }

    auto* operations = new QGroupBox(QStringLiteral("Операции"), this);
    incomes_ = new QCheckBox(QStringLiteral("По приходу"), operations);
    incomes_->setObjectName(QStringLiteral("incomesCheckBox"));
    issues_ = new QCheckBox(QStringLiteral("По расходу"), operations);
    issues_->setObjectName(QStringLiteral("issuesCheckBox"));
    write_offs_ = new QCheckBox(QStringLiteral("По списанию"), operations);
    write_offs_->setObjectName(QStringLiteral("writeOffsCheckBox"));
    // Defaults: incomes and issues checked, write-offs unchecked, which matches the material
    // grouping set above.
    incomes_->setChecked(true);
    issues_->setChecked(true);
    auto* operations_layout = new QVBoxLayout(operations);
    for (QCheckBox* box : {incomes_, issues_, write_offs_}) {
        operations_layout->addWidget(box);
        // Capturing the box lets one handler tell which of the three boxes the user changed.
        connect(box, &QCheckBox::clicked, this, [this, box] { OperationBoxClick(box); });
    }

    auto* period = new QGroupBox(QStringLiteral("Период"), this);
    from_ = DateEdit(period);
    from_->setObjectName(QStringLiteral("fromDateEdit"));
    to_ = DateEdit(period);
    to_->setObjectName(QStringLiteral("toDateEdit"));
    whole_period_ = new QCheckBox(QStringLiteral("За весь период"), period);
    whole_period_->setObjectName(QStringLiteral("wholePeriodCheckBox"));
    // toggled fires on programmatic setChecked too, so the date edits follow the box either way.
    // Their dates are still copied into the filter while they are disabled.
    connect(whole_period_, &QCheckBox::toggled, this, [this](bool whole) {
        from_->setEnabled(!whole);
        to_->setEnabled(!whole);
    });
    auto* period_layout = new QFormLayout(period);
    period_layout->addRow(QStringLiteral("C"), from_);
    period_layout->addRow(QStringLiteral("По"), to_);
    period_layout->addRow(whole_period_);

    report_ = new QPushButton(QStringLiteral("Отчет"), this);
    report_->setObjectName(QStringLiteral("reportButton"));
    report_->setDefault(true);
    connect(report_, &QPushButton::clicked, this,
            [this] { RunGuarded(dialogs_, this, [this] { ReportClick(); }); });
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* side = new QVBoxLayout;
    side->addWidget(grouping);
    side->addWidget(operations);
    side->addWidget(period);
    side->addStretch(1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(materials_group, 1);
    lists->addWidget(suppliers_group, 1);
    lists->addLayout(side);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(report_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    // Run once at the end so the enabled state of the lists matches the default material grouping,
    // which leaves the supplier list and its box disabled.
    GroupingClick();
    resize(760, 440);
}

bool TStoreOperationsReportForm::BySupplier() const {
    return by_supplier_->isChecked();
}

// The box has already changed state when this runs. Trace: only incomes checked and the user
// unchecks it; the first branch rechecks issues; issues is now checked, so the grouping returns to
// materials.
void TStoreOperationsReportForm::OperationBoxClick(QCheckBox* box) {
    if (box == incomes_ && !incomes_->isChecked() && !write_offs_->isChecked()) {
        issues_->setChecked(true);
    } else if (box == issues_ && !issues_->isChecked() && !write_offs_->isChecked()) {
        incomes_->setChecked(true);
    } else if (box == write_offs_ && !issues_->isChecked() && !incomes_->isChecked()) {
        write_offs_->setChecked(true);
    }
    // setChecked on the radio button does not emit clicked, so GroupingClick is called directly to
    // update the lists.
    if (issues_->isChecked() || write_offs_->isChecked()) {
        by_material_->setChecked(true);
        GroupingClick();
    }
}

void TStoreOperationsReportForm::GroupingClick() {
    const bool by_supplier = BySupplier();
    // These setChecked calls do not emit clicked, so OperationBoxClick is not re-entered. Supplier
    // grouping always ends with incomes only.
    if (by_supplier) {
        issues_->setChecked(false);
        write_offs_->setChecked(false);
        incomes_->setChecked(true);
    }
    materials_->setEnabled(!by_supplier);
    all_materials_->setEnabled(!by_supplier);
    suppliers_->setEnabled(by_supplier);
    all_suppliers_->setEnabled(by_supplier);
}

StockOperationsFilter TStoreOperationsReportForm::Filter() const {
    StockOperationsFilter filter;
    filter.grouping = BySupplier() ? StockOperationsFilter::Grouping::Supplier
                                   : StockOperationsFilter::Grouping::Material;
    // Names come only from the list of the active grouping. Checks in the other, disabled list are
    // ignored.
    filter.names = CheckedTexts(BySupplier() ? suppliers_ : materials_);
    filter.incomes = incomes_->isChecked();
    filter.issues = issues_->isChecked();
    filter.write_offs = write_offs_->isChecked();
    filter.whole_period = whole_period_->isChecked();
    filter.from = from_->date();
    filter.to = to_->date();
    return filter;
}

void TStoreOperationsReportForm::ReportClick() {
    const StockOperationsFilter filter = Filter();
    // Only an empty selection of names is refused here. The operation kinds and the dates are
    // passed on as they are.
    if (filter.names.isEmpty()) {
        dialogs_.Message(this, Caption::kProgram,
                         BySupplier() ? QStringLiteral("Выберите поставщиков для отчета. \n")
                                      : QStringLiteral("Выберите материалы для отчета. \n"));
        return;
    }
    // The dialog is not closed after the preview, so the settings can be changed and the report
    // run again.
    PreviewReport([&] { return MakeOperationsReport(db_, filter, template_folder_); },
                  QStringLiteral("Отчет по операциям по складу"), dialogs_, this);
}

}  // namespace Kerfmate
