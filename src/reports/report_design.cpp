/*
 * Checks that a template is a readable file in the folder and passes its absolute path, as a
 * local-file URL, to the open callback. Returns the message to show, or an empty string on
 * success.
 */
#include "report_design.h"

#include <QDir>
#include <QFileInfo>

namespace Kerfmate {

QString DesignTemplate(const QString& folder, const QString& file, const QString& missing_name,
                       const std::function<bool(const QUrl&)>& open) {
    const QString path = QDir(folder).filePath(file);
    const QFileInfo info(path);
    // Directories and unreadable files are reported as missing.
    if (!info.isFile() || !info.isReadable()) {
        return QStringLiteral("Не найден отчет \"%1\"").arg(missing_name);
    }
    if (!open(QUrl::fromLocalFile(info.absoluteFilePath()))) {
        return QStringLiteral("Не удалось открыть шаблон \"%1\" для правки.")
            .arg(QDir::toNativeSeparators(info.absoluteFilePath()));
    }
    return {};
}

}  // namespace Kerfmate
