#include "goods_file.h"

#include <QBuffer>
#include <QIODevice>
#include <QRegularExpression>

#include "windows_1251.h"

namespace Kerfmate {

namespace {

// Longest line taken whole; a longer one is read on but not used (no goods
// file line comes near it).
constexpr qint64 kLongestLine = 4096;

// Reads the next line without its end; false at the end of the file. A line
// longer than kLongestLine is read to its end and comes back marked too long.
bool NextLine(QIODevice& in, QByteArray& line, bool& too_long) {
    if (in.atEnd()) {
        return false;
    }
    line = in.readLine(kLongestLine + 1);
    too_long = line.size() > kLongestLine && !line.endsWith('\n');
    if (too_long) {
        line.clear();
        while (!in.atEnd()) {
            const QByteArray rest = in.readLine(kLongestLine + 1);
            if (rest.isEmpty() || rest.endsWith('\n')) {
                break;
            }
        }
    }
    while (line.endsWith('\n') || line.endsWith('\r')) {
        line.chop(1);
    }
    return true;
}

bool IsInteger(QStringView token) {
    if (!token.isEmpty() && (token.front() == u'+' || token.front() == u'-')) {
        token = token.sliced(1);
    }
    if (token.isEmpty()) {
        return false;
    }
    for (const QChar c : token) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

bool IsNonZero(QStringView token) {
    for (const QChar c : token) {
        if (c >= u'1' && c <= u'9') {
            return true;
        }
    }
    return false;
}

void AddRow(const QString& line, GoodsFileContent& content) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList fields = line.split(blanks, Qt::SkipEmptyParts);
    if (fields.size() < 4) {
        return;
    }
    content.rows.push_back({fields[0], fields[1], fields[2], fields[3]});
}

}  // namespace

std::optional<GoodsFileContent> DecodeGoodsFile(QIODevice& in) {
    GoodsFileContent content;
    QByteArray bytes;
    bool too_long = false;
    int integers = 0;
    // The five integers, over as many lines as they take.
    while (integers < 5) {
        if (!NextLine(in, bytes, too_long) || too_long) {
            return std::nullopt;
        }
        const QString line = FromWindows1251(bytes);
        qsizetype i = 0;
        while (integers < 5) {
            while (i < line.size() && line.at(i).isSpace()) {
                ++i;
            }
            if (i == line.size()) {
                break;
            }
            const qsizetype start = i;
            while (i < line.size() && !line.at(i).isSpace()) {
                ++i;
            }
            const QStringView token = QStringView(line).mid(start, i - start);
            if (!IsInteger(token)) {
                return std::nullopt;
            }
            if (integers == 0) {
                content.rotatable = IsNonZero(token);
            }
            ++integers;
        }
        if (integers == 5) {
            AddRow(line.mid(i), content);
        }
    }
    while (NextLine(in, bytes, too_long)) {
        if (!too_long) {
            AddRow(FromWindows1251(bytes), content);
        }
    }
    return content;
}

std::optional<GoodsFileContent> DecodeGoodsFile(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return DecodeGoodsFile(buffer);
}

}  // namespace Kerfmate
