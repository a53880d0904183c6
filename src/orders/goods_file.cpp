#include "goods_file.h"

#include <QBuffer>
#include <QIODevice>
#include <QRegularExpression>
#include <cstring>

#include "windows_1251.h"

namespace Kerfmate {

namespace {

// Longest line that can hold a detail: its four numbers and a comment far
// longer than any shop writes. A longer line is not a record and is skipped
// whole, so a file of one endless line costs no more memory than that.
constexpr qsizetype kLongestRecordLine = 64 * 1024;

enum class Line { kEnd, kRead, kTooLong };

// Splits what a device gives into lines, reading it in large pieces: the
// time goes with the size of the file, however long its lines are.
class LineReader {
public:
    explicit LineReader(QIODevice& in) : in_(in), chunk_(kLongestRecordLine, '\0') {}

    // The next line without its end. A line longer than kLongestRecordLine
    // is read to its end and not kept.
    Line Next(QByteArray& line) {
        line.clear();
        bool any = false;
        bool too_long = false;
        for (;;) {
            if (pos_ == end_ && !Refill()) {
                if (!any) {
                    return Line::kEnd;
                }
                break;
            }
            any = true;
            const char* begin = chunk_.constData() + pos_;
            const auto* newline = static_cast<const char*>(std::memchr(begin, '\n', end_ - pos_));
            const qsizetype piece = newline != nullptr ? newline - begin : end_ - pos_;
            // Room for the "\r" of a Windows line end.
            if (!too_long && line.size() + piece > kLongestRecordLine + 2) {
                too_long = true;
                line.clear();
            }
            if (!too_long) {
                line.append(begin, piece);
            }
            pos_ += piece + (newline != nullptr ? 1 : 0);
            if (newline != nullptr) {
                break;
            }
        }
        while (line.endsWith('\r')) {
            line.chop(1);
        }
        if (too_long || line.size() > kLongestRecordLine) {
            line.clear();
            return Line::kTooLong;
        }
        return Line::kRead;
    }

private:
    bool Refill() {
        const qint64 read = in_.read(chunk_.data(), chunk_.size());
        pos_ = 0;
        end_ = read > 0 ? static_cast<qsizetype>(read) : 0;
        return end_ > 0;
    }

    QIODevice& in_;
    QByteArray chunk_;
    qsizetype pos_ = 0;
    qsizetype end_ = 0;
};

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
    LineReader lines(in);
    QByteArray bytes;
    int integers = 0;
    // The five integers, over as many lines as they take.
    while (integers < 5) {
        if (lines.Next(bytes) != Line::kRead) {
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
    for (Line line = lines.Next(bytes); line != Line::kEnd; line = lines.Next(bytes)) {
        if (line == Line::kRead) {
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
