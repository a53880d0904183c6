#include <gtest/gtest.h>

#include "generic_solver.h"

namespace Vardel {
namespace {

// A solver that only keeps the inputs, to exercise the shared behaviour.
class RecordingSolver : public TKZGenericSolver {
public:
    void SetDetails(const RegionList& list) override { TKZGenericSolver::SetDetails(list); }
    void SetSheets(const std::vector<plane>& list) override { TKZGenericSolver::SetSheets(list); }
    bool SolveRegionwise() override { return false; }
    bool Solve() override { return false; }

    const std::vector<plane>& InputSheets() const { return input_sheets; }
    const RegionList& InputSheetRegions() const { return input_sheet_regions; }
    void Reclassify() { ReclassifyFreeRegions(); }
};

plane Sheet(int32_t width, int32_t height, int32_t cnt, bool enabled = true,
            bool has_texture = false) {
    plane p;
    p.width = width;
    p.height = height;
    p.cnt = cnt;
    p.enabled = enabled;
    p.has_texture = has_texture;
    p.material = "ДСП";
    return p;
}

TEST(GenericSolver, SetSheetsMakesConsecutiveSingleSheets) {
    RecordingSolver solver;
    solver.SetSheets({Sheet(2800, 2070, 2), Sheet(1000, 500, 3, false), Sheet(900, 400, 0),
                      Sheet(1200, 600, 1, true, true)});

    ASSERT_EQ(solver.sheet_total, 3);
    ASSERT_EQ(solver.InputSheets().size(), 3u);
    const int32_t widths[] = {2800, 2800, 1200};
    int32_t index = 0;
    for (const plane& p : solver.InputSheets()) {
        EXPECT_EQ(p.sheet_index, index);
        EXPECT_EQ(p.cnt, 1);
        EXPECT_EQ(p.width, widths[index]);
        ++index;
    }
    index = 0;
    for (const plane_region& r : solver.InputSheetRegions()) {
        EXPECT_EQ(r.sheet_index, index);
        EXPECT_EQ(r.kind, region_free);
        EXPECT_EQ(r.cnt, 1);
        EXPECT_EQ(r.width, widths[index]);
        EXPECT_TRUE(r.is_full_sheet);
        EXPECT_EQ(r.is_rotatable, index != 2) << "the textured sheet's region may not turn";
        ++index;
    }
}

}  // namespace
}  // namespace Vardel
