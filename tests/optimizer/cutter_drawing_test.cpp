/*
 * Checks how TKZCutter draws one of its maps onto a RecordingCanvas, either straight onto it or
 * through an offscreen buffer, by reading back the recorded canvas operations. SmallMap builds a
 * 400 x 300 map holding one detail, with its draw origin chosen by the caller.
 */
#include <gtest/gtest.h>

#include "../model/recording_canvas.h"
#include "cutter.h"

namespace Vardel {
namespace {

using Kind = RecordingCanvas::Kind;

// The draw rect spans exactly the sheet's size from (left, top). A map placed at (30, 40)
// therefore covers 30..430 across and 40..340 down.
TKZMap SmallMap(int32_t left, int32_t top) {
    TKZMap map;
    plane sheet;
    sheet.width = 400;
    sheet.height = 300;
    map.SetSheet(sheet);
    map.SetDrawRect(left, top, left + 400, top + 300);
    plane_region detail(1, 100, 50, 1);
    detail.kind = region_detail;
    map.details.push_back(detail);
    return map;
}

// Index 0 with no maps, and indices 1 and -1 with one map, are all out of range; neither drawing
// path may record a single operation for them.
TEST(CutterDrawing, NothingWithoutTheMap) {
    TKZCutter cutter;
    RecordingCanvas canvas;
    cutter.DrawMap(0, canvas);
    cutter.DrawMapBuffered(0, canvas);
    cutter.maps.push_back(SmallMap(0, 0));
    cutter.DrawMap(1, canvas);
    cutter.DrawMapBuffered(-1, canvas);
    EXPECT_TRUE(canvas.ops().empty());
}

// Drawn directly, the map is expected to be painted at its sheet origin and then copied to its
// draw_rect origin, and only the drawn map is flagged as drawn.
TEST(CutterDrawing, MapIsDrawnDirectlyOrThroughABuffer) {
    TKZCutter cutter;
    cutter.maps.push_back(SmallMap(0, 0));
    cutter.maps.push_back(SmallMap(30, 40));

    RecordingCanvas direct;
    cutter.DrawMap(1, direct);
    ASSERT_FALSE(direct.ops().empty());
    EXPECT_EQ(direct.ops().front().rect, (CanvasRect{0, 0, 400, 300}));
    EXPECT_EQ(direct.ops().back().kind, Kind::copy);
    EXPECT_EQ(direct.ops().back().x, 30);
    EXPECT_EQ(direct.ops().back().y, 40);
    EXPECT_TRUE(cutter.maps[1].drawn);
    EXPECT_FALSE(cutter.maps[0].drawn);

    RecordingCanvas buffered;
    cutter.DrawMapBuffered(1, buffered);
    const auto pictures = buffered.OfKind(Kind::picture);
    const auto copies = buffered.OfKind(Kind::copy);
    ASSERT_EQ(pictures.size(), 2u);
    ASSERT_EQ(copies.size(), 2u);
    // The buffer starts at 0,0 and reaches the map's right and bottom edges: 30 + 400 = 430 and 40
    // + 300 = 340.
    EXPECT_EQ(pictures[0].rect, (CanvasRect{0, 0, 430, 340})) << "the buffer reaches right, bottom";
    EXPECT_EQ(copies[0].x, 30) << "the map lands in the buffer at its draw_rect";
    EXPECT_EQ(copies[1].rect, (CanvasRect{30, 40, 430, 340}));
    EXPECT_EQ(copies[1].x, 30);
    EXPECT_EQ(copies[1].y, 40);
}

}  // namespace
}  // namespace Vardel
