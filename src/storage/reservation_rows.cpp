/*
 * Builds the data of the reservations report. One query picks each material named by a whole-sheet
 * request or owning a reserved stored piece; for each material a second query lists its reserving
 * orders, and ReadReservingOrder fills each order with its header, sheet counts and pieces. The
 * queries run one after another per material and per order. A material is linked to
 * materials_requests and to planes by its name, not its key.
 */
#include "reservation_rows.h"

#include <QSqlQuery>

#include "sql_exec.h"

namespace Kerfmate {

namespace {

// An order with no row keeps order_no 0, an invalid creation date and an empty name; the date is
// read from the first ten characters of the stored text.
void ReadOrderHeader(const QSqlDatabase& db, ReservingOrder& order) {
    QSqlQuery query = RunSql(db,
                             "SELECT order_no, creation_date, name FROM orders "
                             "WHERE order_id = ?",
                             {order.order_id});
    if (query.next()) {
        order.order_no = query.value(0).toInt();
        order.creation_date = QDate::fromString(query.value(1).toString().left(10), Qt::ISODate);
        order.name = ToStd(query.value(2));
    }
}

ReservingOrder ReadReservingOrder(const QSqlDatabase& db, int32_t order_id,
                                  const QString& material) {
    ReservingOrder order;
    order.order_id = order_id;
    ReadOrderHeader(db, order);
    QSqlQuery sheets = RunSql(db,
                              "SELECT cnt FROM materials_requests "
                              "WHERE order_id = ? AND material_name = ? ORDER BY rowid",
                              {order_id, material});
    while (sheets.next()) {
        order.sheet_counts.push_back(sheets.value(0).toDouble());
    }
    // A planes_requests row with a NULL cnt counts as one piece, and only pieces of planes of this
    // material are listed, although the order may reserve pieces of others too.
    QSqlQuery pieces =
        RunSql(db,
               "SELECT planes.width, planes.height, COALESCE(planes_requests.cnt, 1) "
               "FROM planes_requests "
               "JOIN planes ON planes.plane_key = planes_requests.plane_id "
               "WHERE planes_requests.order_id = ? AND planes.material = ? "
               "ORDER BY planes_requests.rowid",
               {order_id, material});
    while (pieces.next()) {
        order.pieces.push_back(
            {pieces.value(0).toInt(), pieces.value(1).toInt(), pieces.value(2).toDouble()});
    }
    return order;
}

}  // namespace

std::vector<ReservedMaterial> ReadReservedMaterials(const QSqlDatabase& db) {
    // A material without a group gets an empty group name, so its full name starts with a space,
    // as in " Oak 2800x2070".
    QSqlQuery query = RunSql(
        db,
        "SELECT materials.material_id, materials.name, "
        "COALESCE(mat_group.name, '') || ' ' || materials.name || ' ' || materials.width || 'x' "
        "|| materials.height, materials.width, materials.height FROM materials "
        "LEFT JOIN mat_group ON mat_group.id = materials.\"group\" "
        "WHERE EXISTS (SELECT 1 FROM materials_requests "
        "WHERE materials_requests.material_name = materials.name) "
        "OR EXISTS (SELECT 1 FROM planes_requests JOIN planes "
        "ON planes.plane_key = planes_requests.plane_id WHERE planes.material = materials.name) "
        "ORDER BY materials.material_id");
    std::vector<ReservedMaterial> materials;
    while (query.next()) {
        ReservedMaterial m;
        m.material_id = query.value(0).toInt();
        const QString name = query.value(1).toString();
        m.full_name = ToStd(query.value(2));
        m.width = query.value(3).toInt();
        m.height = query.value(4).toInt();
        // UNION drops duplicates, so an order reserving both whole sheets and pieces of this
        // material appears once; ORDER BY 1 sorts by order_id.
        QSqlQuery orders = RunSql(db,
                                  "SELECT order_id FROM materials_requests "
                                  "WHERE material_name = ? "
                                  "UNION SELECT planes_requests.order_id FROM planes_requests "
                                  "JOIN planes ON planes.plane_key = planes_requests.plane_id "
                                  "WHERE planes.material = ? ORDER BY 1",
                                  {name, name});
        while (orders.next()) {
            m.orders.push_back(ReadReservingOrder(db, orders.value(0).toInt(), name));
        }
        materials.push_back(std::move(m));
    }
    return materials;
}

}  // namespace Kerfmate
