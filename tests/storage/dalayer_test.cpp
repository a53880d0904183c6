/*
 * Tests the functions that read materials, stored sheets (planes), their reservations by orders,
 * units, groups and suppliers. The fixture empties orders, materials and groups and adds one
 * group. Each test then inserts its own rows through the helpers: materials in that group, orders,
 * material and plane reservations, and pieces on the cutting work table. All values are bound as
 * parameters, so names holding quotes or SQL text reach the database unchanged. The assertions fix
 * how free counts subtract reservations, how missing references read, and that names match
 * exactly.
 */
#include <algorithm>

#include "dalayer.h"
#include "sheet_list.h"
#include "storage_fixture.h"

namespace Kerfmate::testing {
namespace {

// A database with the demonstration content removed and a few rows of
// known stock and reservations added by each test.
class DataAccess : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // Clearing the demonstration rows makes the table-order and row-count checks depend only
        // on what each test adds.
        Exec("DELETE FROM orders");
        Exec("DELETE FROM materials");
        Exec("DELETE FROM mat_group");
        group_ = Exec("INSERT INTO mat_group (name) VALUES ('Плиты')").toInt();
    }

    // Inserts a material with saw width 4, texture on, edge cuts 10, 11, 12 and 13, and store
    // limits 2 and 30, which MaterialRecordTakesEveryColumnAndItsNames checks. It returns the new
    // key.
    int AddMaterial(const QString& name, double cnt, int unit = 1, int width = 2800,
                    int height = 2070) {
        return Exec(
                   "INSERT INTO materials (name, \"group\", width, height, cnt, saw_width, "
                   "has_texture, cut_left, cut_right, cut_up, cut_down, measurement_unit, "
                   "min_store, max_store) VALUES (?, ?, ?, ?, ?, 4, 1, 10, 11, 12, 13, ?, 2, 30)",
                   {name, group_, width, height, cnt, unit})
            .toInt();
    }
    int AddOrder() { return Exec("INSERT INTO orders (order_no) VALUES (1)").toInt(); }
    void ReserveMaterial(int order, const QString& name, double cnt) {
        Exec("INSERT INTO materials_requests (order_id, material_name, cnt) VALUES (?, ?, ?)",
             {order, name, cnt});
    }
    // Adds a stored 900 x 400 sheet marked is_crap and returns its key for reservations and
    // lookups.
    int AddPlane(const QString& material, double cnt) {
        return Exec(
                   "INSERT INTO planes (material, width, height, cnt, is_crap) "
                   "VALUES (?, 900, 400, ?, 1)",
                   {material, cnt})
            .toInt();
    }
    void ReservePlane(int order, int plane, double cnt) {
        Exec("INSERT INTO planes_requests (order_id, plane_id, cnt) VALUES (?, ?, ?)",
             {order, plane, cnt});
    }
    // Puts one 300 x 200 piece of the material on the cutting work table; the sheet list test adds
    // such pieces before loading sheets.
    void AddDetailToCut(const QString& material) {
        Exec(
            "INSERT INTO details_to_process (detail_id, material, width, height, cnt, name) "
            "VALUES (1, ?, 300, 200, 1, 'd')",
            {material});
    }

    int group_ = 0;
};

TEST_F(DataAccess, FreeCountIsStockLessReservationsOfAllOrders) {
    AddMaterial("ДСП", 10);
    ReserveMaterial(AddOrder(), "ДСП", 3);
    ReserveMaterial(AddOrder(), "ДСП", 2);

    // Reservations of all orders add up, 3 + 2 = 5, and stock 10 less 5 leaves 5 free. The stored
    // cnt stays 10, so reserving changes nothing in materials.
    EXPECT_DOUBLE_EQ(GetMaterialReservedCount(db(), "ДСП"), 5);
    EXPECT_FLOAT_EQ(GetMaterialFreeCount(db(), "ДСП"), 5);
    const auto m = GetMaterialByName(db(), "ДСП");
    EXPECT_FLOAT_EQ(m.cnt, 10);
    EXPECT_FLOAT_EQ(m.available_in_units, 5);
    EXPECT_EQ(Value("SELECT cnt FROM materials WHERE name = 'ДСП'").toDouble(), 10);
}

