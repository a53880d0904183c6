/*
 * Tests TKZTrashCan, a holding area for details that draws a fixed 4000 x 7000 sheet into a small
 * rectangle. The tests cover its defaults and scale, the column layout, how placing and removing
 * lay it out again, and what it draws, recorded through a RecordingCanvas.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "recording_canvas.h"
#include "trash_can.h"

namespace Vardel {
namespace {

plane_region Piece(int32_t width, int32_t height, int32_t id) {
    plane_region d(id, width, height, 1);
    d.kind = region_detail;
    d.detail_id = id;
    return d;
}

TEST(TrashCan, IsAHoldingAreaOnA4000By7000SheetWithAUniformScale) {
    TKZTrashCan bin;
    EXPECT_TRUE(bin.is_holding_area);
    EXPECT_EQ(bin.sheet.width, 4000);
    EXPECT_EQ(bin.sheet.height, 7000);
    EXPECT_EQ(bin.draw_rect, (DrawRect{0, 0, 300, 1500}));
    double sx = 0;
    double sy = 0;
    bin.GetScale(sx, sy);
    // 0.075 is 300 / 4000. The height would allow 1500 / 7000, about 0.214, so the width sets one
    // scale for both axes.
    EXPECT_DOUBLE_EQ(sx, 0.075);
    EXPECT_DOUBLE_EQ(sy, 0.075);
    EXPECT_FALSE(bin.transposed) << "narrow sheet in a narrow rectangle, still not turned";

    bin.SetDrawRect(0, 0, 8000, 9000);
    bin.GetScale(sx, sy);
    // Both ratios of the 8000 x 9000 rectangle exceed 1, yet the scale stays at 1.
    EXPECT_DOUBLE_EQ(sx, 1.0) << "never enlarged";
}

// Columns from (10, 10) with gaps of 10 pixels (133 mm at scale 0.075); the
// detail that passes 7000 stays and the next one starts a new column.
TEST(TrashCan, LaysItsDetailsOutInColumns) {
    TKZTrashCan bin;
    for (int32_t id = 1; id <= 6; ++id) {
        bin.details.push_back(Piece(id == 2 ? 600 : 400, 1500, id));
    }
    bin.Layout();
    std::vector<std::pair<int32_t, int32_t>> places;
    for (const auto& d : bin.details) {
        places.emplace_back(d.x, d.y);
    }
    // Each step down is the 1500 mm height plus 133 mm of gap: 10, 1643, 3276, 4909, 6542. The
    // fifth detail reaches 8042 and stays, so the sixth opens a new column.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{10, 10},   {10, 1643}, {10, 3276},
                                                               {10, 4909}, {10, 6542}, {866, 10}};
    EXPECT_EQ(places, expected);
}

TEST(TrashCan, AddingAndRemovingLayTheBinOutAgainWithoutFreeAreas) {
    TKZTrashCan bin;
    ASSERT_TRUE(bin.PlaceRegion(Piece(400, 300, 1), 250, 1400));
    ASSERT_TRUE(bin.PlaceRegion(Piece(500, 200, 2), 10, 10));
    EXPECT_EQ(bin.details.back().x, 10);
    // The bin lays itself out again after each placement, whatever the drop point. The second
    // detail goes under the first, at 300 + 133.3 + 10, truncated to 443.
    EXPECT_EQ(bin.details.back().y, static_cast<int32_t>(300 + 10 / 0.075 + 10));
    bin.RemoveRegion(bin.details.begin());
    ASSERT_EQ(bin.details.size(), 1u);
    // Removing the first detail moves the remaining one up to the top.
    EXPECT_EQ(bin.details.front().y, 10);
    EXPECT_TRUE(bin.free_areas.empty());
    bin.RemoveRegion(bin.details.begin());
    EXPECT_TRUE(bin.free_areas.empty()) << "an empty bin is no whole sheet";
}

// The bin draws a tray, no sheet, and its details unturned.
TEST(TrashCan, DrawsItsDetailsUnturnedOnATray) {
    TKZTrashCan bin;
    bin.details.push_back(Piece(600, 1500, 1));
    bin.Layout();
    RecordingCanvas canvas;
    bin.Draw(canvas);
    const auto rects = canvas.OfKind(RecordingCanvas::Kind::rectangle);
    EXPECT_TRUE(std::none_of(rects.begin(), rects.end(), [](const RecordingCanvas::Op& op) {
        return op.brush.style == BrushStyle::diagonal_cross;
    }));
    // 600 x 1500 at scale 0.075 from (10, 10).
    const CanvasRect detail{0, 0, static_cast<int32_t>(610 * 0.075),
                            static_cast<int32_t>(1510 * 0.075)};
    EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [&](const RecordingCanvas::Op& op) {
        return op.rect.right == detail.right && op.rect.bottom == detail.bottom;
    }));

    TKZTrashCan empty;
    RecordingCanvas blank;
    empty.Draw(blank);
    ASSERT_EQ(blank.OfKind(RecordingCanvas::Kind::rectangle).size(), 1u)
        << "an empty bin is an empty tray";
}

}  // namespace
}  // namespace Vardel
