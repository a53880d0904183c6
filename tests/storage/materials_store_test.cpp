/*
 * Tests the materials store: adding materials and groups, renaming, saving sheet parameters,
 * remainders, deletion, change detection and an order's use of materials. Adding and renaming keep
 * names unique by appending a number. A rename carries the new name into every table that stores
 * material names. Triggers that raise ABORT show that a failed rename, new group or group deletion
 * leaves no partial change. Deletion is refused while the material is used in any of six ways, and
 * DeleteMaterial and DeleteGroup report each use.
 */
#include "materials_store.h"

#include <gtest/gtest.h>

#include <functional>

#include "dalayer.h"
#include "storage_fixture.h"

namespace Kerfmate::testing {
namespace {

// A fresh database, its demonstration content removed, with one group "Плиты" holding one material
// of 20 sheets.
class MaterialsStoreTest : public StorageTest {
protected:
    // Clears the demonstration rows, so every count in these tests starts from the fixture's
    // single group and material.
    void SetUp() override {
        StorageTest::SetUp();
        for (const char* table : {"orders", "goods_base", "planes", "materials", "mat_group"}) {
            Exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        }
        // The tests use the value Exec returns as the new row's id; group_ is later passed as the
        // material's group.
        group_ = Exec("INSERT INTO mat_group (name) VALUES ('Плиты')").toInt();
        board_ = AddMaterialRow("ДСП 16", group_, 20);
    }

    // Every material added here is a 2800 x 2070 sheet with kerf 4, no texture and unit 1; only
    // the name, group and stock vary.
    int AddMaterialRow(const QString& name, int group, double stock) {
        return Exec(
                   "INSERT INTO materials (name, \"group\", width, height, cnt, saw_width, "
                   "has_texture, measurement_unit) VALUES (?, ?, 2800, 2070, ?, 4, 0, 1)",
                   {name, group, stock})
            .toInt();
    }

    // Each call adds another order with the same fixed values, so tests that delete orders call it
    // again afterwards.
    int AddOrder() {
        return Exec(
                   "INSERT INTO orders (order_no, name, creation_date, status) "
                   "VALUES (7, 'Кухня', '2026-12-01', 'В разработке')")
            .toInt();
    }

    QString NameOf(int material_id) {
        return Value("SELECT name FROM materials WHERE material_id = ?", {material_id}).toString();
    }

