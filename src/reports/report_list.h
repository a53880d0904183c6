#pragma once

#include <QString>
#include <QStringList>

namespace Kerfmate {

// The entries of the reports page: every "*.fr3" file of the folder that has
// a ".txt" partner of the same name, each without its extension, sorted by
// name in the default locale's order.
// While the open order is in production the express report and the labels
// are left out.
QStringList ListedReports(const QString& folder, bool in_production);

// The description of an entry: the first line of its ".txt" file (at most
// 9998 characters); empty when there is no such file.
QString ReportDescription(const QString& folder, const QString& entry);

}  // namespace Kerfmate
