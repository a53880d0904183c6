/*
 * Holds the SQL that creates the main database: tables for orders with their goods and details,
 * the cutting-list work tables, the goods catalog, materials and stock pieces, reservations and
 * production records, settings and report scratch tables, and warehouse documents, followed by
 * indexes and one view. The statements run front to back work on an empty database, because every
 * table is created before any table, index or view that refers to it. Many tables refer to a
 * material by its name text rather than by material_id, so the view and the indexes on name
 * columns join on text.
 */
#include "schema.h"

namespace Kerfmate {

// Column types: INTEGER PRIMARY KEY AUTOINCREMENT for counters, INTEGER and
// SMALLINT for whole numbers, REAL for quantities that may be fractional,
// BOOLEAN (0 or 1) for yes/no, DATETIME for dates kept as ISO 8601 text,
// VARCHAR(n) for texts of a fixed width, TEXT otherwise, BLOB for pictures
// and settings records. Dependent rows go with their owner through foreign
// keys with cascades; the connection switches them on.
const QStringList& MainSchemaStatements() {
    // A function-local static is built once, on the first call, and every caller gets a reference
    // to the same constant list. The column named group is quoted because GROUP is an SQL keyword;
    // every query on it must quote it too. The temporary_goods, temporary_details and
    // details_to_process tables have no primary key, and temporary_goods relies on UNIQUE on
    // good_id so temporary_details can refer to it.
    static const QStringList statements = {
        // Orders and their content.
        R"(CREATE TABLE orders (
            order_id INTEGER PRIMARY KEY AUTOINCREMENT,
            order_no INTEGER,
            name TEXT,
            creation_date DATETIME,
            completion_date DATETIME,
            customer TEXT,
            status TEXT,
            comment TEXT,
            sample_flag BOOLEAN NOT NULL DEFAULT 0,
            materials_reserved BOOLEAN NOT NULL DEFAULT 0))",
        R"(CREATE TABLE goods (
            good_key INTEGER PRIMARY KEY AUTOINCREMENT,
            good_id INTEGER,
            order_id INTEGER REFERENCES orders (order_id) ON DELETE CASCADE ON UPDATE CASCADE,
            name TEXT,
            comment VARCHAR(100),
            cnt SMALLINT))",
        R"(CREATE TABLE details (
            detail_key INTEGER PRIMARY KEY AUTOINCREMENT,
            detail_id INTEGER,
            good_id INTEGER REFERENCES goods (good_key) ON DELETE CASCADE ON UPDATE CASCADE,
            good_no INTEGER,
            material VARCHAR(100),
            width INTEGER,
            height INTEGER,
            cnt INTEGER,
            is_rotatable BOOLEAN NOT NULL DEFAULT 0,
            name VARCHAR(100),
            comment VARCHAR(100),
            to_process BOOLEAN NOT NULL DEFAULT 1,
            is_processed BOOLEAN NOT NULL DEFAULT 0,
            processed_count INTEGER DEFAULT 0,
            material_id INTEGER))",

        // Work tables of the cutting list. Rows are inserted without some
        // columns; to_process defaults to true so such details are cut.
        R"(CREATE TABLE temporary_goods (
            good_id INTEGER NOT NULL UNIQUE,
            order_id INTEGER,
            name TEXT,
            comment VARCHAR(100),
            cnt SMALLINT))",
        R"(CREATE TABLE temporary_details (
            detail_id INTEGER,
            good_id INTEGER REFERENCES temporary_goods (good_id)
                ON DELETE CASCADE ON UPDATE CASCADE,
            good_no INTEGER DEFAULT 0,
            material VARCHAR(100),
            width INTEGER,
            height INTEGER,
            cnt INTEGER,
            is_rotatable BOOLEAN NOT NULL DEFAULT 0,
            name VARCHAR(100),
            comment VARCHAR(100),
            to_process BOOLEAN NOT NULL DEFAULT 1,
            is_processed BOOLEAN NOT NULL DEFAULT 0,
            processed_count INTEGER DEFAULT 0))",
        R"(CREATE TABLE details_to_process (
            detail_id INTEGER,
            good_id INTEGER DEFAULT 0,
            good_no INTEGER DEFAULT 0,
            order_id INTEGER DEFAULT 0,
            material VARCHAR(100),
            width INTEGER,
            height INTEGER,
            cnt INTEGER,
            is_rotatable BOOLEAN NOT NULL DEFAULT 0,
            name VARCHAR(100),
            comment VARCHAR(100) DEFAULT '',
            good_name TEXT DEFAULT '',
            to_process BOOLEAN NOT NULL DEFAULT 1,
            is_processed BOOLEAN NOT NULL DEFAULT 0))",

        // The goods catalog: good_id is kept dense and unique, and renumbering
        // a good carries its details along.
        R"(CREATE TABLE goods_base (
            good_id INTEGER NOT NULL UNIQUE,
            name TEXT NOT NULL CHECK (name <> ''),
            comment TEXT,
            image BLOB))",
        R"(CREATE TABLE details_base (
            detail_key INTEGER PRIMARY KEY AUTOINCREMENT,
            detail_id INTEGER,
            good_id INTEGER REFERENCES goods_base (good_id) ON DELETE CASCADE ON UPDATE CASCADE,
            name VARCHAR(100),
            material VARCHAR(100),
            comment VARCHAR(100),
            width INTEGER,
            height INTEGER,
            cnt INTEGER,
            is_rotatable BOOLEAN NOT NULL DEFAULT 0))",

        // Materials and stock. Other tables refer to a material by its name.
        R"(CREATE TABLE materials (
            material_id INTEGER PRIMARY KEY AUTOINCREMENT,
            name TEXT,
            "group" INTEGER,
            width INTEGER,
            height INTEGER,
            cnt REAL DEFAULT 0,
            saw_width INTEGER DEFAULT 0,
            has_texture BOOLEAN NOT NULL DEFAULT 0,
            cut_left INTEGER DEFAULT 0,
            cut_right INTEGER DEFAULT 0,
            cut_up INTEGER DEFAULT 0,
            cut_down INTEGER DEFAULT 0,
            measurement_unit INTEGER,
            min_store INTEGER DEFAULT 0,
            max_store INTEGER DEFAULT 0))",
        R"(CREATE TABLE planes (
            plane_key INTEGER PRIMARY KEY AUTOINCREMENT,
            material TEXT,
            width INTEGER,
            height INTEGER,
            depth REAL,
            cnt REAL,
            is_crap BOOLEAN NOT NULL DEFAULT 0))",
        R"(CREATE TABLE mat_group (
            id INTEGER PRIMARY KEY,
            name TEXT))",
        R"(CREATE TABLE MeasurementUnits (
            unit_id INTEGER PRIMARY KEY,
            unit_name TEXT))",

        // Reservations and production. They belong to their order and go
        // when it is deleted, so a deleted order holds no stock.
        R"(CREATE TABLE materials_requests (
            order_id INTEGER REFERENCES orders (order_id) ON DELETE CASCADE ON UPDATE CASCADE,
            material_name TEXT,
            cnt REAL))",
        R"(CREATE TABLE planes_requests (
            order_id INTEGER REFERENCES orders (order_id) ON DELETE CASCADE ON UPDATE CASCADE,
            plane_id INTEGER REFERENCES planes (plane_key) ON DELETE CASCADE ON UPDATE CASCADE,
            cnt REAL))",
        R"(CREATE TABLE in_production_cutters (
            ipc_id INTEGER PRIMARY KEY AUTOINCREMENT,
            ipc_order_id INTEGER REFERENCES orders (order_id) ON DELETE CASCADE ON UPDATE CASCADE,
            ipc_material TEXT))",
        R"(CREATE TABLE in_production_maps (
            ipm_id INTEGER PRIMARY KEY AUTOINCREMENT,
            ipm_cutter INTEGER REFERENCES in_production_cutters (ipc_id)
                ON DELETE CASCADE ON UPDATE CASCADE,
            ipm_no INTEGER,
            ipm_count INTEGER,
            ipm_plane_width INTEGER,
            ipm_plane_height INTEGER))",
        R"(CREATE TABLE in_production_regions (
            ipr_id INTEGER PRIMARY KEY AUTOINCREMENT,
            ipr_map INTEGER REFERENCES in_production_maps (ipm_id)
                ON DELETE CASCADE ON UPDATE CASCADE,
            ipr_left INTEGER,
            ipr_top INTEGER,
            ipr_width INTEGER,
            ipr_height INTEGER,
            ipr_type TEXT,
            ipr_good_no INTEGER,
            ipr_det_no INTEGER,
            ipr_det_name TEXT))",
        R"(CREATE TABLE order_counter (
            cntMonth DATETIME,
            cntNumber INTEGER))",

        // Settings and report scratch tables.
        R"(CREATE TABLE system_one (
            name TEXT,
            use_stored_options BOOLEAN NOT NULL DEFAULT 0,
            view_options BLOB,
            optim_options BLOB,
            color_options BLOB))",
        R"(CREATE TABLE report_details_per_map (
            map_id INTEGER,
            mat_name TEXT,
            map_width INTEGER,
            map_height INTEGER,
            reg_width INTEGER,
            reg_height INTEGER,
            reg_type INTEGER))",
        // Read only by the template of its hidden report, which owns the columns.
        R"(CREATE TABLE report_map (
            map_id INTEGER,
            mat_name TEXT,
            map_width INTEGER,
            map_height INTEGER))",

        // Warehouse.
        R"(CREATE TABLE Incomes (
            income_id INTEGER PRIMARY KEY AUTOINCREMENT,
            event_date DATETIME,
            number TEXT,
            document_kind INTEGER,
            supplier_id INTEGER))",
        R"(CREATE TABLE IncomeDetails (
            income_id INTEGER,
            incdet_material TEXT,
            incdet_quantity REAL,
            incdet_price REAL,
            incdet_unit INTEGER))",
        R"(CREATE TABLE Outcomes (
            outcome_id INTEGER PRIMARY KEY AUTOINCREMENT,
            order_id INTEGER,
            event_date DATETIME,
            number TEXT,
            type INTEGER,
            destination_id INTEGER,
            actor TEXT,
            helper TEXT,
            reason TEXT))",
        R"(CREATE TABLE OutcomeDetails (
            outcome_id INTEGER,
            outdet_material TEXT,
            outdet_quantity REAL,
            outdet_price REAL,
            outdet_unit INTEGER))",
        R"(CREATE TABLE OutcomeType (
            t_id INTEGER PRIMARY KEY,
            t_text TEXT))",
        R"(CREATE TABLE DocumentKinds (
            kind_id INTEGER PRIMARY KEY,
            kind_name TEXT))",
        R"(CREATE TABLE Suppliers (
            sup_id INTEGER PRIMARY KEY,
            sup_name TEXT))",
        R"(CREATE TABLE Destinations (
            dest_id INTEGER PRIMARY KEY,
            dest_name TEXT))",

        // Indexes on the columns that link rows, for the cascades and lookups.
        "CREATE INDEX goods_order_id ON goods (order_id)",
        "CREATE INDEX details_good_id ON details (good_id)",
        "CREATE INDEX temporary_details_good_id ON temporary_details (good_id)",
        "CREATE INDEX details_base_good_id ON details_base (good_id)",
        "CREATE INDEX materials_name ON materials (name)",
        "CREATE INDEX planes_material ON planes (material)",
        "CREATE INDEX materials_requests_order_id ON materials_requests (order_id)",
        "CREATE INDEX materials_requests_material ON materials_requests (material_name)",
        "CREATE INDEX planes_requests_order_id ON planes_requests (order_id)",
        "CREATE INDEX planes_requests_plane_id ON planes_requests (plane_id)",
        "CREATE INDEX in_production_cutters_order ON in_production_cutters (ipc_order_id)",
        "CREATE INDEX in_production_maps_cutter ON in_production_maps (ipm_cutter)",
        "CREATE INDEX in_production_regions_map ON in_production_regions (ipr_map)",
        "CREATE INDEX income_details_income_id ON IncomeDetails (income_id)",
        "CREATE INDEX outcome_details_outcome_id ON OutcomeDetails (outcome_id)",

        // Supplier-material pairs from the income documents: one row per pair
        // of a supplier and the full name of a material it delivered.
        R"(CREATE VIEW _useGetSuppliersToMaterials AS
            SELECT DISTINCT Suppliers.sup_name AS НаименованиеПоставщика,
                   printf('%s %s %dx%d', mat_group.name, materials.name,
                          materials.width, materials.height) AS НаименованиеМатериала
            FROM Incomes
            JOIN Suppliers ON Suppliers.sup_id = Incomes.supplier_id
            JOIN IncomeDetails ON IncomeDetails.income_id = Incomes.income_id
            JOIN materials ON materials.name = IncomeDetails.incdet_material
            JOIN mat_group ON mat_group.id = materials."group"
            ORDER BY 1, 2)",
    };
    // The list is const, so callers cannot change it and every call returns the same statements in
    // the same order.
    return statements;
}

}  // namespace Kerfmate
