/*
 * Converts between QString and Windows-1251 bytes through one table, built on first use from Qt's
 * decoder, one character per byte in each direction. A character the table lacks, and any
 * surrogate pair, becomes a single '?'.
 */
#include "windows_1251.h"

#include <QHash>
#include <QStringDecoder>
#include <array>

namespace Kerfmate {

namespace {

// The character of every byte, as the platform's converter reads it, and the
// way back. Made once.
struct CodePage {
    std::array<char16_t, 256> characters{};
    QHash<char16_t, char> bytes;

    CodePage() {
        QStringDecoder decoder("windows-1251");
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const QString text = decoder.decode(QByteArrayView(&byte, 1));
            // Without the converter the lower half is still ASCII.
            const char16_t c = text.size() == 1 ? text.front().unicode()
                               : b < 0x80       ? static_cast<char16_t>(b)
                                                : u'?';
            characters[static_cast<size_t>(b)] = c;
            // When two bytes decode to the same character, the lower byte is kept for encoding.
            if (!bytes.contains(c)) {
                bytes.insert(c, byte);
            }
        }
    }
};

const CodePage& Table() {
    // Built once, on the first conversion in either direction.
    static const CodePage table;
    return table;
}

}  // namespace

QByteArray ToWindows1251(const QString& text) {
    const CodePage& table = Table();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is one character outside the code page, so it becomes one '?', not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            out.append('?');
            continue;
        }
        const auto found = table.bytes.constFind(c.unicode());
        out.append(found == table.bytes.cend() ? '?' : *found);
    }
    return out;
}

QString FromWindows1251(QByteArrayView bytes) {
    const CodePage& table = Table();
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        // Every byte maps to exactly one character, so the output is as long as the input.
        out.append(QChar(table.characters[static_cast<unsigned char>(b)]));
    }
    return out;
}

}  // namespace Kerfmate
