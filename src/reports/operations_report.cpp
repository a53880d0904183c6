/*
 * Builds the stock operations report. OperationsDataset turns the StockOperation rows from
 * ReadStockOperations into a TableDataset whose columns follow OperationsFields, and adds to each
 * row its sum, its two-decimal texts and the totals of its group. MakeOperationsReport picks the
 * template file by grouping and starts a Report from the compiled layout of that file. It then
 * loads the file of the same name from the template folder, sets the dataset and the variable
 * "Период", and prepares the report.
 */
#include "operations_report.h"

#include <QDir>

#include "fixed_two_text.h"
#include "report.h"
#include "report_catalog.h"
#include "russian_texts.h"

namespace Kerfmate {

namespace {

// Column positions of the dataset; the order matches OperationsFields and the order in which each
// row pushes its values.
enum Field {
    kOrder,
    kDate,
    kNumber,
    kKind,
    kPartner,
    kMaterial,
    kQuantity,
    kPrice,
    kOperation,
    kUnit,
    kSum,
    kQuantityText,
    kPriceText,
    kSumText,
    kTotalQuantityText,
    kTotalSumText,
};

// Built once on first call; the returned reference stays valid for the rest of the program.
const QStringList& OperationsFields() {
    static const QStringList fields = {
        QStringLiteral("НомерЗаказа"),
        QStringLiteral("Дата"),
        QStringLiteral("НомерДокумента"),
        QStringLiteral("ТипДокумента"),
        QStringLiteral("НаименованиеКонтрагента"),
        QStringLiteral("НаименованиеМатериала"),
        QStringLiteral("КоличествоМатериала"),
        QStringLiteral("ЦенаМатериала"),
        QStringLiteral("ТипОперации"),
        QStringLiteral("ЕдиницаИзмерения"),
        QStringLiteral("Сумма"),
        QStringLiteral("КоличествоТекст"),
        QStringLiteral("ЦенаТекст"),
        QStringLiteral("СуммаТекст"),
        QStringLiteral("ИтогоКоличествоТекст"),
        QStringLiteral("ИтогоСуммаТекст"),
    };
    return fields;
}

ReportDefinition OperationsLayout(const QString& file) {
    // Drops the four-character ".fr3": "Отчет по операциям - Материалы.fr3" gives "Отчет по
    // операциям - Материалы", which names the layout and its messages.
    const QString name = file.left(file.size() - 4);
    return CompiledLayout(QStringLiteral(":/templates/") + file, name, BuiltInSource(name));
}

}  // namespace

std::shared_ptr<ReportDataset> OperationsDataset(const std::vector<StockOperation>& operations,
                                                 StockOperationsFilter::Grouping grouping) {
    // The grouping key is the partner alone when grouped by supplier, and the material with the
    // operation otherwise.
    const bool by_supplier = grouping == StockOperationsFilter::Grouping::Supplier;
    const auto group_of = [by_supplier](const StockOperation& op) {
        return by_supplier ? QStringList{op.partner} : QStringList{op.material, op.operation};
    };
    std::vector<QVariantList> rows;
    rows.reserve(operations.size());
    size_t start = 0;
    // Each run is handled in two passes: the first sums the run, the second writes its rows, each
    // carrying the run's totals. Example: three rows of one material and operation with quantities
    // 2, 3 and 5 at price 10 give every row a total quantity of 10 and a total sum of 100.
    while (start < operations.size()) {
        // The rows come ordered by their group: a group is a run of rows.
        size_t end = start;
        double total_quantity = 0;
        double total_sum = 0;
        // Runs are found by comparing neighbours only. Input that is not sorted by group splits
        // one group into several runs, each with its own totals.
        while (end < operations.size() &&
               group_of(operations[end]) == group_of(operations[start])) {
            total_quantity += operations[end].quantity;
            // Uses the same quantity × price as the row's own sum, so the total is the sum of the
            // row sums.
            total_sum += operations[end].quantity * operations[end].price;
            ++end;
        }
        for (size_t i = start; i < end; ++i) {
            const StockOperation& op = operations[i];
            const double sum = op.quantity * op.price;
            rows.push_back({op.order, op.date, op.number, op.document_kind, op.partner, op.material,
                            op.quantity, op.price, op.operation, op.unit, sum,
                            FixedTwoText(op.quantity), FixedTwoText(op.price), FixedTwoText(sum),
                            FixedTwoText(total_quantity), FixedTwoText(total_sum)});
        }
        start = end;
    }
    // Rows are matched to OperationsFields by position, so the push order above must follow that
    // list.
    return std::make_shared<TableDataset>(OperationsFields(), std::move(rows));
}

QString OperationsPeriodText(const StockOperationsFilter& filter) {
    if (filter.whole_period) {
        return QStringLiteral("за весь период");
    }
    // Both dates go through ShortDateText, the same format the reservations report uses for its
    // dates.
    return QStringLiteral("за период с %1 по %2")
        .arg(ShortDateText(filter.from), ShortDateText(filter.to));
}

PreparedReport MakeOperationsReport(const QSqlDatabase& db, const StockOperationsFilter& filter,
                                    const QString& template_folder) {
    // The grouping picks the template here and also the run key in OperationsDataset, so the
    // layout's groups match the totals.
    const QString file = filter.grouping == StockOperationsFilter::Grouping::Supplier
                             ? kOperationsBySupplierTemplate
                             : kOperationsByMaterialTemplate;
    Report report(OperationsLayout(file), BuiltInSource(file.left(file.size() - 4)));
    report.LoadFromFile(QDir(template_folder).filePath(file));
    report.SetDataset(kOperationsDataset,
                      OperationsDataset(ReadStockOperations(db, filter), filter.grouping));
    const QString period = OperationsPeriodText(filter);
    // The period is captured by value, so the callback does not depend on the local. Any name
    // other than "Период" is left to the report (nullopt).
    report.SetVariables(
        [period](const QString& name, const ReportCursor&) -> std::optional<QVariant> {
            if (name == QStringLiteral("Период")) {
                return period;
            }
            return std::nullopt;
        });
    // Prepare runs only after the dataset and the variables are set, because it reads both.
    report.Prepare();
    return report.TakePrepared();
}

}  // namespace Kerfmate
