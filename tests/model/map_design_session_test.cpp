// The map designer's rules without its window: carrying between maps and the
// bin, splitting maps cut on several sheets, joining, cutting through and
// closing.

#include <gtest/gtest.h>

#include <vector>

#include "map_design_session.h"

namespace Vardel {
namespace {

plane_region Part(int32_t width, int32_t height, int32_t id, bool rotatable = true) {
    plane_region d(id, width, height, 1);
    d.kind = region_detail;
    d.detail_id = id;
    d.good_no = 1;
    d.name = "Деталь " + std::to_string(id);
    d.is_rotatable = rotatable;
    return d;
}

// Pointer positions are millimetres: every map is drawn 1:1.
class DesignSession : public ::testing::Test {
protected:
    DesignSession() {
        options.kerf = 4;
        options.min_remainder = 100;
        options.texture_from_material = 1;
        settings.optim_options = &options;
        settings.material.cut_left = settings.material.cut_up = 10;
    }

    // A 2800 x 2070 sheet cut `count` times with the parts placed from the
    // top-left corner.
    TKZMap Sheet(int32_t count, std::vector<plane_region> parts) {
        TKZMap map;
        plane sheet;
        sheet.width = 2800;
        sheet.height = 2070;
        map.SetSheet(sheet);
        map.SetOptimOptions(&options);
        map.SetDrawRect(0, 0, 2800, 2070);
        plane_region whole(0, 2800, 2070, 1);
        map.free_areas.push_back(whole);
        for (const auto& p : parts) {
            EXPECT_TRUE(map.PlaceRegion(p, 0, 0) || map.PlaceRegion(p, 2790, 0) ||
                        map.PlaceRegion(p, 0, 2060));
        }
        map.repeat_count = count;
        return map;
    }

    void Open(std::vector<TKZMap> maps, std::vector<plane_region> pieces = {}) {
        session.Load(std::move(maps), 0, settings);
        session.KeptBin().details.assign(pieces.begin(), pieces.end());
        session.Start();
        session.WorkingBin().SetDrawRect(0, 0, 4000, 7000);
    }

    // Pieces on the maps (each map counted for every sheet) and in the bin.
    int32_t Pieces() {
        int32_t pieces = static_cast<int32_t>(session.WorkingBin().details.size());
        for (const auto& map : session.CopiedMaps()) {
            pieces += static_cast<int32_t>(map.details.size()) * map.repeat_count;
        }
        return pieces;
    }