    int group_ = 0;
    int board_ = 0;
};

TEST_F(MaterialsStoreTest, NewMaterialsAndGroupsGetNumberedNames) {
    // The 4 given to the first call comes back as measurement_unit 4, with its unit name.
    const Vardel::SMaterialData first = AddMaterial(db(), group_, 4);
    const Vardel::SMaterialData second = AddMaterial(db(), group_, 1);
    // The first new material takes the bare name; the next one with the same name gets " 2".
    EXPECT_EQ(first.name, "Новый материал");
    EXPECT_EQ(second.name, "Новый материал 2");
    // The defaults of a new material, as the material reader gives them.
    EXPECT_EQ(first.width, 3500);
    EXPECT_EQ(first.height, 1750);
    EXPECT_EQ(first.saw_width, 4);
    EXPECT_EQ(first.cnt, 0.0f);
    EXPECT_TRUE(first.has_texture);
    EXPECT_EQ(first.measurement_unit, 4);
    EXPECT_EQ(first.unit_name, "м. кв.");
    EXPECT_EQ(first.group_name, "Плиты");

    const NewGroup a = AddGroupWithMaterial(db(), 1);
    const NewGroup b = AddGroupWithMaterial(db(), 1);
    EXPECT_EQ(a.group_name, "Новая группа");
    EXPECT_EQ(b.group_name, "Новая группа 2");
    // Numbering runs over all materials, not per group: after two materials in Плиты, the first
    // material of a new group is number 3.
    EXPECT_EQ(a.material.name, "Новый материал 3");
    EXPECT_EQ(b.material.group_id, b.group_id);

    // Groups and their materials come out in the order they were added, so the second new group is
    // third and holds b's material.
    const std::vector<MaterialGroupEntry> tree = ReadMaterialsTree(db());
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree[0].name, "Плиты");
    ASSERT_EQ(tree[0].materials.size(), 3u);
    EXPECT_EQ(tree[0].materials[2].name, "Новый материал 2");
    EXPECT_EQ(tree[2].materials[0].material_id, b.material.material_id);
}

// RenameMaterial returns the name it actually stored. Renaming to its own name keeps that name
// unchanged. Another material's name gets " 2", and quotes are stored literally.
TEST_F(MaterialsStoreTest, RenamingKeepsNamesUniqueAndTakesQuotes) {
    const int other = AddMaterialRow("ДВП", group_, 0);
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"ДВП", "ДВП"},          // its own name
        {"ДСП 16", "ДСП 16 2"},  // another material's name
        {"ЛДСП \"Дуб\" 'сонома'", "ЛДСП \"Дуб\" 'сонома'"},
        {"ЛДСП \"Дуб\" 'сонома'", "ЛДСП \"Дуб\" 'сонома'"},  // again: still its own
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RenameMaterial(db(), other, c.typed), c.expected) << c.typed;
        EXPECT_EQ(NameOf(other).toStdString(), c.expected);
    }
    // Taking another material's name leaves that other material untouched.
    EXPECT_EQ(NameOf(board_), QStringLiteral("ДСП 16"));

    const int second_group = Exec("INSERT INTO mat_group (name) VALUES ('Кромка')").toInt();
    // Groups follow the same rule: a name held by another group gets " 2", and a group's own name
    // stays as it is.
    EXPECT_EQ(RenameGroup(db(), second_group, "Плиты"), "Плиты 2");
    EXPECT_EQ(RenameGroup(db(), group_, "Плиты"), "Плиты");
    EXPECT_EQ(RenameGroup(db(), group_, "O'Brien \"Wood\""), "O'Brien \"Wood\"");
}

// Puts one row naming "ДСП 16" into each table that stores a material name, then checks that the
// rename reaches every one of them.
TEST_F(MaterialsStoreTest, RenamingCarriesTheNameToEverythingThatUsesIt) {
    const int order = AddOrder();
    const int good =
        Exec("INSERT INTO goods (good_id, order_id, name, cnt) VALUES (?, ?, 'Шкаф', 1)",
             {order, order})
            .toInt();
    Exec(
        "INSERT INTO details (detail_id, good_id, material, width, height, cnt) "
        "VALUES (1, ?, 'ДСП 16', 700, 300, 2)",
        {good});
    // AddRemainder returns the new piece's key, which the piece reservation below refers to.
    const int piece = AddRemainder(db(), "ДСП 16", 900, 400, 2);
    Exec("INSERT INTO materials_requests (order_id, material_name, cnt) VALUES (?, 'ДСП 16', 3)",
         {order});
    Exec("INSERT INTO planes_requests (order_id, plane_id, cnt) VALUES (?, ?, 1)", {order, piece});
    Exec("INSERT INTO goods_base (good_id, name) VALUES (1, 'Тумба')");
    Exec(
        "INSERT INTO details_base (detail_id, good_id, material, width, height, cnt) "
        "VALUES (1, 1, 'ДСП 16', 500, 400, 1)");
    Exec("INSERT INTO in_production_cutters (ipc_order_id, ipc_material) VALUES (?, 'ДСП 16')",
         {order});
    Exec(
        "INSERT INTO OutcomeDetails (outcome_id, outdet_material, outdet_quantity) "
        "VALUES (1, 'ДСП 16', 2)");

    ASSERT_EQ(RenameMaterial(db(), board_, "ДСП 'Эгер'"), "ДСП 'Эгер'");
    for (const char* sql : {"SELECT COUNT(*) FROM details WHERE material = ?",
                            "SELECT COUNT(*) FROM planes WHERE material = ?",
                            "SELECT COUNT(*) FROM materials_requests WHERE material_name = ?",
                            "SELECT COUNT(*) FROM details_base WHERE material = ?",
                            "SELECT COUNT(*) FROM in_production_cutters WHERE ipc_material = ?",
                            "SELECT COUNT(*) FROM OutcomeDetails WHERE outdet_material = ?"}) {
        EXPECT_EQ(Value(sql, {QStringLiteral("ДСП 'Эгер'")}).toInt(), 1) << sql;
    }
    // The reservations and the free stock follow the material.
    EXPECT_EQ(GetMaterialFreeCount(db(), "ДСП 'Эгер'"), 17.0f);
    EXPECT_TRUE(IsMaterialReserved(db(), "ДСП 'Эгер'"));
}

