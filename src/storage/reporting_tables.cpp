/*
 * Writes the report tables: ReportMapsWriter holds one transaction from its construction to
 * Commit, clears tblMaps and tblDetPerMap, then inserts each map followed by its kinds of details,
 * which take the map_id that map's insert produced. The inserts are prepared once and rebound for
 * every row. ReplaceDetailsPerMap does the same clear-and-insert for report_details_per_map of the
 * main database in a transaction of its own.
 */
#include "reporting_tables.h"

namespace Kerfmate {

namespace {

// Binds the values to the ? placeholders of a prepared statement that is run
// again and again.
void Bind(QSqlQuery& query, std::initializer_list<QVariant> values) {
    // Values are bound by position from 0 in the order given, so the list must follow the
    // placeholders of the statement.
    int position = 0;
    for (const QVariant& value : values) {
        query.bindValue(position++, value);
    }
}

}  // namespace

ReportMapsWriter::ReportMapsWriter(const QSqlDatabase& reporting)
    : db_(reporting), transaction_(reporting) {
    // The kinds of details go with their maps: rows of an earlier report
    // belong to no map of this one.
    RunSql(db_, "DELETE FROM tblDetPerMap");
    RunSql(db_, "DELETE FROM tblMaps");
    map_insert_ = Prepare(db_,
                          "INSERT INTO tblMaps (mat_name, plane_width, plane_height, det_square, "
                          "free_square, waste_rate, map_count, Total_plane, Total_used, "
                          "Total_free, Edge_cut_left, Edge_cut_right, Edge_cut_bottom, "
                          "Edge_cut_top, map_image) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    kind_insert_ = Prepare(db_,
                           "INSERT INTO tblDetPerMap (map_id, reg_width, reg_height, reg_count, "
                           "reg_type, good_id, reg_id, reg_name) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
}

int32_t ReportMapsWriter::Append(const ReportMapRow& map,
                                 const std::vector<ReportDetailKindRow>& kinds) {
    // The side index follows the array's order, 0 left, 1 right, 2 bottom, 3 top, matching the
    // order of the Edge_cut columns in the insert.
    const auto cut = [&map](std::size_t side) {
        return map.edge_cuts ? QVariant((*map.edge_cuts)[side])
                             : QVariant(QMetaType(QMetaType::Int));
    };
    Bind(map_insert_,
         {map.mat_name, map.plane_width, map.plane_height, map.det_square, map.free_square,
          map.waste_rate, map.map_count, map.total_plane, map.total_used, map.total_free, cut(0),
          cut(1), cut(2), cut(3), map.map_image});
    RunSql(map_insert_);
    // The map's AUTOINCREMENT key links its kinds; it is read right after this insert, before any
    // kind insert runs.
    const int32_t map_id = map_insert_.lastInsertId().toInt();
    for (const ReportDetailKindRow& kind : kinds) {
        Bind(kind_insert_, {map_id, kind.reg_width, kind.reg_height, kind.reg_count, kind.reg_type,
                            kind.good_id, kind.reg_id, kind.reg_name});
        RunSql(kind_insert_);
    }
    return map_id;
}

void ReportMapsWriter::Commit() {
    transaction_.Commit();
}

void ReplaceDetailsPerMap(const QSqlDatabase& main, const std::vector<DetailsPerMapRow>& rows) {
    Transaction transaction(main);
    // Deleting inside the transaction means that, as long as Commit is not reached, a failed
    // insert leaves the earlier rows as they were.
    RunSql(main, "DELETE FROM report_details_per_map");
    QSqlQuery insert = Prepare(main,
                               "INSERT INTO report_details_per_map (map_id, mat_name, map_width, "
                               "map_height, reg_width, reg_height, reg_type) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (const DetailsPerMapRow& row : rows) {
        Bind(insert, {row.map_id, row.mat_name, row.map_width, row.map_height, row.reg_width,
                      row.reg_height, row.reg_type});
        RunSql(insert);
    }
    transaction.Commit();
}

}  // namespace Kerfmate
