#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace Kerfmate {

// The hidden design commands: the template file of `folder` is opened with
// the desktop's program for it (`open`, normally QDesktopServices). Returns
// the message to show: "Не найден отчет \"<missing_name>\"" when the file is
// not there, a note when it could not be opened, nothing when it was.
QString DesignTemplate(const QString& folder, const QString& file, const QString& missing_name,
                       const std::function<bool(const QUrl&)>& open);

}  // namespace Kerfmate