    OptimOptions options;
    DesignerSettings settings;
    MapDesignSession session;
};

TEST_F(DesignSession, CarryingADetailToAnotherMap) {
    Open({Sheet(1, {Part(600, 400, 1), Part(500, 300, 2)}), Sheet(1, {Part(1000, 800, 3)})});
    session.PressOnMap(0, 100, 100);
    ASSERT_TRUE(session.Carrying());
    EXPECT_EQ(session.Carried().detail_id, 1);
    EXPECT_EQ(session.SelectionInfo().number, "1-1");
    EXPECT_EQ(session.SelectionInfo().length, 600);
    EXPECT_EQ(session.SelectionInfo().width, 400);
    EXPECT_TRUE(session.CanCutThrough());
    EXPECT_FALSE(session.CanJoin());
    EXPECT_TRUE(session.CanDropAt(1, 2000, 100));
    EXPECT_FALSE(session.CanDropAt(1, 500, 500)) << "over the other detail";

    session.PressOnMap(1, 2000, 100);
    EXPECT_FALSE(session.Carrying());
    EXPECT_EQ(session.Selected(), nullptr);
    EXPECT_TRUE(session.Modified());
    ASSERT_EQ(session.Map(0).details.size(), 1u);
    ASSERT_EQ(session.Map(1).details.size(), 2u);
    const plane_region& moved = session.Map(1).details.back();
    EXPECT_EQ(moved.detail_id, 1);
    EXPECT_EQ(moved.x, 1004) << "at the corner of the free area under the pointer";
    EXPECT_EQ(moved.y, 0);
    const auto left = session.Map(0).FreeAreaAt(100, 100);
    ASSERT_NE(left, session.Map(0).free_areas.end());
    EXPECT_TRUE(left->IsRemainder());
    EXPECT_EQ(session.MapCount(), 2);
}

TEST_F(DesignSession, ADropThatDoesNotFitChangesNothing) {
    Open({Sheet(1, {Part(2000, 1500, 1)}), Sheet(2, {Part(2000, 1500, 2)})});
    session.PressOnMap(0, 100, 100);
    session.PressOnMap(1, 2500, 100);  // 796 x 2070 is too short
    EXPECT_FALSE(session.Carrying());
    EXPECT_EQ(session.Selected(), nullptr);
    EXPECT_FALSE(session.Modified());
    EXPECT_EQ(session.Map(0).details.size(), 1u);
    EXPECT_EQ(session.Map(1).details.size(), 1u);
    EXPECT_EQ(session.MapCount(), 2) << "no split for a drop that fails";
    EXPECT_EQ(session.Map(1).repeat_count, 2);
}

// A map cut on three sheets loses a detail on one of them: the unchanged
// copy keeps two, the changed one is cut once.
TEST_F(DesignSession, MovingADetailOffAMapOfThreeSheetsSplitsIt) {
    Open({Sheet(3, {Part(600, 400, 1), Part(500, 300, 2)})});
    session.PressOnMap(0, 10, 10);
    session.PressOnBin(2000, 3000);
    ASSERT_EQ(session.MapCount(), 2);
    EXPECT_EQ(session.Map(0).repeat_count, 1);
    EXPECT_EQ(session.Map(0).details.size(), 1u);
    EXPECT_EQ(session.Map(1).repeat_count, 2);
    EXPECT_EQ(session.Map(1).details.size(), 2u);
    EXPECT_EQ(session.WorkingBin().details.size(), 1u);
    EXPECT_EQ(Pieces(), 6);

    // The changed map is cut once now: moving within it splits nothing.
    session.PressOnMap(0, 610, 10);
    session.PressOnMap(0, 10, 10);
    EXPECT_EQ(session.MapCount(), 2);
    EXPECT_EQ(Pieces(), 6);
}

TEST_F(DesignSession, MovingWithinAMapOfSeveralSheetsSplitsItOnce) {
    Open({Sheet(3, {Part(600, 400, 1)})});
    session.PressOnMap(0, 10, 10);
    session.PressOnMap(0, 2000, 1000);
    ASSERT_EQ(session.MapCount(), 2);
    EXPECT_EQ(session.Map(0).repeat_count, 1);
    EXPECT_EQ(session.Map(1).repeat_count, 2);
    EXPECT_EQ(session.Map(0).details.front().x, 604);
    EXPECT_EQ(session.Map(1).details.front().x, 0);
    EXPECT_EQ(Pieces(), 3);
}

// From a map of three sheets to a map of two: both change on one sheet only,
// so no piece appears or disappears.
TEST_F(DesignSession, MovingBetweenTwoRepeatedMapsSplitsBoth) {
    Open({Sheet(3, {Part(600, 400, 1)}), Sheet(2, {Part(700, 500, 2)})});
    session.PressOnMap(0, 10, 10);
    session.PressOnMap(1, 2000, 1000);
    ASSERT_EQ(session.MapCount(), 4);
    EXPECT_EQ(session.Map(0).repeat_count, 1);
    EXPECT_EQ(session.Map(1).repeat_count, 1);
    EXPECT_EQ(session.Map(2).repeat_count, 1) << "the unchanged rest of the second map";
    EXPECT_EQ(session.Map(3).repeat_count, 2) << "the unchanged rest of the first map";
    EXPECT_EQ(session.Map(1).details.size(), 2u);
    EXPECT_EQ(Pieces(), 5);
}

// The last detail taken off leaves a whole sheet, its edges trimmed as for a
// fresh sheet, and the next part goes inside the trims.
TEST_F(DesignSession, AnEmptiedSheetIsWholeAndTrimmed) {
    Open({Sheet(1, {Part(600, 400, 1)})});
    session.PressOnMap(0, 10, 10);
    session.PressOnBin(10, 10);
    ASSERT_EQ(session.Map(0).free_areas.size(), 1u);
    const plane_region& whole = session.Map(0).free_areas.front();
    EXPECT_TRUE(whole.is_full_sheet);
    EXPECT_EQ(whole.x, 10);
    EXPECT_EQ(whole.y, 10);
    EXPECT_EQ(whole.width, 2790);
    EXPECT_EQ(whole.height, 2060);

    session.PressOnBin(10, 10);
    session.PressOnMap(0, 1000, 1000);
    ASSERT_EQ(session.Map(0).details.size(), 1u);
    EXPECT_EQ(session.Map(0).details.front().x, 10);
    EXPECT_EQ(session.Map(0).RemainderCount(), 2) << "the pieces of a cut sheet are remainders";
}

TEST_F(DesignSession, ACarriedBinDetailTurnsOnEachClickUnlessItsGrainForbids) {
    Open({Sheet(1, {Part(600, 400, 1)})}, {Part(700, 300, 5), Part(800, 200, 6, false)});
    const auto first = session.WorkingBin().details.front();
    session.PressOnBin(first.x + 5, first.y + 5);
    ASSERT_TRUE(session.CarriedFromBin());
    const auto& turned = session.WorkingBin().details.front();
    session.PressOnBin(turned.x + 5, turned.y + 5);
    EXPECT_TRUE(session.Carrying());
    EXPECT_EQ(session.Carried().width, 300);
    EXPECT_EQ(session.WorkingBin().details.front().width, 300);
    const auto& again = session.WorkingBin().details.front();
    session.PressOnBin(again.x + 5, again.y + 5);
    EXPECT_EQ(session.Carried().width, 700);
    EXPECT_EQ(session.WorkingBin().details.front().width, 700);
    session.CancelCarrying();
    EXPECT_FALSE(session.Carrying());
    EXPECT_EQ(session.Selected(), nullptr);

    const auto grained = session.WorkingBin().details.back();
    session.PressOnBin(grained.x + 5, grained.y + 5);
    session.PressOnBin(grained.x + 5, grained.y + 5);
    EXPECT_EQ(session.Carried().width, 800);
    EXPECT_EQ(session.WorkingBin().details.back().width, 800);
}

TEST_F(DesignSession, BinDetailsGoOntoMapsAndBack) {
    Open({Sheet(2, {Part(600, 400, 1)})}, {Part(700, 300, 5)});
    const auto piece = session.WorkingBin().details.front();
    session.PressOnBin(piece.x + 1, piece.y + 1);
    session.PressOnMap(0, 2000, 1000);
    EXPECT_TRUE(session.WorkingBin().details.empty());
    ASSERT_EQ(session.MapCount(), 2);
    EXPECT_EQ(session.Map(0).details.size(), 2u);
    EXPECT_EQ(session.Map(0).repeat_count, 1);
    EXPECT_EQ(Pieces(), 3);

    // Back into the bin, and a bin detail dropped elsewhere in the bin
    // stays one detail.
    session.PressOnMap(0, 700, 10);
    session.PressOnBin(3000, 6000);
    ASSERT_EQ(session.WorkingBin().details.size(), 1u);
    const auto back = session.WorkingBin().details.front();
    session.PressOnBin(back.x + 1, back.y + 1);
    session.PressOnBin(3000, 6000);
    EXPECT_EQ(session.WorkingBin().details.size(), 1u);
    EXPECT_EQ(Pieces(), 3);
}

TEST_F(DesignSession, JoiningTheSelectedRemainder) {
    Open({Sheet(1, {Part(600, 400, 1), Part(600, 400, 2)})});
    // The second part goes to the bin; its place joins the area below it.
    session.PressOnMap(0, 700, 10);
    session.PressOnBin(10, 10);
    session.PressOnMap(0, 700, 500);  // the area below the second part's place
    ASSERT_NE(session.Selected(), nullptr);
    EXPECT_FALSE(session.SelectedIsDetail());
    EXPECT_EQ(session.SelectionInfo().number, "");
    EXPECT_EQ(session.SelectionInfo().length, 600);
    EXPECT_TRUE(session.CanJoin());
    EXPECT_FALSE(session.CanCutThrough());
    EXPECT_FALSE(session.JoinHorizontally()) << "nothing lies one kerf right of it";

    const auto count = session.Map(0).free_areas.size();
    session.PressOnMap(0, 610, 10);
    ASSERT_TRUE(session.JoinVertically());
    EXPECT_EQ(session.Map(0).free_areas.size(), count - 1);
    EXPECT_EQ(session.Selected()->height, 2070);
    EXPECT_TRUE(session.Modified());

    // A map whose only free area is selected offers no join.
    Open({Sheet(1, {})});
    session.PressOnMap(0, 10, 10);
    EXPECT_NE(session.Selected(), nullptr);
    EXPECT_FALSE(session.CanJoin());
}

// A part inside a strip with a taller free area of the same strip beside it:
// its top and bottom edges are cut through that area.
TEST_F(DesignSession, CuttingThroughBesideTheSelectedDetail) {
    TKZMap map = Sheet(1, {});
    plane_region part = Part(600, 400, 1);
    part.y = 100;
    part.cut_group = 1;
    plane_region beside(0, 500, 1000, 1);
    beside.x = 604;
    beside.cut_group = 1;
    beside.is_full_sheet = false;
    map.details.assign({part});
    map.free_areas.assign({beside});
    Open({map});
    session.PressOnMap(0, 10, 110);
    EXPECT_EQ(session.CutThroughVertically(), 0) << "nothing of its strip below it";
    EXPECT_FALSE(session.Modified());
    EXPECT_EQ(session.CutThroughHorizontally(), 2);
    EXPECT_EQ(session.Map(0).free_areas.size(), 3u);
    EXPECT_TRUE(session.Carrying()) << "the part is still carried";
    EXPECT_TRUE(session.Modified());
    const auto level = session.Map(0).FreeAreaAt(700, 110);
    ASSERT_NE(level, session.Map(0).free_areas.end());
    EXPECT_EQ(level->y, 100);
    EXPECT_EQ(level->height, 400);
    EXPECT_TRUE(session.Map(0).FreeAreaAt(700, 97) == session.Map(0).free_areas.end())
        << "the kerf above the line";
}

TEST_F(DesignSession, ClosingAsksOnlyAboutUndecidedChanges) {
    Open({Sheet(1, {Part(600, 400, 1)})}, {Part(700, 300, 5)});
    EXPECT_FALSE(session.MustAskOnClose());
    session.PressOnMap(0, 10, 10);
    session.PressOnBin(10, 10);
    EXPECT_TRUE(session.MustAskOnClose());
    session.CancelChanges();
    EXPECT_FALSE(session.MustAskOnClose());
    EXPECT_EQ(session.KeptBin().details.size(), 1u) << "the kept bin is as it was";

    Open({Sheet(1, {Part(600, 400, 1)})}, {Part(700, 300, 5)});
    session.PressOnMap(0, 10, 10);
    session.PressOnBin(10, 10);
    session.AcceptChanges();
    EXPECT_EQ(session.KeptBin().details.size(), 2u);
    EXPECT_FALSE(session.MustAskOnClose());
}

}  // namespace
}  // namespace Vardel
