#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The codes printed as barcodes on labels and read back by scanners.
// A part's code names its order, good, detail and piece: "K0012-03-05-2" is
// the second piece of detail 5 of good 3 of order 12. A remainder's code is
// the key of its stored remainder: "137".

namespace Vardel {

struct PartCode {
    int32_t order_no = 0;  // 0: a part of no order (a catalog good, a single detail)
    int32_t good_no = 0;
    int32_t detail_no = 0;
    int32_t piece = 1;  // counted from 1 through the cutting run

    bool operator==(const PartCode&) const = default;
};

std::string PartCodeText(const PartCode& code);
// The code a scanner typed, spaces around it ignored; none when it is no part code.
std::optional<PartCode> ParsePartCode(const std::string& text);

std::string RemainderCodeText(int32_t plane_key);
// The key of a remainder's code; none when the text is no such code.
std::optional<int32_t> ParseRemainderCode(const std::string& text);

}  // namespace Vardel