TEST_F(DataAccess, MaterialRecordTakesEveryColumnAndItsNames) {
    const int id = AddMaterial("ДВП", 4, 4, 2500, 2000);
    const auto m = GetMaterialByName(db(), "ДВП");
    EXPECT_EQ(m.material_id, id);
    EXPECT_EQ(m.width, 2500);
    EXPECT_EQ(m.height, 2000);
    EXPECT_EQ(m.saw_width, 4);
    EXPECT_TRUE(m.has_texture);
    EXPECT_EQ(m.cut_left, 10);
    EXPECT_EQ(m.cut_right, 11);
    EXPECT_EQ(m.cut_up, 12);
    EXPECT_EQ(m.cut_down, 13);
    EXPECT_EQ(m.min_store, 2);
    EXPECT_EQ(m.max_store, 30);
    EXPECT_EQ(m.measurement_unit, 4);
    EXPECT_EQ(m.group_id, group_);
    EXPECT_EQ(m.unit_name, "м. кв.");
    EXPECT_EQ(m.group_name, "Плиты");
    EXPECT_FLOAT_EQ(m.available_in_units, 20);  // 4 sheets of 2.5 x 2 m
    // The full name joins the group name, the material name and width x height.
    EXPECT_EQ(MaterialFullName(m), "Плиты ДВП 2500x2000");
}

TEST_F(DataAccess, MissingUnitOrGroupReadsAsMinusOne) {
    AddMaterial("Фанера", 3, 3);
    Exec("UPDATE materials SET \"group\" = 99 WHERE name = 'Фанера'");
    const auto m = GetMaterialByName(db(), "Фанера");
    // Unit 3 and group 99 have no rows, so both names read as the text "-1" and the amount in
    // units comes out 0.
    EXPECT_EQ(m.unit_name, "-1");
    EXPECT_EQ(m.group_name, "-1");
    EXPECT_FLOAT_EQ(m.available_in_units, 0);
    EXPECT_EQ(GetUnitName(db(), 3), "-1");
    EXPECT_EQ(GetGroupName(db(), 99), "-1");
    EXPECT_EQ(GetUnitId(db(), "м. п."), 2);
    // Unit names match whole, so a shorter name gives -1.
    EXPECT_EQ(GetUnitId(db(), "м."), -1);
}

TEST_F(DataAccess, UnknownMaterialGivesADefaultRecordAndNoStock) {
    const auto m = GetMaterialByName(db(), "нет такого");
    // An unknown name yields a default record: key 0, empty name, no stock.
    EXPECT_EQ(m.material_id, 0);
    EXPECT_TRUE(m.name.empty());
    EXPECT_FALSE(MaterialExists(db(), "нет такого"));
    EXPECT_FLOAT_EQ(GetMaterialFreeCount(db(), "нет такого"), 0);
}

TEST_F(DataAccess, ReservedStoredSheetIsListedWithFreeCountZero) {
    AddMaterial("ДСП", 2);
    const int plane = AddPlane("ДСП", 1);
    ReservePlane(AddOrder(), plane, 1);
    AddDetailToCut("ДСП");
    AddDetailToCut("ДСП");

    // The plane's one sheet is fully reserved, so 1 - 1 leaves 0 free.
    EXPECT_DOUBLE_EQ(GetPlaneReservedCount(db(), plane), 1);
    EXPECT_FLOAT_EQ(GetPlaneFreeCount(db(), plane), 0);

    const auto sheets = LoadSheetList(db());
    // A stored sheet with no free count stays in the list with cnt 0.
    ASSERT_EQ(sheets.size(), 2u);  // the stored sheet once, then the whole sheet
    EXPECT_EQ(sheets[0].plane_key, plane);
    EXPECT_EQ(sheets[0].cnt, 0);
    EXPECT_TRUE(sheets[0].is_crap);
    EXPECT_TRUE(sheets[0].enabled);
    EXPECT_EQ(sheets[0].width, 900);
    EXPECT_FALSE(sheets[1].is_crap);
    EXPECT_EQ(sheets[1].cnt, 2);
    EXPECT_EQ(sheets[1].width, 2800);
    // The whole-sheet entry carries the material's stock of 2 under a key of 1500000 or more.
    EXPECT_GE(sheets[1].plane_key, 1500000);
}

TEST_F(DataAccess, MaterialIsReservedThroughAStoredSheetAlone) {
    AddMaterial("ДСП", 5);
    AddMaterial("МДФ", 5);
    EXPECT_FALSE(IsMaterialReserved(db(), "ДСП"));
    ReservePlane(AddOrder(), AddPlane("ДСП", 2), 1);
    EXPECT_TRUE(IsMaterialReserved(db(), "ДСП"));
    EXPECT_FALSE(IsMaterialReserved(db(), "МДФ"));
    // A plane reservation marks the material as reserved but adds nothing to the material
    // reservation count.
    EXPECT_DOUBLE_EQ(GetMaterialReservedCount(db(), "ДСП"), 0);
    ReserveMaterial(AddOrder(), "МДФ", 1);
    EXPECT_TRUE(IsMaterialReserved(db(), "МДФ"));
}

