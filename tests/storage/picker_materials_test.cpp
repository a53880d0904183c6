/*
 * Tests the material list shown in the picker: stock is given in the material's own unit.
 */
#include "picker_materials.h"
#include "storage_fixture.h"

namespace Kerfmate::testing {
namespace {

class MaterialPicker : public StorageTest {};

TEST_F(MaterialPicker, ShowsStockInTheMaterialUnit) {
    Exec(
        "INSERT INTO materials (name, \"group\", width, height, cnt, saw_width, "
        "measurement_unit) VALUES ('Кромка', 1, 2800, 2070, 10, 4, 2)");
    Exec(
        "INSERT INTO materials (name, \"group\", width, height, cnt, saw_width, "
        "measurement_unit) VALUES ('Без группы', 77, 2800, 2070, 10, 4, 1)");
    const auto rows = ReadPickerMaterials(db());
    // Only four rows are listed, so the material in group 77 is not among them.
    ASSERT_EQ(rows.size(), 4u);  // the three demonstration materials and the edge
    const PickerMaterial& edge = rows.back();
    EXPECT_EQ(edge.name, "Кромка");
    EXPECT_EQ(edge.unit_name, "м. п.");
    // Ten pieces of 2800 mm give 10 × 2.8 = 28 running metres, and 10 × 2.8 × 2.07 gives 57.96 m².
    EXPECT_DOUBLE_EQ(StockInUnit(edge), 28);
    EXPECT_DOUBLE_EQ(edge.square_metres, 57.96);
}

}  // namespace
}  // namespace Kerfmate::testing