TEST_F(MaterialsStoreTest, AFailedRenameChangesNothing) {
    AddRemainder(db(), "ДСП 16", 900, 400, 2);
    // The trigger aborts the second step of the rename, the update of planes. Both tables must
    // keep the old name, so the rename is applied as a whole or not at all.
    Exec(
        "CREATE TRIGGER refuse BEFORE UPDATE ON planes "
        "BEGIN SELECT RAISE(ABORT, 'сбой'); END");
    EXPECT_THROW(RenameMaterial(db(), board_, "ДСП 18"), StorageError);
    EXPECT_EQ(NameOf(board_), QStringLiteral("ДСП 16"));
    EXPECT_EQ(Value("SELECT material FROM planes").toString(), QStringLiteral("ДСП 16"));
}

TEST_F(MaterialsStoreTest, AFailedNewGroupLeavesNoGroupBehind) {
    // With material inserts refused, the new group must vanish too, leaving only the fixture's
    // group.
    Exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON materials "
        "BEGIN SELECT RAISE(ABORT, 'сбой'); END");
    EXPECT_THROW(AddGroupWithMaterial(db(), 1), StorageError);
    EXPECT_EQ(Count("mat_group"), 1);
}

// Both texture values are saved in turn, so neither is a leftover default. A negative trim is
// stored as it is. The cnt written here is ignored, and the stock stays 20.
TEST_F(MaterialsStoreTest, TheSheetParametersAreSavedAsShown) {
    std::vector<Vardel::SMaterialData> materials = GetAllMaterials(db());
    ASSERT_EQ(materials.size(), 1u);
    for (const bool texture : {true, false}) {
        materials[0].has_texture = texture;
        materials[0].width = 2750;
        materials[0].cut_left = 12;
        materials[0].cut_down = -3;
        materials[0].max_store = 60;
        materials[0].cnt = 1;  // the stock is not the window's to change
        SaveMaterialParameters(db(), materials);
        const Vardel::SMaterialData stored = GetMaterialByName(db(), "ДСП 16");
        EXPECT_EQ(stored.has_texture, texture);
        EXPECT_EQ(stored.width, 2750);
        EXPECT_EQ(stored.cut_left, 12);
        EXPECT_EQ(stored.cut_down, -3);
        EXPECT_EQ(stored.max_store, 60);
        EXPECT_EQ(stored.cnt, 20.0f);
    }
}

// Remainders are found and deleted by plane_key. A piece of the same size in another material is
// not touched, and an added remainder is marked is_crap.
TEST_F(MaterialsStoreTest, RemaindersAreAddedAndDeletedByTheirOwnKey) {
    const int other = AddMaterialRow("ДВП", group_, 0);
    (void)other;
    const int mine = AddRemainder(db(), "ДСП 16", 1200, 800, 2);
    const int same_size_elsewhere = AddRemainder(db(), "ДВП", 1200, 800, 2);
    const int second = AddRemainder(db(), "ДСП 16", 600, 500, 1);
    const std::vector<StoredPiece> pieces = ReadStoredPieces(db(), "ДСП 16");
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].plane_key, mine);
    EXPECT_EQ(pieces[0].width, 1200);
    EXPECT_EQ(pieces[0].cnt, 2.0);
    EXPECT_TRUE(Value("SELECT is_crap FROM planes WHERE plane_key = ?", {mine}).toBool());

    DeleteStoredPieces(db(), {mine});
    EXPECT_EQ(ReadStoredPieces(db(), "ДСП 16").size(), 1u);
    EXPECT_EQ(ReadStoredPieces(db(), "ДВП").at(0).plane_key, same_size_elsewhere);
    DeleteStoredPieces(db(), {second});
    EXPECT_TRUE(ReadStoredPieces(db(), "ДСП 16").empty());
}

