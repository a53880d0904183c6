#pragma once

#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <vector>

#include "prepared_report.h"
#include "report_dataset.h"
#include "stock_reports.h"

namespace Kerfmate {

// "Отчет по операциям по складу": the lines of the income, issue and
// write-off documents over a period, grouped by material or by supplier,
// from the dataset "Operations".

inline const QString kOperationsDataset = QStringLiteral("Operations");
// The template files, by grouping.
inline const QString kOperationsByMaterialTemplate =
    QStringLiteral("Отчет по операциям - Материалы.fr3");
inline const QString kOperationsBySupplierTemplate =
    QStringLiteral("Отчет по операциям - Поставщики.fr3");

// The dataset "Operations": the fields "НомерЗаказа", "Дата", "НомерДокумента",
// "ТипДокумента", "НаименованиеКонтрагента", "НаименованиеМатериала",
// "КоличествоМатериала", "ЦенаМатериала", "ТипОперации", "ЕдиницаИзмерения";
// "Сумма" (quantity x price); and, for the layouts, the quantity, price and
// sum as the accountant writes them ("КоличествоТекст", "ЦенаТекст",
// "СуммаТекст") and the totals of the group the row belongs to
// ("ИтогоКоличествоТекст", "ИтогоСуммаТекст"): the rows of one material and
// operation, or of one supplier when grouped by supplier.
std::shared_ptr<ReportDataset> OperationsDataset(const std::vector<StockOperation>& rows,
                                                 StockOperationsFilter::Grouping grouping);

// The period as the report's title says it ("за период с 01.12.2026 по
// 31.12.2026", "за весь период").
QString OperationsPeriodText(const StockOperationsFilter& filter);

// Reads the operations and prepares the report from the template of its
// grouping in `template_folder`, or from the layout built into the program
// when there is no such file. The variable "Период" answers the period.
PreparedReport MakeOperationsReport(const QSqlDatabase& db, const StockOperationsFilter& filter,
                                    const QString& template_folder);

}  // namespace Kerfmate
