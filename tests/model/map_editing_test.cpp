// Editing a cutting map by hand: placing, removing, cutting through,
// joining, the pointer and the carried region's outline.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "cutting_map.h"
#include "recording_canvas.h"

namespace Vardel {
namespace {

plane_region Area(int32_t x, int32_t y, int32_t width, int32_t height, int32_t level = 0,
                  int32_t group = 0) {
    plane_region r(10, width, height, 1);
    r.x = x;
    r.y = y;
    r.cut_level = level;
    r.cut_group = group;
    r.is_full_sheet = false;
    return r;
}

plane_region Part(int32_t width, int32_t height) {
    plane_region d(7, width, height, 1);
    d.kind = region_detail;
    d.detail_id = 7;
    d.good_no = 2;
    d.name = "Полка";
    d.cut_group = 99;
    return d;
}

// A 2800 x 2070 sheet drawn 1:1, so that pointer pixels are millimetres.
class MapEditing : public ::testing::Test {
protected:
    MapEditing() {
        options.kerf = 4;
        options.min_remainder = 100;
        map.SetOptimOptions(&options);
        plane sheet;
        sheet.width = 2800;
        sheet.height = 2070;
        sheet.material = "ДСП";
        map.SetSheet(sheet);
        map.sheet_index = 3;
        map.SetDrawRect(0, 0, 2800, 2070);
    }

    const plane_region* FreeAt(int32_t x, int32_t y) {
        const auto it = map.FreeAreaAt(x, y);
        return it == map.free_areas.end() ? nullptr : &*it;
    }