// Each way a material is in use keeps it, and its group, from being deleted.
TEST_F(MaterialsStoreTest, AMaterialInUseIsNotDeletedNorItsGroup) {
    // Each case makes one kind of use and names the MaterialUse field that must report it.
    const struct {
        const char* use;
        std::function<void(const QSqlDatabase&, int order)> make;
        std::function<bool(const MaterialUse&)> told;
    } cases[] = {
        {"stock", [](const QSqlDatabase&, int) {},
         [](const MaterialUse& u) { return u.sheets == 20; }},
        {"order detail",
         [](const QSqlDatabase& db, int order) {
             const int good =
                 RunSql(db, "INSERT INTO goods (order_id, name, cnt) VALUES (?, 'Ш', 1)", {order})
                     .lastInsertId()
                     .toInt();
             RunSql(db,
                    "INSERT INTO details (good_id, material, width, height, cnt) "
                    "VALUES (?, 'ДСП 16', 1, 1, 1)",
                    {good});
         },
         [](const MaterialUse& u) { return u.orders == 1; }},
        {"catalog good",
         [](const QSqlDatabase& db, int) {
             RunSql(db, "INSERT INTO goods_base (good_id, name) VALUES (1, 'Т')");
             RunSql(db, "INSERT INTO details_base (good_id, material) VALUES (1, 'ДСП 16')");
         },
         [](const MaterialUse& u) { return u.catalog_goods == 1; }},
        {"remainder", [](const QSqlDatabase& db, int) { AddRemainder(db, "ДСП 16", 500, 500, 1); },
         [](const MaterialUse& u) { return u.remainders == 1; }},
        {"reservation",
         [](const QSqlDatabase& db, int order) {
             RunSql(db,
                    "INSERT INTO materials_requests (order_id, material_name, cnt) "
                    "VALUES (?, 'ДСП 16', 0)",
                    {order});
         },
         [](const MaterialUse& u) { return u.reserving_orders == 1; }},
        {"production",
         [](const QSqlDatabase& db, int order) {
             RunSql(db,
                    "INSERT INTO in_production_cutters (ipc_order_id, ipc_material) "
                    "VALUES (?, 'ДСП 16')",
                    {order});
         },
         [](const MaterialUse& u) { return u.production_orders == 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.use);
        // Resets the uses between cases, and gives the material stock only in the stock case, so
        // each case shows one use alone.
        Exec("DELETE FROM orders");
        Exec("DELETE FROM goods_base");
        Exec("DELETE FROM planes");
        Exec("UPDATE materials SET cnt = ?", {std::string(c.use) == "stock" ? 20 : 0});
        c.make(db(), AddOrder());

        // DeleteMaterial returns what keeps the material; the checks after it show that nothing
        // was deleted.
        const MaterialUse use = DeleteMaterial(db(), board_);
        EXPECT_TRUE(use.InUse());
        EXPECT_TRUE(c.told(use));
        // DeleteGroup reports one entry for each material in use, by name, and keeps the group as
        // well.
        const std::vector<MaterialUse> group_use = DeleteGroup(db(), group_);
        ASSERT_EQ(group_use.size(), 1u);
        EXPECT_EQ(group_use[0].name, "ДСП 16");
        EXPECT_EQ(Count("materials"), 1);
        EXPECT_EQ(Count("mat_group"), 1);
    }
}

// With nothing in use, deleting the group removes its materials and their zero-count pieces, and
// leaves the other group and its material.
TEST_F(MaterialsStoreTest, AnUnusedGroupGoesWithItsMaterialsAndTheirEmptyPieces) {
    Exec("UPDATE materials SET cnt = 0");
    const int second = AddMaterialRow("ДСП 'Белый'", group_, 0);
    (void)second;
    AddRemainder(db(), "ДСП 'Белый'", 500, 500, 0);
    const int kept_group = Exec("INSERT INTO mat_group (name) VALUES ('Кромка')").toInt();
    AddMaterialRow("Кромка 2 мм", kept_group, 5);

    EXPECT_TRUE(DeleteGroup(db(), group_).empty());
    EXPECT_EQ(Count("mat_group"), 1);
    EXPECT_EQ(Count("materials"), 1);
    EXPECT_EQ(Count("planes"), 0);
    // No material is left without a group, where no window would show it.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM materials WHERE \"group\" NOT IN "
                    "(SELECT id FROM mat_group)")
                  .toInt(),
              0);

    // A material with no use is deleted and returns a MaterialUse that is not InUse.
    const int lone = AddMaterialRow("Фанера", kept_group, 0);
    EXPECT_FALSE(DeleteMaterial(db(), lone).InUse());
    EXPECT_EQ(Count("materials"), 1);
}

