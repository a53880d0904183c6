/*
 * Finds the report entries of a folder: each ".fr3" template that has a ".txt" description beside
 * it, minus the express report and labels while in production, sorted with the locale's collation.
 * ReportDescription reads the first line of that ".txt".
 */
#include "report_list.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "report_catalog.h"

namespace Kerfmate {

namespace {

// The longest description kept, in characters.
constexpr int kDescriptionLimit = 9998;

}  // namespace

QStringList ListedReports(const QString& folder, bool in_production) {
    const QDir dir(folder);
    const QStringList files =
        dir.entryList({QStringLiteral("*.fr3")}, QDir::Files | QDir::Hidden | QDir::System);
    const QStringList in_production_hidden = {ReportName(ReportKind::Express),
                                              ReportName(ReportKind::Labels)};
    QStringList entries;
    for (const QString& file : files) {
        const QString entry = file.left(file.size() - 4);
        // A template without its ".txt" partner is not listed.
        if (!QFileInfo::exists(dir.filePath(entry + QStringLiteral(".txt")))) {
            continue;
        }
        if (in_production && in_production_hidden.contains(entry)) {
            continue;
        }
        entries << entry;
    }
    // By name as the user's language sorts it ("Наклейки" before "Наклейки на детали").
    QCollator collator;
    // A default QCollator uses the current locale, so the order follows the user's language rather
    // than character codes.
    std::sort(entries.begin(), entries.end(), collator);
    return entries;
}

QString ReportDescription(const QString& folder, const QString& entry) {
    QFile file(QDir(folder).filePath(entry + QStringLiteral(".txt")));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Only the first line is read, decoded as UTF-8; readLine keeps its line break.
    QString line = QString::fromUtf8(file.readLine());
    line = line.left(kDescriptionLimit);
    // Strips both CR and LF, so "Описание\r\n" becomes "Описание".
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))) {
        line.chop(1);
    }
    return line;
}

}  // namespace Kerfmate
