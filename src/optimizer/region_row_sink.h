#pragma once

#include <cstdint>
#include <string>

namespace Vardel {

// What a region row of the "Детали по картам" report holds: one placed detail
// or one remainder of a map, with the sheet it lies on.
struct RegionRow {
    int32_t map_id = 0;
    std::string mat_name;
    int32_t map_width = 0;
    int32_t map_height = 0;
    int32_t reg_width = 0;
    int32_t reg_height = 0;
    int32_t reg_type = 0;  // 1 detail, 2 remainder
};

inline constexpr int32_t kRowDetail = 1;
inline constexpr int32_t kRowRemainder = 2;

// Receives region rows one by one; the storage layer appends each to a table
// and posts it at once.
class RegionRowSink {
public:
    virtual ~RegionRowSink() = default;
    virtual void AppendRow(const RegionRow& row) = 0;
};

}  // namespace Vardel