TEST_F(DataAccess, NamesWithSqlCharactersWorkLikeAnyOther) {
    // The name holds double and single quotes, a semicolon with SQL text, a comment marker, LIKE
    // wildcards and a backslash.
    const QString tricky =
        QStringLiteral("Орех \"Люкс\" O'Brien; DROP TABLE materials; -- 50% _x\\");
    const std::string name = tricky.toStdString();
    AddMaterial(tricky, 7);
    AddMaterial(QStringLiteral("Орех"), 1);
    ReserveMaterial(AddOrder(), tricky, 2);
    const int plane = AddPlane(tricky, 3);

    EXPECT_TRUE(MaterialExists(db(), name));
    const auto m = GetMaterialByName(db(), name);
    EXPECT_EQ(m.name, name);
    EXPECT_FLOAT_EQ(m.cnt, 7);
    // 7 in stock less 2 reserved is 5.
    EXPECT_FLOAT_EQ(GetMaterialFreeCount(db(), name), 5);
    EXPECT_TRUE(IsMaterialReserved(db(), name));
    EXPECT_FLOAT_EQ(GetPlaneFreeCount(db(), plane), 3);
    // Still two materials after all the calls, so no text from the name was run as a statement.
    EXPECT_EQ(Count("materials"), 2);
    Exec("INSERT INTO MeasurementUnits (unit_id, unit_name) VALUES (9, ?)", {tricky});
    EXPECT_EQ(GetUnitId(db(), name), 9);
}

TEST_F(DataAccess, NamesMatchExactly) {
    AddMaterial("ДСП 16", 4);
    AddMaterial("a_c", 1);
    // Each candidate differs from a stored name by case, a trailing space, a missing part or a
    // wildcard, and none may be found or given stock.
    for (const char* other : {"дсп 16", "ДСП 16 ", "ДСП", "ДСП%", "abc", "a%"}) {
        EXPECT_FALSE(MaterialExists(db(), other)) << other;
        EXPECT_FLOAT_EQ(GetMaterialFreeCount(db(), other), 0) << other;
    }
    EXPECT_TRUE(MaterialExists(db(), "ДСП 16"));
}

TEST_F(DataAccess, AllMaterialsComeInTableOrder) {
    AddMaterial("Б", 1);
    AddMaterial("А", 2);
    // Rows come in table order, not sorted by name.
    const auto all = GetAllMaterials(db());
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, "Б");
    EXPECT_EQ(all[1].name, "А");
    EXPECT_FLOAT_EQ(all[1].available_in_units, 2);
}

TEST_F(DataAccess, SuppliersAndTheMaterialsTheyDelivered) {
    AddMaterial("ДСП", 1);
    AddMaterial("ДВП", 1, 1, 2745, 1700);
    Exec("INSERT INTO Suppliers (sup_id, sup_name) VALUES (1, 'Лес')");
    Exec("INSERT INTO Suppliers (sup_id, sup_name) VALUES (2, 'Плита')");
    const QVariant a = Exec(
        "INSERT INTO Incomes (event_date, number, document_kind, supplier_id) "
        "VALUES ('2024-03-01', '1', 1, 2)");
    const QVariant b = Exec(
        "INSERT INTO Incomes (event_date, number, document_kind, supplier_id) "
        "VALUES ('2024-03-02', '2', 1, 2)");
    // Both incomes are from supplier 2 and both deliver the same material, yet the pair list holds
    // it once. Supplier 1 delivered nothing and is absent.
    for (const QVariant& income : {a, b}) {
        Exec(
            "INSERT INTO IncomeDetails (income_id, incdet_material, incdet_quantity) "
            "VALUES (?, 'ДВП', 5)",
            {income});
    }

    const auto suppliers = GetSuppliers(db());
    ASSERT_EQ(suppliers.size(), 2u);
    EXPECT_EQ(suppliers[0].sup_id, 1);
    EXPECT_EQ(suppliers[0].sup_name, "Лес");
    const auto pairs = GetSuppliersToMaterials(db());
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].supplier_name, "Плита");
    EXPECT_EQ(pairs[0].material_name, "Плиты ДВП 2745x1700");
}

}  // namespace
}  // namespace Kerfmate::testing
