#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "report.h"

namespace Kerfmate {

// The reports of the program: the name they are listed under (the template
// file's name without ".fr3") and the report each one makes.
enum class ReportKind {
    MapsDetailed,
    MapsLarge,
    DetailsInOrder,
    Express,
    Labels,
    PartLabels,
    CutOrder
};

struct ReportInfo {
    ReportKind kind;
    QString name;
};

// Every report, in the order the menu lists them.
const std::vector<ReportInfo>& AllReports();
QString ReportName(ReportKind kind);
// The report listed under the name; none for another name.
std::optional<ReportKind> ReportNamed(const QString& name);

// The template file of a report: its name followed by ".fr3".
QString TemplateFileName(ReportKind kind);

// The names of the datasets the templates read.
namespace Datasets {
inline const QString kMaps = QStringLiteral("Maps");
inline const QString kDetails = QStringLiteral("Details");
inline const QString kOrders = QStringLiteral("Orders");
inline const QString kDetailsPerOrder = QStringLiteral("DetailsPerOrder");
inline const QString kExpress = QStringLiteral("frxExpressReportDataSet");
inline const QString kLabels = QStringLiteral("frxLabelsDataSet");
inline const QString kPartLabels = QStringLiteral("frxPartLabelsDataSet");
}  // namespace Datasets

// The report object of a report: the layout built into the program (the
// template shipped with it), replaced by the template file of that name in
// `folder` when that file can be read. A malformed file is a ReportError.
Report LoadReport(ReportKind kind, const QString& folder);

// The layout built into the program.
ReportDefinition BuiltInLayout(ReportKind kind);

// How messages name the layout built into the program for a report.
QString BuiltInSource(const QString& name);

// The layout compiled into the program at `resource` (":/templates/..." or
// ":/layouts/..."), read as `source` names it in messages; when it cannot be
// opened, an empty layout named `name`.
ReportDefinition CompiledLayout(const QString& resource, const QString& name,
                                const QString& source);

}  // namespace Kerfmate
