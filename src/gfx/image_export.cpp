/*
 * Picks PNG or BMP from a file name's extension and writes a QImage through QImageWriter, turning
 * each failure into an exception that names the file.
 */
#include "image_export.h"

#include <QImageWriter>
#include <stdexcept>

namespace Kerfmate {

std::optional<ImageFormat> ImageFormatForPath(const QString& path) {
    // Only the suffix counts, in any case: "MAP.PNG" gives png, while "map.png.txt" gives no
    // format.
    if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        return ImageFormat::png;
    }
    if (path.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive)) {
        return ImageFormat::bmp;
    }
    return std::nullopt;
}

void SaveImage(const QImage& image, const QString& path, ImageFormat format) {
    QImageWriter writer(
        path, format == ImageFormat::png ? QByteArrayLiteral("png") : QByteArrayLiteral("bmp"));
    // A null image is refused without consulting the writer, and the message reason is "empty
    // image".
    if (image.isNull() || !writer.write(image)) {
        const QString reason =
            image.isNull() ? QStringLiteral("empty image") : writer.errorString();
        throw std::runtime_error(
            QStringLiteral("cannot write %1: %2").arg(path, reason).toStdString());
    }
}

void SaveImage(const QImage& image, const QString& path) {
    const std::optional<ImageFormat> format = ImageFormatForPath(path);
    if (!format) {
        // invalid_argument is a logic_error, not a runtime_error, so a handler that catches only
        // runtime_error does not catch a bad name.
        throw std::invalid_argument(
            QStringLiteral("%1: the image file name must end in .png or .bmp")
                .arg(path)
                .toStdString());
    }
    SaveImage(image, path, *format);
}

}  // namespace Kerfmate
