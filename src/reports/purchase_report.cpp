/*
 * Makes the purchase list. Each SPurchaseEntry becomes one row of the "Zakupka" dataset, holding
 * the quantity from QuantityToBuy and a text of that quantity with its unit. The chosen layout is
 * read only from the compiled ":/layouts/" resources; no template file from a folder is loaded.
 */
#include "purchase_report.h"


#include "fixed_two_text.h"
#include "report.h"
#include "report_catalog.h"

namespace Kerfmate {

namespace {

ReportDefinition PurchaseLayoutDefinition(PurchaseLayout layout) {
    const QString name = layout == PurchaseLayout::BySupplier
                             ? QStringLiteral("Ведомость на закупку - Поставщики")
                             : QStringLiteral("Ведомость на закупку - Материалы");
    // The layout name also names its resource, ":/layouts/<name>.fr3".
    return CompiledLayout(QStringLiteral(":/layouts/%1.fr3").arg(name), name, BuiltInSource(name));
}

}  // namespace

std::shared_ptr<ReportDataset> PurchaseDataset(const std::vector<SPurchaseEntry>& entries) {
    std::vector<QVariantList> rows;
    rows.reserve(entries.size());
    for (const SPurchaseEntry& entry : entries) {
        const QString unit = QString::fromStdString(entry.material.unit_name);
        // QuantityToBuy is called once per entry, so the number column and the text column always
        // agree.
        const double quantity = QuantityToBuy(entry.material);
        rows.push_back({QString::fromStdString(MaterialFullName(entry.material)), quantity, unit,
                        QString::fromStdString(entry.supplier.sup_name),
                        FixedTwoText(quantity) + QLatin1Char(' ') + unit});
    }
    return std::make_shared<TableDataset>(
        QStringList{QStringLiteral("ПолноеНаименованиеМатериала"),
                    QStringLiteral("ЗакупитьЕдиницы"), QStringLiteral("ЕдиницаИзмерения"),
                    QStringLiteral("НаименованиеПоставщика"), QStringLiteral("ЗакупитьТекст")},
        std::move(rows));
}

PreparedReport MakePurchaseReport(const std::vector<SPurchaseEntry>& entries,
                                  PurchaseLayout layout) {
    // Messages use kPurchaseReportName, so both layouts are named the same way in them.
    Report report(PurchaseLayoutDefinition(layout), BuiltInSource(kPurchaseReportName));
    report.SetDataset(kPurchaseDataset, PurchaseDataset(entries));
    report.Prepare();
    return report.TakePrepared();
}

}  // namespace Kerfmate
