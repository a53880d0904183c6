#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "prepared_report.h"
#include "purchase_list.h"
#include "report_dataset.h"

namespace Kerfmate {

// "Ведомость на закупку": what to buy of each material and from whom, one
// row of the user dataset "Zakupka" per purchase entry. Two layouts are
// built into the program: by material, and by supplier (rows grouped by
// consecutive equal supplier names).

inline const QString kPurchaseDataset = QStringLiteral("Zakupka");
inline const QString kPurchaseReportName = QStringLiteral("Ведомость на закупку");

enum class PurchaseLayout { ByMaterial, BySupplier };

// The dataset: "ПолноеНаименованиеМатериала", "ЗакупитьЕдиницы" (a number),
// "ЕдиницаИзмерения", "НаименованиеПоставщика", and for the layouts
// "ЗакупитьТекст": the quantity with two decimals, a blank and the unit.
std::shared_ptr<ReportDataset> PurchaseDataset(const std::vector<SPurchaseEntry>& entries);

PreparedReport MakePurchaseReport(const std::vector<SPurchaseEntry>& entries,
                                  PurchaseLayout layout);

}  // namespace Kerfmate
