#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace Kerfmate {

// Text of the old file formats: the Windows-1251 code page, one byte per
// character.

// Encodes a text; a character the code page cannot hold becomes "?" (one per
// character, also for characters outside the basic plane).
QByteArray ToWindows1251(const QString& text);

// Decodes Windows-1251 bytes; every byte has a character.
QString FromWindows1251(QByteArrayView bytes);

}  // namespace Kerfmate
