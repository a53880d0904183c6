#include "schema.h"

namespace Kerfmate {

// The maps of the last printed run, with their pictures, and the kinds of
// details on each map; the report templates link the two by map_id.
const QStringList& ReportingSchemaStatements() {
    static const QStringList statements = {
        R"(CREATE TABLE tblMaps (
            map_id INTEGER PRIMARY KEY AUTOINCREMENT,
            mat_name TEXT,
            plane_width REAL,
            plane_height REAL,
            det_square REAL,
            free_square REAL,
            waste_rate REAL,
            map_count INTEGER,
            Total_plane REAL,
            Total_used REAL,
            Total_free REAL,
            Edge_cut_left INTEGER,
            Edge_cut_right INTEGER,
            Edge_cut_bottom INTEGER,
            Edge_cut_top INTEGER,
            map_image BLOB))",
        R"(CREATE TABLE tblDetPerMap (
            map_id INTEGER,
            reg_width INTEGER,
            reg_height INTEGER,
            reg_count INTEGER,
            reg_type INTEGER,
            good_id INTEGER,
            reg_id INTEGER,
            reg_name TEXT))",
        "CREATE INDEX tblDetPerMap_map_id ON tblDetPerMap (map_id)",
    };
    return statements;
}

}  // namespace Kerfmate
