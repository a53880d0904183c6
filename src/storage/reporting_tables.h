#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "sql_exec.h"

// The tables the maps reports and the hidden report "Детали по картам" are
// printed from, rewritten before each of them.

namespace Kerfmate {

// One row of tblMaps: a cutting map with its picture.
struct ReportMapRow {
    QString mat_name;
    double plane_width = 0;
    double plane_height = 0;
    double det_square = 0;
    double free_square = 0;
    double waste_rate = 0;
    int32_t map_count = 0;
    double total_plane = 0;
    double total_used = 0;
    double total_free = 0;
    // Left, right, bottom, top; written only when the report shows the trims.
    std::optional<std::array<int32_t, 4>> edge_cuts;
    QByteArray map_image;  // a BMP file
};

// One row of tblDetPerMap: a kind of detail on a map.
struct ReportDetailKindRow {
    int32_t reg_width = 0;
    int32_t reg_height = 0;
    int32_t reg_count = 0;
    int32_t reg_type = 1;
    int32_t good_id = 0;
    int32_t reg_id = 0;
    QString reg_name;
};

// Rewrites the reporting tables of the maps reports: both tables are emptied
// and the maps appended one by one, all in one transaction, so the tables
// hold either the last complete run or the one before.
class ReportMapsWriter {
public:
    explicit ReportMapsWriter(const QSqlDatabase& reporting);

    // Appends a map and its kinds of details; returns the map's map_id.
    int32_t Append(const ReportMapRow& map, const std::vector<ReportDetailKindRow>& kinds);
    void Commit();

private:
    QSqlDatabase db_;
    Transaction transaction_;
    QSqlQuery map_insert_;
    QSqlQuery kind_insert_;
};

// One row of report_details_per_map: a detail (reg_type 1) or a remainder
// (reg_type 2) on a map.
struct DetailsPerMapRow {
    int32_t map_id = 0;
    QString mat_name;
    int32_t map_width = 0;
    int32_t map_height = 0;
    int32_t reg_width = 0;
    int32_t reg_height = 0;
    int32_t reg_type = 0;
};

// Empties report_details_per_map of the main database and writes the rows,
// in one transaction.
void ReplaceDetailsPerMap(const QSqlDatabase& main, const std::vector<DetailsPerMapRow>& rows);

}  // namespace Kerfmate
