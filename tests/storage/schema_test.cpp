/*
 * Checks the database the storage fixture opens against a fixed description of its schema: each
 * table's columns, declared types and column order, the reference rows it starts with, and how
 * deletes, key changes and column defaults behave. MainTables and ReportingTables hold the
 * expected columns. ActualColumns reads the real columns back from SQLite's own catalogue, and
 * ExpectTables compares the two table by table, on both the main and the reporting connection. The
 * remaining tests insert rows through the fixture's Exec, reuse the value it returns as the new
 * row's key, and count what is left after a delete. Goods and details are counted relative to
 * their starting count, since the database may already hold rows there.
 */
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <map>
#include <vector>

#include "storage_fixture.h"

namespace Kerfmate::testing {
namespace {

// Type names of the tables below: COUNTER is an INTEGER PRIMARY KEY with
// AUTOINCREMENT; the others are the declared column types.
using Columns = std::vector<std::pair<const char*, const char*>>;

// Built once on first call and returned by reference. The pair order inside each vector is the
// expected column order, because the comparison is made against the order in which the table
// itself declares its columns.
const std::map<QString, Columns>& MainTables() {
    static const std::map<QString, Columns> tables = {
        {"orders",
         {{"order_id", "COUNTER"},
          {"order_no", "INTEGER"},
          {"name", "TEXT"},
          {"creation_date", "DATETIME"},
          {"completion_date", "DATETIME"},
          {"customer", "TEXT"},
          {"status", "TEXT"},
          {"comment", "TEXT"},
          {"sample_flag", "BOOLEAN"},
          {"materials_reserved", "BOOLEAN"}}},
        {"goods",
         {{"good_key", "COUNTER"},
          {"good_id", "INTEGER"},
          {"order_id", "INTEGER"},
          {"name", "TEXT"},
          {"comment", "VARCHAR(100)"},
          {"cnt", "SMALLINT"}}},
        {"details",
         {{"detail_key", "COUNTER"},
          {"detail_id", "INTEGER"},
          {"good_id", "INTEGER"},
          {"good_no", "INTEGER"},
          {"material", "VARCHAR(100)"},
          {"width", "INTEGER"},
          {"height", "INTEGER"},
          {"cnt", "INTEGER"},
          {"is_rotatable", "BOOLEAN"},
          {"name", "VARCHAR(100)"},
          {"comment", "VARCHAR(100)"},
          {"to_process", "BOOLEAN"},
          {"is_processed", "BOOLEAN"},
          {"processed_count", "INTEGER"},
          {"material_id", "INTEGER"}}},
        {"temporary_goods",
         {{"good_id", "INTEGER"},
          {"order_id", "INTEGER"},
          {"name", "TEXT"},
          {"comment", "VARCHAR(100)"},
          {"cnt", "SMALLINT"}}},
        {"temporary_details",
         {{"detail_id", "INTEGER"},
          {"good_id", "INTEGER"},
          {"good_no", "INTEGER"},
          {"material", "VARCHAR(100)"},
          {"width", "INTEGER"},
          {"height", "INTEGER"},
          {"cnt", "INTEGER"},
          {"is_rotatable", "BOOLEAN"},
          {"name", "VARCHAR(100)"},
          {"comment", "VARCHAR(100)"},
          {"to_process", "BOOLEAN"},
          {"is_processed", "BOOLEAN"},
          {"processed_count", "INTEGER"}}},
        {"details_to_process",
         {{"detail_id", "INTEGER"},
          {"good_id", "INTEGER"},
          {"good_no", "INTEGER"},
          {"order_id", "INTEGER"},
          {"material", "VARCHAR(100)"},
          {"width", "INTEGER"},
          {"height", "INTEGER"},
          {"cnt", "INTEGER"},
          {"is_rotatable", "BOOLEAN"},
          {"name", "VARCHAR(100)"},
          {"comment", "VARCHAR(100)"},
          {"good_name", "TEXT"},
          {"to_process", "BOOLEAN"},
          {"is_processed", "BOOLEAN"}}},
        {"goods_base",
         {{"good_id", "INTEGER"}, {"name", "TEXT"}, {"comment", "TEXT"}, {"image", "BLOB"}}},
        {"details_base",
         {{"detail_key", "COUNTER"},
          {"detail_id", "INTEGER"},
          {"good_id", "INTEGER"},
          {"name", "VARCHAR(100)"},
          {"material", "VARCHAR(100)"},
          {"comment", "VARCHAR(100)"},
          {"width", "INTEGER"},
          {"height", "INTEGER"},
          {"cnt", "INTEGER"},
          {"is_rotatable", "BOOLEAN"}}},
        {"materials",
         {{"material_id", "COUNTER"},
          {"name", "TEXT"},
          {"group", "INTEGER"},
          {"width", "INTEGER"},
          {"height", "INTEGER"},
          {"cnt", "REAL"},
          {"saw_width", "INTEGER"},
          {"has_texture", "BOOLEAN"},
          {"cut_left", "INTEGER"},
          {"cut_right", "INTEGER"},
          {"cut_up", "INTEGER"},
          {"cut_down", "INTEGER"},
          {"measurement_unit", "INTEGER"},
          {"min_store", "INTEGER"},
          {"max_store", "INTEGER"}}},
        {"planes",
         {{"plane_key", "COUNTER"},
          {"material", "TEXT"},
          {"width", "INTEGER"},
          {"height", "INTEGER"},
          {"depth", "REAL"},
          {"cnt", "REAL"},
          {"is_crap", "BOOLEAN"}}},
        {"mat_group", {{"id", "INTEGER"}, {"name", "TEXT"}}},
        {"MeasurementUnits", {{"unit_id", "INTEGER"}, {"unit_name", "TEXT"}}},
        {"materials_requests",
         {{"order_id", "INTEGER"}, {"material_name", "TEXT"}, {"cnt", "REAL"}}},
        {"planes_requests", {{"order_id", "INTEGER"}, {"plane_id", "INTEGER"}, {"cnt", "REAL"}}},
        {"in_production_cutters",
         {{"ipc_id", "COUNTER"}, {"ipc_order_id", "INTEGER"}, {"ipc_material", "TEXT"}}},
        {"in_production_maps",
         {{"ipm_id", "COUNTER"},
          {"ipm_cutter", "INTEGER"},
          {"ipm_no", "INTEGER"},
          {"ipm_count", "INTEGER"},
          {"ipm_plane_width", "INTEGER"},
          {"ipm_plane_height", "INTEGER"}}},
        {"in_production_regions",
         {{"ipr_id", "COUNTER"},
          {"ipr_map", "INTEGER"},
          {"ipr_left", "INTEGER"},
          {"ipr_top", "INTEGER"},
          {"ipr_width", "INTEGER"},
          {"ipr_height", "INTEGER"},
          {"ipr_type", "TEXT"},
          {"ipr_good_no", "INTEGER"},
          {"ipr_det_no", "INTEGER"},
          {"ipr_det_name", "TEXT"}}},
        {"order_counter", {{"cntMonth", "DATETIME"}, {"cntNumber", "INTEGER"}}},
        {"system_one",
         {{"name", "TEXT"},
          {"use_stored_options", "BOOLEAN"},
          {"view_options", "BLOB"},
          {"optim_options", "BLOB"},
          {"color_options", "BLOB"}}},
        {"report_details_per_map",
         {{"map_id", "INTEGER"},
          {"mat_name", "TEXT"},
          {"map_width", "INTEGER"},
          {"map_height", "INTEGER"},
          {"reg_width", "INTEGER"},
          {"reg_height", "INTEGER"},
          {"reg_type", "INTEGER"}}},
        {"Incomes",
         {{"income_id", "COUNTER"},
          {"event_date", "DATETIME"},
          {"number", "TEXT"},
          {"document_kind", "INTEGER"},
          {"supplier_id", "INTEGER"}}},
        {"IncomeDetails",
         {{"income_id", "INTEGER"},
          {"incdet_material", "TEXT"},
          {"incdet_quantity", "REAL"},
          {"incdet_price", "REAL"},
          {"incdet_unit", "INTEGER"}}},
        {"Outcomes",
         {{"outcome_id", "COUNTER"},
          {"order_id", "INTEGER"},
          {"event_date", "DATETIME"},
          {"number", "TEXT"},
          {"type", "INTEGER"},
          {"destination_id", "INTEGER"},
          {"actor", "TEXT"},
          {"helper", "TEXT"},
          {"reason", "TEXT"}}},
        {"OutcomeDetails",
         {{"outcome_id", "INTEGER"},
          {"outdet_material", "TEXT"},
          {"outdet_quantity", "REAL"},
          {"outdet_price", "REAL"},
          {"outdet_unit", "INTEGER"}}},
        {"OutcomeType", {{"t_id", "INTEGER"}, {"t_text", "TEXT"}}},
        {"DocumentKinds", {{"kind_id", "INTEGER"}, {"kind_name", "TEXT"}}},
        {"Suppliers", {{"sup_id", "INTEGER"}, {"sup_name", "TEXT"}}},
        {"Destinations", {{"dest_id", "INTEGER"}, {"dest_name", "TEXT"}}},
    };
    return tables;
}

// The reporting database's tables, checked on dm_.Reporting() rather than the main connection.
// tblMaps.map_id is written COUNTER because it is that table's autoincrement primary key.
const std::map<QString, Columns>& ReportingTables() {
    static const std::map<QString, Columns> tables = {
        {"tblMaps",
         {{"map_id", "COUNTER"},
          {"mat_name", "TEXT"},
          {"plane_width", "REAL"},
          {"plane_height", "REAL"},
          {"det_square", "REAL"},
          {"free_square", "REAL"},
          {"waste_rate", "REAL"},
          {"map_count", "INTEGER"},
          {"Total_plane", "REAL"},
          {"Total_used", "REAL"},
          {"Total_free", "REAL"},
          {"Edge_cut_left", "INTEGER"},
          {"Edge_cut_right", "INTEGER"},
          {"Edge_cut_bottom", "INTEGER"},
          {"Edge_cut_top", "INTEGER"},
          {"map_image", "BLOB"}}},
        {"tblDetPerMap",
         {{"map_id", "INTEGER"},
          {"reg_width", "INTEGER"},
          {"reg_height", "INTEGER"},
          {"reg_count", "INTEGER"},
          {"reg_type", "INTEGER"},
          {"good_id", "INTEGER"},
          {"reg_id", "INTEGER"},
          {"reg_name", "TEXT"}}},
    };
    return tables;
}

// The columns of a table as "name TYPE", counters as "name COUNTER".
QStringList ActualColumns(const QSqlDatabase& db, const QString& table) {
    QSqlQuery create = RunSql(db, "SELECT sql FROM sqlite_master WHERE name = ?", {table});
    const bool autoincrement =
        create.next() && create.value(0).toString().contains("AUTOINCREMENT");
    QSqlQuery info = RunSql(db, QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
    QStringList columns;
    while (info.next()) {
        // pk is the column's 1-based place in the primary key, so pk 1 together with AUTOINCREMENT
        // marks the counter. For example, orders.order_id reads "order_id COUNTER", while a key
        // column in a table without AUTOINCREMENT keeps its declared type.
        const bool counter = info.value("pk").toInt() == 1 && autoincrement;
        // type is the declared type as written in CREATE TABLE, so "VARCHAR(100)" must match
        // including its length.
        columns << info.value("name").toString() + ' ' +
                       (counter ? QStringLiteral("COUNTER") : info.value("type").toString());
    }
    return columns;
}

// Each table is compared as one whole list, so a missing, extra, renamed, retyped or reordered
// column fails with the table's name in the message. Tables in the database that are absent from
// the map are not checked.
void ExpectTables(const QSqlDatabase& db, const std::map<QString, Columns>& tables) {
    for (const auto& [table, columns] : tables) {
        QStringList expected;
        for (const auto& [name, type] : columns) {
            expected << QString::fromUtf8(name) + ' ' + QString::fromUtf8(type);
        }
        EXPECT_EQ(ActualColumns(db, table), expected) << table.toStdString();
    }
}

// Takes db(), dm_, Exec, Value, Count and RunSql from StorageTest. A failing statement in Exec
// surfaces as StorageError, which the catalogue test relies on.
class Schema : public StorageTest {};

TEST_F(Schema, HasEveryTableAndColumn) {
    ExpectTables(db(), MainTables());
    ExpectTables(dm_.Reporting(), ReportingTables());
    // report_map is not in either map, so only its presence with zero rows at start is checked
    // here.
    EXPECT_EQ(Count("report_map"), 0);

    // Only the view's first two column names are checked, by position, so their order in the view
    // is part of what is tested.
    QSqlQuery view = RunSql(db(), "SELECT * FROM _useGetSuppliersToMaterials");
    EXPECT_EQ(view.record().fieldName(0), QStringLiteral("НаименованиеПоставщика"));
    EXPECT_EQ(view.record().fieldName(1), QStringLiteral("НаименованиеМатериала"));
}

TEST_F(Schema, StartsWithReferenceRowsAndTheSettingsRow) {
    // Ordered by unit_id so the list compares in a fixed order. The ids run 1, 2, 4 with no 3, and
    // any extra unit would also fail the comparison.
    QSqlQuery units =
        RunSql(db(), "SELECT unit_id, unit_name FROM MeasurementUnits ORDER BY unit_id");
    QStringList rows;
    while (units.next()) {
        rows << units.value(0).toString() + '=' + units.value(1).toString();
    }
    EXPECT_EQ(rows, QStringList({"1=шт.", "2=м. п.", "4=м. кв."}));
    EXPECT_EQ(Value("SELECT t_text FROM OutcomeType WHERE t_id = 1").toString(),
              QStringLiteral("Отпуск по накладной"));
    EXPECT_EQ(Value("SELECT t_text FROM OutcomeType WHERE t_id = 2").toString(),
              QStringLiteral("Списание по акту"));
    EXPECT_EQ(Value("SELECT kind_name FROM DocumentKinds WHERE kind_id = 1").toString(),
              QStringLiteral("Накладная"));
    // The settings row is looked up by its name and must start with stored options switched on.
    EXPECT_EQ(Value("SELECT use_stored_options FROM system_one WHERE name = 'kestrel'").toInt(), 1);
}

TEST_F(Schema, DeletingAnOrderTakesEverythingOfItAlong) {
    // Two orders are built alike so the test can check that deleting one leaves the other's rows
    // in every dependent table.
    const QVariant order = Exec("INSERT INTO orders (order_no, name) VALUES (1, 'A')");
    const QVariant other = Exec("INSERT INTO orders (order_no, name) VALUES (2, 'B')");
    for (const QVariant& id : {order, other}) {
        // good_id and order_id both take the order's value. The details below point at the value
        // Exec returned for the good, not at good_id.
        const QVariant good = Exec(
            "INSERT INTO goods (good_id, order_id, name, cnt) VALUES (?, ?, 'g', 1)", {id, id});
        Exec("INSERT INTO details (detail_id, good_id, material) VALUES (1, ?, 'm')", {good});
        Exec("INSERT INTO details (detail_id, good_id, material) VALUES (2, ?, 'm')", {good});
        // The plane is linked to the order only through planes_requests, and planes is not counted
        // after the delete.
        const QVariant plane = Exec("INSERT INTO planes (material, cnt) VALUES ('m', 1)");
        Exec("INSERT INTO materials_requests (order_id, material_name, cnt) VALUES (?, 'm', 1)",
             {id});
        Exec("INSERT INTO planes_requests (order_id, plane_id, cnt) VALUES (?, ?, 1)", {id, plane});
        // The cutter, map and region form a chain, each row pointing at the one before it. The
        // region can only go if the delete passes down through two levels below the cutter.
        const QVariant cutter = Exec(
            "INSERT INTO in_production_cutters (ipc_order_id, ipc_material) VALUES (?, 'm')", {id});
        const QVariant map =
            Exec("INSERT INTO in_production_maps (ipm_cutter) VALUES (?)", {cutter});
        Exec("INSERT INTO in_production_regions (ipr_map) VALUES (?)", {map});
    }
    // The two orders added 2 goods and 4 details to whatever was already there. After the delete,
    // 1 good and its 2 details must remain above that base.
    const int demo_goods = Count("goods") - 2;
    const int demo_details = Count("details") - 4;

    Exec("DELETE FROM orders WHERE order_id = ?", {order});

    EXPECT_EQ(Count("goods"), demo_goods + 1);
    EXPECT_EQ(Count("details"), demo_details + 2);
    // These tables should hold only the test's rows, so exactly the second order's one row must
    // remain in each.
    for (const char* table : {"materials_requests", "planes_requests", "in_production_cutters",
                              "in_production_maps", "in_production_regions"}) {
        EXPECT_EQ(Count(table), 1) << table;
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM goods WHERE order_id = ?", {order}).toInt(), 0);
}

TEST_F(Schema, DeletingAGoodTakesItsDetailsAlong) {
    const QVariant order = Exec("INSERT INTO orders (order_no) VALUES (1)");
    // The value Exec returns for this good is the one matched against good_key in the delete
    // below, so details link to goods through that key.
    const QVariant good = Exec("INSERT INTO goods (order_id) VALUES (?)", {order});
    Exec("INSERT INTO details (good_id) VALUES (?)", {good});
    // Each of the three good tables gets one good and one detail, so each delete must take exactly
    // one detail with it.
    Exec("INSERT INTO temporary_goods (good_id, order_id) VALUES (7, -1)");
    Exec("INSERT INTO temporary_details (detail_id, good_id) VALUES (1, 7)");
    Exec("INSERT INTO goods_base (good_id, name) VALUES (1, 'a')");
    Exec("INSERT INTO details_base (detail_id, good_id) VALUES (1, 1)");
    // details is counted relative to its start, while temporary_details and details_base are
    // expected to end empty.
    const int details = Count("details");

    Exec("DELETE FROM goods WHERE good_key = ?", {good});
    Exec("DELETE FROM temporary_goods WHERE good_id = 7");
    Exec("DELETE FROM goods_base WHERE good_id = 1");

    EXPECT_EQ(Count("details"), details - 1);
    EXPECT_EQ(Count("temporary_details"), 0);
    EXPECT_EQ(Count("details_base"), 0);
}

TEST_F(Schema, CatalogGoodsKeepTheirDetailsWhenRenumbered) {
    for (int id : {1, 2, 3}) {
        Exec("INSERT INTO goods_base (good_id, name) VALUES (?, ?)",
             {id, QString("good %1").arg(id)});
        Exec("INSERT INTO details_base (detail_id, good_id, name) VALUES (1, ?, ?)",
             {id, QString("detail of %1").arg(id)});
    }
    // Deleting good 2 takes its detail along, which clears the number for the renumbering that
    // follows.
    Exec("DELETE FROM goods_base WHERE good_id = 2");
    // The renumbered good 3 must carry its detail to good_id 2, so that detail is then found under
    // 2 with its own name.
    Exec("UPDATE goods_base SET good_id = 2 WHERE good_id = 3");

    EXPECT_EQ(Value("SELECT name FROM details_base WHERE good_id = 1").toString(),
              QStringLiteral("detail of 1"));
    EXPECT_EQ(Value("SELECT name FROM details_base WHERE good_id = 2").toString(),
              QStringLiteral("detail of 3"));
    // Two details remain: those of goods 1 and 3. Good 2's detail went with it, and good 3's
    // detail moved rather than being lost.
    EXPECT_EQ(Count("details_base"), 2);
}

TEST_F(Schema, CatalogRefusesAnEmptyNameAndARepeatedNumber) {
    Exec("INSERT INTO goods_base (good_id, name) VALUES (1, 'a')");
    // A second good_id 1 is refused, as are an empty name and a NULL name. Each refusal reaches
    // the test as StorageError thrown by Exec.
    EXPECT_THROW(Exec("INSERT INTO goods_base (good_id, name) VALUES (1, 'b')"), StorageError);
    EXPECT_THROW(Exec("INSERT INTO goods_base (good_id, name) VALUES (2, '')"), StorageError);
    EXPECT_THROW(Exec("INSERT INTO goods_base (good_id, name) VALUES (3, NULL)"), StorageError);
}

TEST_F(Schema, RowsInsertedWithoutSomeColumnsAreStillCut) {
    // to_process and is_processed are left out so that their column defaults apply: 1 for
    // to_process and 0 for is_processed.
    Exec(
        "INSERT INTO details_to_process (detail_id, good_id, order_id, material, width, height, "
        "cnt, is_rotatable, name) VALUES (1, 0, 0, 'm', 100, 50, 2, 1, 'd')");
    // Only one row is in the table, so no WHERE is needed to pick it.
    EXPECT_EQ(Value("SELECT to_process FROM details_to_process").toInt(), 1);
    EXPECT_EQ(Value("SELECT is_processed FROM details_to_process").toInt(), 0);

    // The temporary good is inserted first so the detail belongs to an existing good 5. to_process
    // is again omitted, so its default of 1 must apply.
    Exec("INSERT INTO temporary_goods (good_id, order_id, cnt) VALUES (5, -1, 1)");
    Exec("INSERT INTO temporary_details (detail_id, good_id, material) VALUES (1, 5, 'm')");
    EXPECT_EQ(Value("SELECT to_process FROM temporary_details").toInt(), 1);
}

}  // namespace
}  // namespace Kerfmate::testing