    OptimOptions options;
    TKZMap map;
};

// The leftovers of a 600 x 400 part with a 4 mm kerf.
TEST_F(MapEditing, PlacingLeavesPiecesOnlyWhereTheKerfFits) {
    struct Case {
        int32_t width, height;
        bool right, bottom;
        int32_t right_length, bottom_width;
    };
    const Case cases[] = {
        {600, 400, false, false, 0, 0},  // exact fit: nothing left
        {604, 404, true, true, 0, 0},    // room for the kerfs only: empty pieces
        {603, 400, false, false, 0, 0},  // one short of a kerf on the right
        {900, 700, true, true, 296, 296},
    };
    for (const Case& c : cases) {
        map.details.clear();
        map.free_areas.assign({Area(100, 200, c.width, c.height)});
        ASSERT_TRUE(map.PlaceRegion(Part(600, 400), 150, 250)) << c.width << "x" << c.height;
        ASSERT_EQ(map.details.size(), 1u);
        EXPECT_EQ(map.details.front().x, 100);
        EXPECT_EQ(map.details.front().y, 200);
        const plane_region* right = nullptr;
        const plane_region* bottom = nullptr;
        for (const auto& r : map.free_areas) {
            (r.x > 100 ? right : bottom) = &r;
        }
        ASSERT_EQ(right != nullptr, c.right) << c.width << "x" << c.height;
        ASSERT_EQ(bottom != nullptr, c.bottom) << c.width << "x" << c.height;
        if (right != nullptr) {
            EXPECT_EQ(right->x, 704);
            EXPECT_EQ(right->width, c.right_length);
            EXPECT_EQ(right->height, c.height);
        }
        if (bottom != nullptr) {
            EXPECT_EQ(bottom->y, 604);
            EXPECT_EQ(bottom->height, c.bottom_width);
            EXPECT_EQ(bottom->width, 600);
        }
    }
}

// Wherever the pointer is inside the area, the part goes to its top-left
// corner; it takes the area's cut group and the map's number and keeps the
// rest; the pieces inherit the area but are no untouched sheet.
TEST_F(MapEditing, PlacedPartGoesToTheCornerOfTheAreaUnderThePointer) {
    plane_region whole = Area(20, 20, 2760, 2030, 0, 5);
    whole.is_full_sheet = true;
    whole.region_id = 40;
    map.free_areas.assign({whole});
    ASSERT_TRUE(map.PlaceRegion(Part(600, 400), 2500, 1900));
    const plane_region& placed = map.details.front();
    EXPECT_EQ(placed.x, 20);
    EXPECT_EQ(placed.y, 20);
    EXPECT_EQ(placed.cut_group, 5);
    EXPECT_EQ(placed.sheet_index, 3);
    EXPECT_EQ(placed.name, "Полка");
    EXPECT_EQ(placed.kind, region_detail);

    ASSERT_EQ(map.free_areas.size(), 2u);
    const plane_region& right = map.free_areas.front();
    const plane_region& bottom = map.free_areas.back();
    EXPECT_EQ(right.region_id, 41);
    EXPECT_EQ(right.cut_group, 6);
    EXPECT_EQ(right.height, 2030);
    EXPECT_EQ(bottom.region_id, 42);
    EXPECT_EQ(bottom.cut_level, 1);
    EXPECT_EQ(bottom.width, 600);
    for (const auto& r : map.free_areas) {
        EXPECT_FALSE(r.is_full_sheet);
        EXPECT_EQ(r.kind, region_free);
        EXPECT_TRUE(r.IsRemainder());
    }
}

// Below the first stage the pieces count their levels up by parity.
TEST_F(MapEditing, CutLevelsOfThePiecesFollowTheAreasLevel) {
    struct Case {
        int32_t level;
        int32_t area_width;
        int32_t right_level;  // -1: no right piece
        int32_t bottom_level;
    };
    const Case cases[] = {
        {1, 900, 1, 2},   // odd: the right piece stays, the bottom one goes down
        {2, 900, 3, 3},   // even: both go one down
        {2, 600, -1, 2},  // even without a right piece: the bottom one stays
    };
    for (const Case& c : cases) {
        map.details.clear();
        map.free_areas.assign({Area(0, 0, c.area_width, 700, c.level)});
        ASSERT_TRUE(map.PlaceRegion(Part(600, 400), 10, 10));
        const plane_region* right = FreeAt(700, 10);
        const plane_region* bottom = FreeAt(10, 500);
        ASSERT_NE(bottom, nullptr);
        EXPECT_EQ(bottom->cut_level, c.bottom_level) << "level " << c.level;
        EXPECT_EQ(bottom->width, c.area_width) << "below the first stage it spans the area";
        if (c.right_level < 0) {
            EXPECT_EQ(right, nullptr);
        } else {
            ASSERT_NE(right, nullptr);
            EXPECT_EQ(right->cut_level, c.right_level) << "level " << c.level;
            EXPECT_EQ(right->height, 400) << "below the first stage it is the part's width";
        }
    }
}

TEST_F(MapEditing, APlacementThatDoesNotFitChangesNothing) {
    map.free_areas.assign({Area(0, 0, 500, 500), Area(504, 0, 1000, 300)});
    const auto before = map.free_areas;
    EXPECT_FALSE(map.CanPlace(Part(600, 400), 100, 100));   // too short
    EXPECT_FALSE(map.CanPlace(Part(600, 400), 600, 100));   // too narrow
    EXPECT_FALSE(map.CanPlace(Part(600, 400), 2000, 100));  // no free area there
    EXPECT_TRUE(map.CanPlace(Part(400, 300), 600, 100));
    EXPECT_FALSE(map.PlaceRegion(Part(600, 400), 100, 100));
    EXPECT_FALSE(map.PlaceRegion(Part(-1, 10), 100, 100));
    EXPECT_TRUE(map.details.empty());
    ASSERT_EQ(map.free_areas.size(), before.size());
    EXPECT_TRUE(map.free_areas.front().SameRect(before.front()));
}

// The pointer in sheet millimetres: divided by the scale, and swapped back
// on a sheet drawn turned.
TEST_F(MapEditing, PointerToSheet) {
    map.SetDrawRect(0, 0, 700, 600);  // scale 0.25
    int32_t x = 0;
    int32_t y = 0;
    map.PointToSheet(101, 50, x, y);
    EXPECT_EQ(x, 404);
    EXPECT_EQ(y, 200);

    plane upright = map.sheet;
    std::swap(upright.width, upright.height);
    map.SetSheet(upright);
    map.SetDrawRect(0, 0, 600, 700);
    map.PointToSheet(100, 20, x, y);
    EXPECT_TRUE(map.transposed);
    const double s = 600.0 / 2800;
    EXPECT_EQ(x, static_cast<int32_t>(20 / s));
    EXPECT_EQ(y, static_cast<int32_t>(100 / s));
}

TEST_F(MapEditing, RemovingADetailLeavesItsRectangleAsARemainder) {
    map.free_areas.assign({Area(0, 0, 2800, 2070)});
    map.PlaceRegion(Part(600, 400), 10, 10);
    map.PlaceRegion(Part(300, 200), 1000, 10);
    auto shelf = map.details.begin();
    shelf->edge_mark = 1;
    map.selected = shelf;
    const plane_region removed = map.RemoveRegion(shelf);
    EXPECT_EQ(removed.kind, region_detail) << "the removed detail comes back unchanged";
    EXPECT_EQ(removed.edge_mark, 1);
    EXPECT_FALSE(map.selected.has_value());
    const plane_region& area = map.free_areas.back();
    EXPECT_TRUE(area.SameRect(removed));
    EXPECT_EQ(area.kind, region_free);
    EXPECT_TRUE(area.to_process);
    EXPECT_FALSE(area.is_waste);
    EXPECT_FALSE(area.is_full_sheet);
    EXPECT_EQ(area.edge_mark, 0);
    EXPECT_TRUE(area.name.empty());
    EXPECT_EQ(area.detail_id, 7) << "the other fields stay";
    EXPECT_EQ(map.free_areas.size(), 4u) << "remainders are not merged";
}

TEST_F(MapEditing, TheLastDetailRemovedLeavesOneWholeSheet) {
    map.free_areas.assign({Area(0, 0, 2800, 2070, 0, 3)});
    map.PlaceRegion(Part(600, 400), 10, 10);
    map.RemoveRegion(map.details.begin());
    ASSERT_EQ(map.free_areas.size(), 1u);
    const plane_region& whole = map.free_areas.front();
    EXPECT_EQ(whole.width, 2800);
    EXPECT_EQ(whole.height, 2070);
    EXPECT_EQ(whole.cut_level, 0);
    EXPECT_EQ(whole.cut_group, 0);
    EXPECT_TRUE(whole.is_full_sheet);
    EXPECT_EQ(whole.sheet_index, 3);
    EXPECT_EQ(map.RemainderArea(), 0.0f);
}

TEST_F(MapEditing, TheHoldingAreaTakesRegionsAtThePointerAndLeavesNoArea) {
    map.is_holding_area = true;
    ASSERT_TRUE(map.PlaceRegion(Part(600, 400), 30, 40));
    EXPECT_EQ(map.details.front().x, 30);
    EXPECT_EQ(map.details.front().y, 40);
    map.RemoveRegion(map.details.begin());
    EXPECT_TRUE(map.details.empty());
    EXPECT_TRUE(map.free_areas.empty());
}

// Cutting through beside a detail at (100, 100), 600 x 400, cut group 1,
// kerf 4: the areas of its group right of it (below it) that its edge lines
// cross are split, the kerf before the near edge and after the far one.
TEST_F(MapEditing, CuttingThrough) {
    struct Piece {
        int32_t x, y, width, height;
    };
    struct Case {
        const char* what;
        bool horizontal;
        plane_region area;
        std::vector<Piece> result;
    };
    const Case cases[] = {
        {"both lines cross the area",
         true,
         Area(704, 0, 500, 1000, 0, 1),
         {{704, 0, 500, 96}, {704, 100, 500, 400}, {704, 504, 500, 496}}},
        {"only the far line crosses it",
         true,
         Area(704, 300, 500, 700, 0, 1),
         {{704, 300, 500, 200}, {704, 504, 500, 496}}},
        {"another cut group", true, Area(704, 0, 500, 1000, 0, 2), {{704, 0, 500, 1000}}},
        {"left of the detail's right edge",
         true,
         Area(0, 600, 2800, 400, 0, 1),
         {{0, 600, 2800, 400}}},
        {"the kerf takes the whole upper part",
         true,
         Area(704, 98, 500, 300, 0, 1),
         {{704, 100, 500, 298}}},
        {"the kerf takes the whole lower part",
         true,
         Area(704, 0, 500, 502, 0, 1),
         {{704, 0, 500, 96}, {704, 100, 500, 400}}},
        {"vertical: both lines cross",
         false,
         Area(0, 504, 1000, 600, 0, 1),
         {{0, 504, 96, 600}, {100, 504, 600, 600}, {704, 504, 296, 600}}},
        {"vertical: an area above the detail's bottom edge",
         false,
         Area(0, 0, 1000, 90, 0, 1),
         {{0, 0, 1000, 90}}},
    };
    for (const Case& c : cases) {
        map.details.clear();
        plane_region d = Part(600, 400);
        d.x = 100;
        d.y = 100;
        d.cut_group = 1;
        map.details.push_back(d);
        map.free_areas.assign({c.area});
        const int32_t split = c.horizontal ? map.CutThroughHorizontal(true, 700, 100, 1) +
                                                 map.CutThroughHorizontal(false, 700, 500, 1)
                                           : map.CutThroughVertical(true, 500, 100, 1) +
                                                 map.CutThroughVertical(false, 500, 700, 1);
        std::vector<Piece> pieces;
        for (const auto& r : map.free_areas) {
            pieces.push_back({r.x, r.y, r.width, r.height});
        }
        std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
            return std::tie(a.y, a.x) < std::tie(b.y, b.x);
        });
        ASSERT_EQ(pieces.size(), c.result.size()) << c.what;
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].x, c.result[i].x) << c.what << " piece " << i;
            EXPECT_EQ(pieces[i].y, c.result[i].y) << c.what << " piece " << i;
            EXPECT_EQ(pieces[i].width, c.result[i].width) << c.what << " piece " << i;
            EXPECT_EQ(pieces[i].height, c.result[i].height) << c.what << " piece " << i;
        }
        EXPECT_EQ(split > 0, c.result.size() > 1 || pieces.front().y != c.area.y) << c.what;
    }
}

