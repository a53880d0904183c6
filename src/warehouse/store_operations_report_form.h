#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <QString>

#include "stock_reports.h"

class QCheckBox;
class QDateEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace Kerfmate {

class UserDialogs;

// "Настройка отчета по операциям по складу": the materials or suppliers to
// report, the grouping, the kinds of operation and the period; "Отчет"
// shows the operations report.
class TStoreOperationsReportForm : public QDialog {
    Q_OBJECT
public:
    // The report templates are looked up in `template_folder`.
    TStoreOperationsReportForm(const QSqlDatabase& db, UserDialogs& dialogs,
                               const QString& template_folder, QWidget* parent = nullptr);

    QListWidget* MaterialsList() const { return materials_; }
    QListWidget* SuppliersList() const { return suppliers_; }
    QCheckBox* AllMaterialsBox() const { return all_materials_; }
    QCheckBox* AllSuppliersBox() const { return all_suppliers_; }
    QRadioButton* ByMaterialButton() const { return by_material_; }
    QRadioButton* BySupplierButton() const { return by_supplier_; }
    QCheckBox* IncomesBox() const { return incomes_; }
    QCheckBox* IssuesBox() const { return issues_; }
    QCheckBox* WriteOffsBox() const { return write_offs_; }
    QDateEdit* FromEdit() const { return from_; }
    QDateEdit* ToEdit() const { return to_; }
    QCheckBox* WholePeriodBox() const { return whole_period_; }
    QPushButton* ReportButton() const { return report_; }

    // A click on one of the three operation boxes (its state already
    // changed): at least one kind stays chosen, and issues or write-offs
    // bring the grouping back to materials.
    void OperationBoxClick(QCheckBox* box);
    // The grouping chosen: by supplier leaves only incomes and offers the
    // suppliers; by material offers the materials.
    void GroupingClick();
    // The choices as the report reads them.
    StockOperationsFilter Filter() const;
    // "Отчет": refused with a message while nothing to report on is checked.
    void ReportClick();

private:
    bool BySupplier() const;

    QSqlDatabase db_;
    UserDialogs& dialogs_;
    QString template_folder_;
    QListWidget* materials_ = nullptr;
    QListWidget* suppliers_ = nullptr;
    QCheckBox* all_materials_ = nullptr;
    QCheckBox* all_suppliers_ = nullptr;
    QRadioButton* by_material_ = nullptr;
    QRadioButton* by_supplier_ = nullptr;
    QCheckBox* incomes_ = nullptr;
    QCheckBox* issues_ = nullptr;
    QCheckBox* write_offs_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QCheckBox* whole_period_ = nullptr;
    QPushButton* report_ = nullptr;
};

}  // namespace Kerfmate
