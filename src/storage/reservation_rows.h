#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <cstdint>
#include <string>
#include <vector>

namespace Kerfmate {

// What the reservations report lists: for each material that orders hold
// reservations of, the orders with the whole sheets and the stored pieces
// each of them reserves.

struct ReservedPiece {
    int32_t width = 0;
    int32_t height = 0;
    double count = 1;  // pieces of this size the order holds
};

struct ReservingOrder {
    int32_t order_id = 0;
    int32_t order_no = 0;
    QDate creation_date;
    std::string name;
    std::vector<double> sheet_counts;   // one per row of materials_requests
    std::vector<ReservedPiece> pieces;  // one per row of planes_requests
};

struct ReservedMaterial {
    int32_t material_id = 0;
    std::string full_name;  // "group name widthxheight"
    int32_t width = 0;
    int32_t height = 0;
    std::vector<ReservingOrder> orders;  // by order_id
};

// The materials with at least one reservation of whole sheets (by the
// material's name) or of one of its stored pieces, in the order of their
// keys.
std::vector<ReservedMaterial> ReadReservedMaterials(const QSqlDatabase& db);

}  // namespace Kerfmate
