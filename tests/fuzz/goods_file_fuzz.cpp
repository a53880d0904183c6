// Goods files (.ras): any bytes are read without a crash, and every row read
// is four non-empty fields without the blanks (space, tab, line ends) that
// split a line.

#include <QByteArray>
#include <QString>

#include "fuzz_target.h"
#include "goods_file.h"

using Kerfmate::fuzz::FuzzFault;

namespace {

void CheckField(const QString& field) {
    if (field.isEmpty()) {
        FuzzFault("a row of a goods file with an empty field");
    }
    for (const QChar c : field) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f') {
            FuzzFault("a field of a goods file row holds a blank: " + field.toStdString());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto content = Kerfmate::DecodeGoodsFile(bytes);
    if (!content) {
        return 0;
    }
    for (const Kerfmate::GoodsFileRow& row : content->rows) {
        CheckField(row.number);
        CheckField(row.length);
        CheckField(row.width);
        CheckField(row.count);
    }
    return 0;
}
