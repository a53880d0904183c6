#include "order_file.h"

#include <QBuffer>
#include <QIODevice>
#include <cstdint>

#include "little_endian.h"
#include "russian_texts.h"
#include "windows_1251.h"

namespace Kerfmate {

namespace {

namespace L = OrderFileLayout;

const QString kYes = QStringLiteral("да");
const QString kNo = QStringLiteral("нет");

// ---------------------------------------------------------------- writing

void PutInt(QByteArray& out, int32_t value) {
    uint8_t bytes[4];
    Vardel::PutInt32LE(bytes, value);
    out.append(reinterpret_cast<const char*>(bytes), 4);
}

// A text cut to size - 1 characters, then zero bytes up to the field's end.
void PutText(QByteArray& out, const QString& text, int size) {
    QByteArray bytes = ToWindows1251(text);
    // A zero byte inside the text ends it anyway.
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0) {
        bytes.truncate(zero);
    }
    bytes.truncate(size - 1);
    out.append(bytes);
    out.append(size - bytes.size(), '\0');
}

// ---------------------------------------------------------------- reading

// Reads fixed-size pieces from the device and knows how many bytes are left,
// so that counts can be checked against the rest of the file before anything
// is made for them.
class Reader {
public:
    explicit Reader(QIODevice& in) : in_(in), left_(in.size() - in.pos()) {}

    qint64 Left() const { return left_; }

    bool Int(int32_t& value) {
        uint8_t bytes[4];
        if (!Read(reinterpret_cast<char*>(bytes), 4)) {
            return false;
        }
        value = Vardel::GetInt32LE(bytes);
        return true;
    }

    // A text field: the text up to its first zero byte; a field without one
    // is refused.
    bool Text(QString& text, int size) {
        char bytes[128];
        Q_ASSERT(size <= static_cast<int>(sizeof bytes));
        if (!Read(bytes, size)) {
            return false;
        }
        const QByteArrayView field(bytes, size);
        const qsizetype zero = field.indexOf('\0');
        if (zero < 0) {
            return false;
        }
        text = FromWindows1251(field.first(zero));
        return true;
    }

    bool Skip(int size) {
        char bytes[16];
        Q_ASSERT(size <= static_cast<int>(sizeof bytes));
        return Read(bytes, size);
    }

private:
    bool Read(char* out, qint64 size) {
        if (left_ < size || in_.read(out, size) != size) {
            return false;
        }
        left_ -= size;
        return true;
    }

    QIODevice& in_;
    qint64 left_;
};

// A count read from the file that the rest of the file can hold, records of
// record_size bytes each.
bool CountFits(int32_t count, qint64 record_size, const Reader& reader) {
    return count >= 0 && static_cast<qint64>(count) * record_size <= reader.Left();
}

bool ReadDetail(Reader& r, OrderFileDetail& d) {
    int32_t number = 0;
    int32_t length = 0;
    int32_t width = 0;
    int32_t count = 0;
    int32_t texture = 0;
    if (!r.Int(number) || !r.Text(d.name, 100) || !r.Int(length) || !r.Int(width) ||
        !r.Int(count) || !r.Text(d.material, 100) || !r.Int(texture) ||
        !r.Text(d.to_process, 100)) {
        return false;
    }
    d.number = QString::number(number);
    d.length = QString::number(length);
    d.width = QString::number(width);
    d.count = QString::number(count);
    d.texture = texture == 1 ? kYes : kNo;
    return true;
}

bool ReadGood(Reader& r, OrderFileGood& g) {
    int32_t number = 0;
    int32_t count = 0;
    int32_t details = 0;
    if (!r.Int(number) || !r.Text(g.name, 100) || !r.Int(count) || !r.Text(g.comment, 100) ||
        !r.Int(details) || !CountFits(details, L::kDetailSize, r)) {
        return false;
    }
    g.number = QString::number(number);
    g.count = QString::number(count);
    g.details.reserve(details);
    for (int32_t i = 0; i < details; ++i) {
        OrderFileDetail d;
        if (!ReadDetail(r, d)) {
            return false;
        }
        g.details.push_back(std::move(d));
    }
    return true;
}

}  // namespace

QByteArray EncodeOrderFile(const OrderFileContent& content) {
    QByteArray out;
    PutInt(out, L::kFormatNumber);
    PutInt(out, 0);
    PutInt(out, 0);
    for (size_t i = 0; i < content.header.size(); ++i) {
        PutText(out, content.header[i], L::kHeaderFieldSizes[i]);
    }
    PutInt(out, static_cast<int32_t>(content.goods.size()));
    for (const OrderFileGood& g : content.goods) {
        PutInt(out, LeadingInt(g.number));
        PutText(out, g.name, 100);
        PutInt(out, LeadingInt(g.count));
        PutText(out, g.comment, 100);
        PutInt(out, static_cast<int32_t>(g.details.size()));
        for (const OrderFileDetail& d : g.details) {
            PutInt(out, LeadingInt(d.number));
            PutText(out, d.name, 100);
            PutInt(out, LeadingInt(d.length));
            PutInt(out, LeadingInt(d.width));
            PutInt(out, LeadingInt(d.count));
            PutText(out, d.material, 100);
            PutInt(out, d.texture == kYes ? 1 : 0);
            PutText(out, d.to_process, 100);
        }
    }
    return out;
}

std::optional<OrderFileContent> DecodeOrderFile(QIODevice& in) {
    Reader r(in);
    int32_t format = 0;
    if (!r.Int(format) || format != L::kFormatNumber || !r.Skip(8)) {
        return std::nullopt;
    }
    OrderFileContent content;
    for (size_t i = 0; i < content.header.size(); ++i) {
        if (!r.Text(content.header[i], L::kHeaderFieldSizes[i])) {
            return std::nullopt;
        }
    }
    int32_t goods = 0;
    if (!r.Int(goods) || !CountFits(goods, L::kGoodSize, r)) {
        return std::nullopt;
    }
    content.goods.reserve(goods);
    for (int32_t i = 0; i < goods; ++i) {
        OrderFileGood g;
        if (!ReadGood(r, g)) {
            return std::nullopt;
        }
        content.goods.push_back(std::move(g));
    }
    // Bytes after the last record are not part of an order file: a file
    // whose goods count was lowered, or one with something appended, would
    // otherwise lose goods without a word.
    if (r.Left() != 0) {
        return std::nullopt;
    }
    return content;
}

std::optional<OrderFileContent> DecodeOrderFile(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return DecodeOrderFile(buffer);
}

}  // namespace Kerfmate
