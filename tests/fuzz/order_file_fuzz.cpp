// Order files (.dsc): any bytes are read without a crash; an order that is
// read writes back to a file that reads again and writes the same bytes.

#include <QByteArray>

#include "fuzz_target.h"
#include "order_file.h"

using Kerfmate::fuzz::FuzzFault;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto content = Kerfmate::DecodeOrderFile(bytes);
    if (!content) {
        return 0;
    }
    // The first writing settles texts and numbers to what the layout holds;
    // from there on reading and writing change nothing.
    const QByteArray written = Kerfmate::EncodeOrderFile(*content);
    const auto again = Kerfmate::DecodeOrderFile(written);
    if (!again) {
        FuzzFault("an order that was read writes a file that does not read");
    }
    if (again->goods.size() != content->goods.size()) {
        FuzzFault("the goods of an order change when it is written and read");
    }
    if (Kerfmate::EncodeOrderFile(*again) != written) {
        FuzzFault("an order written, read and written again gives other bytes");
    }
    return 0;
}
