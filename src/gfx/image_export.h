#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace Kerfmate {

enum class ImageFormat { png, bmp };

// The format a file name asks for by its extension (".png", ".bmp", any case).
std::optional<ImageFormat> ImageFormatForPath(const QString& path);

// Writes the image; throws std::runtime_error naming the file when it cannot.
void SaveImage(const QImage& image, const QString& path, ImageFormat format);
// The same, with the format taken from the extension; an unknown extension
// is refused with std::invalid_argument.
void SaveImage(const QImage& image, const QString& path);

}  // namespace Kerfmate
