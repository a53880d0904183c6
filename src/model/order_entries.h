#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "order_date.h"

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

// An order: the header and state flags of the open order, or a whole order
// put into the cutting list.
struct DSOrder : DSRoot {
    int32_t order_id = -1;  // -1 while the order was never saved
    int32_t order_no = 0;
    double creation_date = DaysNow();  // days, see order_date.h
    double completion_date = 0;        // 0: no due date
    std::string status = "Принят";
    std::string name = "Заказ №1";
    std::string customer;
    std::string comment = " ";
    bool counter_pending = false;  // the month counter advances at the first save
    bool materials_reserved = false;
    bool saved = false;  // the order as shown equals the stored order
    bool in_production = false;

    DSOrder() : DSRoot(kKindOrder) {}
};

// A catalog good put into the cutting list (copied into the temporary goods).
struct DSGood : DSRoot {
    std::string name = "Изделие №1";
    std::string comment = " ";
    int32_t cnt = 1;
    int32_t catalog_id = -1;  // good_id of the catalog good it was taken from

    DSGood() : DSRoot(kKindGood) {}
};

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
