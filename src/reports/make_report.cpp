/*
 * Sends each ReportKind to its report builder, and prepares the hidden table report from a
 * template file in the template folder.
 */
#include "make_report.h"

#include "cut_order_report.h"
#include "details_report.h"
#include "express_report.h"
#include "labels_report.h"
#include "maps_report.h"
#include "report_rows.h"

#include <QDir>

namespace Kerfmate {

std::optional<PreparedReport> MakeReport(ReportKind kind, const ReportInputs& inputs) {
    // Both maps kinds share one builder, which receives the kind so it can load that kind's
    // template.
    switch (kind) {
        case ReportKind::MapsDetailed:
        case ReportKind::MapsLarge:
            return MakeMapsReport(kind, inputs);
        case ReportKind::DetailsInOrder:
            return MakeDetailsReport(inputs);
        case ReportKind::Express:
            return MakeExpressReport(inputs);
        case ReportKind::Labels:
            return MakeLabelsReport(inputs);
        case ReportKind::PartLabels:
            return MakePartLabelsReport(inputs);
        case ReportKind::CutOrder:
            return MakeCutOrderReport(inputs);
    }
    // Reached only for a value outside the listed kinds, since every listed case returns.
    return std::nullopt;
}

std::optional<PreparedReport> MakeTableReport(const ReportInputs& inputs) {
    // Starts from an empty definition, so the layout comes wholly from reportMap.fr3; a failed
    // load returns nothing before the database is read.
    Report report{ReportDefinition{}};
    if (!report.LoadFromFile(
            QDir(inputs.template_folder).filePath(QStringLiteral("reportMap.fr3")))) {
        return std::nullopt;
    }
    QueryRows rows = ReadReportMapTable(inputs.main);
    report.SetDataset(
        QStringLiteral("report_map"),
        std::make_shared<TableDataset>(std::move(rows.columns), std::move(rows.rows)));
    report.Prepare();
    return report.TakePrepared();
}

}  // namespace Kerfmate