// Refusing the group delete must also keep the group's material, so the material and group
// deletions succeed or fail together.
TEST_F(MaterialsStoreTest, AFailedGroupDeletionLeavesEverything) {
    Exec("UPDATE materials SET cnt = 0");
    Exec(
        "CREATE TRIGGER refuse BEFORE DELETE ON mat_group "
        "BEGIN SELECT RAISE(ABORT, 'сбой'); END");
    EXPECT_THROW(DeleteGroup(db(), group_), StorageError);
    EXPECT_EQ(Count("materials"), 1);
    EXPECT_EQ(Count("mat_group"), 1);
}

// ChangedMaterialIds reports a material when its id, size, texture, trims or kerf differ. Changes
// to stock or stock limits alone do not count.
TEST(ChangedMaterials, WhatCountsAsAChange) {
    Vardel::SMaterialData was;
    was.material_id = 5;
    was.width = 2800;
    was.height = 2070;
    was.cnt = 10;
    was.saw_width = 4;
    const struct {
        const char* change;
        std::function<void(Vardel::SMaterialData&)> edit;
        bool changed;
    } cases[] = {
        {"nothing", [](Vardel::SMaterialData&) {}, false},
        {"stock rose", [](Vardel::SMaterialData& m) { m.cnt = 12; }, false},
        {"stock fell", [](Vardel::SMaterialData& m) { m.cnt = 9.5f; }, false},
        {"length", [](Vardel::SMaterialData& m) { m.width = 2750; }, true},
        {"texture", [](Vardel::SMaterialData& m) { m.has_texture = true; }, true},
        {"bottom trim", [](Vardel::SMaterialData& m) { m.cut_down = 5; }, true},
        {"kerf", [](Vardel::SMaterialData& m) { m.saw_width = 3; }, true},
        {"stock limits", [](Vardel::SMaterialData& m) { m.max_store = 50; }, false},
        {"a new material", [](Vardel::SMaterialData& m) { m.material_id = 6; }, true},
    };
    for (const auto& c : cases) {
        Vardel::SMaterialData now = was;
        c.edit(now);
        // Exactly one id comes back for a change that counts, and none otherwise.
        EXPECT_EQ(ChangedMaterialIds({was}, {now}).size(), c.changed ? 1u : 0u) << c.change;
    }
}

TEST_F(MaterialsStoreTest, AnOrderUsesTheMaterialsOfItsDetails) {
    const int other = AddMaterialRow("ДВП", group_, 0);
    const int order = AddOrder();
    const int good =
        Exec("INSERT INTO goods (order_id, name, cnt) VALUES (?, 'Ш', 1)", {order}).toInt();
    Exec(
        "INSERT INTO details (good_id, material, width, height, cnt) "
        "VALUES (?, 'ДСП 16', 1, 1, 1)",
        {good});
    // True when any one of the given materials appears in the order's details. A list without it,
    // or an order that does not exist, gives false.
    EXPECT_TRUE(OrderUsesMaterials(db(), order, {other, board_}));
    EXPECT_FALSE(OrderUsesMaterials(db(), order, {other}));
    EXPECT_FALSE(OrderUsesMaterials(db(), order + 1, {board_}));
}

}  // namespace
}  // namespace Kerfmate::testing
