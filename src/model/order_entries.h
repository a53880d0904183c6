#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Vardel {

// The part common to every entry of the cutting list: an order, a catalog
// good or a single detail. The kind text tells them apart.
struct DSRoot {
    int32_t id = 0;  // order_id of an order, good_id of the temporary good
    bool include = true;
    std::string kind;

    explicit DSRoot(std::string kind_) : kind(std::move(kind_)) {}
    virtual ~DSRoot() = default;
    DSRoot(const DSRoot&) = default;
    DSRoot& operator=(const DSRoot&) = default;
};

inline constexpr const char* kKindOrder = "order";
inline constexpr const char* kKindGood = "good";
inline constexpr const char* kKindDetail = "detail";

// One detail of the cutting list, or a row of the cutting work table.
struct DSDetail : DSRoot {
    int32_t detail_id = 0;
    int32_t good_id = 0;
    int32_t order_id = 0;
    int32_t good_no = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t cnt = 0;
    bool is_rotatable = false;
    bool is_processed = false;
    bool to_process = true;
    std::string comment = "auto-created name";
    std::string material;
    std::string name = "Деталь";
    std::string good_name = "Изделие";

    DSDetail() : DSRoot(kKindDetail) {}
};

}  // namespace Vardel
