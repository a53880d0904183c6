#include "report_catalog.h"

#include <QDir>
#include <QFile>

#include "template_reader.h"

namespace Kerfmate {

const std::vector<ReportInfo>& AllReports() {
    static const std::vector<ReportInfo> reports = {
        {ReportKind::MapsDetailed, QStringLiteral("Карты раскроя - Подробно")},
        {ReportKind::MapsLarge, QStringLiteral("Карты раскроя - Крупно")},
        {ReportKind::DetailsInOrder, QStringLiteral("Детали в заказе")},
        {ReportKind::Express, QStringLiteral("Выходная информация")},
        {ReportKind::Labels, QStringLiteral("Наклейки")},
        {ReportKind::PartLabels, QStringLiteral("Наклейки на детали")},
    };
    return reports;
}

QString ReportName(ReportKind kind) {
    for (const ReportInfo& info : AllReports()) {
        if (info.kind == kind) {
            return info.name;
        }
    }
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

ReportDefinition BuiltInLayout(ReportKind kind) {
    // The templates of the templates/ folder are compiled into the program.
    QFile file(QStringLiteral(":/templates/") + TemplateFileName(kind));
    if (!file.open(QIODevice::ReadOnly)) {
        return ReportDefinition{ReportName(kind), {}, {}, {}, {}, {}, {}};
    }
    return ReadTemplate(file.readAll(),
                        QStringLiteral("встроенный макет \"%1\"").arg(ReportName(kind)));
}

Report LoadReport(ReportKind kind, const QString& folder) {
    Report report(BuiltInLayout(kind),
                  QStringLiteral("встроенный макет \"%1\"").arg(ReportName(kind)));
    report.LoadFromFile(QDir(folder).filePath(TemplateFileName(kind)));
    return report;
}

}  // namespace Kerfmate
