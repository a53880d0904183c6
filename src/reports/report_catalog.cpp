/*
 * Holds the table of reports, from kind to listed name, and builds their layouts. A report's name
 * plus ".fr3" names both its compiled resource under ":/templates/" and the file looked up in a
 * folder. LoadReport starts from the compiled layout and then loads that folder's file onto it.
 */
#include "report_catalog.h"

#include <QDir>
#include <QFile>

#include "template_reader.h"

namespace Kerfmate {

// Built once; the table's order is the menu order, and ReportName and ReportNamed search it front
// to back, so the first match wins.
const std::vector<ReportInfo>& AllReports() {
    static const std::vector<ReportInfo> reports = {
        {ReportKind::MapsDetailed, QStringLiteral("Карты раскроя - Подробно")},
        {ReportKind::MapsLarge, QStringLiteral("Карты раскроя - Крупно")},
        {ReportKind::DetailsInOrder, QStringLiteral("Детали в заказе")},
        {ReportKind::Express, QStringLiteral("Выходная информация")},
        {ReportKind::Labels, QStringLiteral("Наклейки")},
        {ReportKind::PartLabels, QStringLiteral("Наклейки на детали")},
        {ReportKind::CutOrder, QStringLiteral("Порядок резов")},
    };
    return reports;
}

QString ReportName(ReportKind kind) {
    for (const ReportInfo& info : AllReports()) {
        if (info.kind == kind) {
            return info.name;
        }
    }
    // A kind missing from the table gives an empty name, and TemplateFileName then gives just
    // ".fr3".
    return {};
}

std::optional<ReportKind> ReportNamed(const QString& name) {
    for (const ReportInfo& info : AllReports()) {
        if (info.name == name) {
            return info.kind;
        }
    }
    return std::nullopt;
}

QString TemplateFileName(ReportKind kind) {
    return ReportName(kind) + QStringLiteral(".fr3");
}

QString BuiltInSource(const QString& name) {
    return QStringLiteral("встроенный макет \"%1\"").arg(name);
}

ReportDefinition CompiledLayout(const QString& resource, const QString& name,
                                const QString& source) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        // A resource that cannot be opened gives a layout that keeps the name but is otherwise
        // empty, instead of failing.
        return ReportDefinition{name, {}, {}, {}, {}, {}, {}};
    }
    return ReadTemplate(file.readAll(), source);
}

ReportDefinition BuiltInLayout(ReportKind kind) {
    // The templates of the templates/ folder are compiled into the program.
    return CompiledLayout(QStringLiteral(":/templates/") + TemplateFileName(kind), ReportName(kind),
                          BuiltInSource(ReportName(kind)));
}

Report LoadReport(ReportKind kind, const QString& folder) {
    Report report(BuiltInLayout(kind), BuiltInSource(ReportName(kind)));
    // The folder's file is loaded over the built-in layout; the Report is then returned by value.
    report.LoadFromFile(QDir(folder).filePath(TemplateFileName(kind)));
    return report;
}

}  // namespace Kerfmate
