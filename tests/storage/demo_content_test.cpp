/*
 * Checks the demonstration content in the database the StorageTest fixture provides. The first
 * test checks that every demo material carries the demo group and name suffix and has stock and a
 * saw width. The second checks that the one sample order's details fit, whole or turned, on the
 * trimmed sheet of their own material.
 */
#include <QSqlQuery>
#include <algorithm>

#include "dalayer.h"
#include "demo_content.h"
#include "storage_fixture.h"

namespace Kerfmate::testing {
namespace {

class DemoContent : public StorageTest {};

TEST_F(DemoContent, MaterialsAreMarkedAndInStock) {
    const auto materials = GetAllMaterials(db());
    ASSERT_EQ(materials.size(), 3u);
    for (const auto& m : materials) {
        EXPECT_EQ(m.group_name, kDemoGroupName) << m.name;
        EXPECT_TRUE(QString::fromStdString(m.name).endsWith(QString::fromUtf8(kDemoMaterialSuffix)))
            << m.name;
        EXPECT_GT(m.cnt, 0) << m.name;
        EXPECT_GT(m.saw_width, 0) << m.name;
    }
    // At least one demo material is a plain 2800 x 2070 sheet without texture, and at least one
    // other is textured.
    EXPECT_TRUE(std::any_of(materials.begin(), materials.end(), [](const auto& m) {
        return m.width == 2800 && m.height == 2070 && !m.has_texture;
    }));
    EXPECT_TRUE(std::any_of(materials.begin(), materials.end(),
                            [](const auto& m) { return m.has_texture; }));
}

TEST_F(DemoContent, SampleOrderCanBeCutFromTheDemoMaterials) {
    EXPECT_EQ(Count("orders"), 1);
    EXPECT_EQ(
        Value("SELECT sample_flag FROM orders WHERE name = ?", {QString::fromUtf8(kDemoOrderName)})
            .toInt(),
        1);
    EXPECT_GE(Count("goods"), 2);

    // Joining on goods.good_key = details.good_id checks only details that belong to a good.
    QSqlQuery details = RunSql(db(),
                               "SELECT details.material, details.width, details.height, "
                               "details.is_rotatable, details.cnt, goods.order_id "
                               "FROM details JOIN goods ON goods.good_key = details.good_id");
    int rows = 0;
    while (details.next()) {
        ++rows;
        const auto m = GetMaterialByName(db(), details.value(0).toString().toStdString());
        // Everything below reads fields of m, so a detail naming no stored material stops the test
        // here.
        ASSERT_TRUE(MaterialExists(db(), m.name)) << details.value(0).toString().toStdString();
        const int w = details.value(1).toInt();
        const int h = details.value(2).toInt();
        // The usable sheet is the sheet minus its trims on each side. For example, 2800 wide with
        // cut_left 10 and cut_right 10 leaves 2780.
        const int usable_w = m.width - m.cut_left - m.cut_right;
        const int usable_h = m.height - m.cut_up - m.cut_down;
        // A detail fits as given, or turned a quarter only when it is rotatable. For example, 600
        // x 2790 on a 2780 x 2050 usable sheet fits only turned.
        const bool fits = (w <= usable_w && h <= usable_h) ||
                          (details.value(3).toBool() && h <= usable_w && w <= usable_h);
        EXPECT_TRUE(fits) << m.name << ' ' << w << 'x' << h;
        // Ties rotation to the material: details of a textured material are never rotatable, and
        // those of any other material always are.
        EXPECT_EQ(details.value(3).toBool(), !m.has_texture) << m.name;
        EXPECT_GT(details.value(4).toInt(), 0);
    }
    EXPECT_GE(rows, 10);
}

}  // namespace
}  // namespace Kerfmate::testing