// The hand joins of two remainders: cross sizes within a kerf give the larger
// one; a join that would reach over a detail or off the sheet is not made.
TEST_F(MapEditing, JoiningRemainders) {
    map.free_areas.assign({Area(0, 0, 500, 300), Area(504, 0, 400, 302)});
    ASSERT_TRUE(map.JoinRight(map.free_areas.begin()));
    EXPECT_EQ(map.free_areas.front().width, 904);
    EXPECT_EQ(map.free_areas.front().height, 302);

    map.free_areas.assign({Area(0, 0, 300, 500), Area(0, 504, 303, 400)});
    ASSERT_TRUE(map.JoinDown(map.free_areas.begin()));
    EXPECT_EQ(map.free_areas.front().height, 904);
    EXPECT_EQ(map.free_areas.front().width, 303);

    // The larger height would reach 2 mm into the detail below the first area.
    plane_region below = Part(500, 100);
    below.x = 0;
    below.y = 301;
    map.details.assign({below});
    map.free_areas.assign({Area(0, 0, 500, 300), Area(504, 0, 400, 303)});
    EXPECT_FALSE(map.JoinRight(map.free_areas.begin()));
    EXPECT_EQ(map.free_areas.size(), 2u);

    // ... or past the bottom edge of the sheet.
    map.details.clear();
    map.free_areas.assign({Area(0, 1770, 500, 300), Area(504, 1768, 400, 302)});
    EXPECT_FALSE(map.JoinRight(map.free_areas.begin()));
}

// The outline of a carried region is three pixels wide, every pixel of it is
// inverted exactly once, and nothing inside it is touched.
TEST_F(MapEditing, TheCarriedOutlineInvertsAThreePixelFrame) {
    map.SetDrawRect(10, 20, 500, 400);
    RecordingCanvas canvas;
    map.DrawGhost(CanvasRect{5, 5, 45, 35}, canvas);
    const auto ops = canvas.OfKind(RecordingCanvas::Kind::invert);
    ASSERT_FALSE(ops.empty());
    int32_t inverted = 0;
    for (const auto& op : ops) {
        EXPECT_GE(op.rect.left, 15);
        EXPECT_GE(op.rect.top, 25);
        EXPECT_LE(op.rect.right, 55);
        EXPECT_LE(op.rect.bottom, 55);
        inverted += op.rect.Width() * op.rect.Height();
    }
    EXPECT_EQ(inverted, 40 * 30 - 34 * 24);
}

}  // namespace
}  // namespace Vardel
